// The DSP update segment file read chunk by chunk.
#include "HighLevel/DspChunk.h"

#include <cstring>
#include <string>

#include "Platform/Paths.h"
#include "SharedSources/ByteOrder.h"

namespace UC {

// Opens the segment file, measures it and keeps its header, then hands out the data one fixed-size
// chunk per SendData call. OpenSegFile must succeed first, since it sets the sizes and header
// words that SendData relies on; the remaining byte count then drives both the file position and
// the end of the data.
int DspChunk::OpenSegFile()
{
    Close();
    const std::string path = std::string(kDspUpdateSegFileDir) + kDspUpdateSegFileName;
    std::printf("Open dspSefFile: path = %ss\n", path.c_str());
    mFile = Platform::OpenFile(path.c_str(), "rb");
    return mFile ? MeasureSegFile() : -1;
}

// Seeks to the end for the size, then rewinds so the header read starts at byte 0.
int DspChunk::MeasureSegFile()
{
    long size = -1;
    if (std::fseek(mFile, 0, SEEK_END) == 0)
        size = std::ftell(mFile);
    if (size < 0 || std::fseek(mFile, 0, SEEK_SET) != 0) {
        std::printf("SysexChunk::SendData 'FSEEK FAILURE'\n");
        return -1;
    }
    if (size < kHeaderBytes || std::fread(mSegHeader, 1, kHeaderBytes, mFile) != static_cast<size_t>(kHeaderBytes))
        return -1;
    mHeaderWord0 = static_cast<int32_t>(GetLE32(mSegHeader));
    mHeaderWord1 = static_cast<int32_t>(GetLE32(mSegHeader + 4));
    mDataSize = mRemaining = static_cast<int32_t>(size - kHeaderBytes);
    mChunkNumber = 0;
    return 0;
}

// With 130 data bytes, three calls carry 60, 60 and 10; the third seeks to 24 + 120 = 144 and
// reports chunk 3, word offset 30.
int DspChunk::SendData(uint8_t* outChunk)
{
    // Zeroing first pads a short last chunk and leaves an all-zero chunk once the data has run
    // out.
    std::memset(outChunk, 0, kChunkBytes);
    if (!mFile || mRemaining == 0)
        return 0;
    const int32_t count = mRemaining < kChunkDataBytes ? mRemaining : kChunkDataBytes;
    if (std::fseek(mFile, kHeaderBytes + (mDataSize - mRemaining), SEEK_SET) != 0 ||
        std::fread(outChunk + 20, 1, static_cast<size_t>(count), mFile) != static_cast<size_t>(count)) {
        std::printf("DspChunk::SendData'OUT OF MEMORY'\n");
        return -1;
    }
    SetLE32(outChunk, static_cast<uint32_t>(mHeaderWord0));
    SetLE32(outChunk + 4, static_cast<uint32_t>(mHeaderWord1));
    SetLE32(outChunk + 8, static_cast<uint32_t>(mChunkNumber + 1));
    SetLE32(outChunk + 12, static_cast<uint32_t>(mChunkNumber * kWordsPerChunk));
    SetLE32(outChunk + 16, static_cast<uint32_t>(count));
    // Advanced only after a full read, so a failed call can be repeated for the same piece.
    ++mChunkNumber;
    mRemaining -= count;
    return 0;
}

void DspChunk::Close()
{
    if (mFile)
        std::fclose(mFile);
    mFile = nullptr;
}

}  // namespace UC
