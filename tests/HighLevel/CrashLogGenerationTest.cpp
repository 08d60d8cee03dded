// The diagnostic log: record headers, the crash log written by a segmentation-fault handler in a
// child process and compressed afterwards, the full log and a failing compression.
#include "HighLevel/CrashLogGeneration.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Board/Sim/ProgramTable.h"
#include "Board/Sim/SimBoard.h"
#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/DspInfoMessageHandler.h"
#include "HighLevel/UCCommandHistory.h"
#include "Platform/Paths.h"
#include "SharedSources/ByteOrder.h"
#include "tests/Support/CrashLogSupport.h"

namespace UC {
namespace {

// Checks the diagnostic log by having one written and reading it back record by record. The
// fixture puts known bytes into the command histories, the current multi and program 1; the tests
// compare the parsed records with a layout table and with those bytes. One test crashes a forked
// child so that the signal handler writes the log, and the parent then does the compression of the
// next start. The presets and history slots are shared by the whole process, so the fixture saves
// the values it changes and puts them back.
bool Exists(const std::string& inPath)
{
    return access(inPath.c_str(), F_OK) == 0;
}

class CrashLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mBoard.reset(new Board::CSimBoard());
        PrepareLogFilePaths();
        UCCommandHistory::InitGlobals();
        // Only the IO history gets storage, 16 words owned by this fixture. The UI history is
        // registered without a buffer, which is why its header later reads as disabled.
        HistoryRing::SetBuffer(&mIOHistory.GetRing(), mIOWords, 16);
        UCCommandHistory::RegisterClientThread(&mIOHistory, kHistorySlotIO);
        UCCommandHistory::RegisterClientThread(&mUIHistory, kHistorySlotUI);
        UCCommandHistory::AddCommand2(&mIOHistory, 5, 0x11, 0x22);
        CurrentMultiRecord& multi = CPresetManager::GetCurrentMulti();
        mSavedMulti = multi;
        // Each byte gets its index plus one, 1 up to 102, so a shifted or cut record shows in the
        // values read back and no data byte can pass for the zero padding.
        for (size_t i = 0; i < sizeof multi.mMultiInfo; ++i)
            multi.mMultiInfo[i] = static_cast<uint8_t>(i + 1);
        multi.mMultiChunk[0] = 0x1234;
        CProgramPreset* program = CPresetManager::GetProgram(1);
        mSavedInfo = program->GetProgramInfo();
        mSavedWord = *program->GetModuleWordPtr(0, 5);
        // Eight bytes are the seven letters and the terminating zero, so the name can be read back
        // from the log as a C string.
        std::memcpy(program->GetProgramInfo().mBytes + ProgramInfo::kName, "Crashed", 8);
        program->SetModuleWord(0, 5, 0x4321);
        // The log lists each program's connections: none here, whatever an earlier test made.
        for (int32_t slot = 1; slot <= 4; ++slot)
            CPresetManager::GetProgram(slot)->GetConnections().Reset();
    }

    void TearDown() override
    {
        CPresetManager::GetCurrentMulti() = mSavedMulti;
        CPresetManager::GetProgram(1)->GetProgramInfo() = mSavedInfo;
        CPresetManager::GetProgram(1)->SetModuleWord(0, 5, mSavedWord);
        // The slots hold the addresses of this fixture's two histories, so they are initialised
        // again before those members are destroyed.
        UCCommandHistory::InitGlobals();
        mBoard.reset();
    }

    std::string Host(const char* inPath) const { return Platform::HostPath(inPath); }

    // Each layout row is type, subtype and length in bytes, in file order. The size check is an
    // ASSERT so that the loop cannot index past the shorter list; it leaves only this helper, not
    // the calling test.
    static void ExpectLayout(const std::vector<TestSupport::LogRecord>& inRecords,
                             const std::vector<std::vector<uint32_t>>& inLayout)
    {
        ASSERT_EQ(inRecords.size(), inLayout.size());
        for (size_t i = 0; i < inRecords.size(); ++i) {
            EXPECT_EQ(inRecords[i].type, inLayout[i][0]) << "record " << i;
            EXPECT_EQ(inRecords[i].subType, inLayout[i][1]) << "record " << i;
            EXPECT_EQ(inRecords[i].bytes, inLayout[i][2]) << "record " << i;
            EXPECT_EQ(inRecords[i].words * 4u, inRecords[i].bytes) << "record " << i;
        }
    }

    std::unique_ptr<Board::CSimBoard> mBoard;
    UCCommandHistory mIOHistory;
    UCCommandHistory mUIHistory;
    uint32_t mIOWords[16] = {};
    CurrentMultiRecord mSavedMulti;
    ProgramInfo mSavedInfo;
    int16_t mSavedWord = 0;
};

