// The USB-link parser: MIDI channel, system and real-time messages, and the system-exclusive
// messages addressed to this instrument.
#pragma once

#include <cstdint>

namespace UC {

class CMIDIParser
{
public:
    static constexpr int kBufferSize = 128;

    enum Result
    {
        kRefused = -1,
        kNeedMore = 0,
        kShortMessage = 1,
        kSysexMessage = 2,
    };

    CMIDIParser() = default;
    virtual ~CMIDIParser() = default;

    // kShortMessage: outWord = status << 24 | data1 << 16 | data2 << 8.
    // kSysexMessage: F0..F7 copied to outSysex (room for kBufferSize bytes), its count in outSysexLength.
    int Parse(uint8_t inByte, uint32_t* outWord, uint32_t* outSysexLength, uint8_t* outSysex);

private:
    int ParseDataByte(uint8_t inByte, uint32_t* outWord);
    int ParseStatusByte(uint8_t inByte, uint32_t* outWord, uint32_t* outSysexLength, uint8_t* outSysex);
    void Store(uint8_t inByte);
    void CheckSysexHeader();

    uint8_t mLastStatus = 0;
    int mExpected = 0;  // data bytes still expected; 0 idle; -1 collecting a system-exclusive message
    uint8_t mBuffer[kBufferSize] = {};
    int mIndex = 0;     // the last byte written
    bool mForThisInstrument = false;
    bool mHeaderPending = false;
    bool mOverflow = false;  // a system-exclusive message outgrew the buffer: dropped at its F7
};

}  // namespace UC
