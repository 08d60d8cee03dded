// A value set on the IO thread and one set on the UI thread, at the same time: both reach their
// program words, the DSP link of their thread, the MIDI echo and, on the UI thread, the listeners.
#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "HighLevel/UIParameter/KalvexUIParameter.h"
#include "LowLevel/ThreadOwnership.h"
#include "ParameterModelFixture.h"

using namespace UC;

namespace {

// Both ramps stay inside 0..16256, and so inside int16_t, up to this count: at 300 the cutoff
// reaches 50 * 300 = 15000 and the coarse value has fallen to 16256 - 12000 = 4256.
constexpr int kChanges = 300;
constexpr int32_t kCutoffController = 74;

class RecordingEcho : public MidiEchoRoute
{
public:
    // Only the cutoff has a controller here; every other parameter gets -1 in place of one.
    int32_t FindCCOfParameter(int32_t inSlot, int32_t inModuleId, int32_t inParameterId) override
    {
        return (inSlot == 0 && inModuleId == 10 && inParameterId == 7) ? kCutoffController : -1;
    }
    int32_t GetSliceCtrlMidiChan(int32_t) override { return 3; }
    void SendControlChange(int32_t inChannel, int32_t inController, int32_t inValue) override
    {
        // A send can come from the IO thread while the UI thread runs, hence the lock. The test
        // reads mSent without it, which is sound only because the IO thread has been joined by
        // then.
        std::lock_guard<std::mutex> lock(mMutex);
        mSent.push_back({inChannel, inController, inValue});
    }
    struct ControlChange
    {
        int32_t channel, controller, value;
    };
    std::mutex mMutex;
    std::vector<ControlChange> mSent;
};

// What the UI thread's listeners heard, in order.
class Heard : public UIParameterListener
{
public:
    // This needs no lock: listeners are called out of Refresh, which the test runs on the UI
    // thread alone.
    void ParameterChanged(UIParameter*, int16_t inValue) override { mValues.push_back(inValue); }
    std::vector<int16_t> mValues;
};

// The IO thread's hand-off of its changes to the UI thread.
class ChangedQueue
{
public:
    // The queue carries the parameter, not its value, so a listener later hears whatever the
    // parameter holds at the moment it is refreshed.
    void Post(UIParameter* inParameter)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mQueue.push_back(inParameter);
    }
    // Returns false on an empty queue and leaves outParameter untouched, so a loop on the result
    // drains the queue without waiting for more.
    bool Take(UIParameter** outParameter)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (mQueue.empty())
            return false;
        *outParameter = mQueue.front();
        mQueue.pop_front();
        return true;
    }

private:
    std::mutex mMutex;
    std::deque<UIParameter*> mQueue;
};

class ParameterThreadsTest : public ParameterModelFixture
{
protected:
    void SetUp() override
    {
        ParameterModelFixture::SetUp();
        Manager()->InitSlotParameters(1);
        Manager()->InitAllRanges();
        CGlobalSettings::SetSystemParameter(kSystemKindMidi, 4, 1);
        KalvexUIParameter::SetMidiEchoRoute(&mEcho);
        // The UI thread's id has to be in place before the assertions are switched on; the IO
        // thread stores its own id in the test.
        mUIThreadId.store(pthread_self());
        SetThreadAssertionsEnabled(true);
    }
    void TearDown() override
    {
        SetThreadAssertionsEnabled(false);
        // mEcho is destroyed with the fixture object, so the static route must not go on pointing
        // at it.
        KalvexUIParameter::SetMidiEchoRoute(nullptr);
        CGlobalSettings::SetSystemParameter(kSystemKindMidi, 4, 0);
        ParameterModelFixture::TearDown();
    }
    RecordingEcho mEcho;
};

int16_t CutoffOf(int i)
{
    return static_cast<int16_t>(50 * i);
}
int16_t CoarseOf(int i)
{
    return static_cast<int16_t>(16256 - 40 * i);
}

