// The reader of one received system-exclusive message: header check, command and payload decoding.
#pragma once

#include <cstdint>

#include "SharedSources/SysexMessage.h"

namespace UC {

class SysexReader
{
public:
    SysexMessage mData{};

    uint8_t GetCommand() const;
    // Unpacks the payload into outData (room for 98 bytes) and its raw length; false on a length
    // or checksum mismatch ("\tDecodeData: CRC FAILED " printed).
    bool DecodeData(uint8_t* outData, uint8_t* outRawLength) const;
    // The 5-byte chunk header, then the rest of the payload and its length.
    bool DecodeBinaryChunk(uint8_t* outChunkHeader, uint8_t* outData, uint8_t* outDataLength) const;

private:
    bool HasHeader() const;
};

}  // namespace UC
