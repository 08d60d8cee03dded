// The keyboard card behind the audio FPGA: plays keys with velocity, aftertouch and octave
// shift as the card's type-2 MIDI messages, records the messages the processor sends it, reports
// its configuration messages and answers the raw controller request with scripted values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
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

    // Configuration messages (type 1): 1 velocity curve, 2 aftertouch curve, 3 calibration,
    // 4 raw controller request.
    static constexpr uint8_t kConfigType = 1;
    static constexpr uint8_t kVelocitySubtype = 1;
    static constexpr uint8_t kAftertouchSubtype = 2;
    static constexpr uint8_t kCalibrationSubtype = 3;
    static constexpr uint8_t kRawRequestSubtype = 4;
    // Told of every configuration message of subtype 1 to 4 (its subtype and payload), on the
    // thread that delivers the processor's bytes.
    using ConfigHandler = std::function<void(uint8_t inSubtype, const std::vector<uint8_t>& inPayload)>;
    void SetConfigHandler(ConfigHandler inHandler);
    // The raw values (pitch wheel, modulation wheel, ribbon) of the answers to the next raw
    // controller requests, one set a request in order; a request with none left gets no answer.
    struct RawValues
    {
        uint16_t pitch;
        uint16_t modulation;
        uint16_t ribbon;
    };
    void QueueRawValues(const RawValues& inValues);
    // Raw controller requests received so far.
    int RawRequestCount() const;

private:
    static uint8_t Status(uint8_t inCommand, int inOctave);
    // Under mMutex: a configuration message; true when it is a raw request and *outAnswer is its answer.
    bool TakeConfigMessage(const uint8_t* inBytes, size_t inLength, std::vector<uint8_t>* outAnswer);

    mutable std::mutex mMutex;
    Sender mSender;
    std::vector<std::vector<uint8_t>> mReceived;
    bool mAnswersUpdates = false;
    ConfigHandler mConfigHandler;
    std::deque<RawValues> mRawValues;
    int mRawRequests = 0;
};

}  // namespace Board
}  // namespace UC
