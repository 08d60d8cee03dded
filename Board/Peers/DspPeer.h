// Minimal model of the two DSPs behind the audio FPGA: keeps a log of what they receive (with the
// virtual time) and answers what the programs ask of them: their version, the firmware-update
// conversation (start, segment and chunk acknowledgements), the preset-load handshake (ready to
// load per slot after NEW_PRESET, ready per slot after its PRESET_END, PRESET_LOADED after the
// top-level PRESET_END) and the hardware test's packets, so that an update, a preset load and the
// packet test run end to end on the simulated board. On request they send their clock, DSP_STATUS
// kind 6 ticks, one by one or at 24 a quarter note, and the log counts them. They answer the
// information requests with the reply of the kind and size the processor's image keeps for them.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "Board/Peers/AudioFpga.h"

namespace UC {
namespace Board {

class CDspPeer : public CFpgaPeer
{
public:
    static constexpr uint8_t kVersionDsp = 41;
    static constexpr uint8_t kFlashChunk = 46;
    static constexpr uint8_t kStartDspUpdate = 47;
    // The hardware test's packet through the audio FPGA, and the DSP's echo of it.
    static constexpr uint8_t kFpgaTestPacket = 5;
    static constexpr uint8_t kFpgaTestEcho = 8;
    static constexpr size_t kRecordBytes = 84;
    static constexpr uint8_t kNewPreset = 33;
    static constexpr uint8_t kPresetEnd = 35;
    static constexpr uint8_t kProgReadyToLoad = 91;
    static constexpr uint8_t kProgReady = 92;
    static constexpr uint8_t kPresetLoaded = 93;

    // Information requests (0x35, kind, DSP 1 or 2, slot or voice) and their replies, 0x38 from the
    // first DSP and 0x39 from the second: kind, piece length, last flag and piece index, the data.
    static constexpr uint8_t kInfoRequest = 0x35;
    static constexpr uint8_t kDsp1Info = 0x38;
    static constexpr uint8_t kDsp2Info = 0x39;
    static constexpr size_t kInfoPieceBytes = 124;
    // The pieces of a long reply leave one every 5 ms, as the link carries them: the driver's
    // input area takes 512 bytes a cycle.
    static constexpr uint64_t kInfoPiecePeriodNs = 5000000;
    // What the DSPs answer with nothing to send (no data: the request ends the exchange).
    static constexpr uint8_t kInfoNoData = 1;
    // The active-voice mask the connection lists report (voice 0).
    static constexpr uint32_t kInfoActiveVoices = 0x01;

    static constexpr uint8_t kDspStatus = 52;
    static constexpr uint8_t kClockTickKind = 6;
    static constexpr uint32_t kClockTicksPerQuarter = 24;

    struct LogEntry
    {
        uint64_t timeNs;  // virtual time of arrival, or of the reply leaving
        bool sent;        // a reply of the DSPs rather than a message they received
        std::vector<uint8_t> bytes;
        uint32_t tick = 0;  // clock ticks the DSPs had sent by then (a tick counts itself)
        uint32_t cycle = 0;  // a received message: the IO cycle whose write carried it (0: none)
    };

    // The DSPs answer this long after the message that asks for it, in virtual time.
    static constexpr uint64_t kReplyDelayNs = 200000;

    ~CDspPeer() override;
    using Sender = std::function<void(const uint8_t* inBytes, size_t inLength)>;
    // The IO cycle whose output the processor is writing now (0 outside such a write); received
    // messages carry it in the log.
    using CycleSource = std::function<uint32_t()>;
    void SetCycleSource(CycleSource inSource) { mCycleSource = std::move(inSource); }
    // Where the replies go, at once.
    void SetSender(Sender inSender) { mSender = std::move(inSender); }
    // Behind inFpga: takes its DSP messages and answers through it after kReplyDelayNs.
    void Attach(CAudioFpga& ioFpga);
    // The version the DSPs report (build, minor, major); 0.0.0 until set.
    void SetVersion(uint8_t inBuild, uint8_t inMinor, uint8_t inMajor) { mVersion = {inBuild, inMinor, inMajor}; }
    // The DSPs' serial line to the USB controller: the system-exclusive messages the processor
    // sends them on the DSP link go there, kReplyDelayNs later.
    void SetSerialLink(Sender inSender) { mSerialLink = std::move(inSender); }
    // The next packet test echo loses its last byte (a faulty link).
    void CorruptNextEcho() { mCorruptEcho = true; }
    // A failure code the DSPs put into the next chunk acknowledgement (0 accepts).
    void FailNextChunk(int32_t inCode) { mChunkFailure = inCode; }
    // Whether the DSPs play their side of a preset load (on from the start).
    void SetAnswersPresetLoads(bool inOn) { mAnswersPresetLoads = inOn; }

