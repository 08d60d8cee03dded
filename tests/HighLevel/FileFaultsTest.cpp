// The preset files under power cuts and failing file calls, injected at each call of the file
// seam: a swap completes or leaves both programs (the next start-up finishes a cut one), every
// rename into place is flushed before and its folder after, broken header files are rebuilt at
// start, a new UID is never one a table holds, and start-up removes only its own leftovers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/FileCalls.h"
#include "HighLevel/SettingsFileWriter.h"
#include "LowLevel/CSynthException.h"
#include "SharedSources/SysexChunkMerger.h"
#include "tests/HighLevel/PresetStoreFixture.h"

using namespace UC;

namespace {

using FileCalls::Event;
using FileCalls::Kind;

// Records every file call; from call mFailAt on a cut does nothing more, a single fault fails only
// that call (as EIO would).
struct FileCallScript
{
    std::vector<Event> mEvents;
    int mFailAt = -1;
    bool mCut = false;
    bool mFailed = false;
    Kind mFailedKind = Kind::kCreate;

    static bool Observe(const Event& inEvent, void* inContext)
    {
        FileCallScript& script = *static_cast<FileCallScript*>(inContext);
        const int index = static_cast<int>(script.mEvents.size());
        script.mEvents.push_back(inEvent);
        const bool fails = script.mFailAt >= 0 && (script.mCut ? index >= script.mFailAt : index == script.mFailAt);
        if (fails && !script.mFailed)
            script.mFailedKind = inEvent.mKind;
        script.mFailed = script.mFailed || fails;
        return !fails;
    }
};

class FileFaultsTest : public PresetStoreFixture
{
protected:
    void SetUp() override
    {
        PresetStoreFixture::SetUp();
        CPresetManager::sCurrentPresetNumber = 1;
        CPresetManager::Init();
    }
    void TearDown() override
    {
        FileCalls::SetObserver(nullptr, nullptr);
        PresetStoreFixture::TearDown();
    }
    void Watch(FileCallScript& ioScript) { FileCalls::SetObserver(&FileCallScript::Observe, &ioScript); }
    static void Unwatch() { FileCalls::SetObserver(nullptr, nullptr); }

