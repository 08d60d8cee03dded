// The file-transfer state machine of the chunk merger. Every host path is confined to the three
// folders the host may reach and used as one argument: files and directories are handled directly,
// and the outside programs get an argument vector, never a command line.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/FileCalls.h"
#include "HighLevel/HostReply.h"
#include "HighLevel/LinkSend.h"
#include "HighLevel/SettingsFileWriter.h"
#include "LowLevel/CFPGAManager.h"
#include "LowLevel/CSynthException.h"
#include "LowLevel/IODriverBuffers.h"
#include "LowLevel/ThreadOwnership.h"
#include "Platform/Paths.h"
#include "Platform/Shell.h"
#include "SharedSources/ByteOrder.h"
#include "SharedSources/CommandCode.h"
#include "SharedSources/HostFilePath.h"
#include "SharedSources/SysexChunkMerger.h"

namespace UC {

namespace {

// Runs the host's file commands as a state machine: each message enters
// ProcessFileTransferCommand, and RunMachine steps through states until one has to wait or the
// command is finished. Simple commands go from kFtInit through kFtExecute to an ack or error in
// one call. Receiving a file spans several calls: it is gathered in kTempFile, checked, and only
// then put over its target. A file to send, or a directory listing first written to a file, goes
// out in chunks within one call. The steps share the request copy, the pending reply and the error
// that SetError leaves for kFtSendError.
constexpr mode_t kInstalledMode = 0700;
constexpr mode_t kDirectoryMode = 0777;
constexpr const char* kGzSuffix = ".gz";
constexpr const char* kWholeSuffix = ".tmp";

// Names given straight to stat, rename, remove, chmod and the directory calls go through here;
// Platform::OpenFile, FileCalls::ReplaceWhole and the outside programs get the path as it is.
std::string Host(const std::string& inPath)
{
    return Platform::HostPath(inPath);
}

bool EndsWith(const std::string& inText, const char* inSuffix)
{
    const size_t length = std::strlen(inSuffix);
    return inText.size() >= length && inText.compare(inText.size() - length, length, inSuffix) == 0;
}

// Copies inFrom to inTo whole: a temporary file beside inTo, renamed over it.
bool CopyWhole(const std::string& inFrom, const std::string& inTo)
{
    FILE* in = Platform::OpenFile(inFrom.c_str(), "rb");
    if (!in)
        return false;
    const std::string temporary = inTo + kWholeSuffix;
    FILE* out = Platform::OpenFile(temporary.c_str(), "wb");
    bool good = out != nullptr;
    char buffer[4096];
    for (size_t n; good && (n = std::fread(buffer, 1, sizeof(buffer), in)) > 0;)
        good = std::fwrite(buffer, 1, n, out) == n;
    // fread returns 0 both at the end and on an error; without this check a read error would pass
    // for a complete copy.
    good = good && !std::ferror(in);
    std::fclose(in);
    // fclose stands first so that the file is closed even after a failure, and its result counts
    // because the last buffered bytes are written here.
    if (out)
        good = std::fclose(out) == 0 && good;
    if (good)
        good = FileCalls::ReplaceWhole(temporary, inTo);
    if (!good)
        std::remove(Host(temporary).c_str());
    return good;
}

// A rename, or a whole copy and a removal where the two lie on different file systems.
bool MoveFile(const std::string& inFrom, const std::string& inTo)
{
    if (FileCalls::ReplaceWhole(inFrom, inTo))
        return true;
    // Reads errno as ReplaceWhole left it, so no call may come between. Failures other than EXDEV
    // are final.
    if (errno != EXDEV || !CopyWhole(inFrom, inTo))
        return false;
    std::remove(Host(inFrom).c_str());
    return true;
}

}  // namespace

void SysexChunkMerger::BuildReply(uint8_t inCmd, uint8_t inToken, const char* inText, uint8_t inErrorCode,
                                  uint32_t inCount)
{
    // Zeroed first, so unused fields are 0; copying at most kFtTextSize - 1 characters leaves the
    // text's last byte as its terminator.
    uint8_t record[kFileTransferRecordSize] = {};
    record[kFtRecordCmd] = inCmd;
    record[kFtRecordToken] = inToken;
    std::strncpy(reinterpret_cast<char*>(record + kFtRecordPath), inText, kFtTextSize - 1);
    record[kFtRecordErrorCode] = inErrorCode;
    SetLE32(record + kFtRecordCount, inCount);
    BuildFileTransferSysex(mPendingReply, record, HostSubAddress());
}

void SysexChunkMerger::PostPendingReply()
{
    UC_ASSERT_UI_THREAD();
    if (mPendingReply.length > 0)
        SendOnLinkBlocking(IODRIVER_USB_LINK, mPendingReply.bytes, static_cast<int>(mPendingReply.length));
}

void SysexChunkMerger::PostReply(uint8_t inCmd, uint8_t inToken, const char* inText, uint8_t inErrorCode, uint32_t inCount)
{
    BuildReply(inCmd, inToken, inText, inErrorCode, inCount);
    PostPendingReply();
}

// inFormat must hold exactly one %s. A text too long for the reply field is cut, and both values
// wait for StepEnd to send them.
void SysexChunkMerger::SetError(uint8_t inCode, const char* inFormat, const std::string& inPath)
{
    mErrorCode = inCode;
    std::snprintf(mErrorText, kFtTextSize, inFormat, inPath.c_str());
}

// The request's path, confined; false (nothing to act on) for a field without its zero or a
// path outside the three folders.
bool SysexChunkMerger::RequestPath(std::string* outPath)
{
    std::string path;
    if (!ReadHostPathField(mRequest + kFtRecordPath, &path)) {
        std::printf("File transfer: path without its end refused\n");
        return false;
    }
    if (!ConfineHostPath(path, outPath)) {
        std::printf("File transfer: path refused: %s\n", path.c_str());
        return false;
    }
    return true;
}

void SysexChunkMerger::ReplyRefused(uint8_t inToken, const char* inText)
{
    PostReply(FTCmd_Error, inToken, inText);
}

// Returns 0 when the message was taken or quietly dropped, and -1 when it was refused or its work
// failed. An exception still reaches the caller, but only after the machine is back at kFtInit.
int SysexChunkMerger::ProcessFileTransferCommand(const uint8_t* inPayload, int inLength, uint8_t inCommand)
{
    try {
        return RunMachine(inPayload, inLength, inCommand);
    } catch (const CSynthException&) {
        // The host still gets its answer, and the next command starts afresh.
        Reset();
        mState = kFtInit;
        ReplyRefused(0, "");
        throw;
    }
}

// A step returns true to run the next state on the same message and false to return to the caller.
// FTCmd_MkDir, for example, passes kFtInit, kFtClassify, kFtExecute and kFtSendAck in a single
// call.
int SysexChunkMerger::RunMachine(const uint8_t* inPayload, int inLength, uint8_t inCommand)
{
    int result = 0;
    for (;;) {
        bool goOn = false;
        switch (mState) {
        case kFtInit: goOn = StepInit(inPayload, inLength, inCommand, &result); break;
        case kFtClassify: {
            const uint8_t cmd = mRequest[kFtRecordCmd];
            mMultiStep = cmd == FTCmd_AddFile || cmd == FTCmd_GetDirTree || cmd == FTCmd_GetFile;
            mState = mMultiStep ? kFtPrepare : kFtExecute;
            goOn = true;
            break;
        }
        case kFtPrepare: goOn = StepPrepare(&result); break;
        case kFtWaitChunk: goOn = StepWaitChunk(inPayload, inLength, inCommand, &result); break;
        case kFtMergeChunk: goOn = StepMergeChunk(inPayload, inLength, &result); break;
        // kFtNextChunk builds a message and kFtSendPending posts it, in turns until nothing
        // remains. All of it happens inside one call, so no other host message is handled in
        // between.
        case kFtNextChunk:
            mSplitter.GetNextChunkMessage(mPendingReply);
            mState = kFtSendPending;
            goOn = true;
            break;
        case kFtSendPending:
            PostPendingReply();
            if (mSplitter.GetRemaining() > 0) {
                mState = kFtNextChunk;
            } else {
                mSplitter.Close();
                mState = kFtDone;
            }
            goOn = true;
            break;
        case kFtExecute: goOn = StepExecute(&result); break;
        default: goOn = StepEnd(mState, &result); break;
        }
        if (!goOn)
            return result;
    }
}

// Anything but a file-transfer command is dropped here without a reply, so chunks that still
// arrive after an aborted transfer aren't answered one by one.
bool SysexChunkMerger::StepInit(const uint8_t* inPayload, int inLength, uint8_t inCommand, int* outResult)
{
    mPrevState = kFtInit;
    Reset();
    mState = mPrevState = kFtInit;
    mSpare = 0;
    mMultiStep = mSendsData = 0;
    mReplyToken = 0;
    mErrorCode = 0;
    mErrorText[0] = 0;
    std::printf("INIT State Machine\n");
    if (inCommand != CommandCode_FILE_TRANSFERT) {
        *outResult = -1;
        return false;
    }
    if (inLength < kFileTransferRecordSize) {
        std::printf("File transfer: short command refused\n");
        // The token is echoed only if the short message reaches that far; otherwise the reply
        // carries 0.
        ReplyRefused(inLength > kFtRecordToken ? inPayload[kFtRecordToken] : 0, "");
        *outResult = -1;
        return false;
    }
    std::memcpy(mRequest, inPayload, kFileTransferRecordSize);
    mState = kFtClassify;
    return true;
}

bool SysexChunkMerger::StepPrepare(int* outResult)
{
    const uint8_t token = mRequest[kFtRecordToken];
    if (mRequest[kFtRecordCmd] != FTCmd_AddFile) {
        std::printf("Cmd= GetFile or GetDirTree\n");
        mSendsData = 1;
        mState = kFtExecute;
        return true;
    }
    std::printf("Cmd= Addfile\n");
    mSendsData = 0;
    std::string path;
    // A folder itself is no file to receive: its unpacked copy would land beside it, outside.
    const bool confined = RequestPath(&path) && !IsHostFolder(path);
    // Kept for InstallReceivedFile, which normally runs in a later call, when inPayload holds a
    // chunk and no longer the request. A refused path leaves it empty.
    std::snprintf(mRealFileName, sizeof(mRealFileName), "%s", confined ? path.c_str() : "");
    std::printf("mRealFileName: %s\n", mRealFileName);
    const uint32_t count = GetLE32(mRequest + kFtRecordCount);
    // OpenFile is skipped for a refused path, so no temporary file is opened for it.
    if (!confined || OpenFile(token, count, kTempFile) != MERGER_OK) {
        mState = kFtInit;
        std::printf("\n\tMerger Init FAILED\n");
        ReplyRefused(token, "Merger Init FAILED");
        *outResult = -1;
        return false;
    }
    std::printf("FTCmd_ReadyToReceive command sent\n");
    PostReply(FTCmd_ReadyToReceive, token);
    // With a count of 0 the host gets three replies in one call: ready, last chunk received, and
    // then an error, because CheckReceivedFile refuses a file without data.
    if (count == 0) {
        // Nothing to wait for: the transfer ends here.
        FinishReceive();
        return true;
    }
    mState = kFtWaitChunk;
    *outResult = 0;
    return false;
}

bool SysexChunkMerger::StepWaitChunk(const uint8_t* inPayload, int inLength, uint8_t inCommand, int* outResult)
{
    // Any other command ends the transfer. That command isn't carried out either: the host gets an
    // error and has to send it again.
    if (inCommand != CommandCode_BINARY_CHUNK) {
        mPrevState = kFtWaitChunk;
        mState = kFtInit;
        std::printf("\n\tA Binary Chunk was Expected: Chunk Ignored\n");
        ReplyRefused(inLength > kFtRecordToken ? inPayload[kFtRecordToken] : 0, "A Binary Chunk was Expected");
        Reset();
        *outResult = -1;
        return false;
    }
    if (inLength < kBinaryChunkHeaderSize) {
        // A chunk without its header: the host is asked for the chunk expected.
        mLastResult = MERGER_ERROR_BAD_CHUNK_ID_TOO_HIGH;
        mState = kFtChunkIdError;
        return true;
    }
    mState = kFtMergeChunk;
    return true;
}

bool SysexChunkMerger::StepMergeChunk(const uint8_t* inPayload, int inLength, int* outResult)
{
    // The payload is the chunk header followed by the data. StepWaitChunk has checked that the
    // header is there, so the data length can't go below 0.
    mLastResult = ProcessChunk(inPayload, inPayload + kBinaryChunkHeaderSize, inLength - kBinaryChunkHeaderSize);
    *outResult = 0;
    switch (mLastResult) {
    case MERGER_ERROR_BAD_TOKEN:
        std::printf("\n\t Merger ERROR: BAD token -> chunk ignored\n");
        mState = kFtWaitChunk;
        return false;
    case MERGER_ERROR_NOT_OPEN:
        mState = kFtInit;
        std::printf("\n\t Merger ERROR: reset State Machine\n");
        *outResult = -1;
        return false;
    case MERGER_ERROR_CANT_OPEN:
        mState = kFtInit;
        std::printf("\n\t Merger ERROR: reset State Machine\n");
        Reset();
        ReplyRefused(0, "Merger Init FAILED");
        *outResult = -1;
        return false;
    case MERGER_ERROR_BAD_CHUNK_ID_TOO_HIGH:
        std::printf("\n\t Merger ERROR: bad chunk id (Too High) -> ask good one\n");
        mState = kFtChunkIdError;
        return true;
    // Dropped without a reply while the transfer goes on; an id too high, in contrast, is answered
    // through kFtChunkIdError with the id wanted.
    case MERGER_ERROR_BAD_CHUNK_ID_TOO_LOW:
        std::printf("\n\t Merger ERROR: bad chunk id (Too Low) -> Wait for the good one\n");
        mState = kFtWaitChunk;
        return false;
    default:
        break;
    }
    // Good chunks get no reply of their own; unless an error occurs, the host hears again only
    // after the last one.
    if (GetRemaining() > 0) {
        mState = kFtWaitChunk;
        return false;
    }
    FinishReceive();
    return true;
}

// After the last chunk: the receipt, the installation, and the ack or the error next.
void SysexChunkMerger::FinishReceive()
{
    // Set before the installation, which changes it only when something goes wrong or the copier
    // takes over.
    mState = kFtSendAck;
    std::printf("Last Chunk received\n");
    // Sent before the installation, so the host knows its data has arrived while the unpacking is
    // still to come.
    PostReply(FTCmd_LastChunkReceived, GetToken());
    Close();
    InstallReceivedFile();
    Reset();
}

// The shortest unpacked file a destination can use: a program of /mnt/Bin one byte, an FPGA image
// the shortest image that configures an FPGA, any other file nothing.
long SysexChunkMerger::SmallestInstall(const std::string& inTarget)
{
    if (inTarget == kUpdaterImage || inTarget == kUnpacker || inTarget == kCopier)
        return 1;
    return CFPGAManager::IsImagePath(inTarget) ? CFPGAManager::kMinImageBytes : 0;
}

// The one decision before anything is replaced. What the host sent is unpacked (tested) into
// inWhole: no data at all, a stream that does not unpack whole, or one that unpacks shorter than the
// destination can use is refused, with the error of the step that would have installed it. The
// unpacker, installed as received, is refused only for no data or a stream that unpacks too short;
// the updater, which the copier installs from the received file, keeps no unpacked copy.
bool SysexChunkMerger::CheckReceivedFile(const std::string& inName, const std::string& inTarget, const std::string& inWhole)
{
    const bool asReceived = inName == kUnpacker;
    Unpacked unpacked = Unpacked::kFailed;
    bool usable = false;
    struct stat received;
    // usable stays false for a missing or empty file. That matters for the unpacker, where the
    // kFailed that unpacked starts with would otherwise pass.
    if (stat(Host(kTempFile).c_str(), &received) == 0 && received.st_size > 0) {
        unpacked = UnpackInto(kTempFile, inWhole, SmallestInstall(inTarget));
        usable = asReceived ? unpacked != Unpacked::kTooShort : unpacked == Unpacked::kWhole;
    }
    // These two are installed from the received file, so the unpacked copy was only a test. For
    // other files it stays for InstallReceivedFile to rename.
    if (unpacked == Unpacked::kWhole && (asReceived || inName == kUpdaterImage))
        std::remove(Host(inWhole).c_str());
    if (!usable) {
        std::printf("Received file refused for %s\n", inName.c_str());
        if (asReceived)
            SetError(FTError_Rename, "Can't move temp file to %s", inName);
        else
            SetError(FTError_Unpack, "Can't ungzip %s", inName);
    }
    return usable;
}

// Unpacks inReceived into inWhole; inWhole stays only when it unpacked whole and long enough.
SysexChunkMerger::Unpacked SysexChunkMerger::UnpackInto(const char* inReceived, const std::string& inWhole, long inSmallest)
{
    Unpacked result = Unpacked::kFailed;
    struct stat unpacked;
    // The size is looked at only after the unpacker has succeeded. An empty result is too short
    // for a minimum of 1 but whole for a minimum of 0.
    if (Platform::RunProgram({kUnpacker, "-o", inReceived, inWhole}) == 0 && stat(Host(inWhole).c_str(), &unpacked) == 0)
        result = unpacked.st_size < inSmallest ? Unpacked::kTooShort : Unpacked::kWhole;
    if (result != Unpacked::kWhole)
        std::remove(Host(inWhole).c_str());
    return result;
}

void SysexChunkMerger::InstallReceivedFile()
{
    const std::string name = mRealFileName;
    // For a name x.bin.gz the target is x.bin and the unpacked copy x.bin.tmp, in the same folder,
    // so that it can replace the target by a rename. A name without .gz is its own target, but
    // unless it is the unpacker its data must still unpack.
    const std::string target = EndsWith(name, kGzSuffix) ? name.substr(0, name.size() - std::strlen(kGzSuffix)) : name;
    const std::string whole = target + kWholeSuffix;
    if (!CheckReceivedFile(name, target, whole)) {
        mState = kFtSendError;
        return;
    }
    // Branches off before the rename below, because the copier is given kTempFile and must find it
    // under that name.
    if (name == kUpdaterImage) {
        HandOverUpdater();
        return;
    }
    if (std::rename(Host(kTempFile).c_str(), Host(kTempFileGz).c_str()) != 0) {
        // An error reply replaces nothing.
        std::remove(Host(whole).c_str());
        SetError(FTError_Rename, "Can't Rename %s", kTempFile);
        mState = kFtSendError;
        return;
    }
    if (name == kUnpacker) {
        // The received file itself is installed here, not an unpacked copy. MoveFile also works if
        // the target lies on another file system.
        if (!MoveFile(kTempFileGz, name)) {
            SetError(FTError_Rename, "Can't move temp file to %s", name);
            mState = kFtSendError;
        }
    } else if (!FileCalls::ReplaceWhole(whole, target)) {
        // The unpacked file replaces the old one only when it is whole.
        std::remove(Host(whole).c_str());
        SetError(FTError_Unpack, "Can't ungzip %s", name);
        mState = kFtSendError;
    }
    // chmod isn't subject to the umask, so the target gets exactly 0700: full rights for its
    // owner, none for others.
    if (chmod(Host(target).c_str(), kInstalledMode) != 0) {
        SetError(FTError_Chmod, "Can't chmod %s", target);
        mState = kFtSendError;
    }
    std::printf("Set access Mode\n");
}

// Prepares both possible answers as complete SysEx messages before the copier starts, since this
// process won't be there to build them.
void SysexChunkMerger::WriteAckFiles()
{
    SysexMessage message;
    BuildReply(FTCmd_ProcessingAck, 0, "", 0, 0);
    message = mPendingReply;
    WriteWholeFile(kAckFile, message.bytes, message.length);
    BuildReply(FTCmd_Error, 0, "", 0, 0);
    message = mPendingReply;
    WriteWholeFile(kAckErrFile, message.bytes, message.length);
    // Cleared because these messages are meant for the files; PostPendingReply sends nothing at
    // length 0.
    mPendingReply.length = 0;
}

void SysexChunkMerger::HandOverUpdater()
{
    std::printf("Change the reboot mode -> reboot with rackZantrel.bin\n");
    // A successful exec doesn't return, so the reboot mode and the ack files must be written
    // before it.
    CGlobalSettings::SetRebootMode(REBOOT_WITH_RACK_ZANTREL);
    std::printf("Creating fwupgrader.bin Processing ACK\n");
    WriteAckFiles();
    std::printf("Execute copier\n");
    std::printf("arg0:%s\n", kUpdaterImage);
    std::printf("arg1:%s\n", kTempFile);
    std::printf("cmd:%s\n", kCopier);
    // exec replaces the process image, and with it any text still in the stdio buffer.
    std::fflush(stdout);
    if (Platform::ExecProgram({kCopier, kUpdaterImage, kTempFile}) == 0) {
        // The copier has taken over (a simulated board comes back here) and answers the host: the
        // transfer is done, and the machine rests without a reply of its own.
        mState = kFtDone;
        return;
    }
    std::printf("execl error\n");
    std::printf("execl error: %s\n", std::strerror(errno));
    SetError(FTError_Rename, "Can't move temp file to %s", kUpdaterImage);
    mState = kFtSendError;
}

bool SysexChunkMerger::StartSending(const std::string& inPath)
{
    FILE* file = Platform::OpenFile(inPath.c_str(), "rb");
    if (!file) {
        // Saved at once, because formatting and printing may change errno before it is reported.
        const int error = errno;
        SetError(FTError_OpenRead, "Error opening file '%s'", inPath);
        std::printf("%s: %s\n", mErrorText, std::strerror(error));
        return false;
    }
    if (mSplitter.StartFile(file, HostSubAddress(), mRequest[kFtRecordToken]))
        return true;
    // A file that cannot be measured or read into a buffer is not sent at all.
    SetError(FTError_OpenRead, "Error opening file '%s'", inPath);
    return false;
}

void SysexChunkMerger::ListDirectory(const std::string& inPath)
{
    std::printf("Command Received: FTCmd_GetDirTree\n");
    // The "--" ends the options, so a path starting with a dash is still taken as a path. The
    // listing goes to a file so that StartSending can send it like any other.
    Platform::RunProgramToFile({kListProgram, "-la", "--", inPath}, kDirTreeFile);
    mState = StartSending(kDirTreeFile) ? kFtSendStart : kFtSendError;
}

bool SysexChunkMerger::StepExecute(int* outResult)
{
    const uint8_t cmd = mRequest[kFtRecordCmd];
    std::string path;
    const bool confined = RequestPath(&path);
    const char* field = reinterpret_cast<const char*>(mRequest + kFtRecordPath);
    // Used for the error texts only. A refused field may lack its terminator, so the length is
    // bounded by the field size.
    const std::string named = confined ? path : std::string(field, strnlen(field, kHostPathFieldSize - 1));
    switch (cmd) {
    case FTCmd_GetDirTree:
        if (confined)
            return ListDirectory(path), true;
        std::printf("Command Received: FTCmd_GetDirTree\n");
        SetError(FTError_OpenRead, "Error opening file '%s'", kDirTreeFile);
        mState = kFtSendError;
        return true;
    case FTCmd_MkDir:
        std::printf("Command Received: FTCmd_MkDir\n");
        // mkdir creates one level and fails if the directory exists, so asking twice gives an
        // error the second time.
        if (!confined || mkdir(Host(path).c_str(), kDirectoryMode) != 0) {
            SetError(FTError_MkDir, "Can't create dir: %s", named);
            mState = kFtSendError;
        } else {
            mState = kFtSendAck;
        }
        return true;
    case FTCmd_RmDir:
        std::printf("Command Received: FTCmd_RmDir\n");
        // The host folders themselves can't be removed, and rmdir takes only empty directories.
        if (!confined || IsHostFolder(path) || rmdir(Host(path).c_str()) != 0) {
            SetError(FTError_RmDir, "Can't remove dir: %s", named);
            mState = kFtSendError;
        } else {
            mState = kFtSendAck;
        }
        return true;
    case FTCmd_RmFile:
        std::printf("Command Received: FTCmd_RmFile\n");
        if (!confined || unlink(Host(path).c_str()) != 0) {
            SetError(FTError_RmFile, "Can't remove file: %s", named);
            mState = kFtSendError;
        } else {
            mState = kFtSendAck;
        }
        return true;
    case FTCmd_GetFile:
        std::printf("Command Received: FTCmd_GetFile\n");
        if (!confined) {
            SetError(FTError_OpenRead, "Error opening file '%s'", named);
            mState = kFtSendError;
        } else {
            mState = StartSending(path) ? kFtSendStart : kFtSendError;
        }
        return true;
    case FTCmd_AddFile:
        std::printf("Command Received: FTCmd_AddFile\n");
        mState = kFtDone;
        return true;
    // An unknown command gets no reply, only the -1 for the caller.
    default:
        mState = kFtInit;
        *outResult = -1;
        return false;
    }
}

bool SysexChunkMerger::StepEnd(int inState, int* outResult)
{
    switch (inState) {
    case kFtDone:
        mPrevState = kFtDone;
        mState = kFtInit;
        *outResult = 0;
        return false;
    // Announces the number of chunks, then goes through kFtSendPending, which moves on to the
    // chunks themselves. If none remain, the announcement is all that is sent.
    case kFtSendStart:
        BuildReply(FTCmd_SendStart, mSplitter.GetToken(), "", 0, mSplitter.GetChunkCount());
        mState = kFtSendPending;
        return true;
    case kFtChunkIdError: {
        const uint8_t code = static_cast<uint8_t>(mLastResult);
        const bool tooHigh = mLastResult == MERGER_ERROR_BAD_CHUNK_ID_TOO_HIGH;
        // If the last chunk merged was 4 and chunk 7 arrives, the reply's count is 5, the id
        // wanted next. Despite the -1 the transfer stays open and waits for it.
        PostReply(FTCmd_Error, GetToken(), tooHigh ? "Merger Error: BAD CHUNK ID" : "", code,
                  tooHigh ? static_cast<uint32_t>(GetLastChunkId() + 1) : 0);
        mState = kFtWaitChunk;
        *outResult = -1;
        return false;
    }
    case kFtSendAck:
        std::printf("Sending Processing ACK\n");
        PostReply(FTCmd_ProcessingAck, mReplyToken);
        mState = kFtInit;
        *outResult = 0;
        return false;
    case kFtSendError:
        std::printf("Sending Processing ERROR\n");
        PostReply(FTCmd_Error, mReplyToken, mErrorText, static_cast<uint8_t>(mErrorCode));
        mState = kFtInit;
        *outResult = -1;
        return false;
    default:
        mState = kFtInit;
        *outResult = -1;
        return false;
    }
}

}  // namespace UC
