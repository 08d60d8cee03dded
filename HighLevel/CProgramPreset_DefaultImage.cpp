// The default program image and the default program files.
#include "HighLevel/CProgramPreset_DefaultImage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "Generated/KALVEX/ModulesConf.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/CProgramPreset_Tables.h"
#include "HighLevel/CProgramPreset_ByteSink.h"
#include "HighLevel/SettingsFileWriter.h"
#include "LowLevel/ReportAssert.h"
#include "ZantrelLibAudioV2/Common/ChunkUtils/PresetChunkHeader.h"
#include "ZantrelLibAudioV2/Common/Connections/ConnectionManager.h"

namespace UC {
namespace {

// Builds the bytes of an empty program from constant tables: the magic, a default header, the
// connections chunk, the module chunks in table order and the record of module 67 last. ChunkWords
// turns one table entry into chunk words, which serve both the image and the effect slots of a
// program already in memory. CProgramPreset::LoadProgramFile parses this image before the file's
// own, so a change to a table also changes what a module gets when a program file has no chunk for
// it.
#define FILLS(name) FillList{name, static_cast<int32_t>(std::size(name))}

constexpr WordFill kFxMixer[] = {{3, 3, 1, 1, 0},       {7, 7, 12192, 4, 4},   {8, 10, 16256, 1, 0},
                                 {12, 14, 16256, 1, 0}, {16, 18, 16256, 1, 0}, {20, 22, 16256, 1, 0},
                                 {24, 24, 1, 1, 0},     {25, 27, 8192, 1, 0},  {28, 28, 12192, 1, 0}};
// Word 11: the slot's instance in byte 22 with no effect (kind 22) in byte 23.
#define EFFECT_SLOT(instance)                                                                          \
    {{3, 3, 1, 1, 0}, {7, 7, 1, 1, 0}, {8, 8, -1, 1, 0}, {10, 10, 259, 1, 0}, {11, 11, 5632 + instance, 1, 0}, \
     {12, 12, 7, 1, 0}, {13, 13, -1, 1, 0}}
constexpr int32_t kFirstEffectSlotId = 60;
constexpr WordFill kEffectSlot0[] = EFFECT_SLOT(0);
// For instance 1, word 11 is 5632 + 1 = 0x1601: the low byte holds the instance and the high byte
// 22, the kind that GetEffectKind then answers.
constexpr WordFill kEffectSlot1[] = EFFECT_SLOT(1);
constexpr WordFill kEffectSlot2[] = EFFECT_SLOT(2);
#undef EFFECT_SLOT
constexpr WordFill kEnv2D[] = {{7, 7, 7, 1, 0},       {9, 9, 8128, 1, 0},   {10, 12, 3072, 1, 0},
                               {13, 16, 13184, 1, 0}, {17, 17, 3072, 1, 0}, {18, 24, 8128, 1, 0}};
constexpr WordFill kCoordsEmpty[] = {{3, 3, 1, 1, 0}, {4, 63, -1, 1, 0}};
// The fills overlap, so their order counts: words 4 to 63 become -1 first, and only then do four
// of them get values. Those 60 words are two for each cell of the 5 by 6 grid.
constexpr WordFill kCoordsVoice[] = {{3, 3, 1, 1, 0}, {4, 63, -1, 1, 0}, {4, 4, 2, 1, 0},
                                     {5, 5, 0, 1, 0}, {14, 14, 7, 1, 0}, {15, 15, 0, 1, 0}};
constexpr FillList kRecordDefaults = {nullptr, 0};  // the module's default record, present with type 0

// The chunks after the connections, in the image's order.
struct ImageChunk
{
    int32_t mModuleId;
    FillList mFills;
    bool mVoiceOnly;
};

// The two voice-only chunks, modules 0 and 22, take 44 words together, which is the 88 bytes
// between the image sizes 1403 and 1315.
constexpr ImageChunk kImageChunks[] = {
    {59, FILLS(kFxMixer), false},      {60, FILLS(kEffectSlot0), false}, {61, FILLS(kEffectSlot1), false},
    {62, FILLS(kEffectSlot2), false},  {69, kRecordDefaults, false},     {53, kRecordDefaults, false},
    {54, kRecordDefaults, false},      {52, kRecordDefaults, false},     {56, kRecordDefaults, false},
    {71, FILLS(kEnv2D), false},        {65, kRecordDefaults, false},     {64, kRecordDefaults, false},
    {66, kRecordDefaults, false},      {57, kRecordDefaults, false},     {58, kRecordDefaults, false},
    {55, kRecordDefaults, false},      {0, kRecordDefaults, true},       {22, kRecordDefaults, true},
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

// The chunk of a module id: its header, then the given words, or the module's default record with
// type 0 when none are given. Answers its size in words (at most kChunkRoom).
constexpr int32_t kChunkRoom = 100;
int32_t ChunkWords(int32_t inModuleId, const FillList& inFills, int16_t (&outWords)[kChunkRoom])
{
    // The result is used at once, so a module id given here must have a default record, and one of
    // at most kChunkRoom words.
    const RecordDefault* defaults = FindRecordDefault(inModuleId);
    const int32_t size = defaults->mSize;
    const PresetChunkHeader header{static_cast<uint8_t>(defaults->mLevel), GetChunkCurrentVersion(defaults->mKind),
                                   static_cast<uint8_t>(ModulesConf::GetModuleInstance(inModuleId)),
                                   static_cast<uint8_t>(defaults->mKind),
                                   {static_cast<uint8_t>(size), static_cast<uint8_t>(size >> 8)}};
    // Clearing first makes every word that no fill names 0. The fills of module 71, for one, leave
    // out word 3, so that module comes out present with type 0.
    std::fill(std::begin(outWords), std::end(outWords), int16_t{0});
    header.ToWords(outWords);
    if (inFills.mFills == nullptr) {
        ApplyWordFills(outWords, size, defaults->mFills);
        // Word 3 is the type, and SerializeProgram takes -1 there for an absent module. A default
        // record may be marked absent, while a chunk of the image has to make its module present.
        outWords[3] = 0;
    } else {
        ApplyWordFills(outWords, size, inFills);
    }
    return size;
}

// Appends the chunk of a module id; false when it does not fit.
bool AppendChunk(ByteSink& ioSink, int32_t inModuleId, const FillList& inFills)
{
    int16_t words[kChunkRoom];
    const int32_t size = ChunkWords(inModuleId, inFills, words);
    return ioSink.PutWords(words, size);
}

bool AppendConnections(ByteSink& ioSink)
{
    uint16_t words[kChunkHeaderWords + kConnectionEntryWords * kImageConnectionCount];
    // With 10 connections the size is 3 + 8 * 10 = 83 words. The high size byte is fixed at 0,
    // which holds for up to 31 connections (251 words).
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
    // A caller's header is rewritten before it is known whether the image fits, so it is changed
    // also when the answer is 0.
    header.MakeDefault(kDefaultCost);
    ByteSink sink(outBuffer, inMaxSize);
    bool fits = sink.PutBytes(reinterpret_cast<const uint8_t*>(kProgramMagic), kProgramMagicSize) &&
                sink.PutBytes(header.mBytes, sizeof header.mBytes) && AppendConnections(sink);
    // fits is tested before each append, so after the first chunk that does not fit nothing more
    // is written.
    for (const ImageChunk& chunk : kImageChunks)
        if (!chunk.mVoiceOnly || inWithVoiceModules)
            fits = fits && AppendChunk(sink, chunk.mModuleId, chunk.mFills);
    // The grid has to agree with the chunks written above: with voice modules it has two cells
    // filled, without them every cell stays at -1.
    const FillList coordsFills = inWithVoiceModules
                                     ? FillList{kCoordsVoice, static_cast<int32_t>(std::size(kCoordsVoice))}
                                     : FillList{kCoordsEmpty, static_cast<int32_t>(std::size(kCoordsEmpty))};
    fits = fits && AppendChunk(sink, 67, coordsFills);
    const int32_t temp_size = sink.Size();
    if (!UC_ASSERT_TEXT(fits && temp_size < inMaxSize, "temp_size < inMaxSize"))
        return 0;
    return temp_size;
}

void SetDefaultEffectSlotRecords(CProgramPreset& ioProgram)
{
    for (const ImageChunk& chunk : kImageChunks) {
        // The subtraction doubles as the filter: ids 60 to 62 give slots 0 to 2, while 59 gives -1
        // and 69 gives 9, for which no record is expected back.
        int16_t* record = ioProgram.GetEffectRecord(chunk.mModuleId - kFirstEffectSlotId);
        if (record == nullptr)
            continue;
        int16_t words[kChunkRoom];
        const int32_t size = ChunkWords(chunk.mModuleId, chunk.mFills, words);
        std::copy(words, words + size, record);
    }
}

int32_t WriteDefaultProgramFile(int32_t inProgramNumber, ProgramInfo* ioHeaderRecord)
{
    uint8_t image[MAX_PROGRAM_SIZE];
    const int32_t temp_size = MakeDefaultProgramImage(image, MAX_PROGRAM_SIZE, ioHeaderRecord, true);
    if (!UC_ASSERT_TEXT(temp_size > 0 && temp_size < MAX_PROGRAM_SIZE, "temp_size < MAX_PROGRAM_SIZE"))
        return -1;
    char path[96];
    CProgramPreset::GetProgramFilePath(inProgramNumber, path, sizeof path);
    // ioHeaderRecord already holds the default header at this point, so a failed write leaves it
    // changed.
    return WriteWholeFile(path, image, static_cast<size_t>(temp_size)) ? 0 : -1;
}

}  // namespace UC
