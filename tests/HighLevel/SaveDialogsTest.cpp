// The program save popup over the header tables: its opening states, the destination rules, the
// keys, the question rows and the close callback (its writing stands in a test subclass); and the
// MIDI mapping save popup with its files under a temporary root.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "Board/Sim/DataPartition.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/CMidiMappingSaveDialog.h"
#include "HighLevel/CSaveMultiDialog.h"
#include "HighLevel/CSaveProgramDialog.h"
#include "HighLevel/MidiMapping.h"
#include "HighLevel/PresetFiles.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "HighLevel/SeqPatternRecord.h"
#include "HighLevel/SequenceManager.h"
#include "HighLevel/SequencerMgr.h"
#include "LowLevel/CDisplay.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/CTextEditor.h"
#include "LowLevel/CTextEditorChoice.h"
#include "LowLevel/Plan/PlanManager.h"
#include "Platform/Paths.h"
#include "tests/HighLevel/ScreenFrameFixture.h"
#include "tests/LowLevel/DisplayGolden.h"

namespace UC {
namespace {

using Call = std::pair<int, int>;

// The popup with its writing replaced by a record of what it would write.
class TestSaveProgramDialog : public CSaveProgramDialog
{
public:
    using CSaveProgramDialog::CSaveProgramDialog;
    // Stands at the end of the save chain: it runs once the marked sub-dialogs are done, so
    // reaching it means the program would be written. It still closes and reports kSaved, so the
    // callback sequence can be checked without a program file.
    void SavePreset() override
    {
        mSavedAs = mDestination;
        mSavedName = NameToWrite();
        CloseAndCallBack(kSaved);
    }
    // -1 stands for "nothing written" and is no program number. Opening the popup does not reset
    // it, so it tells only whether a save has happened since the fixture was built.
    int32_t mSavedAs = -1;
    std::string mSavedName;
};

// A black screen, so that a golden image shows the popup and its menu bar alone whatever page the run
// left behind.
void ClearScreen()
{
    // Both colours are set to black before the fill, and the rectangle covers the same 320 by 234
    // area the popups are centred in.
    CDisplay::SetForegroundColour(0x0000);
    CDisplay::SetBackgroundColour(0x0000);
    CDisplay::DrawRectangle(Rect{0, 0, 320, 234}, 0x83);
}

// Builds the popup over page 0 with a temporary root and emptied program headers, so that a test
// names only the programs it needs. The presets and the root are global and outlive the test,
// which is why TearDown puts the preset number and the root back.
class SaveProgramDialogTest : public FrameTest::ScreenFrameFixture
{
protected:
    void SetUp() override
    {
        ScreenFrameFixture::SetUp();
        // The popups open over MAIN after the first display, as SAVE finds them on the panel: their
        // EXIT menu bar is drawn.
        CGlobalSettings::SetOwnerName("Tester");
        Pages()->SetPage(0);
        // mkdtemp writes the generated name over the X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char root[] = "/tmp/rz-saveprogram-XXXXXX";
        ASSERT_NE(mkdtemp(root), nullptr);
        mRoot = root;
        // Read before SetRoot replaces it; TearDown needs the old root to put back.
        mPreviousRoot = Platform::Root();
        Platform::SetRoot(mRoot);
        std::filesystem::create_directories(mRoot + "/mnt/DataFiles/MidiMappings");
        // With an empty UID in each record every program number counts as free. A test then takes
        // numbers with UseHeader; with none taken, the first free user program is 400.
        for (int32_t i = 0; i < CPresetManager::kProgramHeaderRecords; ++i) {
            std::memset(ProgramHeaderRecord(i), 0, kProgramInfoSize);
            SetEmptyUIDCounter(ProgramHeaderRecord(i) + kProgramInfoUID);
        }
        // Mapping 3 is a factory mapping, below kFirstUserMidiMapping. With its entries blanked it
        // counts as unchanged, so the mapping question appears only after a test calls AssignCC.
        Source().GetMidiMapping().mNumber = 3;
        for (MidiCCEntry& entry : Source().GetMidiMapping().mEntries)
            entry.mPacked = 0xFFFFFFFFu;
        mDialog.reset(new TestSaveProgramDialog(&Log, this));
        // A precondition of the layout tests: if the blank mapping already differed from its file,
        // the mapping row would show in popups that expect no question.
        ASSERT_FALSE(MidiMappingDiffersFromFile(Source().GetMidiMapping(), false));
    }
    void TearDown() override
    {
        // The popup is closed while the fixture is still whole, because Log writes to mCalls
        // through the context pointer given at construction.
        mDialog->CloseSaveDialog();
        mDialog.reset();
        CPresetManager::SetCurrentPresetNumber(1);
        Platform::SetRoot(mPreviousRoot);
        std::filesystem::remove_all(mRoot);
        ScreenFrameFixture::TearDown();
    }

