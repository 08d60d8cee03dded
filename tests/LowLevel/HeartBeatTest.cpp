// The heartbeat thread's table and beat on virtual time, and the UI heart beat's table.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "LowLevel/HeartBeatThread.h"
#include "LowLevel/UIHeartBeatManager.h"
#include "Platform/Host/VirtualClock.h"
#include "tests/Support/RuntimeReset.h"

using namespace UC;
using namespace UC::Platform;

namespace {

// Checks which listeners a beat reaches, for the heartbeat thread's table and for the UI heart
// beat manager's. Counting listeners are registered, beats are sent by a direct dispatch call or,
// in one test, by the real thread while virtual time is advanced, and the counts are compared.
// Both tables are shared by the whole process, so SetUp resets the runtime globals before a test
// registers anything.
struct CountingListener : public HeartBeatListener
{
    std::atomic<int> beats{0};
    std::vector<Nanoseconds> at;
    bool removeSelf = false;
    void OnHeartBeat() override
    {
        ++beats;
        at.push_back(MonotonicNs());
        if (removeSelf)
            HeartBeatThread::RemoveListener(this);
    }
};

struct CountingUIListener : public UIHeartBeatListener
{
    int beats = 0;
    void OnUIHeartBeat() override { ++beats; }
};

class HeartBeatTest : public ::testing::Test
{
protected:
    void SetUp() override { TestSupport::ResetRuntimeGlobals(); }
};

}  // namespace

TEST_F(HeartBeatTest, TableHoldsTenOnceEachAndSurvivesSelfRemoval)
{
    CountingListener listeners[11];
    testing::internal::CaptureStdout();
    // The table takes ten, so the eleventh add is refused and listeners[10] gets no beat until a
    // slot is free.
    for (auto& listener : listeners)
        HeartBeatThread::AddListener(&listener);
    HeartBeatThread::AddListener(&listeners[0]);
    HeartBeatThread::AddListener(nullptr);
    const std::string reports = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, reports.find("ASSERT: 0\n"));
    EXPECT_NE(std::string::npos, reports.find("ASSERT: inListener != NULL\n"));
    listeners[3].removeSelf = true;
    HeartBeatThread::DispatchBeat();
    HeartBeatThread::DispatchBeat();
    // Listener 3 removes itself during the first beat, so it counts 1; the ones after it must
    // still get that same beat and count 2.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(i == 3 ? 1 : 2, listeners[i].beats.load()) << i;
    EXPECT_EQ(0, listeners[10].beats.load());
    // The freed slot takes the next listener.
    HeartBeatThread::AddListener(&listeners[10]);
    HeartBeatThread::DispatchBeat();
    EXPECT_EQ(1, listeners[10].beats.load());
}

TEST_F(HeartBeatTest, ThreadBeatsEvery100msOfVirtualTime)
{
    CountingListener listener;
    HeartBeatThread::AddListener(&listener);
    HeartBeatThread::Start();
    Host::AdvanceBy(350 * kNsPerMs);
    EXPECT_EQ((std::vector<Nanoseconds>{100 * kNsPerMs, 200 * kNsPerMs, 300 * kNsPerMs}), listener.at);
    // At 350 ms the thread is waiting for 400 ms. It beats once more there before it ends, which
    // gives the fourth count.
    HeartBeatThread::RequestStop();
    Host::AdvanceBy(100 * kNsPerMs);
    HeartBeatThread::Join();
    HeartBeatThread::RemoveListener(&listener);
    EXPECT_EQ(4, listener.beats.load());
}

TEST_F(HeartBeatTest, UIHeartBeatCallsTheRegisteredSlotsByCount)
{
    UIHeartBeatManager* manager = UIHeartBeatManager::GetInstance();
    CountingUIListener first;
    CountingUIListener filler[4];
    CountingUIListener sixth;
    manager->AddListener(&first);
    for (auto& listener : filler)
        manager->AddListener(&listener);
    manager->AddListener(&sixth);
    // Leaves a gap between the first and the sixth registration; the sixth must still be called.
    for (auto& listener : filler)
        manager->RemoveListener(&listener);
    // Adding it again must not make a second entry: one dispatch gives one beat, and one removal
    // ends them.
    manager->AddListener(&first);
    manager->DispatchHeartBeat();
    EXPECT_EQ(1, first.beats);
    EXPECT_EQ(1, sixth.beats);
    manager->RemoveListener(&first);
    manager->DispatchHeartBeat();
    EXPECT_EQ(1, first.beats);
    EXPECT_EQ(2, sixth.beats);
    CountingUIListener many[10];
    testing::internal::CaptureStdout();
    // sixth is still registered, so nine of these ten fit and many[9] is refused.
    for (auto& listener : many)
        manager->AddListener(&listener);
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find("ASSERT: 0\n"));
    manager->DispatchHeartBeat();
    EXPECT_EQ(0, many[9].beats);
    EXPECT_EQ(1, many[8].beats);
    // The listeners live on this stack: none stays registered for the tests after this one.
    manager->RemoveListener(&sixth);
    for (auto& listener : many)
        manager->RemoveListener(&listener);
}
