// The keyboard card behind the audio FPGA: plays keys with velocity, aftertouch and octave
// shift as the card's type-2 MIDI messages, and records the messages the processor sends it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "Board/Peers/AudioFpga.h"

namespace UC {
namespace Board {

class CKeyboardCardPeer : public CFpgaPeer
{
public:
    // Header of a card message carrying one MIDI message of n bytes: 0x20 | n.
    static constexpr uint8_t kMidiType = 0x20;
    // The low nibble of the status byte is the octave shift: 8 means none.
    static constexpr int kNoShift = 8;

    using Sender = std::function<void(const uint8_t* inBytes, size_t inLength)>;
    // Behind inFpga: takes its keyboard messages and sends the card's stream through it.
    void Attach(CAudioFpga& ioFpga);
    // Where the card's stream goes otherwise.
    void SetSender(Sender inSender);

    // inOctave -8..+7 shifts by 12 semitones a step.
    void NoteOn(uint8_t inKey, uint8_t inVelocity, int inOctave = 0);
    void NoteOff(uint8_t inKey, uint8_t inVelocity = 0, int inOctave = 0);
    void ChannelAftertouch(uint8_t inPressure, int inOctave = 0);
    void PolyAftertouch(uint8_t inKey, uint8_t inPressure, int inOctave = 0);
    // Any MIDI message of 1 to 3 bytes as the card frames it.
    void SendMidi(const std::vector<uint8_t>& inMidi);
    // Raw card messages (header and body), for what the card sends besides keys.
    void SendStream(const std::vector<uint8_t>& inBytes);

    void OnFpgaMessage(const uint8_t* inBytes, size_t inLength) override;
    // The card answers each update message (type 2: start, data, end, jump to the user firmware)
    // with an ACK, as its boot loader does; off until set.
    void SetAnswersUpdates(bool inOn);
    static constexpr uint64_t kAnswerDelayNs = 200000;
    // Bodies of the keyboard messages the processor sent (after 0x06 and the length).
    std::vector<std::vector<uint8_t>> Received() const;

private:
    static uint8_t Status(uint8_t inCommand, int inOctave);

    mutable std::mutex mMutex;
    Sender mSender;
    std::vector<std::vector<uint8_t>> mReceived;
    bool mAnswersUpdates = false;
};

}  // namespace Board
}  // namespace UC
