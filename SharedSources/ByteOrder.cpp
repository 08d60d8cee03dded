// Little-endian conversions of message, record and file fields.
#include "SharedSources/ByteOrder.h"

#include <cstring>

namespace UC {

namespace {

// Converts fields by copying their bytes out, assembling the value with GetLE16 or GetLE32 and
// copying it back, so the result doesn't depend on the processor's byte order. The exported
// functions are thin typed wrappers over the two templates, apart from the 64-bit pair, which is
// written straight to bytes. Pointers aren't checked for null.
template <typename T>
void Convert16(T* ioField)
{
    uint8_t bytes[2];
    std::memcpy(bytes, ioField, 2);
    const uint16_t value = GetLE16(bytes);
    std::memcpy(ioField, &value, 2);
}

template <typename T>
void Convert32(T* ioField)
{
    uint8_t bytes[4];
    std::memcpy(bytes, ioField, 4);
    const uint32_t value = GetLE32(bytes);
    std::memcpy(ioField, &value, 4);
}

}  // namespace

void ByteOrderInt16(int16_t* ioField) { Convert16(ioField); }
void ByteOrderUInt16(uint16_t* ioField) { Convert16(ioField); }
void ByteOrderInt32(int32_t* ioField) { Convert32(ioField); }
void ByteOrderUInt32(uint32_t* ioField) { Convert32(ioField); }
// The float's bits move as a 32-bit integer, with no numeric conversion.
void ByteOrderFloat(float* ioField) { Convert32(ioField); }

void ByteOrderInt16Array(int16_t* ioFields, size_t inCount)
{
    for (size_t i = 0; i < inCount; ++i)
        Convert16(&ioFields[i]);
}

void ByteOrderUInt16Array(uint16_t* ioFields, size_t inCount)
{
    for (size_t i = 0; i < inCount; ++i)
        Convert16(&ioFields[i]);
}

void ByteOrderUInt64(uint32_t inLow, uint32_t inHigh, uint8_t* outBytes)
{
    // Low 0x11223344 with high 0 gives the bytes 44 33 22 11 00 00 00 00.
    SetLE32(outBytes, inLow);
    SetLE32(outBytes + 4, inHigh);
}

void ByteOrderInt64(int32_t inLow, int32_t inHigh, uint8_t* outBytes)
{
    ByteOrderUInt64(static_cast<uint32_t>(inLow), static_cast<uint32_t>(inHigh), outBytes);
}

void ByteOrderBinaryChunkHeader(uint8_t* ioHeader)
{
    // The id sits at byte 1, unaligned: convert through a copy.
    uint32_t id;
    std::memcpy(&id, ioHeader + 1, 4);
    Convert32(&id);
    std::memcpy(ioHeader + 1, &id, 4);
}

}  // namespace UC
