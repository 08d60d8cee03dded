// Little-endian fields of messages, records and files: byte accessors and the in-place conversions.
#pragma once

#include <cstddef>
#include <cstdint>

namespace UC {

// Byte accessors for little-endian fields at any alignment.
inline uint16_t GetLE16(const uint8_t* inBytes)
{
    return static_cast<uint16_t>(inBytes[0] | (inBytes[1] << 8));
}

inline uint32_t GetLE32(const uint8_t* inBytes)
{
    return static_cast<uint32_t>(inBytes[0]) | (static_cast<uint32_t>(inBytes[1]) << 8) |
           (static_cast<uint32_t>(inBytes[2]) << 16) | (static_cast<uint32_t>(inBytes[3]) << 24);
}

inline void SetLE16(uint8_t* outBytes, uint16_t inValue)
{
    outBytes[0] = static_cast<uint8_t>(inValue);
    outBytes[1] = static_cast<uint8_t>(inValue >> 8);
}

inline void SetLE32(uint8_t* outBytes, uint32_t inValue)
{
    for (int i = 0; i < 4; ++i)
        outBytes[i] = static_cast<uint8_t>(inValue >> (8 * i));
}

// In-place conversions of a field between its stored (little-endian) form and the processor's:
// each assembles the value from its bytes and stores it back, the identity on this processor.
void ByteOrderInt16(int16_t* ioField);
void ByteOrderUInt16(uint16_t* ioField);
void ByteOrderInt32(int32_t* ioField);
void ByteOrderUInt32(uint32_t* ioField);
void ByteOrderFloat(float* ioField);
void ByteOrderInt16Array(int16_t* ioFields, size_t inCount);
void ByteOrderUInt16Array(uint16_t* ioFields, size_t inCount);
// A 64-bit value given as two 32-bit halves into 8 bytes, low half first.
void ByteOrderInt64(int32_t inLow, int32_t inHigh, uint8_t* outBytes);
void ByteOrderUInt64(uint32_t inLow, uint32_t inHigh, uint8_t* outBytes);
// The chunk id (bytes 1 to 4) of a 5-byte binary-chunk header.
void ByteOrderBinaryChunkHeader(uint8_t* ioHeader);

}  // namespace UC
