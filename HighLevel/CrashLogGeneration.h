// The diagnostic log: typed records written one group per step into /mnt/Temp/LogFile. The crash
// log (command-history headers, the current multi, the four current programs) is written by the
// segmentation-fault handler with async-signal-safe calls only; the program's next start compresses
// it to LogFile.gz, outside the handler. The full log carries the DSP information images and the
// factory-information block in front.
#pragma once

#include <cstdint>

namespace UC {

enum LogState
{
    kLogStateNone = 0,
    kLogStateDsp2NoteStats = 1,
    kLogStateDsp2CmdHistory = 2,
    kLogStateDsp2CpuStats = 3,
    kLogStateDsp2FxMem = 4,
    kLogStateDsp1NoteStats = 5,
    kLogStateDsp1CmdHistory = 6,
    kLogStateDsp1CpuStats = 7,
    kLogStateDsp1FxMem = 8,
    kLogStateDsp2State = 9,
    kLogStateDsp1State = 10,
    kLogStateFactoryInfo = 11,
    kLogStateIOMgrHistory = 12,
    kLogStateUIMgrHistory = 13,
    kLogStateHeartBeatHistory = 14,
    kLogStateTimerHistory = 15,
    kLogStateMultiPreset = 16,
    kLogStateProg1Preset = 17,
    kLogStateProg4Preset = 20,
    kLogStateUiState = 21,
};

constexpr int kLogRecordHeaderSize = 8;
constexpr const char* kLogFilePath = "/mnt/Temp/LogFile";
constexpr const char* kCompressedLogFilePath = "/mnt/Temp/LogFile.gz";

// Called after each step with the number of the last state written and the step's result.
using LogStepCallback = void (*)(void* inContext, int inLastState, int inResult);

// Writes the log from inStartState on; the crash log (inCompress false) leaves the compression to
// the next start. 0, or -1 when the file cannot be created (a failed compression leaves LogFile).
int GenerateLogFile(LogStepCallback inCallback, void* inContext, int inStartState, bool inCompress = true);
int GenerateFullLog(LogStepCallback inCallback, void* inContext);
// The segmentation-fault handler's entry: no allocation, no lock, no stdio.
int GenerateCrashLog(LogStepCallback inCallback, void* inContext);
// The progress callback of the handler and of the full log: prints the last state's text.
void PrintLogStep(void* inContext, int inLastState, int inResult);

int WriteLogStep();
uint32_t WriteLogRecordHeader(uint8_t (&outHeader)[kLogRecordHeaderSize], uint8_t inType, uint8_t inSubType,
                              uint32_t inSize);
const char* GetLogStateName();
const char* GetCurrentLogStateName();
const char* GetLogStateText(int inState);
void CloseLogFile();

// Resolves the log's file names against the root, outside any handler: the crash log uses what
// was resolved last (and allocates nothing).
void PrepareLogFilePaths();
// Compresses a log left by a crash (LogFile present): the old LogFile.gz goes, gzip runs through
// the program interface. 0 when nothing was pending or the compression worked, -1 when it failed.
int CompressPendingLogFile();
// Whether LogFile.gz is there for the host to fetch.
bool HasCrashLog();

}  // namespace UC
