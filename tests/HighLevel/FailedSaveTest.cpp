// Saves whose file cannot be written, through each save popup: the write made to fail (the temporary
// file's name taken by a folder) or the rename (the target a folder holding a file). Every file stays
// byte for byte, the program, the multi and the working pattern stay as they were, nothing is loaded,
// and an Ok prompt names what was not saved. A save whose file is written but whose header file is
// not (the header's file call fails) tells that it is incomplete, and the next start-up takes the
// header from the file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Board/Sim/DataPartition.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/CSaveMultiDialog.h"
#include "HighLevel/CSaveProgramDialog.h"
#include "HighLevel/CSequenceSaveDialog.h"
#include "HighLevel/FileCalls.h"
#include "HighLevel/PresetFiles.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "HighLevel/SeqPatternRecord.h"
#include "HighLevel/SequenceManager.h"
#include "HighLevel/SequencerMgr.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CTextEditor.h"
#include "LowLevel/Plan/PlanManager.h"
#include "Platform/Paths.h"
#include "tests/HighLevel/HeaderTables.h"
#include "tests/HighLevel/ScreenFrameFixture.h"

namespace UC {
namespace {

using Bytes = std::vector<uint8_t>;
using Call = std::pair<int, int>;

// How a save is made to fail: a folder in place of the temporary file, or of the target itself.
enum class Blocker { kWrite, kRename };

// Gives each test a data root of its own with empty header tables and default programs in slots 1
// to 4. The helpers block a path, copy the state of disk and memory, and check the prompt. The
// tests store an item, edit it in memory, arrange the failure, take their copies and only then
// drive a popup by events, so that each later comparison is against the state just before the
// save. Root, header saver and programs are shared by the whole process, which is why TearDown
// puts them back.
class FailedSaveTest : public FrameTest::ScreenFrameFixture
{
protected:
    void SetUp() override
    {
        ScreenFrameFixture::SetUp();
        CGlobalSettings::SetOwnerName("Tester");
        Pages()->SetPage(0);
        // mkdtemp writes the final name over the X characters, so this must be an array that can
        // be changed and not a pointer to a literal.
        char root[] = "/tmp/rz-failedsave-XXXXXX";
        ASSERT_NE(mkdtemp(root), nullptr);
        mRoot = root;
        mPreviousRoot = Platform::Root();
        // The root is switched before any folder or header file is written; in the other order
        // they would land under the previous root.
        Platform::SetRoot(mRoot);
        for (const char* folder : {"Programs", "Multis", "Seq", "MidiMappings"})
            std::filesystem::create_directories(mRoot + "/mnt/DataFiles/" + folder);
        // The tables in memory are emptied first and then saved, so memory and header files start
        // out equal.
        TestSupport::EmptyHeaderTables();
        CPresetManager::SaveProgramsHeaders();
        CPresetManager::SaveMultiHeaders();
        // A program's save stores its header record through this hook. It is a global setting, so
        // TearDown takes it off again.
        CProgramPreset::SetProgramHeaderSaver(&CPresetManager::SaveProgramHeaderRecord);
        for (int32_t slot = 1; slot <= 4; ++slot)
            CPresetManager::GetProgram(slot)->ResetProgram(false);
    }
    void TearDown() override
    {
        // Closes from the top down until none is left, so that a popup left by a check that ended
        // the test early does not stay for the next one.
        while (PlanManager::GetInstance()->HasPopupPlan())
            PlanManager::GetInstance()->CloseTopPopup(false);
        CProgramPreset::SetProgramHeaderSaver(nullptr);
        for (int32_t slot = 1; slot <= 4; ++slot)
            CPresetManager::GetProgram(slot)->ResetProgram(false);
        CPresetManager::SetCurrentPresetNumber(1);
        // The root goes back before the folder is deleted, so that it does not name a folder that
        // is gone.
        Platform::SetRoot(mPreviousRoot);
        std::filesystem::remove_all(mRoot);
        ScreenFrameFixture::TearDown();
    }

