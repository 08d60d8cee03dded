// The diagnostic log writer: a state machine that writes one group of records per step. Every
// write is a plain system call on a file descriptor and every buffer is static, so the crash log
// can be written from the segmentation-fault handler.
#include "HighLevel/CrashLogGeneration.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CrashLogProgramRecords.h"
#include "HighLevel/DspInfoMessageHandler.h"
#include "HighLevel/UCCommandHistory.h"
#include "LowLevel/ReportAssert.h"
#include "Platform/Paths.h"
#include "Platform/Shell.h"
#include "SharedSources/ByteOrder.h"

namespace UC {

namespace {

// A log is built in a temporary file and renamed over the real one when the run ends.
// GenerateLogFile opens the file and repeats WriteLogStep, which writes the records of
// sCurrentState and moves on, until the UI state or a failure. The full and the crash log differ
// in start state and compression. Paths, descriptor, states and buffers are shared statics, so
// only one log can be written at a time, and PrepareLogFilePaths has to run before a signal
// handler gets here.
constexpr int kPathRoom = 512;
constexpr const char* kLogTempSuffix = ".tmp";
constexpr const char* kGzipProgram = "/bin/gzip";

// The first byte of each record. The four programs use 3 to 6, computed in WriteStateRecords as
// the state minus 14, so these values must stay free.
enum LogRecordType : uint8_t
{
    kLogRecordHistory = 1,
    kLogRecordMulti = 2,
    kLogRecordEnd = 9,
    kLogRecordDspImage = 8,
    kLogRecordFactoryInfo = 10,
};

// Indexed by LogState, so the order must follow the enum; states 18 and 19 have texts although the
// enum names just the first and last program.
constexpr const char* kLogStateTexts[] = {
    "LOG STATE: NONE",
    "LOG STATE: DSP2_NOTE_STATS UPLOADED",
    "LOG STATE: DSP2_CMD_HISTORY UPLOADED",
    "LOG STATE: DSP2_CPU_STATS UPLOADED",
    "LOG STATE: DSP2_FXMEM UPLOADED",
    "LOG STATE: DSP1_NOTE_STATS UPLOADED",
    "LOG STATE: DSP1_CMD_HISTORY UPLOADED",
    "LOG STATE: DSP1_CPU_STATS UPLOADED",
    "LOG STATE: DSP1_FXMEM UPLOADED",
    "LOG STATE: DSP2_STATE SAVED",
    "LOG STATE: DSP1_STATE SAVED",
    "LOG STATE: SAVE_FACTORY_INFO",
    "LOG STATE: IOMGR_HISTORY SAVED",
    "LOG STATE: UIMGR_HISTORY SAVED",
    "LOG STATE: HEARTBEAT_HISTORY SAVED",
    "LOG STATE: TIMER_HISTORY SAVED",
    "LOG STATE: MULTI_PRESET SAVED",
    "LOG STATE: PROG1_PRESET SAVED",
    "LOG STATE: PROG2_PRESET SAVED",
    "LOG STATE: PROG3_PRESET SAVED",
    "LOG STATE: PROG4_PRESET SAVED",
    "LOG STATE: UI_STATE SAVED",
};
constexpr int kLogStateCount = sizeof(kLogStateTexts) / sizeof(kLogStateTexts[0]);
static_assert(kLogStateCount == kLogStateUiState + 1, "one text per log state");

struct LogPaths
{
    bool prepared = false;
    char log[kPathRoom] = {};
    char temp[kPathRoom] = {};
    char compressed[kPathRoom] = {};
};

LogPaths sPaths;
int sLogFile = -1;
int sCurrentState = kLogStateNone;
int sLastState = kLogStateNone;
uint8_t sFactoryInfo[kFactoryInfoSize];
uint8_t sHistoryHeader[HistoryRing::kHeaderBytes];

// The console without stdio.
void Print(const char* inText)
{
    size_t left = std::strlen(inText);
    while (left > 0) {
        // write may take part of the text, so the loop goes on from where it stopped; an
        // interrupted call is repeated, any other failure drops the rest.
        const ssize_t done = ::write(STDOUT_FILENO, inText, left);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return;
        inText += done;
        left -= static_cast<size_t>(done);
    }
}

void Print3(const char* inBefore, const char* inText, const char* inAfter)
{
    Print(inBefore);
    Print(inText);
    Print(inAfter);
}

void CopyPath(char (&outPath)[kPathRoom], const std::string& inPath)
{
    // strncpy adds no terminator to a source that fills the room, so the last byte is set by hand;
    // a path over 511 characters is cut.
    std::strncpy(outPath, inPath.c_str(), kPathRoom - 1);
    outPath[kPathRoom - 1] = '\0';
}

bool WriteAll(const void* inData, size_t inLength)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(inData);
    while (inLength > 0) {
        const ssize_t done = ::write(sLogFile, bytes, inLength);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        bytes += done;
        inLength -= static_cast<size_t>(done);
    }
    return true;
}

// One record: the header, the source bytes (zeros for a missing source), the padding.
bool WriteRecord(uint8_t inType, uint8_t inSubType, const void* inData, uint32_t inSize)
{
    static const uint8_t kZeros[64] = {};
    uint8_t header[kLogRecordHeaderSize];
    // A 26-byte source gives 28 in the header, then 26 bytes of data and 2 zeros, so the next
    // header starts on a multiple of 4.
    const uint32_t rounded = WriteLogRecordHeader(header, inType, inSubType, inSize);
    if (!WriteAll(header, sizeof header))
        return false;
    if (inData && inSize > 0 && !WriteAll(inData, inSize))
        return false;
    // With a source the zeros fill just the rounding; without one they stand for the whole record,
    // so its length agrees with the header.
    for (uint32_t left = inData ? rounded - inSize : rounded; left > 0;) {
        const uint32_t piece = left < sizeof kZeros ? left : sizeof kZeros;
        if (!WriteAll(kZeros, piece))
            return false;
        left -= piece;
    }
    return true;
}

bool WriteHistoryRecord(int inSlot)
{
    const UCCommandHistory* history = UCCommandHistory::GetSlot(inSlot);
    // A slot without a history (the timer's in this program) holds a header of zeros.
    std::memset(sHistoryHeader, 0, sizeof sHistoryHeader);
    if (history)
        HistoryRing::WriteHeader(history->GetRing(), sHistoryHeader);
    return WriteRecord(kLogRecordHistory, static_cast<uint8_t>(inSlot), sHistoryHeader, sizeof sHistoryHeader);
}

bool WriteMultiRecords()
{
    const CurrentMultiRecord& multi = CPresetManager::GetCurrentMulti();
    return WriteRecord(kLogRecordMulti, 1, multi.mMultiInfo, sizeof multi.mMultiInfo) &&
           WriteRecord(kLogRecordMulti, 2, multi.mMultiChunk, sizeof multi.mMultiChunk);
}

bool WriteProgramRecords(int inSlot, uint8_t inType)
{
    // The records point into static buffers that the next collection clears, so they are written
    // before another slot is collected.
    const CrashLogProgramRecords& records = CollectCrashLogProgramRecords(inSlot);
    return WriteRecord(inType, 1, records.programInfo, kCrashLogProgramInfoSize) &&
           WriteRecord(inType, 2, records.moduleArea, kCrashLogModuleAreaSize) &&
           WriteRecord(inType, 3, records.connectionModule, kCrashLogConnectionModuleSize) &&
           WriteRecord(inType, 4, records.connections, records.connectionsSize);
}

bool WriteStateRecords(int inState)
{
    switch (inState) {
    case kLogStateDsp2State:
        return WriteRecord(kLogRecordDspImage, 2, DspInfoMessageHandler::GetDspInfoImage(1), kDspInfoImageSize);
    case kLogStateDsp1State:
        return WriteRecord(kLogRecordDspImage, 1, DspInfoMessageHandler::GetDspInfoImage(0), kDspInfoImageSize);
    case kLogStateFactoryInfo:
        CGlobalSettings::GetFactoryInfo(sFactoryInfo);
        return WriteRecord(kLogRecordFactoryInfo, 0, sFactoryInfo, sizeof sFactoryInfo);
    case kLogStateIOMgrHistory:
    case kLogStateUIMgrHistory:
    case kLogStateHeartBeatHistory:
    case kLogStateTimerHistory:
        return WriteHistoryRecord(inState - kLogStateIOMgrHistory);
    case kLogStateMultiPreset:
        return WriteMultiRecords();
    case kLogStateUiState:
        return true;
    default:
        // States 17 to 20 end up here: 17 gives program slot 1 and record type 3, 20 gives slot 4
        // and type 6. The range test in WriteLogStep keeps other numbers out.
        return WriteProgramRecords(inState - kLogStateMultiPreset, static_cast<uint8_t>(inState - 14));
    }
}

// Closes the file and puts it in place of the old log.
void FinishLogFile()
{
    if (sLogFile < 0)
        return;
    ::close(sLogFile);
    // With the descriptor marked closed, a second call returns early. The rename then replaces the
    // old log in one step.
    sLogFile = -1;
    ::rename(sPaths.temp, sPaths.log);
}

}  // namespace

