// The receiving side of the chunked transfer and the file-transfer state machine around it: the
// host lists directories, makes and removes them, removes files, fetches a file and sends one,
// which is unpacked and installed. A new update program is handed to "/mnt/Bin/copier".
#pragma once

#include <cstdint>
#include <string>

#include "SharedSources/SysexChunkManager.h"
#include "SharedSources/SysexMessage.h"

namespace UC {

// The 71-byte FILE_TRANSFERT payload, both ways.
enum FTCmdRecordOffset
{
    kFtRecordCmd = 0,
    kFtRecordToken = 1,
    kFtRecordPath = 2,
    kFtRecordErrorCode = 66,
    kFtRecordCount = 67,
};
constexpr int kFtTextSize = 64;
static_assert(kFtRecordPath + kFtTextSize == kFtRecordErrorCode && kFtRecordCount + 4 == kFileTransferRecordSize,
              "the file-transfer record is 71 bytes");

enum FTCmd : uint8_t
{
    FTCmd_GetDirTree = 0,
    FTCmd_MkDir = 1,
    FTCmd_RmDir = 2,
    FTCmd_AddFile = 3,
    FTCmd_RmFile = 4,
    FTCmd_GetFile = 5,
    FTCmd_SendStart = 6,
    FTCmd_Error = 7,
    FTCmd_ReadyToReceive = 8,
    FTCmd_LastChunkReceived = 9,
    FTCmd_ProcessingAck = 10,
};

enum FTErrorCode : uint8_t
{
    FTError_Rename = 0,
    FTError_MkDir = 1,
    FTError_RmDir = 2,
    FTError_Chmod = 3,
    FTError_Unpack = 4,
    FTError_RmFile = 5,
    FTError_OpenRead = 6,
    FTError_ChunkIdTooHigh = 254,
};

enum FTState : int32_t
{
    kFtInit = 0,
    kFtClassify = 1,
    kFtPrepare = 2,
    kFtWaitChunk = 3,
    kFtMergeChunk = 4,
    kFtNextChunk = 5,
    kFtSendPending = 6,
    kFtExecute = 7,
    kFtDone = 8,
    kFtSendStart = 9,
    kFtChunkIdError = 10,
    kFtSendAck = 11,
    kFtSendError = 12,
};

class SysexChunkMerger : public SysexChunkManager
{
public:
    static constexpr const char* kTempFile = "/mnt/Temp/temp_file";
    static constexpr const char* kTempFileGz = "/mnt/Temp/temp_file.gz";
    static constexpr const char* kDirTreeFile = "/mnt/Bin/dirtree.lst";
    static constexpr const char* kUnpacker = "/mnt/Bin/minigzip";
    static constexpr const char* kCopier = "/mnt/Bin/copier";
    static constexpr const char* kUpdaterImage = "/mnt/Bin/fwupgrader.bin";
    static constexpr const char* kAckFile = "/mnt/Bin/AckSysexFile.tmp";
    static constexpr const char* kAckErrFile = "/mnt/Bin/AckErrSysexFile.tmp";
    static constexpr const char* kListProgram = "/bin/ls";
    // At start-up: the received files that a cut transfer left in "/mnt/Temp/".
    static void RemoveLeftoverTransferFiles();

    SysexChunkMerger() = default;
    ~SysexChunkMerger() override;

    // Closes a transfer still open and clears the counters, token and pointers.
    void Reset();
    // 0, or MERGER_ERROR_CANT_OPEN when the destination cannot be opened or positioned.
    int OpenFile(uint8_t inToken, uint32_t inCount, const char* inPath);
    // A SysexChunkResult.
    int ProcessChunk(const uint8_t* inHeader, const uint8_t* inData, int inCount);

    // UI thread: runs the machine on one FILE_TRANSFERT (30) or BINARY_CHUNK (31) payload; 0 when
    // the step ended normally, -1 when the command was refused or ended in error.
    int ProcessFileTransferCommand(const uint8_t* inPayload, int inLength, uint8_t inCommand);

    int32_t GetState() const { return mState; }
    SysexChunkSplitterUc& GetSplitter() { return mSplitter; }

private:
    int MergeChunk(const uint8_t* inHeader, const uint8_t* inData, int inCount);
    int RunMachine(const uint8_t* inPayload, int inLength, uint8_t inCommand);
    bool StepInit(const uint8_t* inPayload, int inLength, uint8_t inCommand, int* outResult);
    bool StepPrepare(int* outResult);
    bool StepWaitChunk(const uint8_t* inPayload, int inLength, uint8_t inCommand, int* outResult);
    bool StepMergeChunk(const uint8_t* inPayload, int inLength, int* outResult);
    bool StepExecute(int* outResult);
    bool StepEnd(int inState, int* outResult);

    void BuildReply(uint8_t inCmd, uint8_t inToken, const char* inText, uint8_t inErrorCode, uint32_t inCount);
    void PostReply(uint8_t inCmd, uint8_t inToken, const char* inText = "", uint8_t inErrorCode = 0, uint32_t inCount = 0);
    void PostPendingReply();
    void SetError(uint8_t inCode, const char* inFormat, const std::string& inPath);
    bool RequestPath(std::string* outPath);
    bool StartSending(const std::string& inPath);
    void ListDirectory(const std::string& inPath);
    void FinishReceive();
    enum class Unpacked
    {
        kFailed,
        kTooShort,
        kWhole,
    };
    static long SmallestInstall(const std::string& inTarget);
    static Unpacked UnpackInto(const char* inReceived, const std::string& inWhole, long inSmallest);
    bool CheckReceivedFile(const std::string& inName, const std::string& inTarget, const std::string& inWhole);
    void InstallReceivedFile();
    void HandOverUpdater();
    void WriteAckFiles();
    void ReplyRefused(uint8_t inToken, const char* inText);

    SysexChunkSplitterUc mSplitter;
    uint8_t mRequest[kFileTransferRecordSize] = {};
    uint8_t mReplyToken = 0;
    int32_t mPrevState = kFtInit;
    int32_t mState = kFtInit;
    int32_t mSpare = 0;
    uint8_t mMultiStep = 0;
    uint8_t mSendsData = 0;
    SysexMessage mPendingReply{};
    char mRealFileName[kFtTextSize] = {};
    int32_t mErrorCode = 0;
    char mErrorText[68] = {};
    int32_t mLastResult = 0;
};

}  // namespace UC