    // The popups take a plain function, so the fixture travels as the context pointer. The calls
    // are kept in order, as the tests compare their sequence too.
    static void Log(uint8_t inCode, uint8_t inSubDialog, void* inContext)
    {
        static_cast<FailedSaveTest*>(inContext)->mCalls.emplace_back(inCode, inSubDialog);
    }
    static CProgramPreset& Slot(int32_t inSlot) { return *CPresetManager::GetProgram(inSlot); }
    // Every file and folder under the root with its bytes.
    std::map<std::string, Bytes> Snapshot() const
    {
        // The map sorts by path, so the order in which the folders are read does not matter. A
        // folder is entered with no bytes, which makes one that appears or vanishes show up as a
        // difference.
        std::map<std::string, Bytes> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(mRoot)) {
            Bytes bytes;
            if (entry.is_regular_file()) {
                std::ifstream file(entry.path(), std::ios::binary);
                bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
            }
            files[entry.path().string()] = bytes;
        }
        return files;
    }
    void Block(const std::string& inFile, Blocker inBlocker) const
    {
        // For a write fault the folder takes the name with .tmp added, where no file can then be
        // opened. For a rename fault it takes the target's own name, and a file cannot be renamed
        // over a folder. The entry x inside keeps it from being empty.
        const std::string path = Platform::HostPath(inFile) + (inBlocker == Blocker::kWrite ? ".tmp" : "");
        std::filesystem::create_directories(path + "/x");
    }
    static Bytes Serialized(CProgramPreset& inProgram)
    {
        // The buffer has the full capacity that SerializeProgram is told and is then cut to the
        // length returned, so a change in length also counts as a difference.
        Bytes bytes(MAX_PROGRAM_SIZE);
        bytes.resize(static_cast<size_t>(inProgram.SerializeProgram(bytes.data(), MAX_PROGRAM_SIZE)));
        return bytes;
    }
    static Bytes Info(CProgramPreset& inProgram)
    {
        // The bytes are copied out, so that the result still holds the old state after the program
        // changes; MultiInfo() does the same for the multi.
        const uint8_t* bytes = inProgram.GetProgramInfo().mBytes;
        return Bytes(bytes, bytes + kProgramInfoSize);
    }
    static Bytes MultiInfo()
    {
        const uint8_t* info = CPresetManager::GetCurrentMulti().mMultiInfo;
        return Bytes(info, info + kMultiInfoSize);
    }
    // A program in slot 1 saved as 400, then edited: its name and one module word.
    static void StoredAndEdited(int32_t inSlot)
    {
        Slot(inSlot).LoadProgramFile(nullptr, -1, false, false);
        // SaveProgramAs counts slots from 0, so slot 1 is passed as 0. A failed ASSERT leaves only
        // this helper, not the test that called it.
        ASSERT_EQ(0, CPresetManager::SaveProgramAs(inSlot - 1, 400, "Mine", 3, "Work"));
        int32_t id = 0;
        // Takes the first module the program has, whichever id that is; type -1 marks an id
        // without a module.
        while (id < 128 && Slot(inSlot).GetModuleType(id) == -1)
            ++id;
        ASSERT_LT(id, 128) << "the default program holds a module";
        // The word is changed in memory only, after the save, so the slot now differs from file
        // 400.
        int16_t* word = Slot(inSlot).GetModuleWordPtr(id, 4);
        *word = static_cast<int16_t>(*word + 7);
    }
    // The owner hears of the deactivation, then of a popup left without a save.
    static std::vector<Call> LeftUnsaved(int inSubDialog) { return {{CBasicSaveDialog::kCancelled, 0}, {CBasicSaveDialog::kCancelled, inSubDialog}}; }
    // The prompt that tells, open over the page with one Ok and the text expected.
    static void ExpectTold(CBasicSaveDialog& inDialog, const char* inText)
    {
        CSmallPrompt& prompt = inDialog.GetNotSavedPrompt();
        EXPECT_TRUE(prompt.IsOpenPopup());
        EXPECT_EQ(inText, std::string(prompt.mMessageLabel->GetText()));
        // There is nothing to choose, so the prompt must have no Cancel.
        EXPECT_EQ(nullptr, prompt.mCancelLabel);
        // The prompt is answered here because the next round of a test's loop opens its popup over
        // the same page.
        prompt.Answer(1);
        EXPECT_FALSE(prompt.IsOpenPopup());
    }