void PrepareLogFilePaths()
{
    const std::string log = Platform::HostPath(kLogFilePath);
    CopyPath(sPaths.log, log);
    CopyPath(sPaths.temp, log + kLogTempSuffix);
    CopyPath(sPaths.compressed, Platform::HostPath(kCompressedLogFilePath));
    sPaths.prepared = true;
}

const char* GetLogStateText(int inState)
{
    return inState >= 0 && inState < kLogStateCount ? kLogStateTexts[inState] : "";
}

const char* GetLogStateName()
{
    return GetLogStateText(sLastState);
}

const char* GetCurrentLogStateName()
{
    return GetLogStateText(sCurrentState);
}

uint32_t WriteLogRecordHeader(uint8_t (&outHeader)[kLogRecordHeaderSize], uint8_t inType, uint8_t inSubType,
                              uint32_t inSize)
{
    // Adding 3 and clearing the low two bits rounds up to a multiple of 4: 5 gives 8, 8 stays 8.
    // Bytes 2 and 3 hold the count of 4-byte words, bytes 4 to 7 the count of bytes, both
    // little-endian.
    const uint32_t rounded = (inSize + 3) & ~3u;
    outHeader[0] = inType;
    outHeader[1] = inSubType;
    SetLE16(outHeader + 2, static_cast<uint16_t>(rounded / 4));
    SetLE32(outHeader + 4, rounded);
    return rounded;
}

