// Minimal model of the two DSPs behind the audio FPGA: records what they receive and answers what
// the programs ask of them: their version, the firmware-update conversation (start, segment and
// chunk acknowledgements) and the hardware test's packets, so that both run end to end on the
// simulated board.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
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

    // The DSPs answer this long after the message that asks for it, in virtual time.
    static constexpr uint64_t kReplyDelayNs = 200000;

    ~CDspPeer() override;
    using Sender = std::function<void(const uint8_t* inBytes, size_t inLength)>;
    // Where the replies go, at once.
    void SetSender(Sender inSender) { mSender = std::move(inSender); }
    // Behind inFpga: takes its DSP messages and answers through it after kReplyDelayNs.
    void Attach(CAudioFpga& ioFpga);
    // The version the DSPs report (build, minor, major); 0.0.0 until set.
    void SetVersion(uint8_t inBuild, uint8_t inMinor, uint8_t inMajor) { mVersion = {inBuild, inMinor, inMajor}; }
    // The next packet test echo loses its last byte (a faulty link).
    void CorruptNextEcho() { mCorruptEcho = true; }
    // A failure code the DSPs put into the next chunk acknowledgement (0 accepts).
    void FailNextChunk(int32_t inCode) { mChunkFailure = inCode; }

    void OnFpgaMessage(const uint8_t* inBytes, size_t inLength) override;

    const std::vector<std::vector<uint8_t>>& Received() const { return mReceived; }
    void ClearReceived() { mReceived.clear(); }
    // Data bytes of every accepted chunk, in order: the image as the DSPs would flash it.
    const std::vector<uint8_t>& Flashed() const { return mFlashed; }
    bool UpdateStarted() const { return mUpdateStarted; }

private:
    void HandleUpdateRecord(const uint8_t* inRecord);
    void EchoTestPacket(const uint8_t* inBytes, size_t inLength);
    void Reply(const int32_t (&inWords)[21]);
    void Send(const uint8_t* inBytes, size_t inLength);

    Sender mSender;
    std::mutex mPendingMutex;  // replies are scheduled by the writer, sent by the clock's thread
    std::vector<uint64_t> mPendingReplies;
    std::vector<std::vector<uint8_t>> mReceived;
    std::vector<uint8_t> mFlashed;
    bool mUpdateStarted = false;
    int32_t mUpdateId = 0;
    int32_t mSegment = 0;
    bool mSegmentHasData = false;
    int32_t mChunkFailure = 0;
    bool mCorruptEcho = false;
    std::vector<uint8_t> mVersion = {0, 0, 0};
};

}  // namespace Board
}  // namespace UC
