// Host commands through the runner's host against the running programs: the replies the host sees
// and the files left on the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "HighLevel/SeqPattern.h"
#include "HighLevel/SeqPatternRecord.h"
#include "HighLevel/SequenceManager.h"
#include "SharedSources/PresetManagerDef.h"
#include "tests/Board/RunnerSessionFixture.h"
#include "tests/Support/CrashLogSupport.h"

namespace {

#ifdef RZ_RZBOARD

class HostCommandsRunnerTest : public RunnerSessionFixture
{
protected:
    static int Count(const std::string& inText, const std::string& inPart)
    {
        return static_cast<int>(Lines(inText, inPart).size());
    }
    // Each row of a table on a root of its own.
    void FreshRoot()
    {
        for (const auto& entry : std::filesystem::directory_iterator(mRoot))
            std::filesystem::remove_all(entry.path());
        std::filesystem::create_directories(mRoot + "/mnt/Bin");
    }
    std::vector<uint8_t> File(const std::string& inPath) const
    {
        std::ifstream in(mRoot + inPath, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Bank files whose patterns are all empty but those at inFilled (bank x 16 + pattern).
    void WriteBanks(const std::vector<int>& inFilled)
    {
        const UC::SeqPattern empty = UC::SeqPattern::Default();
        UC::SeqPattern filled = UC::SeqPattern::Default();
        filled.SetWord(UC::SeqPattern::kEmptyWord, 0);
        for (int b = 0; b < UC::SequenceManager::kBankCount; ++b) {
            std::vector<uint8_t> bank;
            for (int p = 0; p < UC::SequenceManager::kPatternsPerBank; ++p) {
                const int place = b * UC::SequenceManager::kPatternsPerBank + p;
                const bool isFilled = std::find(inFilled.begin(), inFilled.end(), place) != inFilled.end();
                const UC::SeqPatternRecord record = UC::SeqPatternRecord::Build(isFilled ? filled : empty);
                bank.insert(bank.end(), record.mBytes, record.mBytes + UC::SeqPatternRecord::kBytes);
            }
            Write(UC::SequenceManager::GetBankFilePath(b), bank.data(), static_cast<int32_t>(bank.size()));
        }
    }
    // Under the sanitizers the program's own handler takes the fault, as on the board, and prints
    // from inside the signal as it does there.
    static std::string OwnFaultHandler()
    {
        const char* asan = std::getenv("ASAN_OPTIONS");
        const char* tsan = std::getenv("TSAN_OPTIONS");
        return "ASAN_OPTIONS='" + std::string(asan ? asan : "") + ":allow_user_segv_handler=1' TSAN_OPTIONS='" +
               std::string(tsan ? tsan : "") + ":report_signal_unsafe=0'";
    }
    // The running main program, or the updater held in update mode by its shortcut keys.
    static std::string Program(bool inUpdater)
    {
        return inUpdater ? "at 0 library\nat 0 shortcuts 5\nat 0 power on\n" : "at 0 library\n" + Modules() + "at 0 start rackzantrel\n";
    }
};

// A transfer announced with no chunk ends at once, as one transfer: the receipt, one final reply,
// and the host's next command is answered. It delivers no data, so it is refused for every
// destination and replaces nothing: no hand-over to the copier, the old file as it was.
TEST_F(HostCommandsRunnerTest, ATransferOfNoChunkEndsOnceAndTheNextCommandIsAnswered)
{
    struct Row
    {
        bool updater;  // the updater in update mode, else the main program
        const char* path;
        const char* kept;  // the old file, as the root holds it
        const char* ending;
    };
    const Row rows[] = {
        {false, "/mnt/Bin/fwupgrader.bin", "/mnt/Bin/fwupgrader.bin", "Error token 0 code 4 'Can't ungzip /mnt/Bin/fwupgrader.bin'"},
        {false, "/mnt/Bin//fwupgrader.bin", "/mnt/Bin/fwupgrader.bin", "Error token 0 code 4 'Can't ungzip /mnt/Bin/fwupgrader.bin'"},
        {true, "/mnt/Bin/fwupgrader.bin", "/mnt/Bin/fwupgrader.bin", "Error token 0 code 4 'Can't ungzip /mnt/Bin/fwupgrader.bin'"},
        {false, "/mnt/Bin/minigzip", "/mnt/Bin/minigzip", "Error token 0 code 0 'Can't move temp file to /mnt/Bin/minigzip'"},
        {false, "/mnt/Temp/empty.txt", "/mnt/Temp/empty.txt", "Error token 0 code 4 'Can't ungzip /mnt/Temp/empty.txt'"},
        {true, "/mnt/DataFiles/notes.txt.gz", "/mnt/DataFiles/notes.txt", "Error token 0 code 4 'Can't ungzip /mnt/DataFiles/notes.txt.gz'"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.updater ? "updater: " : "main program: ") + row.path);
        FreshRoot();
        const uint8_t old[] = {'o', 'l', 'd', 0, 0xFF};
        Write(row.kept, old, sizeof(old));
        const std::string out = Run(Program(row.updater) + At(1000, std::string("ft AddFile 7 ") + row.path + " 0") +
                                    At(1400, "ft GetDirTree 8 /mnt/Temp") + At(1800, row.updater ? "power off" : "end"));
        EXPECT_EQ(1, Count(out, "host receives FILE_TRANSFERT ReadyToReceive token 7")) << out;
        EXPECT_EQ(1, Count(out, "host receives FILE_TRANSFERT LastChunkReceived token 7")) << out;
        EXPECT_EQ(0, Count(out, "cmd:/mnt/Bin/copier")) << out;
        EXPECT_EQ(1, Count(out, "host receives FILE_TRANSFERT ProcessingAck") + Count(out, "host receives FILE_TRANSFERT Error"))
            << out;
        EXPECT_EQ(1, Count(out, std::string("host receives FILE_TRANSFERT ") + row.ending)) << out;
        EXPECT_EQ(1, Count(out, "host receives FILE_TRANSFERT SendStart token 8")) << out;
        EXPECT_EQ(std::vector<uint8_t>(old, old + sizeof(old)), File(row.kept));
    }
}

// What cannot give a usable file is refused with the unpacking's error and the old file kept:
// bytes that are no gzip stream or a cut one, a chunk without data, and, over the programs of
// /mnt/Bin and the FPGA images, a stream that unpacks to nothing or to less than an image needs.
// The updater is handed to the copier only when its stream unpacks whole and not empty.
TEST_F(HostCommandsRunnerTest, AnUploadThatGivesNoUsableFileIsRefusedAndTheOldFileKept)
{
    enum Kind
    {
        kRaw,        // plain bytes, no gzip stream
        kCut,        // a gzip stream cut to 40 bytes
        kNoData,     // one chunk of no byte
        kEmpty,      // a whole gzip stream of an empty file
        kThreeBytes  // a whole gzip stream of 3 bytes
    };
    struct Row
    {
        bool updater;
        const char* path;
        Kind kind;
        const char* ending;
    };
    const char* const kUpdater = "Error token 0 code 4 'Can't ungzip /mnt/Bin/fwupgrader.bin'";
    const Row rows[] = {
        {false, "/mnt/Bin/fwupgrader.bin", kRaw, kUpdater},
        {true, "/mnt/Bin/fwupgrader.bin", kRaw, kUpdater},
        {false, "/mnt/Bin/fwupgrader.bin", kCut, kUpdater},
        {true, "/mnt/Bin/fwupgrader.bin", kCut, kUpdater},
        {true, "/mnt/Bin/fwupgrader.bin", kNoData, kUpdater},
        {true, "/mnt/Bin/fwupgrader.bin", kEmpty, kUpdater},
        {false, "/mnt/Bin/minigzip", kNoData, "Error token 0 code 0 'Can't move temp file to /mnt/Bin/minigzip'"},
        {false, "/mnt/Bin/minigzip", kEmpty, "Error token 0 code 0 'Can't move temp file to /mnt/Bin/minigzip'"},
        {false, "/mnt/Bin/copier", kEmpty, "Error token 0 code 4 'Can't ungzip /mnt/Bin/copier'"},
        {false, "/mnt/Bin/AudioGate.bin", kEmpty, "Error token 0 code 4 'Can't ungzip /mnt/Bin/AudioGate.bin'"},
        {true, "/mnt/Bin/AudioGate.bin", kThreeBytes, "Error token 0 code 4 'Can't ungzip /mnt/Bin/AudioGate.bin'"},
        {false, "/mnt/Bin/FpgaUi.bin", kThreeBytes, "Error token 0 code 4 'Can't ungzip /mnt/Bin/FpgaUi.bin'"},
        {true, "/mnt/Bin/FpgaUi.bin", kEmpty, "Error token 0 code 4 'Can't ungzip /mnt/Bin/FpgaUi.bin'"},
        {false, "/mnt/DataFiles/Programs/P600", kNoData, "Error token 0 code 4 'Can't ungzip /mnt/DataFiles/Programs/P600'"},
        {false, "/mnt/DataFiles/Programs/P600", kCut, "Error token 0 code 4 'Can't ungzip /mnt/DataFiles/Programs/P600'"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.updater ? "updater: " : "main program: ") + row.path + " kind " + std::to_string(row.kind));
        FreshRoot();
        std::filesystem::create_directories(mRoot + "/host");
        const uint8_t old[] = {'o', 'l', 'd', 0, 0xFF};
        Write(row.path, old, sizeof(old));
        std::string send;
        switch (row.kind) {
        case kRaw:
            std::ofstream(mRoot + "/host/sent") << "a new updater image, sent as it is";
            break;
        case kCut:
            std::ofstream(mRoot + "/host/whole") << std::string(2000, 'u') << "an updater image";
            Run("at 0 gzip whole sent\nat 1 end\n");
            std::filesystem::resize_file(mRoot + "/host/sent", 40);
            break;
        case kNoData:
            std::ofstream(mRoot + "/host/sent").flush();
            break;
        case kEmpty:
            std::ofstream(mRoot + "/host/plain").flush();
            send = At(1000, std::string("upload plain ") + row.path + " 7");
            break;
        case kThreeBytes:
            std::ofstream(mRoot + "/host/plain") << "abc";
            send = At(1000, std::string("upload plain ") + row.path + " 7");
            break;
        }
        if (send.empty())
            send = At(1000, std::string("ft AddFile 7 ") + row.path + " 1") + At(1050, "chunk 7 0 sent");
        const std::string out = Run(Program(row.updater) + send + At(1800, row.updater ? "power off" : "end"));
        EXPECT_EQ(1, Count(out, "host receives FILE_TRANSFERT LastChunkReceived token 7")) << out;
        EXPECT_EQ(0, Count(out, "cmd:/mnt/Bin/copier")) << out;
        EXPECT_EQ(0, Count(out, "host receives FILE_TRANSFERT ProcessingAck")) << out;
        EXPECT_EQ(1, Count(out, std::string("host receives FILE_TRANSFERT ") + row.ending)) << out;
        EXPECT_EQ(std::vector<uint8_t>(old, old + sizeof(old)), File(row.path));
        if (row.updater) {
            EXPECT_EQ(1, Count(out, "reboot mode record: 00 00")) << "as update mode left it\n" << out;
        }
    }
}

// A whole stream of an empty file still installs where it replaces no program and no image.
TEST_F(HostCommandsRunnerTest, AnEmptyFileStillInstallsOverAnOrdinaryFile)
{
    std::filesystem::create_directories(mRoot + "/host");
    std::ofstream(mRoot + "/host/plain").flush();
    const uint8_t old[] = {'o', 'l', 'd'};
    Write("/mnt/Temp/notes.txt", old, sizeof(old));
    const std::string out = Run(Program(false) + At(1000, "upload plain /mnt/Temp/notes.txt 7") + At(1500, "end"));
    EXPECT_EQ(1, Count(out, "host receives FILE_TRANSFERT ProcessingAck token 0")) << out;
    EXPECT_TRUE(std::filesystem::exists(mRoot + "/mnt/Temp/notes.txt"));
    EXPECT_EQ(0u, std::filesystem::file_size(mRoot + "/mnt/Temp/notes.txt"));
}

// FPGA images the host could not replace: the next start-up configures both FPGAs from the old ones.
TEST_F(HostCommandsRunnerTest, AfterRefusedFpgaImagesTheNextStartConfiguresBothFpgas)
{
    std::filesystem::create_directories(mRoot + "/host");
    std::ofstream(mRoot + "/host/plain").flush();
    const std::string refused = Run(Program(false) + At(1000, "upload plain /mnt/Bin/AudioGate.bin 7") +
                                    At(1300, "upload plain /mnt/Bin/FpgaUi.bin 8") + At(1800, "end"));
    EXPECT_EQ(2, Count(refused, "host receives FILE_TRANSFERT Error token 0 code 4")) << refused;
    const std::string out = Run(Modules() + "at 0 start rackzantrel\n" + At(1500, "end"));
    EXPECT_EQ(0, Count(out, "CFPGAManager LOADING RETURNED WITH STATUS: -1")) << out;
    EXPECT_EQ(2, Count(out, "CFPGAManager LOADING RETURNED WITH STATUS: 0")) << out;
    EXPECT_EQ(1, Count(out, "CFPGAManager RUN FPGA AUDIO")) << out;
    EXPECT_EQ(1, Count(out, "start-up state 13 kSuStartUpDone")) << out;
}

// Sub-command 10 writes one byte per pattern, bit 0 set where the pattern is empty, over the
// file that was there.
TEST_F(HostCommandsRunnerTest, SavingTheSequenceHeadersWritesTheEmptyMarkOfEveryPattern)
{
    const std::vector<int> filled = {0, 3 * 16 + 7, 8 * 16 + 1, 15 * 16 + 15};
    WriteBanks(filled);
    const std::vector<uint8_t> stale(UC::TOTAL_ACCESSIBLE_SEQ_NUMBER + 10, 0xFF);
    Write("/mnt/DataFiles/SeqHeaders.kvx", stale.data(), static_cast<int32_t>(stale.size()));
    const std::string out = Run(BootScript() + At(2000, "presets 10 0") + At(2300, "end"));
    EXPECT_EQ(1, Count(out, "host receives MANAGE_PRESETS: 01")) << out;
    std::vector<uint8_t> expected(UC::TOTAL_ACCESSIBLE_SEQ_NUMBER, 1);
    for (int place : filled)
        expected[static_cast<size_t>(place)] = 0;
    EXPECT_EQ(expected, File("/mnt/DataFiles/SeqHeaders.kvx"));
    EXPECT_FALSE(std::filesystem::exists(mRoot + "/mnt/DataFiles/SeqHeaders.kvx.tmp"));
}

// A file that cannot be replaced (a directory in its place) answers 0, and the next command is
// still answered.
TEST_F(HostCommandsRunnerTest, ASequenceHeaderFileThatCannotBeWrittenAnswersZero)
{
    WriteBanks({});
    std::filesystem::create_directories(mRoot + "/mnt/DataFiles/SeqHeaders.kvx/inside");
    const std::string out = Run(BootScript() + At(2000, "presets 10 0") + At(2200, "presets 5 0") + At(2500, "end"));
    EXPECT_EQ((std::vector<std::string>{"host receives MANAGE_PRESETS: 00", "host receives MANAGE_PRESETS: 01"}),
              Lines(out, "host receives MANAGE_PRESETS: ")) << out;
    EXPECT_TRUE(std::filesystem::is_directory(mRoot + "/mnt/DataFiles/SeqHeaders.kvx/inside"));
}

// Sub-command 7 gives the user programs and multis that have no UID their default files and
// header records, leaves a stored user program as it was, and answers 1.
TEST_F(HostCommandsRunnerTest, InitialisingTheUserPresetsFillsOnlyTheEmptyOnes)
{
    WriteProgram(450, [](UC::CProgramPreset& ioProgram) { std::memcpy(ioProgram.GetProgramInfo().mBytes + 1, "Kept", 4); });
    const std::vector<uint8_t> kept = File("/mnt/DataFiles/Programs/P450");
    const std::string out = Run(BootScript() + At(2000, "presets 7 0") + At(4000, "end"));
    EXPECT_EQ(1, Count(out, "host receives MANAGE_PRESETS: 01")) << out;
    EXPECT_EQ(kept, File("/mnt/DataFiles/Programs/P450"));
    const std::vector<uint8_t> headers = File("/mnt/DataFiles/ProgramsHeaders.kvx");
    ASSERT_EQ(static_cast<size_t>(UC::CPresetManager::kProgramHeaderFileRecords * UC::kProgramInfoSize), headers.size());
    for (int number : {UC::PresetManagerDef::GetUserProgramStart(), 451, UC::PresetManagerDef::GetUserProgramEnd()}) {
        SCOPED_TRACE("program " + std::to_string(number));
        const std::vector<uint8_t> file = File("/mnt/DataFiles/Programs/P" + std::to_string(number));
        ASSERT_GE(file.size(), static_cast<size_t>(UC::CPresetManager::kProgramMagicSize + UC::kProgramInfoSize));
        EXPECT_EQ(0, std::memcmp(file.data() + UC::CPresetManager::kProgramMagicSize, headers.data() + number * UC::kProgramInfoSize,
                                 UC::kProgramInfoSize)) << "the header record is the file's";
    }
    EXPECT_EQ(0, std::memcmp(kept.data() + UC::CPresetManager::kProgramMagicSize, headers.data() + 450 * UC::kProgramInfoSize, UC::kProgramInfoSize));
    EXPECT_FALSE(std::filesystem::exists(mRoot + "/mnt/DataFiles/Programs/P" +
                                         std::to_string(UC::PresetManagerDef::GetUserProgramStart() - 1)))
        << "a factory program is no user preset";
    using Def = UC::PresetManagerDef;
    const int firstUserMulti = Def::GetUserMultiStart() - Def::GetFactoryMultiStart();
    for (int index : {firstUserMulti, Def::GetUserMultiEnd() - Def::GetFactoryMultiStart()})
        EXPECT_TRUE(std::filesystem::exists(mRoot + "/mnt/DataFiles/Multis/M" + std::to_string(index))) << index;
    EXPECT_FALSE(std::filesystem::exists(mRoot + "/mnt/DataFiles/Multis/M" + std::to_string(firstUserMulti - 1)));
}

// A real fault in the running main program: its own handler writes the crash log and ends it. The
// next start compresses the log, the host learns that there is one and fetches it whole.
TEST_F(HostCommandsRunnerTest, AfterAFaultTheHostFetchesTheCompressedCrashLog)
{
    const std::string crash = RunnerProcess::Run(
        mRoot, "at 0 library\n" + Modules() + "at 0 start rackzantrel\n" + At(1500, "segfault") + At(2000, "end"),
        OwnFaultHandler());
    EXPECT_EQ(1, Count(crash, "Segmentation Fault!")) << crash;
    EXPECT_EQ(1, Count(crash, "rackzantrel exited with status 255")) << crash;
    EXPECT_TRUE(std::filesystem::exists(mRoot + "/mnt/Temp/LogFile")) << crash;
    EXPECT_FALSE(std::filesystem::exists(mRoot + "/mnt/Temp/LogFile.gz")) << "the handler runs no gzip";
    const std::vector<uint8_t> written = File("/mnt/Temp/LogFile");

    const std::string out = Run(Modules() + "at 0 start rackzantrel\n" + At(1500, "sysex GET_CRASH_LOG") +
                                At(1600, "ft GetFile 9 /mnt/Temp/LogFile.gz") + At(2500, "fetched " + mRoot + "/LogFile.gz") +
                                At(2600, "end"));
    EXPECT_EQ(1, Count(out, "host receives GET_CRASH_LOG: 01")) << out;
    EXPECT_FALSE(std::filesystem::exists(mRoot + "/mnt/Temp/LogFile")) << "compressed at the start";
    const std::vector<uint8_t> fetched = UC::TestSupport::GunzipFile(mRoot + "/LogFile.gz");
    EXPECT_EQ(written, fetched) << out;
    // The programs' connection records each carry their count.
    std::vector<std::vector<uint32_t>> layout;
    std::vector<uint32_t> connections;
    for (const UC::TestSupport::LogRecord& record : UC::TestSupport::ParseLogRecords(fetched)) {
        layout.push_back({record.type, record.subType, record.bytes});
        if (record.subType == 4 && record.data.size() >= 2)
            connections.push_back(UC::GetLE16(record.data.data()));
    }
    EXPECT_EQ(UC::TestSupport::CrashLogLayout(connections), layout);
}

#endif

}  // namespace
