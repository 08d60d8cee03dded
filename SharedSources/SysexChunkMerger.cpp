// The receiving side of the chunked transfer.
#include "SharedSources/SysexChunkMerger.h"

#include <cstdio>

#include "Platform/Paths.h"
#include "SharedSources/ByteOrder.h"

namespace UC {

namespace {

// Rebuilds a file from numbered chunks that must arrive in order, without gaps or repeats.
// OpenFile creates the file and stores the token and the number of chunks; ProcessChunk passes
// each chunk to MergeChunk, which checks token and id, appends the data and counts down, closing
// the file after the last one. OpenFile leaves mChunkId alone, so Reset has to run between two
// transfers for the ids to start at 0 again.
constexpr uint32_t kRemainingReportStep = 100;

}  // namespace

SysexChunkMerger::~SysexChunkMerger()
{
    Reset();
}

void SysexChunkMerger::Reset()
{
    Close();
    mOpen = 0;
    mSize = mRemaining = mPacketCount = 0;
    mToken = 0;
    mChunkId = -1;
    mSubAddress = 1;
}

int SysexChunkMerger::OpenFile(uint8_t inToken, uint32_t inCount, const char* inPath)
{
    std::printf("SysexChunkMerger: Opening %s \n", inPath);
    Close();
    mFile = Platform::OpenFile(inPath, "wb+");
    if (!mFile)
        return MERGER_ERROR_CANT_OPEN;
    if (std::fseek(mFile, 0, SEEK_SET) != 0) {
        // Nothing may be written at an unknown place: the transfer is refused.
        std::printf("SysexChunk::SendData 'FSEEK FAILURE'\n");
        Close();
        return MERGER_ERROR_CANT_OPEN;
    }
    mOpen = 1;
    mToken = inToken;
    mPacketCount = mRemaining = inCount;
    return MERGER_OK;
}

int SysexChunkMerger::ProcessChunk(const uint8_t* inHeader, const uint8_t* inData, int inCount)
{
    if (!mOpen)
        return MERGER_ERROR_NOT_OPEN;
    return MergeChunk(inHeader, inData, inCount);
}

int SysexChunkMerger::MergeChunk(const uint8_t* inHeader, const uint8_t* inData, int inCount)
{
    if (inHeader[0] != mToken)
        return MERGER_ERROR_BAD_TOKEN;
    const uint32_t id = GetLE32(inHeader + kBinaryChunkIdOffset);
    // mChunkId starts at -1, so the first id wanted is 0. After chunk 4 the value is 5: id 7 is
    // too high, a repeated 4 too low, and neither changes the counters.
    const uint32_t expected = static_cast<uint32_t>(mChunkId + 1);
    if (id > expected) {
        std::printf("MERGER_ERROR_BAD_CHUNK_ID_TOO_HIGH: binary_chunk_struct.chunk_id = %d, mChunkId+1 = %d\n",
                    static_cast<int>(id), static_cast<int>(expected));
        return MERGER_ERROR_BAD_CHUNK_ID_TOO_HIGH;
    }
    if (id < expected) {
        std::printf("MERGER_ERROR_BAD_CHUNK_ID_TOO_LOW: binary_chunk_struct.chunk_id = %d, mChunkId+1 = %d\n",
                    static_cast<int>(id), static_cast<int>(expected));
        return MERGER_ERROR_BAD_CHUNK_ID_TOO_LOW;
    }
    // Close leaves mOpen set, so a chunk after the last one or after a failed write is caught
    // here.
    if (!mFile)
        return MERGER_ERROR_NOT_OPEN;
    if (inCount > 0 && std::fwrite(inData, 1, static_cast<size_t>(inCount), mFile) != static_cast<size_t>(inCount)) {
        // A chunk that cannot be stored ends the transfer rather than leaving a hole in the file.
        Close();
        return MERGER_ERROR_CANT_OPEN;
    }
    mChunkId = static_cast<int32_t>(id);
    // With 250 chunks announced, the hundredth leaves 150, and 250 - 150 = 100 prints the report.
    --mRemaining;
    // Every hundredth chunk accepted shows what is still to come.
    if ((mPacketCount - mRemaining) % kRemainingReportStep == 0)
        std::printf("Remaining= %d\n", static_cast<int>(mRemaining));
    if (mRemaining == 0) {
        std::printf("mFile= %d closed\n", mFile ? fileno(mFile) : -1);
        Close();
    }
    return MERGER_OK;
}

// Both names are tried; a file that cannot be removed, as when it does not exist, is passed over
// silently.
void SysexChunkMerger::RemoveLeftoverTransferFiles()
{
    for (const char* leftover : {kTempFile, kTempFileGz})
        if (std::remove(Platform::HostPath(leftover).c_str()) == 0)
            std::printf("Removing the leftover %s\n", leftover);
}

}  // namespace UC
