// Reader of the DSP update segment file: its 24-byte header, then the data in chunks of 60 bytes.
#pragma once

#include <cstdint>
#include <cstdio>

namespace UC {

constexpr const char* kDspUpdateSegFileDir = "/mnt/Temp/";
constexpr const char* kDspUpdateSegFileName = "DspUpdateSegFile.bin";

class DspChunk
{
public:
    static constexpr int kHeaderWords = 6;
    static constexpr int kHeaderBytes = 4 * kHeaderWords;
    static constexpr int kChunkDataBytes = 60;
    static constexpr int kChunkBytes = 80;
    static constexpr int kWordsPerChunk = kChunkDataBytes / 4;

    ~DspChunk() { Close(); }

    // -1 on any failure, else 0.
    int OpenSegFile();
    int MeasureSegFile();
    // Fills the 80-byte chunk (words 1-20 of a chunk record); -1 on a short read.
    int SendData(uint8_t* outChunk);
    bool HasMoreData() const { return mRemaining != 0; }
    int32_t GetChunkNumber() const { return mChunkNumber; }
    int32_t GetSegmentIndex() const { return mHeaderWord1; }
    int32_t GetHeaderWord0() const { return mHeaderWord0; }
    const uint8_t* GetSegHeader() const { return mSegHeader; }
    void Close();

private:
    uint8_t mSegmentRecord[kHeaderBytes] = {};
    uint8_t mSegHeader[kHeaderBytes] = {};
    FILE* mFile = nullptr;
    int32_t mDataSize = 0;
    int32_t mRemaining = 0;
    int32_t mChunkNumber = 0;
    int32_t mHeaderWord0 = 0;
    int32_t mHeaderWord1 = 0;
};

}  // namespace UC