TEST_F(ParameterThreadsTest, ValuesFromBothThreadsReachWordsDspListenersAndEcho)
{
    UIParameter* cutoff = Parameter(1, 10, 7);
    UIParameter* coarse = Parameter(1, 1, 10);
    ASSERT_NE(cutoff, nullptr);
    ASSERT_NE(coarse, nullptr);
    Heard cutoffHeard;
    Heard coarseHeard;
    cutoff->AddListener(&cutoffHeard);
    coarse->AddListener(&coarseHeard);
    ChangedQueue changed;
    std::atomic<bool> ioReady{false};
    std::atomic<bool> ioDone{false};

    const std::string console = Console([&] {
        std::thread io([&] {
            // The id is stored before the release store that the UI thread's acquire loop waits
            // for, so neither thread sets a value until the IO thread's id is known.
            mIOThreadId.store(pthread_self());
            ioReady.store(true, std::memory_order_release);
            for (int i = 1; i <= kChanges; ++i) {
                cutoff->SetValueFromIO(CutoffOf(i), 0, 0, false, false);
                changed.Post(cutoff);
            }
            ioDone.store(true, std::memory_order_release);
        });
        while (!ioReady.load(std::memory_order_acquire))
            std::this_thread::yield();
        // The UI thread sets its own parameter and hands the IO thread's changes to the listeners.
        UIParameter* next = nullptr;
        for (int i = 1; i <= kChanges; ++i) {
            coarse->SetValue(CoarseOf(i), 0, 0, false);
            coarse->Refresh(false, 0);
            while (changed.Take(&next))
                next->Refresh(false, 0);
        }
        io.join();
        // After the join nothing more can be posted, so this drain brings the refreshes up to 300
        // and the last one reads 15000.
        while (changed.Take(&next))
            next->Refresh(false, 0);
    });
    EXPECT_EQ(console.find("ASSERT"), std::string::npos) << console;

    EXPECT_EQ(*Program(1).GetModuleWordPtr(10, 7), CutoffOf(kChanges));
    EXPECT_EQ(*Program(1).GetModuleWordPtr(1, 10), CoarseOf(kChanges));
    EXPECT_EQ(cutoff->GetValue(), CutoffOf(kChanges));

    int cutoffMessages = 0;
    int coarseMessages = 0;
    for (const ParameterDspLog::Sent& sent : mDsp.Take()) {
        ASSERT_GE(sent.bytes.size(), 3u);
        EXPECT_EQ(sent.bytes[0], 0xD4);
        EXPECT_EQ(sent.bytes[1], 1);
        // Byte 2 matches the module number and tells the two parameters apart: 10 for the cutoff,
        // 1 for the coarse value.
        if (sent.bytes[2] == 10) {
            EXPECT_TRUE(sent.fromIO);
            ++cutoffMessages;
        } else if (sent.bytes[2] == 1) {
            EXPECT_FALSE(sent.fromIO);
            ++coarseMessages;
        }
    }
    EXPECT_EQ(cutoffMessages, kChanges);
    EXPECT_EQ(coarseMessages, kChanges);

    // The UI thread's listeners heard every UI change and the IO thread's last value at the end.
    ASSERT_EQ(coarseHeard.mValues.size(), static_cast<size_t>(kChanges));
    EXPECT_EQ(coarseHeard.mValues.back(), CoarseOf(kChanges));
    ASSERT_EQ(cutoffHeard.mValues.size(), static_cast<size_t>(kChanges));
    EXPECT_EQ(cutoffHeard.mValues.back(), CutoffOf(kChanges));
    // Equal neighbours are allowed: if the IO thread makes three sets before the first refresh,
    // three queued entries each report 150.
    for (size_t i = 1; i < cutoffHeard.mValues.size(); ++i)
        EXPECT_LE(cutoffHeard.mValues[i - 1], cutoffHeard.mValues[i]);

    // Only the IO thread's changes echo, on channel n - 1 of the slot's control channel.
    ASSERT_EQ(mEcho.mSent.size(), static_cast<size_t>(kChanges));
    // The control channel 3 counts from one and the echoed channel from zero.
    EXPECT_EQ(mEcho.mSent.back().channel, 2);
    EXPECT_EQ(mEcho.mSent.back().controller, kCutoffController);
    // The 14-bit value is echoed by its upper seven bits: 15000 >> 7 = 117.
    EXPECT_EQ(mEcho.mSent.back().value, CutoffOf(kChanges) >> 7);
    // The listeners are locals of this test while the parameters live on after it, and a parameter
    // calls its listeners once more when it is destroyed.
    cutoff->RemoveListener(&cutoffHeard);
    coarse->RemoveListener(&coarseHeard);
}

}  // namespace
