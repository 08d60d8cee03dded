// The reader of one received system-exclusive message.
#include "SharedSources/SysexReader.h"

#include <cstdio>
#include <cstring>

#include "LowLevel/ReportAssert.h"

namespace UC {

namespace {

// Decodes one received message held in mData, without changing it. HasHeader checks the length
// before a header field is read; DecodeData then compares sizes, unpacks and verifies the
// checksum, and DecodeBinaryChunk splits that result into chunk header and data.
constexpr int kPackedOverhead = 11;  // header, checksum and F7

}  // namespace

bool SysexReader::HasHeader() const
{
    return UC_ASSERT(mData.Size() >= sizeof(ReqSysexHeader));
}

uint8_t SysexReader::GetCommand() const
{
    if (!HasHeader())
        return 0;
    return mData.bytes[kSysexOffsetCommand];
}

bool SysexReader::DecodeData(uint8_t* outData, uint8_t* outRawLength) const
{
    if (!HasHeader())
        return false;
    const int count = mData.bytes[kSysexOffsetPayloadLength];
    *outRawLength = static_cast<uint8_t>(count);
    const int packedLength = static_cast<int>(mData.Size()) - kPackedOverhead;
    // A 99-byte message leaves 99 - 11 = 88 packed bytes, which matches a count of 71. The match
    // also bounds the writes: at most 117 packed bytes means at most 98 raw ones.
    if (mData.Size() > kSysexBufferSize || packedLength != PackedSysexSize(count)) {
        std::printf("\tDecodeData: CRC FAILED ");
        return false;
    }
    std::memset(outData, 0, static_cast<size_t>(count));
    if (UnpackSysexData(mData.bytes + kSysexOffsetPackedPayload, count, packedLength, outData,
                        mData.bytes[kSysexOffsetChecksum]) != 0) {
        std::printf("\tDecodeData: CRC FAILED ");
        return false;
    }
    return true;
}

bool SysexReader::DecodeBinaryChunk(uint8_t* outChunkHeader, uint8_t* outData, uint8_t* outDataLength) const
{
    uint8_t work[kSysexBufferSize];
    uint8_t rawLength = 0;
    // A payload of exactly 5 bytes is accepted and gives a data length of 0.
    if (!DecodeData(work, &rawLength) || rawLength < kBinaryChunkHeaderSize)
        return false;
    std::memcpy(outChunkHeader, work, kBinaryChunkHeaderSize);
    *outDataLength = static_cast<uint8_t>(rawLength - kBinaryChunkHeaderSize);
    std::memcpy(outData, work + kBinaryChunkHeaderSize, *outDataLength);
    return true;
}

}  // namespace UC
