// Minimal model of the two DSPs behind the audio FPGA: records what they receive and answers the
// firmware-update conversation of the update program (start, segment and chunk
// acknowledgements), so that the update runs end to end on the simulated board.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "Board/Peers/AudioFpga.h"

namespace UC {
namespace Board {

class CDspPeer : public CFpgaPeer
{
public:
    static constexpr uint8_t kFlashChunk = 46;
    static constexpr uint8_t kStartDspUpdate = 47;
    static constexpr size_t kRecordBytes = 84;

    using Sender = std::function<void(const uint8_t* inBytes, size_t inLength)>;
    // Where the replies go: the FPGA's queue towards the processor, directly or after a delay.
    void SetSender(Sender inSender) { mSender = std::move(inSender); }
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
    void Reply(const int32_t (&inWords)[21]);

    Sender mSender;
    std::vector<std::vector<uint8_t>> mReceived;
    std::vector<uint8_t> mFlashed;
    bool mUpdateStarted = false;
    int32_t mUpdateId = 0;
    int32_t mSegment = 0;
    bool mSegmentHasData = false;
    int32_t mChunkFailure = 0;
};

}  // namespace Board
}  // namespace UC
