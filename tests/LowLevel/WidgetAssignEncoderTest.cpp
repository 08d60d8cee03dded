// The assignable encoders seen on the screen: an assign button frames the focused value label in its
// encoder's colour, the encoder then drives the parameter, and a second press frees it.
#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <vector>

#include "DisplayGolden.h"
#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/Controllers/EncoderAssignableManager.h"
#include "HighLevel/Controllers/HardControllerManager.h"
#include "Generated/KALVEX/ModulesConf.h"
#include "HighLevel/DspLinkSender.h"
#include "HighLevel/GUIConnectionManager.h"
#include "HighLevel/UIParameter/UIParameterAddress.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "LowLevel/CLabelController.h"
#include "WidgetTestFixture.h"

namespace UC {
namespace WidgetTest {
namespace {

// Takes the place of the DSP link while a test runs. Each message given to IO_PrepareMessage is
// copied whole into mSent, so the sender's buffer need not outlive the call, and the tests can
// count messages and look at their bytes.
class DspRecorder : public DspLinkSender
{
public:
    void IO_PrepareMessage(const uint8_t* inMessage, int32_t inLength) override
    {
        // An append may move the vector's storage, so two senders must not be in here at once.
        std::lock_guard<std::mutex> lock(mMutex);
        mSent.emplace_back(inMessage, inMessage + inLength);
    }
    // Drops the message, so mSent counts only what came through IO_PrepareMessage.
    int32_t UI_PostMessageToIO(const uint8_t*, int32_t, bool) override { return 0; }
    std::vector<std::vector<uint8_t>> mSent;
    std::mutex mMutex;
};

constexpr int kModule = 59;  // the FX mixer, a program-level module that every program has
constexpr int kIndex = 25;

// One page with one focused label, bound to one parameter of slot 1. The assign buttons act on the
// focused parameter, and the outcome is read in three places: the encoder's bound parameter, the
// parameter's colour, and the encoder's entry in the record of module 64.
class WidgetAssignEncoder : public WidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        CGlobalSettings::mStartupLoadDone = 1;
        CGlobalSettings::mLoadDone = 1;
        CPresetManager::sCurrentSlot = 1;
        // Every record of slot 1 starts as zeros, so a 0 read later from an entry means that it
        // was cleared or never written. The room is doubled because the records are 16-bit words
        // and memset counts bytes. Ids without a record are skipped.
        for (int id = 0; id < MAX_MODULE_ID; ++id)
            if (int16_t* record = Program().GetModule(id))
                std::memset(record, 0, 2 * static_cast<size_t>(CProgramPreset::GetModuleRoom(id)));
        // Has to come after the clearing above, which also zeroes this length word in the record
        // of module 64.
        SetRecordWords(EncoderAssignableManager::kRecordWords);
        SetDspLinkSender(&mDsp);
        UIParameterManager* parameters = UIParameterManager::GetInstance();
        parameters->ClearForNewRun();
        CProgramPreset* programs[TOTAL_SLICE_NUMBER];
        // The array counts slots from 0 and GetProgram from 1, so programs[0] is the program of
        // slot 1.
        for (int slot = 0; slot < TOTAL_SLICE_NUMBER; ++slot)
            programs[slot] = CPresetManager::GetProgram(slot + 1);
        parameters->Init(programs);
        parameters->InitSlotParameters(1);
        HardControllerManager::GetInstance()->ResetForTest();
        mParameter = parameters->GetUIParameter(1, kModule, kIndex);
        ASSERT_NE(nullptr, mParameter);
        mDialog = Make<CDialog>();
        mDialog->SetBounds(Rect{0, 18, 320, 186});
        mLabel = new CLabelController("", 60, 15, 0x0000, 0x7FFF, 1, 0x80, 3);
        mDialog->AddGraphicAt(40, 60, mLabel);
        mLabel->SetUIParameter(mParameter);
        // The label is the page's single navigation entry, and that makes its parameter the
        // focused one which an assign button picks up.
        mDialog->InitNavigation(1, 0);
        mDialog->SetNavigation(0, mLabel, NavigationRow{-1, -1, -1, -1});
        mDialog->OpenPage(kPlanActivate);
    }
    void TearDown() override
    {
        // The label lets go of its parameter first, while the parameter model still stands.
        mLabel->UnbindParameter();
        HardControllerManager::GetInstance()->ResetForTest();
        UIParameterManager::GetInstance()->ClearForNewRun();
        // mDsp is a member of this fixture and dies with it, so the link must not keep its address
        // beyond this point.
        SetDspLinkSender(nullptr);
        WidgetFixture::TearDown();
    }
    static CProgramPreset& Program() { return *CPresetManager::GetProgram(1); }
    // Word 2 holds the record's length. The tests set it to kRecordWords, or to one less to make
    // the record too short for its eight entries.
    static void SetRecordWords(int16_t inWords) { Program().GetModule(64)[2] = inWords; }
    // Entries begin at word 4 and take 12 words each, so Entry(2) starts at word 4 + 24 = 28. The
    // encoder number counts from 0 and is not checked.
    static int16_t* Entry(int inEncoder) { return Program().GetModule(64) + 4 + 12 * inEncoder; }
    static HardController* Control(int inId) { return HardControllerManager::GetInstance()->GetHardController(inId); }

