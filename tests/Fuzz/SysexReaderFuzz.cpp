// A received system-exclusive message of any bytes: the command, the payload and the binary chunk
// are read within their buffers, and a payload that decodes packs and unpacks to the same bytes.
#include <cstring>
#include <memory>

#include "SharedSources/SysexReader.h"
#include "tests/Fuzz/FuzzCheck.h"
#include "tests/Fuzz/FuzzInput.h"

using namespace UC;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* inData, size_t inSize)
{
    Fuzz::FuzzInput input(inData, inSize);
    const std::vector<uint8_t> bytes = input.Bytes(kSysexBufferSize);
    SysexReader reader;
    reader.mData.length = static_cast<uint32_t>(bytes.size());
    if (!bytes.empty())
        std::memcpy(reader.mData.bytes, bytes.data(), bytes.size());
    reader.GetCommand();

    // Buffers of exactly the documented room, so that a write beyond it is seen.
    std::unique_ptr<uint8_t[]> raw(new uint8_t[kSysexMaxRawPacked]);
    uint8_t rawLength = 0;
    if (reader.DecodeData(raw.get(), &rawLength)) {
        FUZZ_CHECK(rawLength <= kSysexMaxRawPacked);
        uint8_t packed[kSysexBufferSize];
        int room = kSysexBufferSize;
        uint8_t checksum = 0;
        FUZZ_CHECK(PackSysexData(raw.get(), rawLength, packed, &room, &checksum) == 0);
        uint8_t again[kSysexMaxRawPacked];
        FUZZ_CHECK(UnpackSysexData(packed, rawLength, room, again, checksum) == 0);
        FUZZ_CHECK(std::memcmp(raw.get(), again, rawLength) == 0);
    }
    std::unique_ptr<uint8_t[]> header(new uint8_t[kBinaryChunkHeaderSize]);
    std::unique_ptr<uint8_t[]> chunk(new uint8_t[kSysexMaxRawPacked - kBinaryChunkHeaderSize]);
    uint8_t chunkLength = 0;
    if (reader.DecodeBinaryChunk(header.get(), chunk.get(), &chunkLength))
        FUZZ_CHECK(chunkLength + kBinaryChunkHeaderSize == rawLength);
    return 0;
}