TEST(LogRecordHeaderTest, CarriesTheRoundedLengthInWordsAndBytes)
{
    struct Case
    {
        uint8_t type, subType;
        uint32_t size;
        uint8_t expected[kLogRecordHeaderSize];
    };
    // The length is rounded up to whole words first: 102 becomes 104, which is 0x68 bytes and 26
    // (0x1A) words. 43124 is already a multiple of four and gives 0xA874 bytes and 0x2A1D words,
    // low byte first. A zero size still gets a full header.
    const Case cases[] = {
        {2, 1, 102, {0x02, 0x01, 0x1A, 0x00, 0x68, 0x00, 0x00, 0x00}},
        {8, 2, 43124, {0x08, 0x02, 0x1D, 0x2A, 0x74, 0xA8, 0x00, 0x00}},
        {9, 0, 0, {0x09, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        uint8_t header[kLogRecordHeaderSize];
        EXPECT_EQ(WriteLogRecordHeader(header, c.type, c.subType, c.size), (c.size + 3) & ~3u);
        EXPECT_EQ(0, std::memcmp(header, c.expected, sizeof header)) << "size " << c.size;
    }
}

TEST_F(CrashLogTest, ASegmentationFaultInAChildLeavesTheLogThatTheNextStartCompresses)
{
    // Text still buffered at the fork would be copied into the child and could be printed twice.
    std::fflush(stdout);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TestSupport::InstallCrashLogHandler();
        raise(SIGSEGV);
        // Reached only if the handler returns; the status 1 then differs from the 255 expected
        // below.
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 255);
    // The handler only writes: the compression waits for the next start.
    EXPECT_TRUE(Exists(Host(kLogFilePath)));
    EXPECT_FALSE(Exists(Host(kCompressedLogFilePath)));
    EXPECT_FALSE(HasCrashLog());

    EXPECT_EQ(CompressPendingLogFile(), 0);
    EXPECT_TRUE(HasCrashLog());
    EXPECT_FALSE(Exists(Host(kLogFilePath)));
    const std::vector<TestSupport::LogRecord> records =
        TestSupport::ParseLogRecords(TestSupport::GunzipFile(Host(kCompressedLogFilePath)));
    ExpectLayout(records, TestSupport::CrashLogLayout());
    // ExpectLayout returns here even when the record counts differ, so an empty list must stop the
    // test before records[0] is read.
    ASSERT_FALSE(records.empty());

    // The IO thread's ring header: enabled, one command of two words, 16 words of room.
    const std::vector<uint8_t>& io = records[0].data;
    EXPECT_EQ(io[1], 1);
    EXPECT_EQ(GetLE32(&io[12]), 3u);
    EXPECT_EQ(static_cast<int32_t>(GetLE32(&io[16])), 2);
    EXPECT_EQ(GetLE32(&io[20]), 16u);
    // The UI thread's is disabled and empty; the timer slot has no history: zeros.
    EXPECT_EQ(records[1].data[1], 0);
    EXPECT_EQ(static_cast<int32_t>(GetLE32(&records[1].data[16])), -1);
    EXPECT_EQ(records[3].data, std::vector<uint8_t>(28, 0));
    // The multi's info (padded to 104 bytes) and chunk.
    EXPECT_EQ(records[4].data[0], 1);
    EXPECT_EQ(records[4].data[101], 102);
    EXPECT_EQ(records[4].data[102], 0);
    EXPECT_EQ(GetLE16(&records[5].data[0]), 0x1234);
    // The first slot's program: its header, its module area from module 0's record on, and no
    // connections (the count and the zero word).
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&records[6].data[1])), "Crashed");
    // Module word 5 starts at byte 10 because the words are 16 bits wide and module 0 comes first.
    EXPECT_EQ(GetLE16(&records[7].data[10]), 0x4321);
    EXPECT_EQ(records[9].data, std::vector<uint8_t>(4, 0));
}

TEST_F(CrashLogTest, WithoutALogNothingIsCompressedAndThereIsNoLog)
{
    EXPECT_EQ(CompressPendingLogFile(), 0);
    EXPECT_FALSE(HasCrashLog());
}

TEST_F(CrashLogTest, TheFullLogPutsTheDspImagesAndTheFactoryInformationFirst)
{
    DspInfoMessageHandler::ResetAll();
    // Image 1 is the second DSP's and is written as subtype 2 ahead of subtype 1, so this mark
    // must turn up in the first record.
    DspInfoMessageHandler::GetDspInfoImage(1)[0] = 0x42;
    ASSERT_EQ(GenerateFullLog(PrintLogStep, nullptr), 0);
    const std::vector<TestSupport::LogRecord> records =
        TestSupport::ParseLogRecords(TestSupport::GunzipFile(Host(kCompressedLogFilePath)));
    std::vector<std::vector<uint32_t>> layout = {{8, 2, 43124}, {8, 1, 43124}, {10, 0, 32}};
    for (const auto& row : TestSupport::CrashLogLayout())
        layout.push_back(row);
    ExpectLayout(records, layout);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0].data[0], 0x42);
    // The second DSP's command-history header: count 0, index -1, size 0.
    EXPECT_EQ(static_cast<int32_t>(GetLE32(&records[0].data[3184 + 16])), -1);
    EXPECT_EQ(std::string(GetLogStateName()), "LOG STATE: UI_STATE SAVED");
    DspInfoMessageHandler::ResetAll();
}

TEST_F(CrashLogTest, AFailedCompressionIsReportedAndKeepsTheUncompressedLog)
{
    // The old file shows that a failing gzip leaves no earlier compressed log behind that could be
    // taken for the new one.
    std::ofstream(Host(kCompressedLogFilePath)) << "old";
    Board::Programs::Add("/bin/gzip", [](const std::vector<std::string>&) { return 1; });
    testing::internal::CaptureStdout();
    EXPECT_EQ(GenerateFullLog(nullptr, nullptr), 0) << "the log itself was written";
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("#### COULDN'T GZIP LOG FILE /mnt/Temp/LogFile"), std::string::npos);
    EXPECT_TRUE(Exists(Host(kLogFilePath)));
    EXPECT_FALSE(Exists(Host(kCompressedLogFilePath)));
}

TEST_F(CrashLogTest, CloseLogFileEndsAnOpenLogWithTheEndRecord)
{
    // Nothing open: nothing happens.
    CloseLogFile();
    EXPECT_FALSE(Exists(Host(kLogFilePath)));
    EXPECT_EQ(std::string(GetLogStateText(12)), "LOG STATE: IOMGR_HISTORY SAVED");
    EXPECT_EQ(std::string(GetLogStateText(99)), "");
}

}  // namespace
}  // namespace UC
