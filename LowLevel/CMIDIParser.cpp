// The USB-link parser.
#include "LowLevel/CMIDIParser.h"

#include <cstring>

#include "HighLevel/CGlobalSettings.h"

namespace UC {

namespace {

constexpr uint8_t kSysexStart = 0xF0;
constexpr uint8_t kSysexEnd = 0xF7;
constexpr int kSysexHeaderLastIndex = 5;
constexpr uint8_t kManufacturerId[3] = {0x00, 0x3A, 0x7E};
constexpr uint8_t kOwnTarget = 0x01;

bool IsAcceptedRealTime(uint8_t inByte)
{
    return inByte == 0xF8 || inByte == 0xFA || inByte == 0xFB || inByte == 0xFC || inByte == 0xFF;
}

}  // namespace

int CMIDIParser::ParseRealTime(uint8_t inByte, uint32_t* outWord)
{
    if (!IsAcceptedRealTime(inByte))
        return kRefused;
    *outWord = static_cast<uint32_t>(inByte) << 24;
    return kShortMessage;
}

void CMIDIParser::CheckSysexHeader()
{
    mHeaderPending = false;
    const int16_t deviceId = CGlobalSettings::GetSystemParameter(kSystemKindGlobal, CGlobalSettings::kDeviceIdIndex);
    mForThisInstrument = std::memcmp(&mBuffer[1], kManufacturerId, sizeof(kManufacturerId)) == 0 &&
                         mBuffer[4] == kOwnTarget && mBuffer[5] == static_cast<uint8_t>(deviceId & 0x7F);
}

// A data byte with no short message open: part of a system-exclusive message, or refused.
int CMIDIParser::ParseDataByte(uint8_t inByte)
{
    if (mExpected < 0) {
        Store(inByte);
        if (mHeaderPending && mIndex == kSysexHeaderLastIndex)
            CheckSysexHeader();
        return kNeedMore;
    }
    // No running status.
    return kRefused;
}

int CMIDIParser::ParseStatusByte(uint8_t inByte, uint32_t* outWord, uint32_t* outSysexLength, uint8_t* outSysex)
{
    if (inByte == kSysexEnd && mExpected < 0) {
        Store(inByte);
        mExpected = 0;
        if (!mForThisInstrument || mOverflow)
            return kNeedMore;
        const int count = mIndex + 1;
        std::memcpy(outSysex, mBuffer, static_cast<size_t>(count));
        *outSysexLength = static_cast<uint32_t>(count);
        return kSysexMessage;
    }
    mBuffer[0] = inByte;
    mIndex = 0;
    if (inByte < 0xF0) {
        mLastStatus = inByte;
        mExpected = (inByte >= 0xC0 && inByte <= 0xDF) ? 1 : 2;
        return kNeedMore;
    }
    mLastStatus = 0;
    switch (inByte) {
    case kSysexStart:
        mExpected = -1;
        mHeaderPending = true;
        mForThisInstrument = false;
        mOverflow = false;
        break;
    case 0xF1:
    case 0xF3:
        mExpected = 1;
        break;
    case 0xF2:
        mExpected = 2;
        break;
    case 0xF6:
        mExpected = 0;
        *outWord = static_cast<uint32_t>(inByte) << 24;
        return kShortMessage;
    default:
        // 0xF4, 0xF5 and a stray 0xF7 only restart the buffer. Inside a system-exclusive message the
        // bytes kept after the restart are no longer that message: they are dropped at its F7.
        if (mExpected < 0) {
            mForThisInstrument = false;
            mHeaderPending = false;
        }
        break;
    }
    return kNeedMore;
}

}  // namespace UC