    // The clock: inCount ticks now, or one tick every 1/24 quarter note at inBeatsPerMinute (1 to
    // 1000) until stopped.
    void SendClockTicks(uint32_t inCount);
    void StartClock(uint32_t inBeatsPerMinute);
    void StopClock();
    uint32_t ClockTicks() const;

    void OnFpgaMessage(const uint8_t* inBytes, size_t inLength) override;

    // The sequencer's step clock of slot 1-4: every inPeriodNs a play position (MODULE_FEEDBACK
    // kind 1) 0, 1, ... wrapping at inLength; at a wrap after a pattern chunk (module kind 68) of
    // the slot arrived, first a pattern-changed report (kind 4). A stop reports position -1.
    static constexpr uint8_t kModuleFeedback = 0x36;
    void StartStepClock(int inSlot, uint64_t inPeriodNs, int inLength);
    void StopStepClock(int inSlot);

    // What arrived so far, in order, and the log of both directions; copies, taken under the log's lock.
    std::vector<std::vector<uint8_t>> Received() const;
    std::vector<LogEntry> Log() const;
    void ClearReceived();
    // One line a message: "received" or "sent", the time in ms with three decimals, the bytes in hex,
    // the clock ticks and, for a received message, its IO cycle.
    static std::string FormatLogEntry(const LogEntry& inEntry);
    // Data bytes of every accepted chunk, in order: the image as the DSPs would flash it.
    const std::vector<uint8_t>& Flashed() const { return mFlashed; }
    bool UpdateStarted() const { return mUpdateStarted; }

private:
    void HandleUpdateRecord(const uint8_t* inRecord);
    void EchoTestPacket(const uint8_t* inBytes, size_t inLength);
    void PassToSerialLink(const uint8_t* inBytes, size_t inLength);
    void HandlePresetLoad(uint8_t inCommand, uint8_t inSlot);
    void AnswerInfoRequest(const uint8_t* inBytes, size_t inLength);
    void SendAfter(uint64_t inDelayNs, std::vector<uint8_t> inBytes);
    void Reply(const int32_t (&inWords)[21]);
    void Send(const uint8_t* inBytes, size_t inLength);
    void AddToLog(bool inSent, const uint8_t* inBytes, size_t inLength);
    void StepClockTick(int inSlot, uint32_t inGeneration);
    void SendFeedback(uint8_t inKind, int inValue, int inSlot);
    void NotePatternChunk(const uint8_t* inBytes, size_t inLength);

    struct StepClock
    {
        bool running = false;
        bool patternArrived = false;
        uint64_t periodNs = 0;
        int length = 16;
        int position = -1;
        uint32_t generation = 0;
        uint64_t event = 0;
    };
    void ScheduleTick(int inSlot, uint32_t inGeneration, uint64_t inPeriodNs);
    static constexpr int kSlotCount = 4;
    std::mutex mClockMutex;
    StepClock mClocks[kSlotCount];
    void ScheduleClockTick();

    Sender mSender;
    CycleSource mCycleSource;
    std::mutex mPendingMutex;  // replies are scheduled by the writer, sent by the clock's thread
    std::vector<uint64_t> mPendingReplies;
    // The running clock, under mPendingMutex: its start, the ticks scheduled since, its event.
    uint32_t mClockBeatsPerMinute = 0;
    uint64_t mClockStartNs = 0;
    uint64_t mClockScheduled = 0;
    uint64_t mClockEvent = 0;
    uint32_t mClockTicks = 0;  // under mLogMutex
    mutable std::mutex mLogMutex;  // written on the program's IO thread, read by tests and the runner
    std::vector<LogEntry> mLog;
    std::atomic<bool> mAnswersPresetLoads{true};  // set by tests and scripts, read on the IO thread
    std::vector<uint8_t> mFlashed;
    bool mUpdateStarted = false;
    int32_t mUpdateId = 0;
    int32_t mSegment = 0;
    bool mSegmentHasData = false;
    int32_t mChunkFailure = 0;
    bool mCorruptEcho = false;
    Sender mSerialLink;
    std::vector<uint8_t> mVersion = {0, 0, 0};
};

}  // namespace Board
}  // namespace UC