    // A program file of its own name and UID counter, and its header record.
    Bytes WriteProgram(int32_t inNumber, const char* inName, uint32_t inCounter)
    {
        UseProgram(inNumber, inName, inCounter);
        Bytes file = Magic(kProgramMagic, kProgramMagicSize);
        const uint8_t* record = CPresetManager::GetProgramInfo(inNumber);
        file.insert(file.end(), record, record + kProgramInfoSize);
        file.resize(file.size() + 40, static_cast<uint8_t>(inCounter));
        WriteBytes(ProgramFilePath(inNumber), file);
        return file;
    }
    bool Exists(const std::string& inPath) const { return std::filesystem::exists(Host(inPath)); }
    // A start-up as far as the preset files go: the tables from their files, then the check.
    static void Boot()
    {
        CPresetManager::LoadProgramsHeaders();
        CPresetManager::LoadMultiHeaders();
        CPresetManager::ReconcileHeadersWithFiles();
    }
};

const std::string kSwapFile = "/mnt/DataFiles/prog_tmp";

TEST_F(FileFaultsTest, ASwapCutAtAnyFileCallIsFinishedOrUndoneAtStartAndASecondSwapLosesNothing)
{
    for (int cutAt = 0;; ++cutAt) {
        SCOPED_TRACE(cutAt);
        const Bytes a = WriteProgram(400, "Alpha", 10);
        const Bytes b = WriteProgram(401, "Beta", 11);
        CPresetManager::SaveProgramsHeaders();
        FileCallScript script;
        script.mFailAt = cutAt;
        script.mCut = true;
        Watch(script);
        try {
            CPresetManager::SwapUserPrograms(400, 401, true);
        } catch (const CSynthException&) {
        }
        Unwatch();
        Boot();
        EXPECT_FALSE(Exists(kSwapFile));
        const std::set<Bytes> both = {FileBytes(ProgramFilePath(400)), FileBytes(ProgramFilePath(401))};
        ASSERT_EQ((std::set<Bytes>{a, b}), both) << "both programs there, each once";
        const bool swapped = FileBytes(ProgramFilePath(400)) == b;
        EXPECT_STREQ(swapped ? "Beta" : "Alpha", CPresetManager::GetPresetName(400)) << "the header follows its file";
        EXPECT_STREQ(swapped ? "Alpha" : "Beta", CPresetManager::GetPresetName(401));

        ASSERT_TRUE(CPresetManager::SwapUserPrograms(400, 401, true));
        EXPECT_EQ(swapped ? a : b, FileBytes(ProgramFilePath(400)));
        EXPECT_EQ(swapped ? b : a, FileBytes(ProgramFilePath(401)));
        if (!script.mFailed)
            break;
    }
}

TEST_F(FileFaultsTest, ASwapWhoseFileCallFailsLeavesBothProgramsAndAnswersFalse)
{
    const Bytes a = WriteProgram(400, "Alpha", 10);
    const Bytes b = WriteProgram(401, "Beta", 11);
    CPresetManager::SaveProgramsHeaders();
    for (int failAt = 0;; ++failAt) {
        SCOPED_TRACE(failAt);
        const Bytes first = FileBytes(ProgramFilePath(400));
        const Bytes second = FileBytes(ProgramFilePath(401));
        FileCallScript script;
        script.mFailAt = failAt;
        Watch(script);
        bool swapped = false;
        try {
            swapped = CPresetManager::SwapUserPrograms(400, 401, false);
        } catch (const CSynthException&) {
        }
        Unwatch();
        EXPECT_FALSE(Exists(kSwapFile));
        // A folder that cannot be flushed after its rename is told, the step being done.
        const bool renameFailed = script.mFailed && script.mFailedKind != Kind::kFlushFolder;
        EXPECT_EQ(!renameFailed, swapped);
        EXPECT_EQ(swapped ? second : first, FileBytes(ProgramFilePath(400)));
        EXPECT_EQ(swapped ? first : second, FileBytes(ProgramFilePath(401)));
        if (!script.mFailed)
            break;
    }
}

// Every rename into place follows the flush of its file and is followed by the flush of its folder.
TEST_F(FileFaultsTest, EveryRenameIntoPlaceIsFlushedBeforeAndItsFolderAfter)
{
    WriteProgram(400, "Alpha", 10);
    WriteProgram(401, "Beta", 11);
    FileCallScript script;
    Watch(script);
    ASSERT_TRUE(WriteWholeFile("/mnt/DataFiles/Programs/P402", "abc", 3));
    ASSERT_TRUE(CPresetManager::SwapUserPrograms(400, 401, false));
    Unwatch();
    const std::vector<Event>& events = script.mEvents;
    ASSERT_GE(events.size(), 6u);
    EXPECT_EQ(Kind::kCreate, events[0].mKind);
    EXPECT_EQ("/mnt/DataFiles/Programs/P402.tmp", events[0].mPath);
    int renames = 0;
    for (size_t i = 0; i < events.size(); ++i) {
        if (events[i].mKind != Kind::kRename)
            continue;
        ++renames;
        ASSERT_GT(i, 0u);
        ASSERT_LT(i + 1, events.size());
        EXPECT_EQ(Kind::kFlush, events[i - 1].mKind) << events[i].mPath;
        EXPECT_EQ(events[i].mPath, events[i - 1].mPath);
        EXPECT_EQ(Kind::kFlushFolder, events[i + 1].mKind) << events[i].mTo;
        EXPECT_EQ(events[i].mTo.substr(0, events[i].mTo.rfind('/')), events[i + 1].mPath);
    }
    EXPECT_EQ(4, renames) << "the write and the swap's three steps";
    EXPECT_EQ((Bytes{'a', 'b', 'c'}), FileBytes("/mnt/DataFiles/Programs/P402"));
}

// A missing multi header file and a short program header file are told and rebuilt with free
// records, then completed from the preset files; a save of one record then works.
TEST_F(FileFaultsTest, MissingOrShortHeaderFilesAreRebuiltAtStartWithFreeRecords)
{
    const Bytes file = WriteProgram(401, "Kept", 7);
    CPresetManager::SaveProgramsHeaders();
    const Bytes headers = FileBytes("/mnt/DataFiles/ProgramsHeaders.kvx");
    WriteBytes("/mnt/DataFiles/ProgramsHeaders.kvx", Bytes(headers.begin(), headers.begin() + 400 * kProgramInfoSize + 10));
    std::filesystem::remove(Host("/mnt/DataFiles/MultiHeaders.kvx"));
    EmptyTables();
    CPresetManager::Init();
    const CPresetManager::StartUpReport report = CPresetManager::TakeStartUpReport();
    ASSERT_EQ(2, report.mLineCount) << "both are kept for the first display";
    EXPECT_STREQ("Preset Manager:: unable to Load Programs Headers", report.mLines[0]);
    EXPECT_STREQ("Preset Manager:: unable to Load Multi Headers", report.mLines[1]);
    CPresetManager::ReconcileHeadersWithFiles();
    EXPECT_EQ(26112u, FileBytes("/mnt/DataFiles/MultiHeaders.kvx").size());
    const Bytes programs = FileBytes("/mnt/DataFiles/ProgramsHeaders.kvx");
    ASSERT_EQ(64000u, programs.size());
    EXPECT_STREQ("- EMPTY -", CPresetManager::GetPresetName(999));
    EXPECT_TRUE(IsEmptyUID(CPresetManager::GetProgramInfo(999) + kProgramInfoUID));
    EXPECT_EQ(2, programs[999 * kProgramInfoSize]) << "a free record, not a zeroed one";
    EXPECT_STREQ("Kept", CPresetManager::GetPresetName(401)) << "taken from its file";
    EXPECT_STREQ("- EMPTY -", CPresetManager::GetPresetName(1100));
    EXPECT_NO_THROW(CPresetManager::SaveMultiHeader(1100));
    EXPECT_NO_THROW(CPresetManager::SaveProgramHeader(401));
    EXPECT_EQ(0, CPresetManager::TakeResetHeaderRecords());
}

// A settings record lost restarts the counter at 0: the next UID goes above the highest one the
// tables hold with the unit's prefix, and skips any one a table holds.
TEST_F(FileFaultsTest, ANewUIDIsNeverOneTheTablesHold)
{
    uint8_t prefix[kFactoryInfoSize];
    CGlobalSettings::GetFactoryInfo(prefix);
    const struct
    {
        int32_t number;
        uint32_t counter;
    } held[] = {{400, 0}, {401, 7}, {1100, 5}};
    for (const auto& preset : held) {
        if (preset.number < 1000)
            UseProgram(preset.number, "Held", preset.counter);
        else
            UseMulti(preset.number, "Held", preset.counter);
        uint8_t* record = preset.number < 1000 ? CPresetManager::GetProgramInfo(preset.number) + kProgramInfoUID
                                               : CPresetManager::GetMultiInfo(preset.number) + kMultiInfoUID;
        std::memcpy(record, prefix, 4);
    }
    // A library program of another prefix with a higher counter does not count.
    UseProgram(10, "Lib", 900);
    CPresetManager::GetProgramInfo(10)[kProgramInfoUID] ^= 0x55;
    CGlobalSettings::ResetUIDCounter();
    uint8_t fresh[kPresetUIDBytes];
    CGlobalSettings::GenerateUID(fresh);
    EXPECT_EQ(0, std::memcmp(fresh, prefix, 4));
    EXPECT_EQ(8u, GetLE32(fresh + 4)) << "above the highest the tables hold";
    CGlobalSettings::GenerateUID(fresh);
    EXPECT_EQ(9u, GetLE32(fresh + 4));
}

TEST_F(FileFaultsTest, StartUpRemovesOnlyTheWritersAndTheTransfersLeftovers)
{
    const char* const leftovers[] = {"/mnt/DataFiles/Programs/P400.tmp", "/mnt/DataFiles/ProgramsHeaders.kvx.tmp",
                                     "/mnt/Temp/temp_file", "/mnt/Temp/temp_file.gz"};
    const char* const kept[] = {"/mnt/DataFiles/notes.tmp", "/mnt/DataFiles/Programs/host.tmp"};
    std::filesystem::create_directories(Host("/mnt/Temp"));
    for (const char* path : leftovers)
        std::ofstream(Host(path)) << "cut";
    for (const char* path : kept)
        std::ofstream(Host(path)) << "host";
    RemoveLeftoverTemporaryFiles(kDataFilesRoot);
    SysexChunkMerger::RemoveLeftoverTransferFiles();
    for (const char* path : leftovers)
        EXPECT_FALSE(Exists(path)) << path;
    for (const char* path : kept)
        EXPECT_TRUE(Exists(path)) << path;
}

}  // namespace
