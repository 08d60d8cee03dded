// The default program image and the default program files.
#include "HighLevel/CProgramPreset_DefaultImage.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "HighLevel/CProgramPreset.h"
#include "HighLevel/CProgramPreset_Tables.h"
#include "HighLevel/CProgramPreset_ByteSink.h"
#include "HighLevel/SettingsFileWriter.h"
#include "LowLevel/ReportAssert.h"
#include "ZantrelLibAudioV2/Common/ChunkUtils/PresetChunkHeader.h"
#include "ZantrelLibAudioV2/Common/Connections/ConnectionManager.h"

namespace UC {
namespace {

#define FILLS(name) FillList{name, static_cast<int32_t>(std::size(name))}

constexpr WordFill kNone[] = {{0, -1, 0, 0, 0}};  // every word 0
constexpr WordFill kFxMixer[] = {{3, 3, 1, 1, 0},       {7, 7, 12192, 4, 4},   {8, 10, 16256, 1, 0},
                                 {12, 14, 16256, 1, 0}, {16, 18, 16256, 1, 0}, {20, 22, 16256, 1, 0},
                                 {24, 24, 1, 1, 0},     {25, 27, 8192, 1, 0},  {28, 28, 12192, 1, 0}};
// Word 11: the slot's instance in byte 22 with no effect (kind 22) in byte 23.
#define EFFECT_SLOT(instance)                                                                          \
    {{3, 3, 1, 1, 0}, {7, 7, 1, 1, 0}, {8, 8, -1, 1, 0}, {10, 10, 259, 1, 0}, {11, 11, 5632 + instance, 1, 0}, \
     {12, 12, 7, 1, 0}, {13, 13, -1, 1, 0}}
constexpr WordFill kEffectSlot0[] = EFFECT_SLOT(0);
constexpr WordFill kEffectSlot1[] = EFFECT_SLOT(1);
constexpr WordFill kEffectSlot2[] = EFFECT_SLOT(2);
#undef EFFECT_SLOT
constexpr WordFill kArpeggio[] = {{12, 12, 9, 1, 0}};
constexpr WordFill kLfo[] = {{8, 8, 8128, 1, 0}, {9, 9, 2, 1, 0}, {10, 10, 8128, 1, 0}};
constexpr WordFill kKeyTrigger[] = {{5, 5, -1, 1, 0}};
constexpr WordFill kVortan[] = {{7, 9, 2, 1, 0},      {10, 10, 4064, 1, 0}, {11, 11, 12192, 1, 0},
                                {12, 12, 8128, 1, 0}, {19, 21, 8128, 1, 0}, {24, 24, 1, 1, 0}};
constexpr WordFill kEnv2D[] = {{7, 7, 7, 1, 0},        {9, 9, 8128, 1, 0},  {10, 12, 3072, 1, 0},
                               {13, 16, 13184, 1, 0},  {17, 17, 3072, 1, 0}, {18, 24, 8128, 1, 0}};
constexpr WordFill kMacro[] = {{4, 4, 1, 1, 0},     {5, 5, 256, 1, 0},   {6, 6, -1, 1, 0},   {16, 16, 1, 1, 0},
                               {17, 17, 256, 1, 0}, {18, 18, -1, 1, 0},  {19, 22, 10, 1, 0}, {23, 23, 1, 1, 0},
                               {24, 24, 256, 1, 0}, {25, 25, -1, 1, 0},  {26, 33, 10, 1, 0}, {34, 34, 1, 1, 0},
                               {35, 35, 256, 1, 0}, {36, 36, -1, 1, 0},  {37, 44, 10, 1, 0}};
constexpr WordFill kAdvJoystick[] = {{8, 13, 8128, 1, 0}};
constexpr WordFill kProgramHeader[] = {{4, 4, 1, 1, 0},   {6, 6, 1, 1, 0},   {7, 7, 2, 1, 0},
                                       {8, 8, 1, 1, 0},   {10, 10, 1, 1, 0}, {14, 14, 1, 1, 0},
                                       {16, 16, 1, 1, 0}, {17, 17, 6000, 1, 0}, {18, 18, 8, 1, 0}};
constexpr WordFill kProgInputs[] = {{6, 6, 64, 1, 0}, {7, 7, 60, 1, 0}, {8, 8, 24, 1, 0}};
constexpr WordFill kSequencer[] = {{5, 5, 1, 1, 0},   {9, 9, 7, 1, 0},   {10, 10, 120, 1, 0}, {11, 11, 9, 1, 0},
                                   {13, 13, 16, 1, 0}, {16, 16, 1, 1, 0}, {18, 18, 1, 1, 0}};
constexpr WordFill kKeyboard[] = {{5, 5, -1, 1, 0},      {9, 9, 127, 4, 7},  {10, 10, 60, 4, 7},
                                  {11, 11, 16256, 4, 7}, {12, 12, 1, 4, 7},  {13, 13, 60, 4, 7}};
constexpr WordFill kOutput[] = {{7, 7, 8128, 1, 0}};
constexpr WordFill kCoordsEmpty[] = {{3, 3, 1, 1, 0}, {4, 63, -1, 1, 0}};
constexpr WordFill kCoordsVoice[] = {{3, 3, 1, 1, 0}, {4, 63, -1, 1, 0}, {4, 4, 2, 1, 0},
                                     {5, 5, 0, 1, 0}, {14, 14, 7, 1, 0}, {15, 15, 0, 1, 0}};

struct ImageChunk
{
    uint8_t mKind;
    uint8_t mLevel;
    uint8_t mVersion;
    uint8_t mInstance;
    uint16_t mSize;
    FillList mFills;
    bool mVoiceOnly;
};

constexpr ImageChunk kImageChunks[] = {
    {48, 1, 2, 0, 29, FILLS(kFxMixer), false},      {49, 1, 1, 0, 40, FILLS(kEffectSlot0), false},
    {49, 1, 1, 1, 40, FILLS(kEffectSlot1), false},  {49, 1, 1, 2, 40, FILLS(kEffectSlot2), false},
    {61, 1, 1, 0, 13, FILLS(kArpeggio), false},     {8, 1, 1, 0, 19, FILLS(kLfo), false},
    {8, 1, 1, 1, 19, FILLS(kLfo), false},           {1, 1, 1, 0, 6, FILLS(kKeyTrigger), false},
    {42, 1, 2, 0, 25, FILLS(kVortan), false},       {66, 1, 2, 0, 25, FILLS(kEnv2D), false},
    {52, 1, 2, 0, 45, FILLS(kMacro), false},        {51, 1, 2, 0, 100, FILLS(kNone), false},
    {53, 1, 1, 0, 14, FILLS(kAdvJoystick), false},  {45, 1, 2, 0, 24, FILLS(kProgramHeader), false},
    {47, 1, 2, 0, 12, FILLS(kProgInputs), false},   {41, 1, 7, 0, 22, FILLS(kSequencer), false},
    {2, 0, 4, 0, 36, FILLS(kKeyboard), true},       {7, 0, 2, 0, 8, FILLS(kOutput), true},
};

#undef FILLS

struct ImageConnection
{
    int32_t mOutputType;
    int32_t mSource;
    int32_t mSourceOutput;
    int32_t mDestination;
    int32_t mDestinationInput;
};

constexpr ImageConnection kImageConnections[] = {
    {4, 52, 0, 55, 0}, {4, 52, 0, 56, 0}, {4, 52, 0, 71, 0}, {3, 55, 0, 70, 0}, {3, 56, 2, 70, 0},
    {3, 66, 0, 70, 0}, {3, 71, 0, 70, 0}, {3, 58, 0, 70, 0}, {3, 53, 0, 70, 0}, {3, 54, 0, 70, 0},
};
constexpr int32_t kImageConnectionCount = static_cast<int32_t>(std::size(kImageConnections));
constexpr uint8_t kDefaultCost = 2;

// Appends one chunk; answers false when it does not fit.
bool AppendChunk(ByteSink& ioSink, const PresetChunkHeader& inHeader, const FillList& inFills)
{
    int16_t words[100] = {};
    const int32_t size = inHeader.GetSize();
    inHeader.ToWords(words);
    if (inFills.mCount > 0)
        ApplyWordFills(words, size, inFills);
    return ioSink.PutWords(words, size);
}

bool AppendConnections(ByteSink& ioSink)
{
    uint16_t words[kChunkHeaderWords + kConnectionEntryWords * kImageConnectionCount];
    const PresetChunkHeader header{1, 3, 0, 50, {static_cast<uint8_t>(std::size(words)), 0}};
    header.ToWords(reinterpret_cast<int16_t*>(words));
    ConnectionDescriptor descriptors[kImageConnectionCount];
    for (int32_t i = 0; i < kImageConnectionCount; ++i) {
        const ImageConnection& c = kImageConnections[i];
        descriptors[i] = MakeConnectionDescriptor(c.mOutputType, c.mSource, c.mSourceOutput, 0, c.mDestination,
                                                  c.mDestinationInput, 16256, 0, 0, 0);
    }
    WriteConnectionWords(descriptors, kImageConnectionCount, words + kChunkHeaderWords);
    return ioSink.PutWords(reinterpret_cast<const int16_t*>(words), static_cast<int32_t>(std::size(words)));
}

}  // namespace

int32_t MakeDefaultProgramImage(uint8_t* outBuffer, int32_t inMaxSize, ProgramInfo* ioHeader,
                                bool inWithVoiceModules)
{
    ProgramInfo local{};
    ProgramInfo& header = ioHeader != nullptr ? *ioHeader : local;
    header.MakeDefault(kDefaultCost);
    ByteSink sink(outBuffer, inMaxSize);
    bool fits = sink.PutBytes(reinterpret_cast<const uint8_t*>(kProgramMagic), kProgramMagicSize) &&
                sink.PutBytes(header.mBytes, sizeof header.mBytes) && AppendConnections(sink);
    for (const ImageChunk& chunk : kImageChunks) {
        if (chunk.mVoiceOnly && !inWithVoiceModules)
            continue;
        PresetChunkHeader chunkHeader{chunk.mLevel, chunk.mVersion, chunk.mInstance, chunk.mKind, {}};
        chunkHeader.SetSize(chunk.mSize);
        fits = fits && AppendChunk(sink, chunkHeader, chunk.mFills);
    }
    PresetChunkHeader coords{1, 1, 0, 56, {}};
    coords.SetSize(64);
    const FillList coordsFills = inWithVoiceModules
                                     ? FillList{kCoordsVoice, static_cast<int32_t>(std::size(kCoordsVoice))}
                                     : FillList{kCoordsEmpty, static_cast<int32_t>(std::size(kCoordsEmpty))};
    fits = fits && AppendChunk(sink, coords, coordsFills);
    const int32_t temp_size = sink.Size();
    if (!UC_ASSERT_TEXT(fits && temp_size < inMaxSize, "temp_size < inMaxSize"))
        return 0;
    return temp_size;
}

int32_t WriteDefaultProgramFile(int32_t inProgramNumber, ProgramInfo* ioHeaderRecord)
{
    uint8_t image[MAX_PROGRAM_SIZE];
    const int32_t temp_size = MakeDefaultProgramImage(image, MAX_PROGRAM_SIZE, ioHeaderRecord, true);
    if (!UC_ASSERT_TEXT(temp_size > 0 && temp_size < MAX_PROGRAM_SIZE, "temp_size < MAX_PROGRAM_SIZE"))
        return -1;
    char path[96];
    CProgramPreset::GetProgramFilePath(inProgramNumber, path, sizeof path);
    return WriteWholeFile(path, image, static_cast<size_t>(temp_size)) ? 0 : -1;
}

}  // namespace UC
