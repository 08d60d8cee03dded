// The DSP firmware update's thread and state machine.
#include "HighLevel/DspUpdater.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "HighLevel/CGlobalSettings.h"
#include "LowLevel/CFPGAManager.h"
#include "LowLevel/CSynthException.h"
#include "LowLevel/LowLevelIOMgr.h"
#include "Platform/Thread.h"
#include "SharedSources/ByteOrder.h"
#include "SharedSources/CommandCode.h"
#include "SharedSources/SharedTools.h"
#include "SharedSources/SysexMessage.h"

namespace UC {

namespace {

// Carries a DSP firmware update from the host to the DSPs on a thread of its own. ProcessHostSysex
// and ProcessDspReply put the records of both sides into one FIFO; ThreadDspUpdate takes them out
// one by one and drives a state machine. StepState checks that a record is the one its state waits
// for, and RunActionStates sends what needs no further record. A start must come first: it loads
// the audio FPGA and creates the thread, which ends on success, error or timeout, so that a later
// start begins anew.
constexpr int kCallerHost = 2;
constexpr int kCallerDsp = 3;
constexpr int kDspHeaderBytes = 4;
constexpr uint32_t kStartWaitMs = 100;

// A record is a row of 32-bit words: index 4 reads bytes 16 to 19. The result is signed because
// several words use -1 as a mark.
int32_t Word(const uint8_t* inRecord, int inIndex)
{
    return static_cast<int32_t>(GetLE32(inRecord + 4 * inIndex));
}

void SetWord(uint8_t* outRecord, int inIndex, int32_t inValue)
{
    SetLE32(outRecord + 4 * inIndex, static_cast<uint32_t>(inValue));
}

}  // namespace

DspUpdater::DspUpdater()
{
    mFifo.Initialize();
}

void DspUpdater::ProcessHostSysex(const uint8_t* inRecord, int inLength)
{
    // A record of another length cannot be read as one: it is refused whole.
    if (inLength != kDspUpdateRecordBytes) {
        std::printf("Unexpected DspUpdate Sysex length\n");
        return;
    }
    // Without a running thread only a start is accepted. While one runs, records skip these checks
    // and the state machine judges them, so a second start in the middle of an update fails that
    // update.
    if (!IsThreadRunning()) {
        if (Word(inRecord, 0) != kDspUpdateStart) {
            std::printf("DspUdateSysex Received but DspUpdater not initialized -> message ignored\n");
            return;
        }
        // Comes before the thread is created: a refused start has already been answered and must
        // leave no thread waiting.
        if (!PrepareStart(inRecord))
            return;
        std::printf("Creating DspUpdateThread\n");
        if (StartThread() != 0) {
            std::printf("Can't create Update Thread\n");
            std::printf("DspUdateSysex Received but DspUpdater not initialized -> message ignored\n");
            return;
        }
    }
    // The start record goes through the FIFO too: the idle state waits for it, and OnStart reads
    // the update's data from it.
    FifoMessage message{};
    message.type = kFromHost;
    message.length = static_cast<uint32_t>(inLength + 4);
    std::memcpy(message.data, inRecord, static_cast<size_t>(inLength));
    mFifo.Write(message, kCallerHost);
    std::printf("DspUpdater_FromHost FifoMessage sent \n");
}

// A start the DSPs cannot take is answered with the error record and starts nothing: one that
// announces no segment, or whose audio FPGA does not load (an image too short to configure it is
// refused before the FPGA is touched). Only a loaded FPGA lets the update thread start.
bool DspUpdater::PrepareStart(const uint8_t* inRecord)
{
    // With 0 segments there would be no last segment on which the update could end.
    const int32_t segments = Word(inRecord, 5);
    if (segments < 1) {
        std::printf("DspUpdater: a start of %d segments refused\n", static_cast<int>(segments));
        RefuseStart(kErrorUnexpected);
        return false;
    }
    // A CSynthException from either way of loading becomes an error record here, so the host gets
    // an answer and the exception does not reach the caller.
    try {
        if (mLowLevelIOMgr)
            mLowLevelIOMgr->LoadAndStartAudioFpga();
        else
            CFPGAManager::LoadAndRunAudioFpga();
    } catch (const CSynthException& exception) {
        std::printf("DspUpdater: audio FPGA not loaded (%s): start refused\n", exception.GetMessage());
        RefuseStart(kErrorAudioFpga);
        return false;
    }
    return true;
}

// No update exists yet, hence the update id of -1. The record is local because this runs on the
// caller's thread, while mErrorRecord belongs to Fail.
void DspUpdater::RefuseStart(int32_t inCode)
{
    uint8_t record[kDspUpdateRecordBytes];
    BuildErrorRecord(record, kDspUpdateStartAck, -1, inCode);
    SendReplyToHost(record, kDspUpdateRecordBytes);
}

// Word 0 is the step, word 1 the update id, word 3 is -1 and word 4 the error code; the memset
// leaves the others 0.
void DspUpdater::BuildErrorRecord(uint8_t* outRecord, int32_t inStep, int32_t inUpdateId, int32_t inCode)
{
    std::memset(outRecord, 0, kDspUpdateRecordBytes);
    SetWord(outRecord, 0, inStep);
    SetWord(outRecord, 1, inUpdateId);
    SetWord(outRecord, 3, -1);
    SetWord(outRecord, 4, inCode);
}

// Takes off the header and clamps the rest to what a FIFO message holds; a length of 2 gives 0,
// not -2. The message starts zeroed, so words missing from a short reply read as 0 in the state
// machine.
void DspUpdater::ProcessDspReply(const uint8_t* inMessage, int inLength)
{
    FifoMessage message{};
    message.type = kFromDsp;
    int length = inLength - kDspHeaderBytes;
    length = length < 0 ? 0 : (length > kFifoMessageDataSize ? kFifoMessageDataSize : length);
    message.length = static_cast<uint32_t>(length);
    if (length > 0)
        std::memcpy(message.data, inMessage + kDspHeaderBytes, static_cast<size_t>(length));
    mFifo.Write(message, kCallerDsp);
}

int DspUpdater::StartThread()
{
    // Set before the creation: a thread that ends at once clears the flag itself, and a store made
    // afterwards could set it again with no thread left.
    mThreadRunning.store(1, std::memory_order_release);
    Platform::ThreadAttributes attributes;
    // Nothing joins this thread. Detached, it frees its resources at its end, and mThreadRunning
    // alone tells whether it is there.
    attributes.detached = true;
    attributes.name = "DspUpdate";
    const int result = Platform::StartThread(&mThreadId, &DspUpdater::ThreadBody, this, attributes);
    if (result != 0) {
        std::printf("DspUpdater : can't create\n");
        mThreadRunning.store(0, std::memory_order_release);
    }
    return result;
}

void* DspUpdater::ThreadBody(void* inUpdater)
{
    static_cast<DspUpdater*>(inUpdater)->ThreadDspUpdate();
    return nullptr;
}

void DspUpdater::ThreadDspUpdate()
{
    std::printf("ThreadDspUpdate PID= %d\n", static_cast<int>(getpid()));
    for (;;) {
        FifoMessage message{};
        // A read that brings no message becomes type -1, which ProcessMessage takes as a timeout.
        // The wait is the one the last SetState left in mTimeout.
        const int type = mFifo.TimedRead(&message, static_cast<uint32_t>(mTimeout)) == 0 ? static_cast<int>(message.type) : -1;
        if (ProcessMessage(type, message.data, static_cast<int>(message.length)) != 0)
            break;
    }
    // Cleared last, so that a new start cannot create a second thread while this one still works
    // on the shared state.
    mThreadRunning.store(0, std::memory_order_release);
}

// A non-zero result ends the thread: -1 from Fail, 1 from OnFinalAck. After a good step
// RunActionStates follows at once, so a state that only sends does not wait for another record.
int DspUpdater::ProcessMessage(int inType, const uint8_t* inRecord, int inLength)
{
    (void)inLength;
    if (inType == -1) {
        // A silent peer ends this update; the host hears of it and the next start works.
        std::printf("DspUpdater: TIME-OUT in state %d\n", static_cast<int>(GetState()));
        return Fail(kErrorTimeout);
    }
    const int result = StepState(inType, inRecord);
    return result != 0 ? result : RunActionStates();
}

// A timeout of 0 keeps the previous one; a new one counts from the next read of the FIFO.
void DspUpdater::SetState(int32_t inState, int32_t inTimeoutUs)
{
    mState.store(inState, std::memory_order_release);
    if (inTimeoutUs != 0)
        mTimeout = inTimeoutUs;
}

// Each waiting state names the one sender and step it accepts; anything else ends the whole
// update. The chunk state checks only the sender, because OnChunkAck must first look for the DSPs'
// own error code. In the two closing states a -1 in word 4 is reported as kErrorUnexpected.
int DspUpdater::StepState(int inType, const uint8_t* inRecord)
{
    switch (GetState()) {
    case kDspUpdaterIdle:
        return ExpectHost(inType, inRecord, kDspUpdateStart) ? OnStart(inRecord) : Fail(kErrorUnexpected);
    case kDspUpdaterStarted:
        return ExpectDsp(inType, inRecord, kDspUpdateStartAck) ? OnStartAck(inRecord) : Fail(kErrorUnexpected);
    case kDspUpdaterWaitSegment:
        return ExpectHost(inType, inRecord, kDspUpdateSegment) ? OnSegment(inRecord) : Fail(kErrorUnexpected);
    case kDspUpdaterSegmentSent:
        return ExpectDsp(inType, inRecord, kDspUpdateSegmentAck) ? OnSegmentAck(inRecord) : Fail(kErrorUnexpected);
    case kDspUpdaterChunkSent:
        return inType == static_cast<int>(kFromDsp) ? OnChunkAck(inRecord) : Fail(kErrorUnexpected);
    case kDspUpdaterWaitSegmentEnd:
        return ExpectDsp(inType, inRecord, kDspUpdateSegmentAck) && Word(inRecord, 4) != -1 ? OnSegmentEndAck(inRecord)
                                                                                             : Fail(kErrorUnexpected);
    case kDspUpdaterWaitFinal:
        return ExpectDsp(inType, inRecord, kDspUpdateStartAck) && Word(inRecord, 4) != -1 ? OnFinalAck(inRecord)
                                                                                           : Fail(kErrorUnexpected);
    default:
        return 0;
    }
}

int DspUpdater::ExpectHost(int inType, const uint8_t* inRecord, int32_t inStep)
{
    return inType == static_cast<int>(kFromHost) && Word(inRecord, 0) == inStep;
}

int DspUpdater::ExpectDsp(int inType, const uint8_t* inRecord, int32_t inStep)
{
    return inType == static_cast<int>(kFromDsp) && Word(inRecord, 0) == inStep;
}

int DspUpdater::OnStart(const uint8_t* inRecord)
{
    // Words 1 to 6 become entries 0 to 5, so the segment count that PrepareStart checked in word 5
    // lands in mUpdateInfo[4].
    for (int i = 0; i < 6; ++i)
        mUpdateInfo[i] = Word(inRecord, i + 1);
    // The thread sleeps 100 ms on each side of the start command. Records arriving meanwhile wait
    // in the FIFO, and the step timeout begins only after both pauses.
    SleepMs(kStartWaitMs);
    SendStartUpdateToDsp();
    SleepMs(kStartWaitMs);
    SendFlashChunkToDsp(inRecord);
    SetState(kDspUpdaterStarted, kStepTimeoutUs);
    return 0;
}

int DspUpdater::OnStartAck(const uint8_t* inRecord)
{
    if (Word(inRecord, 4) == -1)
        return Fail(-1);
    SendReplyToHost(inRecord, kDspUpdateRecordBytes);
    SetState(kDspUpdaterWaitSegment, kAckTimeoutUs);
    return 0;
}

int DspUpdater::OnSegment(const uint8_t* inRecord)
{
    // The file is opened before the checks because the id and index they compare come from the
    // splitter. On a mismatch Fail closes it; otherwise it stays open until its last chunk is
    // acknowledged.
    if (mDspChunkSplitter.OpenSegFile() != 0)
        return Fail(kErrorSegFile);
    if (Word(inRecord, 1) != mDspChunkSplitter.GetHeaderWord0())
        return Fail(kErrorUpdateId);
    if (Word(inRecord, 2) != mDspChunkSplitter.GetSegmentIndex())
        return Fail(kErrorIndex);
    SendFlashChunkToDsp(inRecord);
    SetState(kDspUpdaterSegmentSent, kStepTimeoutUs);
    return 0;
}

int DspUpdater::OnSegmentAck(const uint8_t* inRecord)
{
    if (Word(inRecord, 1) != UpdateId())
        return Fail(kErrorUpdateId);
    if (Word(inRecord, 2) != mDspChunkSplitter.GetSegmentIndex())
        return Fail(kErrorIndex);
    // Only 1 in word 3 accepts the segment; with any other value, word 4 is passed to the host as
    // the error code.
    if (Word(inRecord, 3) != 1)
        return Fail(Word(inRecord, 4));
    SetState(kDspUpdaterSendChunk);
    return 0;
}

int DspUpdater::OnChunkAck(const uint8_t* inRecord)
{
    // The DSPs' own failure is told before anything else of the record is looked at.
    if (Word(inRecord, 0) == kDspUpdateChunkAck && Word(inRecord, 4) == -1) {
        std::printf("DspUpdateError!!!!!!!!! error_code=%d\n", Word(inRecord, 5));
        return Fail(Word(inRecord, 5));
    }
    // The failure is kept apart from the code, because the DSPs may report a bad status in word 4
    // with 0 in word 5, and that must still end the update.
    int32_t code = 0;
    bool failed = true;
    if (Word(inRecord, 0) != kDspUpdateChunkAck)
        code = kErrorUnexpected;
    else if (Word(inRecord, 1) != UpdateId())
        code = kErrorUpdateId;
    else if (Word(inRecord, 2) != mDspChunkSplitter.GetSegmentIndex() || Word(inRecord, 3) != mDspChunkSplitter.GetChunkNumber())
        code = kErrorIndex;
    else if (Word(inRecord, 4) != 0)
        code = Word(inRecord, 5);
    else
        failed = false;
    if (failed) {
        std::printf("DspUpdateError!!!!!!!!! error_code=%d\n", code);
        return Fail(code);
    }
    // The next chunk is sent only after this acknowledgement, so one chunk is under way at a time.
    if (mDspChunkSplitter.HasMoreData()) {
        SetState(kDspUpdaterSendChunk);
    } else {
        mDspChunkSplitter.Close();
        std::printf("LastSegChunkSent\n");
        SetState(kDspUpdaterSegmentDone);
    }
    return 0;
}

int DspUpdater::OnSegmentEndAck(const uint8_t* inRecord)
{
    SendReplyToHost(inRecord, kDspUpdateRecordBytes);
    // Segment indexes count from 0: with three segments, 0 and 1 go back to wait for the host's
    // next segment and 2 leads to the end of the update.
    if (Word(inRecord, 2) != SegmentCount() - 1)
        SetState(kDspUpdaterWaitSegment, kAckTimeoutUs);
    else
        SetState(kDspUpdaterUpdateDone, kAckTimeoutUs);
    return 0;
}

int DspUpdater::OnFinalAck(const uint8_t* inRecord)
{
    SendReplyToHost(inRecord, kDspUpdateRecordBytes);
    SetState(kDspUpdaterIdle, kStepTimeoutUs);
    // Ends the thread without an error record; the idle state set above is where the next thread
    // begins.
    return 1;
}

// The states that act without waiting for a record.
int DspUpdater::RunActionStates()
{
    for (;;) {
        switch (GetState()) {
        case kDspUpdaterSendChunk: {
            uint8_t record[kDspUpdateRecordBytes] = {};
            SetWord(record, 0, kDspUpdateChunk);
            // The splitter writes from word 1 on, so the step code in word 0 stays in place.
            const int result = mDspChunkSplitter.SendData(record + 4);
            if (result != 0)
                std::printf("mDspChunkSplitter.GetChunkStruct FAILED: res= %d\n", result);
            SendFlashChunkToDsp(record);
            SetState(kDspUpdaterChunkSent, kStepTimeoutUs);
            return 0;
        }
        case kDspUpdaterSegmentDone:
            SendEmptyChunkToDsp();
            SetState(kDspUpdaterWaitSegmentEnd, kAckTimeoutUs);
            return 0;
        case kDspUpdaterUpdateDone:
            SendEmptyChunkToDsp();
            SetState(kDspUpdaterWaitFinal, kStepTimeoutUs);
            return 0;
        default:
            return 0;
        }
    }
}

// Returns -1 so that a handler can end the thread with it directly. The splitter is closed in
// every case, and the state ends at idle so that the next start is accepted.
int DspUpdater::Fail(int32_t inCode)
{
    // Read before the state changes below: a failure up to the start acknowledgement is reported
    // under the start step, a later one under the segment step. In the idle state OnStart has not
    // yet stored this update's id, so -1 is sent.
    const int32_t state = GetState();
    const bool beforeSegments = state == kDspUpdaterIdle || state == kDspUpdaterStarted;
    BuildErrorRecord(mErrorRecord, beforeSegments ? kDspUpdateStartAck : kDspUpdateSegmentAck,
                     state == kDspUpdaterIdle ? -1 : UpdateId(), inCode);
    mDspChunkSplitter.Close();
    SetState(kDspUpdaterError);
    SendReplyToHost(mErrorRecord, kDspUpdateRecordBytes);
    SetState(kDspUpdaterIdle, kStepTimeoutUs);
    return -1;
}

// The length is fixed: the command, three zero bytes, then the record. With a null record the
// record part stays zero.
void DspUpdater::SendToDsp(uint8_t inCommand, const uint8_t* inRecord)
{
    uint8_t message[4 + kDspUpdateRecordBytes] = {inCommand};
    if (inRecord)
        std::memcpy(message + 4, inRecord, kDspUpdateRecordBytes);
    if (mLowLevelIOMgr)
        mLowLevelIOMgr->Worker_PostMessageToIO(IODRIVER_DSP_LINK, message, sizeof(message));
}

void DspUpdater::SendStartUpdateToDsp()
{
    SendToDsp(CommandCode_START_DSP_UPDATE, nullptr);
}

void DspUpdater::SendFlashChunkToDsp(const uint8_t* inRecord)
{
    SendToDsp(CommandCode_DSP_FLASH_CHUNK, inRecord);
}

// The same record, all zero after its step code, is sent at the end of each segment and once more
// after the last; only the state tells the two replies apart.
void DspUpdater::SendEmptyChunkToDsp()
{
    uint8_t record[kDspUpdateRecordBytes] = {};
    SetWord(record, 0, kDspUpdateChunk);
    SendFlashChunkToDsp(record);
}

void DspUpdater::SendReplyToHost(const uint8_t* inRecord, int inLength)
{
    SysexMessage message;
    const uint8_t deviceId = CGlobalSettings::GetDeviceId();
    // Without a built message or an IO manager the reply is dropped, and the state machine goes on
    // regardless.
    if (BuildSysexMessage(message, CommandCode_DSP_FLASH_CHUNK, inRecord, inLength, deviceId, true) < 0 || !mLowLevelIOMgr)
        return;
    mLowLevelIOMgr->Worker_PostMessageToIO(IODRIVER_USB_LINK, message.bytes, static_cast<int>(message.Size()));
}

}  // namespace UC
