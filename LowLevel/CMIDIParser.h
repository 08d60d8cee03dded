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
    // Inline: the data bytes of channel messages, which most bytes of the link are.
    int Parse(uint8_t inByte, uint32_t* outWord, uint32_t* outSysexLength, uint8_t* outSysex)
    {
        if (inByte >= 0xF8)
            return ParseRealTime(inByte, outWord);
        if (inByte < 0x80) {
            if (mExpected <= 0)
                return ParseDataByte(inByte);
            Store(inByte);
            if (--mExpected > 0)
                return kNeedMore;
            return CompleteShortMessage(outWord);
        }
        if (inByte < 0xF0) {
            // A channel status starts a new message and becomes the last status.
            mBuffer[0] = inByte;
            mIndex = 0;
            mLastStatus = inByte;
            mExpected = (inByte >= 0xC0 && inByte <= 0xDF) ? 1 : 2;
            return kNeedMore;
        }
        return ParseStatusByte(inByte, outWord, outSysexLength, outSysex);
    }
    // A whole channel message at the start of inBytes (inCount of them), taken at once: the bytes it
    // used, its word in outWord and the parser left as Parse leaves it after those bytes; 0 when
    // inBytes does not start with one (the bytes then go through Parse).
    int TakeChannelMessage(const uint8_t* inBytes, int inCount, uint32_t* outWord)
    {
        const uint8_t status = inBytes[0];
        if (status < 0x80 || status >= 0xF0)
            return 0;
        const int dataBytes = (status >= 0xC0 && status <= 0xDF) ? 1 : 2;
        if (inCount <= dataBytes || inBytes[1] >= 0x80 || (dataBytes == 2 && inBytes[2] >= 0x80))
            return 0;
        mBuffer[0] = status;
        mBuffer[1] = inBytes[1];
        if (dataBytes == 2)
            mBuffer[2] = inBytes[2];
        mIndex = dataBytes;
        mLastStatus = status;
        mExpected = 0;
        CompleteShortMessage(outWord);
        return dataBytes + 1;
    }

private:
    int ParseRealTime(uint8_t inByte, uint32_t* outWord);
    // A note-on of velocity 0 is given as a note-off.
    int CompleteShortMessage(uint32_t* outWord)
    {
        uint8_t status = mBuffer[0];
        const uint8_t data1 = mBuffer[1];
        const uint8_t data2 = mIndex >= 2 ? mBuffer[2] : 0;
        if ((status & 0xF0) == 0x90 && data2 == 0)
            status = static_cast<uint8_t>(0x80 | (status & 0x0F));
        *outWord = static_cast<uint32_t>(status) << 24 | static_cast<uint32_t>(data1) << 16 |
                   static_cast<uint32_t>(data2) << 8;
        return kShortMessage;
    }
    int ParseDataByte(uint8_t inByte);
    int ParseStatusByte(uint8_t inByte, uint32_t* outWord, uint32_t* outSysexLength, uint8_t* outSysex);
    void Store(uint8_t inByte)
    {
        if (mIndex + 1 >= kBufferSize) {
            mOverflow = true;
            return;
        }
        mBuffer[++mIndex] = inByte;
    }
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
