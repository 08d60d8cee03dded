// The DSP firmware update: a conversation of 84-byte records between the host and the DSPs, run
// by a thread of its own that takes the host's records and the DSPs' replies from one queue.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>

#include "HighLevel/DspChunk.h"
#include "SharedSources/CFifo.h"

namespace UC {

class LowLevelIOMgr;

constexpr int kDspUpdateRecordBytes = 84;
constexpr int kDspUpdateRecordWords = kDspUpdateRecordBytes / 4;

enum DspUpdateStep : int32_t
{
    kDspUpdateStart = 0,
    kDspUpdateSegment = 1,
    kDspUpdateChunk = 2,
    kDspUpdateStartAck = 3,
    kDspUpdateSegmentAck = 4,
    kDspUpdateChunkAck = 5,
};

enum DspUpdaterState : int32_t
{
    kDspUpdaterInert = 0,
    kDspUpdaterIdle = 1,
    kDspUpdaterStarted = 3,
    kDspUpdaterWaitSegment = 4,
    kDspUpdaterSegmentSent = 5,
    kDspUpdaterSendChunk = 6,
    kDspUpdaterChunkSent = 7,
    kDspUpdaterSegmentDone = 8,
    kDspUpdaterWaitSegmentEnd = 9,
    kDspUpdaterUpdateDone = 10,
    kDspUpdaterWaitFinal = 11,
    kDspUpdaterError = 13,
};

class DspUpdater
{
public:
    static constexpr uint32_t kFromHost = 24;
    static constexpr uint32_t kFromDsp = 25;
    static constexpr int32_t kStepTimeoutUs = 500000000;
    static constexpr int32_t kAckTimeoutUs = 600000000;
    // Error codes of the error record.
    static constexpr int32_t kErrorUnexpected = 12;
    static constexpr int32_t kErrorUpdateId = 2;
    static constexpr int32_t kErrorIndex = 0;
    static constexpr int32_t kErrorSegFile = -1;
    static constexpr int32_t kErrorTimeout = -3;
    // A start whose audio FPGA image cannot be loaded: the code of a file that cannot be used.
    static constexpr int32_t kErrorAudioFpga = kErrorSegFile;

    DspUpdater();
    DspUpdater(const DspUpdater&) = delete;
    DspUpdater& operator=(const DspUpdater&) = delete;

    void SetLowLevelIOMgr(LowLevelIOMgr* inManager) { mLowLevelIOMgr = inManager; }
    // UI thread: a host record of DSP_FLASH_CHUNK, START_DSP_UPDATE or STOP_DSP_UPDATE.
    void ProcessHostSysex(const uint8_t* inRecord, int inLength);
    // IO thread: a DSP message 46, 47 or 48 (the record from its fifth byte on).
    void ProcessDspReply(const uint8_t* inMessage, int inLength);
    int StartThread();
    void ThreadDspUpdate();
    // One step of the state machine; non-zero ends the thread.
    int ProcessMessage(int inType, const uint8_t* inRecord, int inLength);

    bool IsThreadRunning() const { return mThreadRunning.load(std::memory_order_acquire) != 0; }
    int32_t GetState() const { return mState.load(std::memory_order_acquire); }

private:
    static void* ThreadBody(void* inUpdater);
    int StepState(int inType, const uint8_t* inRecord);
    int RunActionStates();
    bool PrepareStart(const uint8_t* inRecord);
    void RefuseStart(int32_t inCode);
    static void BuildErrorRecord(uint8_t* outRecord, int32_t inStep, int32_t inUpdateId, int32_t inCode);
    int Fail(int32_t inCode);
    int ExpectHost(int inType, const uint8_t* inRecord, int32_t inStep);
    int ExpectDsp(int inType, const uint8_t* inRecord, int32_t inStep);
    int OnStart(const uint8_t* inRecord);
    int OnStartAck(const uint8_t* inRecord);
    int OnSegment(const uint8_t* inRecord);
    int OnSegmentAck(const uint8_t* inRecord);
    int OnChunkAck(const uint8_t* inRecord);
    int OnSegmentEndAck(const uint8_t* inRecord);
    int OnFinalAck(const uint8_t* inRecord);
    void SetState(int32_t inState, int32_t inTimeoutUs = 0);
    void SendStartUpdateToDsp();
    void SendFlashChunkToDsp(const uint8_t* inRecord);
    void SendEmptyChunkToDsp();
    void SendReplyToHost(const uint8_t* inRecord, int inLength);
    void SendToDsp(uint8_t inCommand, const uint8_t* inRecord);
    int32_t UpdateId() const { return mUpdateInfo[0]; }
    int32_t SegmentCount() const { return mUpdateInfo[4]; }

    LowLevelIOMgr* mLowLevelIOMgr = nullptr;
    pthread_t mThreadId = pthread_t();
    std::atomic<uint8_t> mThreadRunning{0};
    CFifo mFifo;
    DspChunk mDspChunkSplitter;
    int32_t mUpdateInfo[6] = {};
    uint8_t mErrorRecord[kDspUpdateRecordBytes] = {};
    int32_t mTimeout = kStepTimeoutUs;
    std::atomic<int32_t> mState{kDspUpdaterIdle};
};

}  // namespace UC