    std::vector<Call> mCalls;
    std::string mRoot;
    std::string mPreviousRoot;
};

constexpr Blocker kBlockers[] = {Blocker::kWrite, Blocker::kRename};

TEST_F(FailedSaveTest, AProgramSaveAsOrSaveThatCannotWriteKeepsTheSlotAndTells)
{
    struct Case
    {
        const char* name;
        bool saveAs;
        int32_t slotPopup;  // -1: program mode's popup; else the multi's popup of that slot
        const char* told;
    };
    const Case cases[] = {
        {"program Save As", true, -1, "Program 0401 not saved"},
        {"program Save", false, -1, "Program 0400 not saved"},
        {"slot Save As", true, 1, "Program 0401 not saved"},
        {"slot Save", false, 1, "Program 0400 not saved"},
    };
    for (const Case& c : cases) {
        for (Blocker blocker : kBlockers) {
            // A file in place takes the write fault only: its own name can not be a folder.
            if (!c.saveAs && blocker == Blocker::kRename)
                continue;
            SCOPED_TRACE(std::string(c.name) + (blocker == Blocker::kWrite ? " / write" : " / rename"));
            // The popups count slots from 0 and the program slots from 1: popup 1 belongs to slot
            // 2. Program mode, -1, uses slot 1.
            const int32_t slot = c.slotPopup < 0 ? 1 : c.slotPopup + 1;
            CPresetManager::sCurrentSlot = slot;
            // Has to come before Block(): it saves program 400 itself, and in the plain Save cases
            // the blocked name is that of 400's temporary file.
            StoredAndEdited(slot);
            uint8_t* multi = CPresetManager::GetCurrentMulti().mMultiInfo;
            // The multi names 400 in this slot, so a failed Save As that had already switched it
            // to 401 would show in the comparison below.
            CPresetManager::SetMultiSlotProgram(multi, slot - 1, 400);
            CPresetManager::SetCurrentPresetNumber(c.slotPopup < 0 ? 400 : 1100);
            Block(ProgramFilePath(c.saveAs ? 401 : 400), blocker);
            // Taken after the blocking folder is made, so that the folder is in both snapshots and
            // does not count as a change.
            const auto files = Snapshot();
            const Bytes program = Serialized(Slot(slot));
            const Bytes info = Info(Slot(slot));
            const Bytes multiInfo = MultiInfo();
            // Without a difference from the file there would be no edit whose survival could be
            // tested.
            ASSERT_TRUE(Slot(slot).DiffersFromFile());

            CSaveProgramDialog dialog(&Log, this, c.slotPopup);
            dialog.PrepareToOpen();
            dialog.OpenPopupWithMargin();
            if (c.saveAs) {
                // Focus and Enter choose Save As the way a user does. The destination is then
                // checked, because the blocked path fits only if the popup writes to 401.
                dialog.SetFocus(CBasicSaveDialog::kSaveAsItem, true);
                dialog.HandleEvent(190, 1);
                ASSERT_EQ(401, dialog.GetDestination());
            }
            // Forgets the calls made while opening and choosing; only those caused by the save are
            // compared.
            mCalls.clear();
            dialog.HandleEditEvent(188, 1);

            EXPECT_FALSE(dialog.IsOpenPopup());
            // The callback receives the popup number as a byte, so -1 arrives as 255 and 1 stays
            // 1.
            EXPECT_EQ(LeftUnsaved(c.slotPopup & 0xFF), mCalls);
            ExpectTold(dialog, c.told);
            EXPECT_EQ(files, Snapshot()) << "files and header tables as they were";
            EXPECT_EQ(program, Serialized(Slot(slot)));
            EXPECT_EQ(info, Info(Slot(slot))) << "name, type, UID of the slot's program";
            // The slot keeps its old number even after a failed Save As to 401, and the edit still
            // counts as unsaved, so the user can try again.
            EXPECT_EQ(400, Slot(slot).GetProgramNumber());
            EXPECT_TRUE(Slot(slot).DiffersFromFile());
            EXPECT_EQ(multiInfo, MultiInfo()) << "the multi still names program 400";
            EXPECT_EQ(c.slotPopup < 0 ? 400 : 1100, CPresetManager::sCurrentPresetNumber.load()) << "nothing loaded";
            // An empty UID marks the entry as unused: the number that could not be written must
            // not look taken.
            EXPECT_TRUE(IsEmptyUID(CPresetManager::GetProgramInfo(401) + kProgramInfoUID));
            // Takes away the folder together with its content. The next round saves 400 again and
            // blocks anew, and needs both names free.
            std::filesystem::remove_all(Platform::HostPath(ProgramFilePath(c.saveAs ? 401 : 400)) +
                                        (blocker == Blocker::kWrite ? ".tmp" : ""));
        }
    }
}

TEST_F(FailedSaveTest, AMultiSaveAsOrSaveThatCannotWriteKeepsTheMultiAndItsNumber)
{
    uint8_t* info = CPresetManager::GetCurrentMulti().mMultiInfo;
    // With -1 in each slot the multi names no program, so the popup has none to save first and the
    // only file at stake is the multi's.
    for (int32_t slot = 0; slot < 4; ++slot)
        CPresetManager::SetMultiSlotProgram(info, slot, -1);
    CPresetManager::SetCurrentPresetNumber(1100);
    // Multi 1100 must exist on disk before the edit below, as the plain Save cases write over it.
    ASSERT_EQ(0, CPresetManager::SaveMultiAs(1100, "Split", "Tour"));
    info[kMultiInfoByte14] = static_cast<uint8_t>(info[kMultiInfoByte14] + 1);
    for (bool saveAs : {true, false}) {
        for (Blocker blocker : kBlockers) {
            // File 1100 already exists, so no folder can be created under its name and only its
            // temporary file can be blocked.
            if (!saveAs && blocker == Blocker::kRename)
                continue;
            SCOPED_TRACE(std::string(saveAs ? "Save As" : "Save") + (blocker == Blocker::kWrite ? " / write" : " / rename"));
            const int32_t number = saveAs ? 1101 : 1100;
            // Multi files are numbered from the start of the factory multis and not by the number
            // shown to the user.
            const std::string path = MultiFilePath(number - PresetManagerDef::GetFactoryMultiStart());
            Block(path, blocker);
            const auto files = Snapshot();
            const Bytes multiInfo = MultiInfo();
            // The snapshot sees only the disk, so the header record in memory is copied
            // separately. Record 100 belongs to multi 1100 and record 101 to 1101.
            const Bytes header(MultiHeaderRecord(100), MultiHeaderRecord(100) + kMultiInfoSize);

            CSaveMultiDialog dialog(&Log, this);
            dialog.PrepareToOpen();
            dialog.OpenPopupWithMargin();
            if (saveAs) {
                dialog.SetFocus(CBasicSaveDialog::kSaveAsItem, true);
                dialog.HandleEvent(190, 1);
                ASSERT_EQ(1101, dialog.GetDestination());
                // The new name is typed before the save; if the save fails it must not have
                // reached the multi in memory, which the comparison of its info shows.
                dialog.GetNameEditor()->SetText("Other");
            }
            mCalls.clear();
            dialog.HandleEditEvent(188, 1);

            EXPECT_EQ(LeftUnsaved(255), mCalls);
            ExpectTold(dialog, saveAs ? "Multi 1101 not saved" : "Multi 1100 not saved");
            EXPECT_EQ(files, Snapshot());
            EXPECT_EQ(multiInfo, MultiInfo()) << "name, project and UID of the multi in memory";
            EXPECT_EQ(header, Bytes(MultiHeaderRecord(100), MultiHeaderRecord(100) + kMultiInfoSize));
            EXPECT_TRUE(IsEmptyUID(MultiHeaderRecord(101) + kMultiInfoUID));
            // If a failed Save As made 1101 current, the unit would point to a multi that has no
            // file.
            EXPECT_EQ(1100, CPresetManager::sCurrentPresetNumber.load()) << "no unwritten multi becomes current";
            std::filesystem::remove_all(Platform::HostPath(path) + (blocker == Blocker::kWrite ? ".tmp" : ""));
        }
    }
}

// Fails every file call on a header file: the saves' preset files are written, their headers not.
bool FailHeaderFileCalls(const FileCalls::Event& inEvent, void* inContext)
{
    (void)inContext;
    // False makes the call fail. The text is the common end of ProgramsHeaders.kvx and
    // MultiHeaders.kvx, so one function serves both kinds of save while the preset files
    // themselves go through.
    return inEvent.mPath.find("Headers.kvx") == std::string::npos;
}

Bytes ReadBytes(const std::string& inPath)
{
    std::ifstream file(Platform::HostPath(inPath), std::ios::binary);
    // A file that does not exist gives an empty result and no error, which the Save As cases below
    // rely on.
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST_F(FailedSaveTest, ASaveWhoseHeaderFileCannotBeWrittenKeepsTheSlotTellsAndIsRepairedAtStart)
{
    struct Case
    {
        const char* name;
        bool saveAs;
        int32_t slotPopup;  // -2: the multi popup; -1: program mode's popup; else the multi's popup of that slot
        const char* told;
    };
    const Case cases[] = {
        {"program Save As", true, -1, "Program 0401 save incomplete"},
        {"program Save", false, -1, "Program 0400 save incomplete"},
        {"slot Save As", true, 2, "Program 0401 save incomplete"},
        {"multi Save As", true, -2, "Multi 1101 save incomplete"},
        {"multi Save", false, -2, "Multi 1100 save incomplete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool multi = c.slotPopup == -2;
        // Both negative values mean slot 1; popup 2 belongs to slot 3.
        const int32_t slot = c.slotPopup < 0 ? 1 : c.slotPopup + 1;
        CPresetManager::sCurrentSlot = slot;
        // Runs for the multi cases too, where program 400 is merely an extra file that the end of
        // the round removes.
        StoredAndEdited(slot);
        uint8_t* info = CPresetManager::GetCurrentMulti().mMultiInfo;
        for (int32_t other = 0; other < 4; ++other)
            CPresetManager::SetMultiSlotProgram(info, other, -1);
        // The multi popup has no slot to save first.
        if (!multi)
            CPresetManager::SetMultiSlotProgram(info, slot - 1, 400);
        CPresetManager::SetCurrentPresetNumber(c.slotPopup == -1 ? 400 : 1100);
        if (multi) {
            // Both multi cases start from a stored 1100. The byte changed afterwards makes a plain
            // Save write something other than what is on disk.
            ASSERT_EQ(0, CPresetManager::SaveMultiAs(1100, "Split", "Tour"));
            info[kMultiInfoByte14] = static_cast<uint8_t>(info[kMultiInfoByte14] + 1);
        }
        const int32_t number = multi ? (c.saveAs ? 1101 : 1100) : (c.saveAs ? 401 : 400);
        const std::string file = multi ? MultiFilePath(number - PresetManagerDef::GetFactoryMultiStart())
                                       : ProgramFilePath(number);
        const std::string headers = DataFilePath(multi ? "MultiHeaders.kvx" : "ProgramsHeaders.kvx");
        // Empty for a Save As, whose target does not exist yet, and the stored bytes for a Save.
        // Either way it differs from what the popup writes.
        const Bytes before = ReadBytes(file);
        const Bytes headerFile = ReadBytes(headers);
        const Bytes program = Serialized(Slot(slot));
        const Bytes programInfo = Info(Slot(slot));
        const Bytes multiInfo = MultiInfo();

        // The two popups share a base class, so the steps below can drive either one through the
        // same pointer.
        std::unique_ptr<CSaveDialogAbstract> dialog;
        if (multi)
            dialog = std::make_unique<CSaveMultiDialog>(&Log, this);
        else
            dialog = std::make_unique<CSaveProgramDialog>(&Log, this, c.slotPopup);
        dialog->PrepareToOpen();
        dialog->OpenPopupWithMargin();
        if (c.saveAs) {
            dialog->SetFocus(CBasicSaveDialog::kSaveAsItem, true);
            dialog->HandleEvent(190, 1);
            ASSERT_EQ(number, dialog->GetDestination());
        }
        mCalls.clear();
        // Calls fail only during the save itself. The set-up above has to write its header files,
        // and so does the repair below.
        FileCalls::SetObserver(&FailHeaderFileCalls, nullptr);
        dialog->HandleEditEvent(188, 1);
        FileCalls::SetObserver(nullptr, nullptr);

        EXPECT_FALSE(dialog->IsOpenPopup());
        // The owner gets the same calls as for a save that wrote nothing, although the preset file
        // is on disk by now; only the prompt's text tells the two apart.
        EXPECT_EQ(LeftUnsaved(multi ? 255 : c.slotPopup & 0xFF), mCalls);
        ExpectTold(*dialog, c.told);
        const Bytes written = ReadBytes(file);
        EXPECT_NE(before, written) << "the preset file is written";
        EXPECT_EQ(headerFile, ReadBytes(headers)) << "its header file is not";
        EXPECT_EQ(multiInfo, MultiInfo()) << "the current multi as it was";
        // A multi's save does not concern the program in the slot, so these checks apply to the
        // program popups only.
        if (!multi) {
            EXPECT_EQ(program, Serialized(Slot(slot)));
            EXPECT_EQ(programInfo, Info(Slot(slot))) << "name, type, UID of the slot's program";
            EXPECT_EQ(400, Slot(slot).GetProgramNumber());
        }
        EXPECT_EQ(c.slotPopup == -1 ? 400 : 1100, CPresetManager::sCurrentPresetNumber.load()) << "nothing loaded";

        // The next start-up: the header file takes the written file's record.
        const size_t magic = static_cast<size_t>(multi ? CPresetManager::kMultiMagicSize : kProgramMagicSize);
        const size_t size = static_cast<size_t>(multi ? kMultiInfoSize : kProgramInfoSize);
        // The place of the record in the header file: programs count from 0 by their own number,
        // multis from the start of the factory multis.
        const size_t index = static_cast<size_t>(multi ? number - PresetManagerDef::GetFactoryMultiStart() : number);
        // The slice taken next would run past the end of a shorter file.
        ASSERT_GE(written.size(), magic + size);
        const Bytes record(written.begin() + static_cast<std::ptrdiff_t>(magic),
                           written.begin() + static_cast<std::ptrdiff_t>(magic + size));
        // The order matters: both tables are first read from the files, which replaces what memory
        // knows about the save, and only then are they compared with the preset files, as after a
        // real start.
        CPresetManager::LoadProgramsHeaders();
        CPresetManager::LoadMultiHeaders();
        CPresetManager::ReconcileHeadersWithFiles();
        const Bytes repaired = ReadBytes(headers);
        // The record ends at (index + 1) * size, so for program 401 the header file must hold at
        // least 402 records.
        ASSERT_GE(repaired.size(), (index + 1) * size);
        EXPECT_EQ(record, Bytes(repaired.begin() + static_cast<std::ptrdiff_t>(index * size),
                                repaired.begin() + static_cast<std::ptrdiff_t>((index + 1) * size)));
        std::filesystem::remove(Platform::HostPath(file));
        // For a plain program Save this is the file just removed; removing it twice does no harm.
        // The multi and Save As cases still have it.
        std::filesystem::remove(Platform::HostPath(ProgramFilePath(400)));
        // The files are gone, so their header entries must go too, in memory and on disk, or the
        // next case would start with entries that have no file.
        TestSupport::EmptyHeaderTables();
        CPresetManager::SaveProgramsHeaders();
        CPresetManager::SaveMultiHeaders();
    }
}

TEST_F(FailedSaveTest, APatternSaveOrSwapThatCannotWriteKeepsTheLibraryAndTheWorkingPattern)
{
    Board::DataPartition::WriteMissingBankFiles();
    // Dropped once the bank files exist, so that the manager created next finds this root's files
    // and not the library of an earlier test.
    SequenceManager::DeleteInstance();
    SequencerMgr& sequencer = *SequencerMgr::GetSlotInstance(0);
    sequencer.AttachProgramData();
    sequencer.ResetWorkingPattern();
    const int currentBank = sequencer.GetCurrentBank();
    const int currentPattern = sequencer.GetCurrentPattern();
    // Points into the working pattern. The exclusive or with 0x55 changes the step whatever it
    // held, for example 0 to 85, so there is always an edit to lose.
    int16_t* step = sequencer.GetStepValue(SeqPattern::SequenceWordIndex(0, SeqPattern::kFirstStep));
    ASSERT_NE(step, nullptr);
    *step = static_cast<int16_t>(*step ^ 0x55);
    int32_t size = 0;
    // Copied after the edit, so it holds the changed step. The length is SeqPattern::kBytes and
    // not the size handed back through the pointer.
    const Bytes working(sequencer.GetWorkingPattern(&size), sequencer.GetWorkingPattern(&size) + SeqPattern::kBytes);
    // The bank files exist: a folder can take only the temporary file's name.
    for (bool swap : {false, true}) {
        SCOPED_TRACE(swap ? "swap" : "save as");
        CSequenceSaveDialog dialog(&Log, this, 0);
        dialog.PrepareToOpen();
        dialog.OpenPopupWithMargin();
        // Save As and swap differ only in the item chosen; the blocked file and the checks are the
        // same for both.
        dialog.SetFocus(swap ? CSequenceSaveDialog::kSwapItem : CBasicSaveDialog::kSaveAsItem, true);
        dialog.HandleEvent(190, 1);
        const int bank = dialog.GetDestinationBank();
        const int pattern = dialog.GetDestinationPattern();
        // The blocked bank must not be that of the current pattern. A swap concerns both banks,
        // and the snapshot shows whether one of them was written although the other could not be.
        ASSERT_NE(bank, currentBank);
        Block(SequenceManager::GetBankFilePath(bank), Blocker::kWrite);
        const auto files = Snapshot();
        // A copy by value, because the manager's own pattern could be changed in place by the
        // save.
        const SeqPattern current = *SequenceManager::GetInstance()->GetPattern(currentBank, currentPattern);
        mCalls.clear();
        dialog.HandleEditEvent(188, 1);

        EXPECT_EQ(LeftUnsaved(255), mCalls);
        char told[32];
        // Banks are shown as letters and patterns from 1 with two digits: bank 1, pattern 4 reads
        // B05.
        std::snprintf(told, sizeof told, "Pattern %c%02d not saved", 'A' + bank, pattern + 1);
        ExpectTold(dialog, told);
        EXPECT_EQ(files, Snapshot());
        // The snapshot covers the bank files; this covers the library in memory, where a swap done
        // halfway would have replaced the current pattern.
        EXPECT_EQ(0, std::memcmp(current.Bytes(), SequenceManager::GetInstance()->GetPattern(currentBank, currentPattern)->Bytes(),
                                 SeqPattern::kBytes));
        EXPECT_EQ(working, Bytes(sequencer.GetWorkingPattern(&size), sequencer.GetWorkingPattern(&size) + SeqPattern::kBytes))
            << "the edit and its empty mark stay";
        // The sequencer must not move to the destination, as the working pattern was never stored
        // there.
        EXPECT_EQ(currentBank, sequencer.GetCurrentBank());
        EXPECT_EQ(currentPattern, sequencer.GetCurrentPattern());
        std::filesystem::remove_all(Platform::HostPath(SequenceManager::GetBankFilePath(bank)) + ".tmp");
    }
    // The edit and the library read from this root are dropped while the root still exists, so
    // that neither reaches the next test.
    sequencer.ResetWorkingPattern();
    SequenceManager::DeleteInstance();
}

}  // namespace
}  // namespace UC