    // The popups take a plain function and a context pointer; the context is the fixture itself. A
    // call is kept as (code, sub-dialog), in order of arrival, so a test can compare the whole
    // sequence.
    static void Log(uint8_t inCode, uint8_t inSubDialog, void* inContext)
    {
        static_cast<SaveProgramDialogTest*>(inContext)->mCalls.emplace_back(inCode, inSubDialog);
    }
    // Slot 1's program, the one the popup saves from. It belongs to CPresetManager and is shared
    // by the tests, so what a test changes in it stays until something resets it.
    static CProgramPreset& Source() { return *CPresetManager::GetProgram(1); }
    static void UseHeader(int32_t inNumber, const char* inName, const char* inProject, uint8_t inType)
    {
        uint8_t* header = ProgramHeaderRecord(inNumber);
        std::strcpy(reinterpret_cast<char*>(header + ProgramInfo::kName), inName);
        std::strcpy(reinterpret_cast<char*>(header + ProgramInfo::kProject), inProject);
        header[ProgramInfo::kFormat] = kProgramFormat;
        header[ProgramInfo::kType] = inType;
        // The non-empty UID is what makes the number count as taken. A name alone would leave the
        // record free.
        std::memset(header + kProgramInfoUID, 1, kPresetUIDBytes);
    }
    // The current program: its number and whether it has a stored identity.
    void SetSource(int32_t inNumber, bool inStored)
    {
        // The UID is filled first and its counter emptied afterwards for a program that is not
        // stored, so the two cases differ in the counter alone.
        CPresetManager::SetCurrentPresetNumber(inNumber);
        uint8_t* uid = Source().GetProgramInfo().mBytes + ProgramInfo::kUid;
        std::memset(uid, 2, kPresetUIDBytes);
        if (!inStored)
            SetEmptyUIDCounter(uid);
    }
    // PrepareToOpen works out the choice, the destination and the question rows from the present
    // state, so it has to come before the popup is shown, and a changed mapping or pattern shows
    // only at the next Open.
    void Open()
    {
        mDialog->PrepareToOpen();
        mDialog->OpenPopupWithMargin();
    }
    // Sends a key to the handler that takes it: navigation controls to HandleEvent, the others to
    // HandleEditEvent. The controls used here are 64 the encoder, with signed steps as its value,
    // 167 F8, 188 SAVE, 189 EXIT and 190 Enter.
    void Key(int32_t inControl, int32_t inValue = 1)
    {
        if (HardControllerManager::IsNavigationControl(static_cast<uint8_t>(inControl)))
            mDialog->HandleEvent(inControl, inValue);
        else
            mDialog->HandleEditEvent(inControl, inValue);
    }
    // These three read what the fields show now. While a destination is being chosen that is the
    // destination's own text, which can differ from the name SAVE writes.
    std::string Name() const { return mDialog->GetNameEditor()->GetText(); }
    std::string Project() const { return mDialog->GetProjectField()->GetEditor()->GetText(); }
    std::string Type() const { return mDialog->GetTypeField()->GetEditor()->GetText(); }