// A result of -1 leaves both states as they were, so GetCurrentLogStateName names the step that
// failed and GetLogStateName the last one written. The UI state is the end and is not stepped
// past.
int WriteLogStep()
{
    const int state = sCurrentState;
    if (state < kLogStateDsp2State || state > kLogStateUiState || sLogFile < 0)
        return -1;
    if (!WriteStateRecords(state))
        return -1;
    sLastState = state;
    if (state != kLogStateUiState)
        sCurrentState = state + 1;
    return state;
}

void CloseLogFile()
{
    if (sLogFile < 0)
        return;
    const bool write_status = WriteRecord(kLogRecordEnd, 0, nullptr, 0);
    UC_ASSERT_TEXT(write_status == 1, "write_status == 1");
    FinishLogFile();
}

void PrintLogStep(void* inContext, int inLastState, int inResult)
{
    (void)inContext;
    (void)inResult;
    Print3("", GetLogStateText(inLastState), "\n");
}

int GenerateLogFile(LogStepCallback inCallback, void* inContext, int inStartState, bool inCompress)
{
    if (!sPaths.prepared)
        PrepareLogFilePaths();
    Print3("OPENING FILE \"", kLogFilePath, "\"\n");
    if (sLogFile >= 0) {
        Print("sLogFile should be NULL !!!!\n");
        FinishLogFile();
    }
    sLogFile = ::open(sPaths.temp, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (sLogFile < 0)
        return -1;
    sCurrentState = inStartState;
    for (;;) {
        const int result = WriteLogStep();
        // A failed step ends the loop but not the function: what was written so far still becomes
        // the log, and the result is 0.
        if (result == -1)
            Print3("ERROR WHILE PERFORMING STEP ", GetCurrentLogStateName(), "\n");
        if (inCallback)
            inCallback(inContext, sLastState, result);
        if (result == -1 || result == kLogStateUiState)
            break;
    }
    FinishLogFile();
    // The old compressed log belongs to an earlier run. It goes even when this log stays
    // uncompressed, so HasCrashLog reports false until CompressPendingLogFile has run.
    Print("DELETING OLD LOG FILE IF ANY\n");
    ::unlink(sPaths.compressed);
    // A failed compression leaves the log uncompressed; the log itself was written.
    if (inCompress)
        CompressPendingLogFile();
    Print("END OF LOG FILE GENERATING\n");
    return 0;
}

int GenerateFullLog(LogStepCallback inCallback, void* inContext)
{
    Print("GENERATING FULL LOG FILE\n");
    PrepareLogFilePaths();
    return GenerateLogFile(inCallback, inContext, kLogStateDsp2State, true);
}

// Starts at the histories, which skips the DSP images and the factory block, and resolves no paths
// itself: with prepared paths GenerateLogFile goes straight on to open the file.
int GenerateCrashLog(LogStepCallback inCallback, void* inContext)
{
    Print("GENERATING MC LOG FILE\n");
    return GenerateLogFile(inCallback, inContext, kLogStateIOMgrHistory, false);
}

int CompressPendingLogFile()
{
    PrepareLogFilePaths();
    struct stat info;
    // No LogFile means nothing is pending, and an existing LogFile.gz is kept.
    if (::stat(sPaths.log, &info) != 0)
        return 0;
    ::unlink(sPaths.compressed);
    // gzip without its force option does not overwrite an existing archive, so the old one has to
    // be gone first. On success it replaces LogFile by LogFile.gz, which the second stat confirms.
    Print("ZIPPING NEW LOG FILE\n");
    const int status = Platform::RunProgram({kGzipProgram, kLogFilePath});
    if (status != 0 || ::stat(sPaths.compressed, &info) != 0) {
        Print3("#### COULDN'T GZIP LOG FILE ", kLogFilePath, "\n");
        return -1;
    }
    return 0;
}

bool HasCrashLog()
{
    FILE* file = Platform::OpenFile(kCompressedLogFilePath, "rb");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

}  // namespace UC