    DspRecorder mDsp;
    UIParameter* mParameter = nullptr;
    CDialog* mDialog = nullptr;
    CLabelController* mLabel = nullptr;
};

TEST_F(WidgetAssignEncoder, AssignButtonOneFramesTheFocusedLabelAndItsEncoderDrivesTheParameter)
{
    ASSERT_EQ(mParameter, PlanManager::GetInstance()->GetCurrentDialog()->GetFocusedParameter());
    ASSERT_TRUE(mParameter->IsAssignable());
    // Button 212 works on encoder 0, whose control is 69. In the next test button 214 and control
    // 71 are the pair of encoder 2.
    Control(212)->UIThreadProcessValue(1);
    EXPECT_EQ(mParameter, Control(69)->GetParameter());
    EXPECT_EQ(EncoderAssignableManager::GetEncoderColour(0), mParameter->mEncoderColour);
    // Words 4 and 5 are copied from the entry itself, so the comparison really covers the other
    // ten. Word 6 is the parameter's index, 25, and word 11 is 0 because that index needs no upper
    // half; the connection test below fills both halves.
    const int16_t assigned[12] = {1, 1, 12, 1, Entry(0)[4], Entry(0)[5], kIndex, 1, 0, 0, 10, 0};
    EXPECT_EQ(0, std::memcmp(assigned, Entry(0), sizeof assigned));
    // The picture has to be taken here, while the assignment stands, because the second press
    // further down removes the colour.
    mDialog->Draw();
    DisplayTest::ExpectGolden("WidgetAssignEncoder");

    Control(69)->IOThreadProcessValue(2);
    // One turn sends exactly one message. The check stops the test when there is none, so the next
    // line never reads an empty list.
    ASSERT_EQ(1u, mDsp.mSent.size());
    EXPECT_EQ(0xD4, mDsp.mSent[0][0]);

    Control(212)->UIThreadProcessValue(1);
    EXPECT_EQ(nullptr, Control(69)->GetParameter()) << "a second press frees the encoder";
    EXPECT_EQ(kNoEncoderColour, mParameter->mEncoderColour);
    EXPECT_EQ(0, Entry(0)[0]);
    // A freed entry differs from one never written: its word 6 is -1, where SetUp left 0.
    EXPECT_EQ(-1, Entry(0)[6]);
}

// A parameter sits on one encoder at a time, so giving it to encoder 2 must also clear entry 0 and
// unbind control 69.
TEST_F(WidgetAssignEncoder, AnotherButtonMovesTheParameterAndALoadRestoresIt)
{
    Control(212)->UIThreadProcessValue(1);
    Control(214)->UIThreadProcessValue(1);
    EXPECT_EQ(nullptr, Control(69)->GetParameter());
    EXPECT_EQ(0, Entry(0)[0]) << "encoder 1's entry is cleared";
    EXPECT_EQ(mParameter, Control(71)->GetParameter());
    EXPECT_EQ(EncoderAssignableManager::GetEncoderColour(2), mParameter->mEncoderColour);
    // Only the pointer is dropped and entry 2 stays in the record, so RefreshAssignments has to
    // find the parameter again from the stored words.
    Control(71)->mUIParameter = nullptr;
    EncoderAssignableManager::GetInstance()->RefreshAssignments();
    EXPECT_EQ(mParameter, Control(71)->GetParameter()) << "the record brings the assignment back";
    // Colours repeat after four encoders, so a colour alone does not tell which encoder holds a
    // parameter.
    EXPECT_EQ(EncoderAssignableManager::GetEncoderColour(0), EncoderAssignableManager::GetEncoderColour(4));
}

TEST_F(WidgetAssignEncoder, ARecordTooShortForEightEntriesLeavesTheEncodersUnboundAndUnwritten)
{
    SetRecordWords(EncoderAssignableManager::kRecordWords - 1);
    Control(212)->UIThreadProcessValue(1);
    EXPECT_EQ(nullptr, Control(69)->GetParameter());
    EXPECT_EQ(0, Entry(0)[0]);
    EXPECT_EQ(0, Entry(0)[1]) << "nothing written";
    SetRecordWords(EncoderAssignableManager::kRecordWords);
    Control(212)->UIThreadProcessValue(1);
    // The entry written by the press is still there and only the length word changes, so the
    // refresh must unbind the encoder on the length alone.
    SetRecordWords(EncoderAssignableManager::kRecordWords - 1);
    EncoderAssignableManager::GetInstance()->RefreshAssignments();
    EXPECT_EQ(nullptr, Control(69)->GetParameter());
}

// The entry stores a connection's key and not a pointer. The binding can therefore be made again
// whenever the list of connections changes, and this follows it through an addition, a removal and
// the loss of its own connection.
TEST_F(WidgetAssignEncoder, AConnectionListChangeBindsTheEncoderToTheNewConnectionParameter)
{
    GUIConnectionManager& connections = Program().GetConnections();
    ASSERT_GE(connections.CreateConnection(0, 0, 0, 10, 2, 100, 0, 1), 0);
    // The key needs 32 bits, so the entry below carries its low half in word 6 and its high half
    // in word 11.
    const int32_t key = MakeConnectionKey(0, 0, 0, 10, 2, CONNECTION_KEY_AMOUNT);
    // Encoder 1's entry names that connection's amount, as an assign press on it writes.
    const int16_t entry[12] = {1, 1, 12, static_cast<int16_t>(ModulesConf::GetModuleLevel(MODULE_ID_CONNECTIONS)),
                               static_cast<int16_t>(ModulesConf::GetModuleKind(MODULE_ID_CONNECTIONS)),
                               static_cast<int16_t>(ModulesConf::GetModuleInstance(MODULE_ID_CONNECTIONS)),
                               static_cast<int16_t>(key & 0xFFFF), 1, 0, 0, 10, static_cast<int16_t>(key >> 16)};
    // Copying the words binds nothing by itself; the encoder gets its parameter when the
    // connection list next changes.
    std::memcpy(Entry(0), entry, sizeof entry);
    // Another connection rebuilds every connection parameter; then one is removed.
    ASSERT_GE(connections.CreateConnection(0, 1, 0, 10, 3, 100, 0, 1), 0);
    // Looked up by key after each change, because a pointer taken before a rebuild may no longer
    // be the current parameter.
    UIParameter* amount = UIParameterManager::GetInstance()->GetUIParameter(1, MODULE_ID_CONNECTIONS, key);
    ASSERT_NE(nullptr, amount);
    EXPECT_EQ(amount, Control(69)->GetParameter()) << "after an addition";
    connections.RemoveConnection(0, 1, 0, 10, 3);
    amount = UIParameterManager::GetInstance()->GetUIParameter(1, MODULE_ID_CONNECTIONS, key);
    ASSERT_NE(nullptr, amount);
    EXPECT_EQ(amount, Control(69)->GetParameter()) << "after a removal";
    EXPECT_EQ(EncoderAssignableManager::GetEncoderColour(0), amount->mEncoderColour);
    connections.RemoveConnection(0, 0, 0, 10, 2);
    EXPECT_EQ(nullptr, Control(69)->GetParameter()) << "the connection is gone";
}

// Word 0 of the entry is changed directly, without telling the manager. The colour can only follow
// if NotifyListener takes it from the record again before the label is told.
TEST_F(WidgetAssignEncoder, ANotificationOfOneListenerTakesTheEncoderColourAsANotificationOfAll)
{
    Control(212)->UIThreadProcessValue(1);
    ASSERT_EQ(EncoderAssignableManager::GetEncoderColour(0), mParameter->mEncoderColour);
    Entry(0)[0] = 0;  // the record no longer assigns it
    mParameter->NotifyListener(mLabel);
    EXPECT_EQ(kNoEncoderColour, mParameter->mEncoderColour);
    Entry(0)[0] = 1;
    mParameter->NotifyListener(mLabel);
    EXPECT_EQ(EncoderAssignableManager::GetEncoderColour(0), mParameter->mEncoderColour);
}

// The values a listener hears.
class HeardValues : public UIParameterListener
{
public:
    void ParameterChanged(UIParameter*, int16_t inValue) override { mValues.push_back(inValue); }
    std::vector<int16_t> mValues;
};

// The label stands between two recorders, so the last one hears the value only if the walk goes on
// past a real control.
TEST_F(WidgetAssignEncoder, AListNotificationTakesTheEncoderColourAndEveryListenerHearsTheValue)
{
    Control(212)->UIThreadProcessValue(1);
    HeardValues first;
    HeardValues last;
    UIParameterListener* const listeners[] = {&first, mLabel, &last};
    Entry(0)[0] = 0;  // the record no longer assigns it
    mParameter->NotifyListenerList(listeners, 3);
    EXPECT_EQ(kNoEncoderColour, mParameter->mEncoderColour);
    Entry(0)[0] = 1;
    mParameter->NotifyListenerList(listeners, 3);
    EXPECT_EQ(EncoderAssignableManager::GetEncoderColour(0), mParameter->mEncoderColour);
    // Two notifications were sent, so each recorder must hold the current value exactly twice.
    const std::vector<int16_t> twice(2, mParameter->GetValue());
    EXPECT_EQ(twice, first.mValues);
    EXPECT_EQ(twice, last.mValues);
}

}  // namespace
}  // namespace WidgetTest
}  // namespace UC