    std::unique_ptr<TestSaveProgramDialog> mDialog;
    std::vector<Call> mCalls;
    std::string mRoot;
    std::string mPreviousRoot;
};

TEST_F(SaveProgramDialogTest, TheSourceDecidesTheOpeningState)
{
    // Program 5 is a factory program. Program 400 is the first user number, and taking it moves
    // the first free one to 401, which is why the first case expects the title "Program 0401:".
    UseHeader(5, "Factory", "Proj", 2);
    UseHeader(400, "Mine", "Work", 3);
    struct Case
    {
        int32_t source;
        bool stored;
        int choice;
        bool saveEnabled;
        bool saveAsEnabled;
        bool fieldsEnabled;
        int focus;
        bool editing;
        const char* title;
    };
    const Case cases[] = {
        {5, true, 1, false, true, true, 2, true, "Program 0401:"},     // factory: "Save As", first free user
        {400, false, 0, true, false, true, 2, true, "Program 0400:"},  // empty: "Save" only, fields editable
        {400, true, 0, true, true, false, 0, false, "Program 0400:"},  // user: "Save" focused, fields off
    };
    // One popup serves the three cases, so a state left over from the previous opening would show
    // up here as a wrong choice, focus or enabled field.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        SetSource(c.source, c.stored);
        Open();
        EXPECT_EQ(c.choice, mDialog->GetChoice());
        EXPECT_EQ(c.saveEnabled, mDialog->GetSaveBox()->IsEnabled());
        EXPECT_EQ(c.saveAsEnabled, mDialog->GetSaveAsBox()->IsEnabled());
        // The two boxes act as one choice: 0 checks "Save" alone, 1 checks "Save As" alone.
        EXPECT_EQ(c.choice == 0 ? 1 : 0, mDialog->GetSaveBox()->mChecked);
        EXPECT_EQ(c.choice == 1 ? 1 : 0, mDialog->GetSaveAsBox()->mChecked);
        EXPECT_EQ(c.fieldsEnabled, mDialog->GetChooser()->IsEnabled());
        EXPECT_EQ(c.fieldsEnabled, mDialog->GetNameEditor()->IsEnabled());
        EXPECT_EQ(c.fieldsEnabled, mDialog->GetProjectField()->IsEnabled());
        EXPECT_EQ(c.focus, mDialog->GetFocus());
        EXPECT_EQ(c.editing, mDialog->IsEditing());
        EXPECT_EQ(c.title, std::string(mDialog->GetTitle()));
        if (c.editing) {
            // While the number is edited, typed digits must reach the chooser. The cast turns it
            // into the listener type so that the two pointers can be compared.
            EXPECT_EQ(static_cast<NumericalPadListener*>(mDialog->GetChooser()),
                      HardControllerManager::GetInstance()->GetNumericalPadListener());
        }
        mDialog->CloseSaveDialog();
    }
}

TEST_F(SaveProgramDialogTest, EnterOnSaveAsEnablesTheFieldsAndEditsTheNumber)
{
    UseHeader(400, "Mine", "Work", 3);
    SetSource(400, true);
    Open();
    // The popup opens on "Save" for a stored user program, so the focus is moved by hand before
    // Enter is pressed.
    mDialog->SetFocus(CBasicSaveDialog::kSaveAsItem, true);
    Key(190);
    EXPECT_EQ(1, mDialog->GetChoice());
    EXPECT_TRUE(mDialog->GetChooser()->IsEnabled());
    EXPECT_TRUE(mDialog->GetTypeField()->IsEnabled());
    EXPECT_EQ(CSaveDialogAbstract::kNumberItem, mDialog->GetFocus());
    EXPECT_TRUE(mDialog->IsEditing());
    EXPECT_EQ(401, mDialog->GetDestination()) << "Save As proposes the first free user program";
}

TEST_F(SaveProgramDialogTest, TheEncoderMovesOneNumberAndStopsAtTheEnds)
{
    SetSource(5, true);
    Open();
    ASSERT_EQ(400, mDialog->GetDestination());
    // The size of a turn does not count, only its direction: 3 moves 401 to 402. The last pair
    // turns down at 400, the first user program, and stays there.
    const std::vector<std::pair<int, int>> steps = {{1, 401}, {3, 402}, {-1, 401}, {-1, 400}, {-1, 400}};
    for (const auto& step : steps) {
        Key(64, step.first);
        EXPECT_EQ(step.second, mDialog->GetDestination()) << step.first;
    }
    EXPECT_EQ("- EMPTY -", Name());
    mDialog->SetDestination(999);
    Key(64, 1);
    EXPECT_EQ(999, mDialog->GetDestination()) << "no wrap at the last user program";
}

TEST_F(SaveProgramDialogTest, ATypedNumberOutsideTheUserRangeIsBroughtIn)
{
    UseHeader(400, "Mine", "Work", 3);
    SetSource(5, true);
    Open();
    // A number below the range goes to the first free user program and not to the lowest one: 12
    // and 0 give 401, because 400 is taken. A number above it goes to the last, so 4321 gives 999,
    // and 650 stays as typed.
    const std::vector<std::pair<int, int>> typed = {{12, 401}, {0, 401}, {650, 650}, {4321, 999}};
    for (const auto& entry : typed) {
        mDialog->OnPresetChosen(entry.first);
        EXPECT_EQ(entry.second, mDialog->GetDestination()) << entry.first;
    }
}

TEST_F(SaveProgramDialogTest, SaveWhileEditingTheNumberKeepsTheDestinationAndRestoresTheSource)
{
    UseHeader(5, "Factory", "Proj", 2);
    UseHeader(402, "Other", "Elsewhere", 4);
    SetSource(5, true);
    Open();
    // Choosing 402 previews that program, so the name field reads "Other" although the program
    // being saved is "Factory".
    mDialog->OnPresetChosen(402);
    ASSERT_EQ("Other", Name());
    // SAVE in the middle of the number's edit must keep 402 but drop the preview. Otherwise the
    // source would be written under the name of the program it replaces.
    Key(188);
    EXPECT_EQ(402, mDialog->mSavedAs);
    EXPECT_EQ("Factory", mDialog->mSavedName);
    EXPECT_EQ("Proj", Project());
}

TEST_F(SaveProgramDialogTest, TheCallbackHearsOfTheDeactivationFirst)
{
    SetSource(5, true);
    Open();
    // Code 6 with 0 comes first in every closing here. The second call carries the outcome, 0 for
    // saved and 6 for cancelled, with 255 where a sub-dialog's number would stand.
    Key(188);
    EXPECT_EQ((std::vector<Call>{{6, 0}, {0, 255}}), mCalls) << "saved";
    mCalls.clear();
    Open();
    Key(167);
    EXPECT_EQ((std::vector<Call>{{6, 0}, {6, 255}}), mCalls) << "F8";
    mCalls.clear();
    Open();
    // Program 5 is a factory program, so the popup opened with its number being edited. The first
    // EXIT ends that edit and reports nothing; the second closes the popup.
    Key(189);  // leaves the number's edit mode
    EXPECT_TRUE(mCalls.empty());
    Key(189);
    EXPECT_EQ((std::vector<Call>{{6, 0}, {6, 255}}), mCalls) << "EXIT";
    mCalls.clear();
    mDialog->CloseSaveDialog();
    EXPECT_TRUE(mCalls.empty()) << "closing a closed popup does nothing";
}

TEST_F(SaveProgramDialogTest, AnEmptyDestinationIsNamedQuestionMark)
{
    SetSource(400, false);
    Open();
    ASSERT_EQ("- EMPTY -", Name());
    // Cleared so that a "?" found at the end can come only from this SAVE.
    mDialog->mSavedName.clear();
    mDialog->SetFocus(CSaveDialogAbstract::kNameItem, true);
    mDialog->SelectGraphic(-1);
    // Choosing 400 again loads the empty record's placeholder into the name field. "- EMPTY -" is
    // display text and must not become a program's name.
    mDialog->OnPresetChosen(400);
    Key(188);
    EXPECT_EQ("?", mDialog->mSavedName);
}

TEST_F(SaveProgramDialogTest, ATypeOutsideTheTableShowsOther)
{
    SetSource(5, true);
    Open();
    // The type is one byte in the header, so -3 is stored as 253. Values past the named types must
    // show "Other" and not index beyond the table.
    const std::vector<std::pair<int, std::string>> types = {{3, "Bell"}, {14, "Other"}, {15, "Other"},
                                                            {-3, "Other"}, {200, "Other"}, {0, "Ambient"}};
    for (const auto& entry : types) {
        UseHeader(410, "Typed", "", static_cast<uint8_t>(entry.first));
        // The number stays 410 while its record changes, so choosing it has to read the header
        // afresh and not skip a destination it already shows.
        mDialog->OnPresetChosen(410);
        EXPECT_EQ(entry.second, Type()) << entry.first;
    }
}

TEST_F(SaveProgramDialogTest, TheMappingRowAloneTakesTheSequenceRowsPlace)
{
    SetSource(400, true);
    UseHeader(400, "Mine", "Work", 3);
    Open();
    EXPECT_EQ(135, mDialog->GetBounds().h) << "no question";
    EXPECT_FALSE(mDialog->GetMappingBox()->IsVisible());
    EXPECT_FALSE(mDialog->GetSequenceBox()->IsVisible()) << "the sequencer is off";
    mDialog->CloseSaveDialog();
    // One assigned controller is enough to make the mapping differ from its file. The popup is
    // closed first because the question rows are decided at opening.
    AssignCC(Source().GetMidiMapping(), 7, 10, 5);
    Open();
    EXPECT_EQ(155, mDialog->GetBounds().h);
    EXPECT_TRUE(mDialog->GetMappingBox()->IsVisible());
    EXPECT_EQ(1, mDialog->GetMappingBox()->mChecked);
    // Each question row adds 20 to the height of 135. The first row sits at 115, so a lone mapping
    // row stands there, and it moves to 135 only when the sequence row is above it.
    EXPECT_EQ(mDialog->GetBounds().y + 115, mDialog->GetMappingBox()->GetBounds().y);
    EXPECT_EQ(mDialog->GetBounds().y + 115, mDialog->GetMappingLabel()->GetBounds().y);
    EXPECT_EQ("Save Midi Mapping (3) ?", std::string(mDialog->GetMappingLabel()->GetText())) << "counted from 0";
    // The marked parts are what SAVE goes through before the program itself, so the mark has to
    // agree with the row shown.
    EXPECT_TRUE(mDialog->IsPartModified(CSaveProgramDialog::kMappingSubDialog));
    EXPECT_FALSE(mDialog->IsPartModified(CSaveProgramDialog::kSequenceSubDialog));
}

// Slot 0's sequencer switched on, with a working pattern that differs from bank A's stored pattern 1.
class SaveProgramSequenceRowTest : public SaveProgramDialogTest
{
protected:
    // The base SetUp comes first because it moves the root to the temporary directory before the
    // bank files are written. The sequence manager is then dropped so that patterns held from an
    // earlier test do not reach this one.
    void SetUp() override
    {
        SaveProgramDialogTest::SetUp();
        Board::DataPartition::WriteMissingBankFiles();
        SequenceManager::DeleteInstance();
        SequencerMgr& sequencer = *SequencerMgr::GetSlotInstance(0);
        sequencer.AttachProgramData();
        // Starts from an unchanged working pattern, so that only ChangePattern can make it differ
        // from the stored one.
        sequencer.ResetWorkingPattern();
        int16_t* onOff = Source().GetModuleWordPtr(SequencerMgr::kSettingsModuleId, SequencerMgr::kOnOffWord);
        ASSERT_NE(onOff, nullptr);
        // The word lives in the shared program of slot 1, so its old value is kept for TearDown to
        // write back.
        mOnOff = *onOff;
        *onOff = 1;
    }
    void TearDown() override
    {
        *Source().GetModuleWordPtr(SequencerMgr::kSettingsModuleId, SequencerMgr::kOnOffWord) = mOnOff;
        // Undoes ChangePattern, which edits the working pattern in place.
        SequencerMgr::GetSlotInstance(0)->ResetWorkingPattern();
        SequenceManager::DeleteInstance();
        SaveProgramDialogTest::TearDown();
    }
    static void ChangePattern()
    {
        // Points into the working pattern at the first step of sequence 0. An exclusive-or with a
        // nonzero value changes any word, so the pattern differs whatever the step held; a second
        // call would bring the old value back.
        int16_t* step = SequencerMgr::GetSlotInstance(0)->GetStepValue(SeqPattern::SequenceWordIndex(0, SeqPattern::kFirstStep));
        ASSERT_NE(step, nullptr);
        *step = static_cast<int16_t>(*step ^ 0x55);
    }
    int16_t mOnOff = 0;
};

TEST_F(SaveProgramSequenceRowTest, AChangedPatternAddsTheSequenceRowAboveTheMappingRow)
{
    SetSource(400, true);
    UseHeader(400, "Mine", "Work", 3);
    Open();
    EXPECT_FALSE(mDialog->GetSequenceBox()->IsVisible()) << "the pattern is as stored";
    mDialog->CloseSaveDialog();
    ChangePattern();
    Open();
    EXPECT_EQ(155, mDialog->GetBounds().h);
    ASSERT_TRUE(mDialog->GetSequenceBox()->IsVisible());
    EXPECT_EQ(1, mDialog->GetSequenceBox()->mChecked);
    EXPECT_EQ("Save Sequence (A01) ?", std::string(mDialog->GetSequenceLabel()->GetText()));
    EXPECT_TRUE(mDialog->IsPartModified(CSaveProgramDialog::kSequenceSubDialog));
    mDialog->CloseSaveDialog();
    AssignCC(Source().GetMidiMapping(), 7, 10, 5);
    Open();
    // 135 for the popup plus 20 for each of the two questions.
    EXPECT_EQ(175, mDialog->GetBounds().h) << "both rows";
    EXPECT_EQ(mDialog->GetBounds().y + 135, mDialog->GetMappingBox()->GetBounds().y) << "the mapping row below it";
    EXPECT_LT(mDialog->GetSequenceBox()->GetBounds().y, mDialog->GetMappingBox()->GetBounds().y);
    mDialog->CloseSaveDialog();
    *Source().GetModuleWordPtr(SequencerMgr::kSettingsModuleId, SequencerMgr::kOnOffWord) = 0;
    // The pattern is still changed here, so the lost 20 comes from the sequencer switch alone and
    // the height left is that of the mapping row.
    Open();
    EXPECT_EQ(155, mDialog->GetBounds().h) << "the sequencer off hides the row of a changed pattern";
    EXPECT_FALSE(mDialog->GetSequenceBox()->IsVisible());
}

TEST_F(SaveProgramSequenceRowTest, TheProgramPopupWithBothQuestions)
{
    SetSource(400, true);
    UseHeader(400, "Warm Pad", "Live", 10);
    ChangePattern();
    AssignCC(Source().GetMidiMapping(), 7, 10, 5);
    ClearScreen();
    // The rows are added at opening, so the bounds read here need not have the final height. 29 is
    // (234 - 175) / 2 rounded down, which centres the popup with both rows.
    mDialog->SetPosition(Point{static_cast<int16_t>((320 - mDialog->GetBounds().w) / 2), 29});
    Open();
    // Checked before the image so that a missing row is reported as a wrong height and not only as
    // differing pixels.
    ASSERT_EQ(175, mDialog->GetBounds().h);
    DisplayTest::ExpectGolden("SaveProgramPopupBothRows");
}

TEST_F(SaveProgramDialogTest, ACancelledMappingPopupStopsTheChainAndSaveStartsItAgain)
{
    SetSource(400, true);
    UseHeader(400, "Mine", "Work", 3);
    AssignCC(Source().GetMidiMapping(), 7, 10, 5);
    Open();
    Key(188);
    CBasicSaveDialog* mapping = mDialog->GetSubDialog(CSaveProgramDialog::kMappingSubDialog);
    ASSERT_TRUE(mapping->IsOpenPopup()) << "the mapping popup runs first";
    // Sent straight to the sub-dialog, because Key reaches only the program popup. Mapping 3 is a
    // factory mapping, so its popup opened in the number's edit mode and needs two EXITs.
    mapping->HandleEvent(189, 1);
    EXPECT_TRUE(mapping->IsOpenPopup()) << "the first EXIT leaves the number's edit mode";
    mapping->HandleEvent(189, 1);
    EXPECT_FALSE(mapping->IsOpenPopup());
    EXPECT_TRUE(mDialog->IsOpenPopup()) << "a cancel leaves the program popup open";
    EXPECT_EQ(-1, mDialog->mSavedAs) << "and the program unwritten";
    // The sub-dialog answers to the program popup, not to the program popup's own callback, so a
    // cancel inside the chain goes unheard outside.
    EXPECT_TRUE(mCalls.empty());
    Key(188);
    ASSERT_TRUE(mapping->IsOpenPopup()) << "SAVE starts at the first marked sub-dialog again";
    // This save writes a real mapping file under the temporary root. Its success lets the chain go
    // on to the program, which is then recorded as 400.
    mapping->HandleEditEvent(188, 1);
    EXPECT_FALSE(mapping->IsOpenPopup());
    EXPECT_EQ(400, mDialog->mSavedAs);
    EXPECT_EQ((std::vector<Call>{{6, 0}, {0, 255}}), mCalls);
}

TEST_F(SaveProgramDialogTest, TheProgramPopupWithItsMappingQuestion)
{
    SetSource(400, true);
    UseHeader(400, "Warm Pad", "Live", 10);
    AssignCC(Source().GetMidiMapping(), 7, 10, 5);
    ClearScreen();
    const Rect bounds = mDialog->GetBounds();
    mDialog->SetPosition(Point{static_cast<int16_t>((320 - bounds.w) / 2), static_cast<int16_t>((234 - bounds.h) / 2)});
    Open();
    DisplayTest::ExpectGolden("SaveProgramPopupMappingRow");
}

class MidiMappingSaveDialogTest : public SaveProgramDialogTest
{
protected:
    void SetUp() override
    {
        SaveProgramDialogTest::SetUp();
        // The mapping popup stands alone here, with no program popup as its owner. The final 1
        // comes back as the second half of its outcome calls, as in {0, 1}.
        mMapping.reset(new CMidiMappingSaveDialog(&Log, this, 0, 1));
    }
    void TearDown() override
    {
        // The overwrite question lies over the mapping popup, so it is closed first.
        if (mMapping->GetPrompt().IsOpenPopup())
            mMapping->GetPrompt().ClosePopup();
        mMapping->CloseSaveDialog();
        mMapping.reset();
        SaveProgramDialogTest::TearDown();
    }
    void OpenMapping()
    {
        mMapping->PrepareToOpen();
        mMapping->OpenPopupWithMargin();
    }
    // Files are named by the number counted from 0, while the popup shows it counted from 1: the
    // mapping shown as 17 is in MidiMapping16.kmm.
    std::string MappingFile(int inNumber) const
    {
        return mRoot + "/mnt/DataFiles/MidiMappings/MidiMapping" + std::to_string(inNumber) + ".kmm";
    }
    std::unique_ptr<CMidiMappingSaveDialog> mMapping;
};

TEST_F(MidiMappingSaveDialogTest, AFactoryMappingOpensOnSaveAsWithTheFirstFreeUserMapping)
{
    SetSource(400, true);
    Source().GetMidiMapping().mNumber = 3;
    OpenMapping();
    // Nothing has been written since the popup opened, so the search gives the same slot the popup
    // found.
    const int32_t free = FindFreeMidiMappingSlot();
    ASSERT_GE(free, kFirstUserMidiMapping);
    EXPECT_EQ(1, mMapping->GetChoice());
    EXPECT_FALSE(mMapping->GetSaveBox()->IsEnabled());
    EXPECT_EQ(free, mMapping->GetMappingNumber());
    EXPECT_EQ(std::to_string(free + 1), mMapping->GetNumberText()) << "counted from 1";
    EXPECT_EQ(CMidiMappingSaveDialog::kNumberItem, mMapping->GetFocus());
    EXPECT_TRUE(mMapping->IsEditing());
    // rfind with position 0 can match only at the start, so this checks the title's beginning:
    // mapping 3 reads "4: ".
    EXPECT_EQ(0, std::string(mMapping->GetTitle()).rfind("4: ", 0)) << mMapping->GetTitle();
}

TEST_F(MidiMappingSaveDialogTest, AUserMappingProposesItsOwnNumberAndTheEncoderStopsAtTheUserEnds)
{
    SetSource(400, true);
    Source().GetMidiMapping().mNumber = 20;
    OpenMapping();
    EXPECT_EQ(0, mMapping->GetChoice());
    EXPECT_EQ(CBasicSaveDialog::kSaveItem, mMapping->GetFocus());
    mMapping->SetFocus(CBasicSaveDialog::kSaveAsItem, true);
    mMapping->HandleEvent(190, 1);
    // A program's "Save As" proposes a free number instead, so the two popups differ here.
    EXPECT_EQ(20, mMapping->GetMappingNumber()) << "Save As starts from the mapping's own number";
    ASSERT_TRUE(mMapping->IsEditing());
    // Four steps down from 20 reach 16, shown as 17, and the other six must leave it there.
    for (int i = 0; i < 10; ++i)
        mMapping->HandleEvent(64, -1);
    EXPECT_EQ("17", std::string(mMapping->GetNumberText()));
    // From 16 up to 63 is 47 numbers, so 60 turns reach the end, shown as 64, and go on pushing
    // against it.
    for (int i = 0; i < 60; ++i)
        mMapping->HandleEvent(64, 2);
    EXPECT_EQ("64", std::string(mMapping->GetNumberText()));
}

TEST_F(MidiMappingSaveDialogTest, OnlyAnotherProgramsUseAsksAndCancelWritesNothing)
{
    SetSource(400, true);
    UseHeader(400, "Mine", "", 3);
    Source().GetMidiMapping().mNumber = 3;
    OpenMapping();
    const int32_t destination = mMapping->GetMappingNumber();
    // Program 400 is the current one, so naming the destination in its header must not count as
    // use by another program.
    ProgramHeaderRecord(400)[ProgramInfo::kMidiMapping] = static_cast<uint8_t>(destination);
    mMapping->HandleEditEvent(188, 1);
    EXPECT_FALSE(mMapping->GetPrompt().IsOpenPopup()) << "the current program's own use does not count";
    EXPECT_TRUE(std::filesystem::exists(MappingFile(destination)));
    // The size shows that the whole mapping was written, where the file's existence alone would
    // not.
    EXPECT_EQ(1042u, std::filesystem::file_size(MappingFile(destination)));
    EXPECT_EQ((std::vector<Call>{{6, 0}, {0, 1}}), mCalls);
    mCalls.clear();

    // Back to a factory mapping, so that the popup opens on "Save As" again whatever number the
    // first save left.
    Source().GetMidiMapping().mNumber = 3;
    OpenMapping();
    const int32_t next = mMapping->GetMappingNumber();
    UseHeader(401, "Other", "", 3);
    ProgramHeaderRecord(401)[ProgramInfo::kMidiMapping] = static_cast<uint8_t>(next);
    mMapping->HandleEditEvent(188, 1);
    ASSERT_TRUE(mMapping->GetPrompt().IsOpenPopup()) << "program 401 names the destination";
    EXPECT_EQ("Destination Mapping is used by", std::string(mMapping->GetPrompt().GetLine(0)));
    EXPECT_EQ("Overwrite it anyway?", std::string(mMapping->GetPrompt().GetLine(2)));
    mMapping->GetPrompt().Answer(0);
    EXPECT_TRUE(mMapping->IsOpenPopup()) << "Cancel leaves the popup open";
    // The second proposal may be the slot just written, whose file then exists already. The file
    // should be there only in that case, which holds for either proposal.
    EXPECT_EQ(next == destination, std::filesystem::exists(MappingFile(next))) << "and writes nothing";
    EXPECT_TRUE(mCalls.empty());
    // The cancel changed nothing, so SAVE asks the same question again; this time 1 accepts the
    // overwrite.
    mMapping->HandleEditEvent(188, 1);
    mMapping->GetPrompt().Answer(1);
    EXPECT_TRUE(std::filesystem::exists(MappingFile(next)));
    EXPECT_EQ((std::vector<Call>{{6, 0}, {0, 1}}), mCalls);
}

TEST_F(MidiMappingSaveDialogTest, AMappingThatCannotBeWrittenIsNotReportedAsSaved)
{
    SetSource(400, true);
    // A user mapping opens on "Save" to its own number, and no program header names it, so no
    // overwrite question comes between SAVE and the failed write.
    Source().GetMidiMapping().mNumber = 20;
    std::filesystem::remove_all(mRoot + "/mnt/DataFiles/MidiMappings");
    OpenMapping();
    mMapping->HandleEditEvent(188, 1);
    EXPECT_FALSE(mMapping->IsOpenPopup());
    // The failed write is reported like a cancel, with code 6, so an owner that waits for code 0
    // does not go on.
    EXPECT_EQ((std::vector<Call>{{6, 0}, {6, 1}}), mCalls) << "the owner's chain stops: its program stays unwritten";
}

// The multi popup with its own writing replaced; its slot popups write for real.
class TestSaveMultiDialog : public CSaveMultiDialog
{
public:
    using CSaveMultiDialog::CSaveMultiDialog;
    void SavePreset() override { CloseAndCallBack(kSaved, 0); }
};

// Sets up a stored multi with programs 400 and 402 in its second and fourth slots and none in the
// others. The current multi and the slots' program numbers are global, so both are kept in SetUp
// and restored in TearDown.
class SaveMultiDialogTest : public SaveProgramDialogTest
{
protected:
    void SetUp() override
    {
        SaveProgramDialogTest::SetUp();
        // Has to be copied before the loop below rewrites the slot entries.
        std::memcpy(mSavedMulti, CPresetManager::GetCurrentMulti().mMultiInfo, sizeof mSavedMulti);
        uint8_t* info = CPresetManager::GetCurrentMulti().mMultiInfo;
        for (int32_t slot = 0; slot < 4; ++slot) {
            const int32_t program = slot == 1 ? 400 : (slot == 3 ? 402 : -1);
            CPresetManager::SetMultiSlotProgram(info, slot, program);
            mSavedNumbers[slot] = CPresetManager::GetProgram(slot + 1)->GetProgramNumber();
            // The multi's record and the slot's program each hold a number, so both are set to
            // keep them in agreement. -1 is a slot without a program.
            CPresetManager::GetProgram(slot + 1)->SetProgramNumber(program);
        }
        // A non-empty UID gives the multi a stored identity, as SetSource does for a program.
        std::memset(info + kMultiInfoUID, 3, kPresetUIDBytes);
        CPresetManager::SetCurrentPresetNumber(1100);
        mMulti.reset(new TestSaveMultiDialog(&Log, this));
    }
    void TearDown() override
    {
        // The slot popups open over the multi popup, so they are closed before the popup that owns
        // them.
        for (int32_t i = 0; i < 4; ++i)
            mMulti->GetSubDialog(i)->CloseSaveDialog();
        mMulti->CloseSaveDialog();
        mMulti.reset();
        std::memcpy(CPresetManager::GetCurrentMulti().mMultiInfo, mSavedMulti, sizeof mSavedMulti);
        for (int32_t slot = 0; slot < 4; ++slot)
            CPresetManager::GetProgram(slot + 1)->SetProgramNumber(mSavedNumbers[slot]);
        SaveProgramDialogTest::TearDown();
    }
    void OpenMulti()
    {
        mMulti->PrepareToOpen();
        mMulti->OpenPopupWithMargin();
    }
    std::unique_ptr<CSaveMultiDialog> mMulti;
    std::unique_ptr<CMidiMappingSaveDialog> mMapping{new CMidiMappingSaveDialog(&Log, this, 0, -1)};
    uint8_t mSavedMulti[kMultiInfoSize];
    int32_t mSavedNumbers[4] = {};
};

TEST_F(SaveMultiDialogTest, SlotsWithoutAProgramReadNoneAndTheirBoxesAreOff)
{
    OpenMulti();
    EXPECT_EQ("Multi 1100:", std::string(mMulti->GetTitle()));
    const char* const labels[] = {"None", "Save Program 0400", "None", "Save Program 0402"};
    for (int32_t slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(labels[slot], std::string(mMulti->GetSlotLabel(slot)->GetText()));
        EXPECT_EQ(slot == 1 || slot == 3, mMulti->GetSlotBox(slot)->IsEnabled());
        if (slot == 0 || slot == 2) {
            EXPECT_EQ(0, mMulti->GetSlotBox(slot)->mChecked);
        }
    }
}

TEST_F(SaveMultiDialogTest, CheckedSlotsRunInOrderAndACancelStopsTheChain)
{
    // The boxes are set after opening so that the test's own choice counts and not the one the
    // popup makes.
    OpenMulti();
    for (int32_t slot = 0; slot < 4; ++slot)
        mMulti->GetSlotBox(slot)->mChecked = slot == 1 || slot == 3 ? 1 : 0;
    mMulti->HandleEditEvent(188, 1);
    CBasicSaveDialog* second = mMulti->GetSubDialog(1);
    ASSERT_TRUE(second->IsOpenPopup()) << "slot 2's program popup runs first";
    EXPECT_FALSE(mMulti->GetSubDialog(3)->IsOpenPopup());
    // F8 cancels at once, even if the number is being edited, where EXIT would first leave the
    // edit.
    second->HandleEvent(167, 1);
    EXPECT_FALSE(second->IsOpenPopup());
    EXPECT_TRUE(mMulti->IsOpenPopup()) << "the cancel leaves the multi popup open";
    EXPECT_TRUE(mCalls.empty()) << "and the multi unwritten";
    mMulti->HandleEditEvent(188, 1);
    EXPECT_TRUE(second->IsOpenPopup()) << "SAVE starts at slot 2 again";
}

TEST_F(SaveMultiDialogTest, TheMultiPopup)
{
    // Multi 1100 has its header in record 100, as multis count from 1000. Copying the UID gives
    // the record and the current multi the same identity.
    std::memcpy(MultiHeaderRecord(100) + kMultiInfoUID, CPresetManager::GetCurrentMulti().mMultiInfo + kMultiInfoUID,
                kPresetUIDBytes);
    std::strcpy(reinterpret_cast<char*>(MultiHeaderRecord(100) + kMultiInfoName), "Split Live");
    std::strcpy(reinterpret_cast<char*>(MultiHeaderRecord(100) + kMultiInfoProject), "Tour");
    ClearScreen();
    const Rect bounds = mMulti->GetBounds();
    mMulti->SetPosition(Point{static_cast<int16_t>((320 - bounds.w) / 2), static_cast<int16_t>((234 - bounds.h) / 2 - 5)});
    OpenMulti();
    DisplayTest::ExpectGolden("SaveMultiPopup");
}

// Random keys over a popup and whatever it opens: the keys go to the top plan, as on the panel.
// Digits reach only the popups' own editors, never the preset bar's entry, which would load a preset.
void RandomKeys(NaviguableGraphic* inPopup, uint32_t inSeed, const std::vector<NumericalPadListener*>& inPads)
{
    // The encoder is listed twice, so it comes up about twice as often as any other key.
    static constexpr int32_t kKeys[] = {64, 64, 167, 176, 177, 185, 188, 189, 190, 204, 205, 206, 207, 220};
    // A fixed seed and plain remainders give the same keys on every run, so a failing seed in the
    // trace can be repeated. The standard distributions may differ between libraries.
    std::mt19937 random(inSeed);
    for (int i = 0; i < 400; ++i) {
        // Once the popup has closed, further keys would go to the page below, so the run ends
        // early.
        if (PlanManager::GetInstance()->GetPlanCount() == 0 || !inPopup->IsOpenPopup())
            return;
        const int32_t key = kKeys[random() % (sizeof kKeys / sizeof kKeys[0])];
        // Encoder steps run from -2 to 2, with 0 among them. The cast to int before the
        // subtraction keeps it signed; the other keys send 1.
        const int16_t value = key == 64 ? static_cast<int16_t>(static_cast<int>(random() % 5) - 2) : 1;
        PlanManager::GetInstance()->UIThreadProcessControl(static_cast<uint8_t>(key), value);
        // Of the keys above, 176, 177 and 185 fall in this range. They are passed on only if the
        // current pad listener is one of the popup's own editors.
        if (key >= 176 && key <= 187)
            for (NumericalPadListener* pad : inPads)
                if (pad == HardControllerManager::GetInstance()->GetNumericalPadListener())
                    pad->OnKeypadKey(key, 1);
    }
}

TEST_F(SaveMultiDialogTest, RandomKeysOverEachPopupRunClean)
{
    // The multi's slot popups write real program files, so their directory has to exist.
    std::filesystem::create_directories(mRoot + "/mnt/DataFiles/Programs");
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        // Odd seeds use factory program 5 and even ones user program 400, and multiples of 3 leave
        // it unstored. Seeds 1, 2, 3 and 6 already cover the four combinations.
        SetSource(seed % 2 ? 5 : 400, seed % 3 != 0);
        mDialog->PrepareToOpen();
        mDialog->OpenPopupWithMargin();
        RandomKeys(mDialog.get(), seed, {mDialog->GetChooser(), mDialog->GetNameEditor()});
        // The keys may have closed the popup already; closing it again does nothing.
        mDialog->CloseSaveDialog();
        mMapping->PrepareToOpen();
        mMapping->OpenPopupWithMargin();
        RandomKeys(mMapping.get(), seed, {mMapping->GetNameEditor()});
        mMapping->CloseSaveDialog();
        // SetSource left a program number as the current preset, and the multi popup needs a
        // multi's.
        CPresetManager::SetCurrentPresetNumber(1100);
        OpenMulti();
        RandomKeys(mMulti.get(), seed, {mMulti->GetChooser(), mMulti->GetNameEditor()});
        mMulti->CloseSaveDialog();
        // Sub-dialogs or questions opened by the random keys may still lie on top, and would take
        // the next seed's keys.
        while (PlanManager::GetInstance()->HasPopupPlan())
            PlanManager::GetInstance()->CloseTopPopup(false);
    }
}

}  // namespace
}  // namespace UC
