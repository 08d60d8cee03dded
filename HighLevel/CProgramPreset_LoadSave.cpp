// The program file: serialising a slot's program, parsing an image into it, loading and saving.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "Generated/KALVEX/ModulesConf.h"
#include "HighLevel/CDebug2Dialog.h"
#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"

#include "HighLevel/SeqPatternRecord.h"
#include "HighLevel/SequenceManager.h"
#include "HighLevel/SequencerMgr.h"
#include "HighLevel/CProgramPreset_ByteSink.h"
#include "HighLevel/CProgramPreset_DefaultImage.h"
#include "HighLevel/CProgramPreset_Tables.h"
#include "HighLevel/DspInfoMessageHandler.h"
#include "HighLevel/DspParameterMessages.h"
#include "HighLevel/SequenceManager.h"
#include "HighLevel/SequencerMgr.h"
#include "HighLevel/SettingsFileWriter.h"
#include "LowLevel/CSynthException.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/ThreadOwnership.h"
#include "Platform/Paths.h"
#include "SharedSources/ByteOrder.h"
#include "ZantrelLibAudioV2/Common/ChunkUtils/ChunkConversion.h"
#include "ZantrelLibAudioV2/Common/ChunkUtils/PresetChunkHeader.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParametersHelpers.h"

namespace UC {
namespace {

// Turns a program into file bytes and back. Saving writes the magic, the header and one chunk for
// each present module in id order, with the connections at id 63, and hands the header on only
// after the file is written. Loading first parses the built-in default image and then the file
// over it, so a module without a chunk in the file keeps its default. ParseProgram walks the
// chunks and ParseChunk puts each into its record, while connections are collected and installed
// after the last chunk. DSP messages go out on the way when asked for.
constexpr int32_t kProgramCount = 1000;
constexpr int32_t kFirstProgramId = 52;
constexpr int32_t kLastProgramModuleId = 79;
constexpr int32_t kConnectionsId = 63;
constexpr int32_t kFxMixerId = 59;
constexpr int32_t kPatternId = 72;
constexpr int32_t kSequencerId = 55;
constexpr int32_t kProgramInfoSize = static_cast<int32_t>(sizeof(ProgramInfo));
// Enough for a chunk that ParseProgram passes on, because it lies wholly inside an image of at
// most MAX_PROGRAM_SIZE bytes.
constexpr int32_t kMaxChunkWords = MAX_PROGRAM_SIZE / 2;
// Five leading words here, not the three of a file chunk; ParseProgram gives the same 5 to
// SetConnectionsFromChunk.
constexpr int32_t kConnectionsWorkWords = 5 + kConnectionEntryWords * MAX_CONNECTIONS_PER_VOICE;
constexpr int32_t kOldProgramVersion = 6;
// What a program older than kOldProgramVersion takes of its stored pattern record for module 55.
constexpr int32_t kOldSequencerRecordBytes = 44;

// Chunks of these kinds are stored without a native chunk message after them. A kind missing from
// the list is sent, so a new kind that must not be sent has to be added.
constexpr int32_t kNoNativeChunkKinds[] = {10, 45, 50, 51, 52, 55, 56, 59, 61, 64,
                                           68, 69, 71, 77, 78, 79, 80, 81, 84, 85};

CProgramPreset::ProgramHeaderSaver sProgramHeaderSaver = nullptr;

bool SentAsNativeChunk(int32_t inKind)
{
    // Tested before the list, so these two kinds are sent whatever the list says.
    if (inKind == KIND_PROGRAMHEADER || inKind == KIND_ARPEGGIO)
        return true;
    return std::find(std::begin(kNoNativeChunkKinds), std::end(kNoNativeChunkKinds), inKind) ==
           std::end(kNoNativeChunkKinds);
}

// The chunk's words as the processor holds them.
void ReadWords(const uint8_t* inBytes, int32_t inWords, int16_t* outWords)
{
    for (int32_t i = 0; i < inWords; ++i)
        outWords[i] = static_cast<int16_t>(GetLE16(inBytes + 2 * i));
}

}  // namespace

void CProgramPreset::SetProgramHeaderSaver(ProgramHeaderSaver inSaver)
{
    sProgramHeaderSaver = inSaver;
}

void CProgramPreset::GetProgramFilePath(int32_t inNumber, char* outPath, int32_t inSize)
{
    // Number 7 gives "/mnt/DataFiles//Programs/P7". The longest path, for 999, has 29 characters,
    // well within the callers' 96 bytes.
    std::snprintf(outPath, static_cast<size_t>(inSize), "%s/Programs/P%i", "/mnt/DataFiles/",
                  static_cast<int>(inNumber));
}

int32_t CProgramPreset::BuildConnectionsChunk(uint16_t* outChunk, int32_t inCapacityWords) const
{
    // Connections beyond the capacity are left out: 100 words hold (100 - 3) / 8 = 12 entries, a
    // chunk of 99 words. The three header words are written in any case, so the capacity must be
    // at least 3.
    const int32_t count = std::min(mConnections.GetConnectionsNumber(),
                                   (inCapacityWords - kChunkHeaderWords) / kConnectionEntryWords);
    const int32_t size = kChunkHeaderWords + kConnectionEntryWords * count;
    // Each header word packs two bytes: level below version 3 here, instance 0 below the kind in
    // the next word. The third word is the size in words, header included.
    outChunk[0] = static_cast<uint16_t>(LEVEL_PROGRAM | 3 << 8);
    outChunk[1] = static_cast<uint16_t>(KIND_CONNECTIONS << 8);
    outChunk[2] = static_cast<uint16_t>(size);
    WriteConnectionWords(mConnections.GetConnections(), count, outChunk + kChunkHeaderWords);
    return size;
}

int32_t CProgramPreset::SerializeProgram(uint8_t* outBuffer, int32_t inCapacity)
{
    const bool trace = CDebug2Dialog::IsPresetTraceOn(CDebug2Dialog::kPresetSaveTraceBit);
    if (trace)
        std::printf("sizeof(ProgramInfo) = %d\n", static_cast<int>(kProgramInfoSize));
    ByteSink sink(outBuffer, inCapacity);
    bool fits = sink.PutBytes(reinterpret_cast<const uint8_t*>(kProgramMagic), kProgramMagicSize) &&
                sink.PutBytes(mProgramInfo.mBytes, kProgramInfoSize);
    int32_t chunkNumber = 0;
    const auto putWords = [&](int32_t inModuleId, const int16_t* inWords, int32_t inCount) {
        fits = fits && sink.PutWords(inWords, inCount);
        if (!trace)
            return;
        // PrintChunkInfo is given file bytes, as in ParseProgram, so the header words are turned
        // back into little-endian bytes for it.
        uint8_t header[sizeof(PresetChunkHeader)];
        for (int32_t i = 0; i < kChunkHeaderWords; ++i)
            SetLE16(header + 2 * i, static_cast<uint16_t>(inWords[i]));
        PrintChunkInfo(header, chunkNumber++);
        std::printf("Module id = %d\nchunk_size (SInt16) = %d\ntemp_size = %d\n", static_cast<int>(inModuleId),
                    static_cast<int>(inCount), static_cast<int>(sink.Size()));
    };
    const auto putRecord = [&](int32_t inModuleId) {
        const int16_t* record = GetModule(inModuleId);
        // The size word comes from the record itself; the smaller of it and the room keeps the
        // read inside the record.
        putWords(inModuleId, record, std::min(GetRecordSize(record), GetModuleRoom(inModuleId)));
    };
    if (trace)
        std::printf("****   VOICE MODULES ****\n");
    for (int32_t id = 0; id < kFirstProgramId; ++id)
        if (GetModule(id) != nullptr && GetModuleType(id) != -1)
            putRecord(id);
    if (trace)
        std::printf("****   PROG MODULES ****\n");
    for (int32_t id = kFirstProgramId; id <= kLastProgramModuleId; ++id) {
        // The pattern is not part of the program file: the header names its bank and id, and
        // TakeNamedPattern fetches it after a load.
        if (id == kPatternId)
            continue;
        // Connections live in mConnections and have no module record, so their chunk is built here
        // instead of being copied by putRecord.
        if (id == kConnectionsId) {
            if (trace)
                std::printf("  - >> Connections <<\n");
            uint16_t chunk[kChunkHeaderWords + kConnectionEntryWords * MAX_CONNECTIONS_PER_VOICE];
            const int32_t words = BuildConnectionsChunk(chunk, static_cast<int32_t>(std::size(chunk)));
            if (trace)
                std::printf("tmp_buffer_current_index (SInt16) = %d\n", static_cast<int>(words));
            putWords(id, reinterpret_cast<const int16_t*>(chunk), words);
            continue;
        }
        // An absent mixer record becomes present with type 1, so the file always has its chunk.
        // This changes the program itself, also when only DiffersFromFile asked for the bytes.
        if (id == kFxMixerId && GetModuleType(id) == -1)
            SetModuleWord(id, 3, 1);
        if (GetModule(id) != nullptr && GetModuleType(id) != -1)
            putRecord(id);
    }
    const int32_t temp_size = sink.Size();
    UC_ASSERT_TEXT(fits && temp_size <= inCapacity, "temp_size <= inSize");
    return temp_size;
}

// Finds the module by the level, kind and instance in the chunk's header, then copies or converts
// the words into its record. The descriptor is filled in either case; the parameter conversion and
// the messages depend on inSendToDsp. inWords must not exceed kMaxChunkWords, which ParseProgram's
// bounds test ensures.
void CProgramPreset::ParseChunk(const uint8_t* inChunk, int32_t inWords, bool inSendToDsp, uint16_t* ioConnections,
                                int32_t& ioConnectionCount)
{
    const PresetChunkHeader header = PresetChunkHeader::FromBytes(inChunk);
    int16_t words[kMaxChunkWords];
    ReadWords(inChunk, inWords, words);
    const int32_t id = IsModuleKind(header.mKind)
                           ? ModulesConf::GetModuleId(header.mLevel, header.mKind, header.mInstance)
                           : -1;
    int16_t* record = GetModule(id);
    // A chunk of an unknown kind or without a record is skipped; ParseProgram still steps over it
    // by its size. Connections have no record and must get past this test.
    if (id < 0 || (record == nullptr && header.mKind != KIND_CONNECTIONS))
        return;
    uint8_t* params = mModuleDspBlocks.GetBlock(id);
    if (header.mKind == KIND_CONNECTIONS) {
        // A failed conversion leaves the program without connections instead of with part of a
        // list.
        if (!ConvertConnectionsChunk(inWords, header.mVersion, GetChunkCurrentVersion(KIND_CONNECTIONS),
                                     reinterpret_cast<const uint16_t*>(words), ioConnections, ioConnectionCount,
                                     MAX_CONNECTIONS_PER_VOICE))
            ioConnectionCount = 0;
        return;
    }
    if (!UC_ASSERT_TEXT(params != NULL, "params != NULL"))
        return;
    const int32_t room = GetModuleRoom(id);
    if (header.mVersion == GetChunkCurrentVersion(header.mKind)) {
        // A chunk longer than the record keeps what fits, and its size word says so.
        const int32_t kept = std::min(inWords, room);
        // With room for 44 words, a chunk of 50 keeps 44 and its size word becomes 44. A chunk of
        // 20 words leaves the later words of the record as they were, and a later save writes only
        // 20.
        std::copy(words, words + kept, record);
        record[2] = static_cast<int16_t>(kept);
    } else {
        ConvertModuleChunk(header.mKind, header.mLevel, header.mInstance, header.mVersion,
                           GetChunkCurrentVersion(header.mKind), words, record, inWords, room);
    }
    // After the record is in: an effect slot's descriptor names the effect it now holds.
    CPresetManager::FillModuleDescriptor(id, mSlot, params);
    const ModuleDspBlock block(params, ModuleDspBlocks::GetBlockSize(id));
    // For a sequencer chunk of version 6 or below the parameters are not converted here;
    // RebuildOldSequencerSettings does that for programs with a header version below 6.
    if (inSendToDsp && (header.mKind != KIND_SEQUENCER || header.mVersion > kOldProgramVersion))
        ParametersHelpers::ModuleToDsp(header.mKind, ConversionRecord(record, room), block);
    // Keeps bit 0 of the byte, sets bit 2 and clears the others, so 0x13 becomes 5. It comes after
    // the descriptor and parameters are filled in and before the chunk is sent.
    if (header.mKind == KIND_EFFECT)
        params[4] = static_cast<uint8_t>((params[4] & 1) | 4);
    if (inSendToDsp && SentAsNativeChunk(header.mKind)) {
        UC_ASSERT_UI_THREAD();
        UI_SendNativeChunkToDsp(mSlot, id, true, true);
    }
}

// Replaces the sequencer record of a program older than version 6 by one made from the header and
// the stored pattern. Without sending nothing is done, and the header keeps its old version. It
// runs after the chunk loop, so it overrides what a sequencer chunk put into the record.
void CProgramPreset::RebuildOldSequencerSettings(bool inSendToDsp)
{
    if (!inSendToDsp || mProgramInfo.GetVersion() >= static_cast<uint32_t>(kOldProgramVersion))
        return;
    int16_t* record = GetModule(kSequencerId);
    // Without a stored "On Off" the default record; with one, the first 44 bytes of the stored
    // pattern record (the default record where its bank file cannot be read), "On Off" from byte 53.
    InitModuleDefaults(kSequencerId);
    const uint8_t onOff = mProgramInfo.GetSequencerOnOff();
    uint8_t stored[SeqPatternRecord::kBytes];
    // The pattern is read only when the "On Off" byte is not 0. At most 44 / 2 = 22 words are
    // taken, words 0 to 21.
    if (onOff != 0 &&
        SequenceManager::GetInstance()->ReadPatternRecord(mProgramInfo.GetPatternBank(), mProgramInfo.GetPatternId(), stored))
        for (int32_t word = 0; word < std::min(kOldSequencerRecordBytes / 2, GetModuleRoom(kSequencerId)); ++word)
            record[word] = static_cast<int16_t>(GetLE16(stored + 2 * word));
    // Has to follow the copy, which also writes word 7. SaveProgramFile takes the header's byte
    // from this same word.
    if (onOff != 0)
        record[7] = onOff;
    // The copy may have replaced these words with the pattern's own. They are set again to version
    // 7, a size of 22 words and type 0, which marks the module present.
    record[0] = static_cast<int16_t>(LEVEL_PROGRAM | 7 << 8);
    record[2] = 22;
    record[3] = 0;
    record[21] = 0;
    uint8_t* params = mModuleDspBlocks.GetBlock(kSequencerId);
    CPresetManager::FillModuleDescriptor(kSequencerId, mSlot, params);
    ParametersHelpers::ModuleToDsp(KIND_SEQUENCER, ConversionRecord(record, GetModuleRoom(kSequencerId)),
                                   ModuleDspBlock(params, ModuleDspBlocks::GetBlockSize(kSequencerId)));
    UC_ASSERT_UI_THREAD();
    UI_SendNativeChunkToDsp(mSlot, kSequencerId, true, true);
    mProgramInfo.SetVersion(kProgramVersion);
}

// Runs once the records and the connection list are complete. The connections go first, then the
// pattern.
void CProgramPreset::SendLoadedConnectionsAndPattern()
{
    uint16_t chunk[kChunkHeaderWords + kConnectionEntryWords * MAX_CONNECTIONS_PER_VOICE];
    const int32_t words = BuildConnectionsChunk(chunk, static_cast<int32_t>(std::size(chunk)));
    SendConnectionsToDSP(chunk, words);
    // Taken before the tests below, because it also fills the working pattern, which is needed
    // even when there is no sequencer to apply it to.
    const SeqPattern* pattern = TakeNamedPattern();
    // Slots are numbered from 1 and sequencer instances from 0: slot 1 uses instance 0.
    SequencerMgr* sequencer = SequencerMgr::GetSlotInstance(mSlot - 1);
    if (pattern == nullptr || sequencer == nullptr)
        return;
    sequencer->ApplyPattern(pattern->Bytes(), true, true);
}

// Lays an image over the program's present state without clearing it first, which is why
// LoadProgramFile resets beforehand. It answers 0 also for a null image or one shorter than the
// header, and then changes nothing.
int32_t CProgramPreset::ParseProgram(const uint8_t* inImage, int32_t inSize, bool inSendToDsp, bool inKeepInfo)
{
    if (inImage == nullptr || inSize < kProgramInfoSize) {
        UC_ASSERT_TEXT(false, "temp_index == inSize");
        return 0;
    }
    // When the header is kept, the one in the image is still stepped over, since the chunks start
    // after it.
    if (!inKeepInfo)
        std::memcpy(mProgramInfo.mBytes, inImage, kProgramInfoSize);
    if (!UC_ASSERT_TEXT(mProgramInfo.GetPatternBank() >= 0, "mProgramInfo.PatternBank >= 0"))
        mProgramInfo.SetPatternBank(0);
    if (!UC_ASSERT_TEXT(mProgramInfo.GetPatternId() >= 0, "mProgramInfo.PatternID >= 0"))
        mProgramInfo.SetPatternId(0);
    // An old-format header gets its MIDI mapping from the synth type: 1 for type 3, otherwise 0.
    // This must come before the mapping is loaded below.
    if (mProgramInfo.GetFormat() == kProgramOldFormat) {
        mProgramInfo.SetMidiMapping(mProgramInfo.GetSynthType() == 3 ? 1 : 0);
        mProgramInfo.SetFormat(kProgramFormat);
    }
    uint8_t* mappingByte = mProgramInfo.mBytes + ProgramInfo::kMidiMapping;
    // A mapping number that cannot be loaded falls back to mapping 0.
    if (!LoadMidiMapping(mMidiMapping, mProgramInfo.GetMidiMapping(), mappingByte))
        LoadMidiMapping(mMidiMapping, 0, mappingByte);
    // Done before the chunk loop, so that a chunk for one of these modules replaces the type set
    // here.
    if (mProgramInfo.GetSynthType() == 3)
        for (int32_t id : {1, 2, 3, 30, 10, 14, 15, 22})
            SetModuleType(id, 3);

    uint16_t connections[kConnectionsWorkWords] = {};
    int32_t connectionCount = 0;
    const bool trace = CDebug2Dialog::IsPresetTraceOn(CDebug2Dialog::kPresetParseTraceBit);
    int32_t chunkNumber = 0;
    int32_t temp_index = kProgramInfoSize;
    while (temp_index + static_cast<int32_t>(sizeof(PresetChunkHeader)) <= inSize) {
        if (trace)
            PrintChunkInfo(inImage + temp_index, chunkNumber++);
        // The size counts words, header included, so a chunk of 83 words moves the index by 166
        // bytes.
        const int32_t words = PresetChunkHeader::FromBytes(inImage + temp_index).GetSize();
        // A size below the header's or beyond the image ends the read: nothing after it can be placed.
        if (words < kChunkHeaderWords || temp_index + 2 * words > inSize)
            break;
        ParseChunk(inImage + temp_index, words, inSendToDsp, connections, connectionCount);
        temp_index += 2 * words;
    }
    // Bytes left over after the last whole chunk are reported, but what was read until then stays
    // in use.
    UC_ASSERT_TEXT(temp_index == inSize, "temp_index == inSize");
    RebuildOldSequencerSettings(inSendToDsp);
    // Done even when the image had no connections chunk. The count starts at 0 in each parse, so
    // the ten connections of the default image are not added to those of a file.
    mConnections.SetConnectionsFromChunk(connections, connectionCount, 1, 5);
    if (inSendToDsp)
        SendLoadedConnectionsAndPattern();
    // The count and the cost byte follow the voice modules now present, among them those the synth
    // type's hook made present where the file holds no chunk of theirs.
    RecountVoiceModules();
    RecomputeCost();
    return 0;
}

// Clears the storage, resets the program, parses the default image and then the file. When the
// file cannot be opened or has a wrong magic the answer is -1, and the slot holds the empty
// program without voice modules.
int32_t CProgramPreset::LoadProgramFile(const char* inPath, int32_t inProgramNumber, bool inSendToDsp,
                                        bool inKeepInfo)
{
    std::fill(std::begin(mModuleArea), std::end(mModuleArea), int16_t{0});
    std::fill(std::begin(mArpeggioRecord), std::end(mArpeggioRecord), int16_t{0});
    mModuleDspBlocks.Clear();
    ResetProgram(false);
    uint8_t image[MAX_PROGRAM_SIZE];
    const bool defaultOnly = inPath == nullptr;
    // Only a load without a path takes the voice modules from the default image. Under a file they
    // are left out, or they would remain in a program whose file does not have them.
    const int32_t length = MakeDefaultProgramImage(image, MAX_PROGRAM_SIZE, nullptr, defaultOnly);
    // The default image is sent to the DSP only when it is the final program, and then whatever
    // inSendToDsp says. The header stays the one ResetProgram made.
    int32_t to_return = length > kProgramMagicSize
                            ? ParseProgram(image + kProgramMagicSize, length - kProgramMagicSize, defaultOnly, true)
                            : -1;
    UC_ASSERT_TEXT(to_return == 0, "to_return == 0");
    // The slot names the number asked for also when its file cannot be read: it holds that number's
    // empty program.
    if (inProgramNumber != -1)
        mProgramNumber = inProgramNumber;
    if (!defaultOnly)
        to_return = ParseProgramFile(inPath, image, inSendToDsp, inKeepInfo);
    // The slot follows the template of the synth type the program carries.
    if (mSlot >= 1 && mSlot <= TOTAL_SLICE_NUMBER)
        CPresetManager::SetSlotTemplateFromProgram(mSlot - 1);
    return to_return;
}

int32_t CProgramPreset::ParseProgramFile(const char* inPath, uint8_t* ioImage, bool inSendToDsp, bool inKeepInfo)
{
    FILE* file = Platform::OpenFile(inPath, "rb");
    if (file == nullptr)
        return -1;
    char magic[kProgramMagicSize];
    // The comparison covers all 11 bytes, the closing NUL included. On a mismatch nothing has been
    // parsed yet.
    if (std::fread(magic, 1, sizeof magic, file) != sizeof magic || std::memcmp(magic, kProgramMagic, sizeof magic) != 0) {
        std::fclose(file);
        return -1;
    }
    // The buffer's default image has been parsed by now and may be overwritten. A count equal to
    // MAX_PROGRAM_SIZE is reported, as the file may then be longer than what was read.
    const int32_t temp_size = static_cast<int32_t>(std::fread(ioImage, 1, MAX_PROGRAM_SIZE, file));
    UC_ASSERT_TEXT(temp_size < MAX_PROGRAM_SIZE, "temp_size < MAX_PROGRAM_SIZE");
    std::fclose(file);
    const int32_t result = ParseProgram(ioImage, temp_size, inSendToDsp, inKeepInfo);
    UC_ASSERT_TEXT(result == 0, "to_return == 0");
    return result;
}

// Changes the header first, because the header is part of the bytes written, and puts it back when
// a step fails. inName, inType and inProject are used only with inAsNew.
int32_t CProgramPreset::SaveProgramFile(bool inAsNew, int32_t inNumber, const char* inName, uint8_t inType,
                                        const char* inProject)
{
    if (inNumber < 0 || inNumber > kProgramCount - 1)
        return -1;
    // A save that cannot write its file leaves the program as it was: its header, UID and number.
    const ProgramInfo keptInfo = mProgramInfo;
    const int32_t keptNumber = mProgramNumber;
    if (inAsNew) {
        mProgramInfo.SetName(inName);
        mProgramInfo.SetProject(inProject);
        mProgramInfo.SetType(inType);
        char owner[kOwnerNameSize];
        CGlobalSettings::GetOwnerName(owner);
        owner[kOwnerNameSize - 1] = '\0';
        mProgramInfo.SetDesigner(owner);
    }
    // A copy of the sequencer record's word 7 for the header, taken before the program is
    // serialised so that both agree in the file.
    mProgramInfo.SetSequencerOnOff(static_cast<uint8_t>(GetModule(kSequencerId)[7]));
    // A program saved as new gets its own UID and so differs from the one it was made from; a
    // plain save keeps the UID it has.
    if (inAsNew || mProgramInfo.HasNoUid())
        CGlobalSettings::GenerateUID(mProgramInfo.GetUid());
    mProgramNumber = inNumber;
    mProgramInfo.SetVersion(kProgramVersion);
    uint8_t buffer[MAX_PROGRAM_SIZE];
    const int32_t temp_size = SerializeProgram(buffer, MAX_PROGRAM_SIZE);
    char path[96];
    GetProgramFilePath(inNumber, path, sizeof path);
    // The directory prefix is cut off for the trace, which leaves "/Programs/P7" for number 7.
    if (IsPresetSaveTraceOn())
        std::printf("####### SAVING PROGRAM %s, size = %d\n", path + std::strlen("/mnt/DataFiles/"),
                    static_cast<int>(temp_size));
    // The header names the program only once its file is written.
    if (!UC_ASSERT_TEXT(temp_size < MAX_PROGRAM_SIZE, "temp_size < MAX_PROGRAM_SIZE") ||
        !WriteWholeFile(path, buffer, static_cast<size_t>(temp_size))) {
        std::printf("Preset Manager:: unable to write %s\n", path);
        mProgramInfo = keptInfo;
        mProgramNumber = keptNumber;
        return -1;
    }
    // Until a saver is installed, a written program file alone counts as a complete save.
    if (sProgramHeaderSaver == nullptr)
        return 0;
    // The saver reports failure by an exception. The program file is already on disk by then, so
    // the answer is kSaveIncomplete and not -1, although the header and number in memory go back.
    try {
        sProgramHeaderSaver(inNumber, mProgramInfo);
    } catch (const CSynthException& exception) {
        std::printf("%s\n", exception.GetMessage());
        mProgramInfo = keptInfo;
        mProgramNumber = keptNumber;
        return kSaveIncomplete;
    }
    return 0;
}

int32_t CProgramPreset::SaveAs(int32_t inNumber, const char* inName, uint8_t inType, const char* inProject)
{
    return SaveProgramFile(true, inNumber, inName, inType, inProject);
}

// Saves under the program's present number; one outside 0..999 is refused with -1 by
// SaveProgramFile.
int32_t CProgramPreset::Save()
{
    char name[kProgramNameSize];
    char project[kProgramProjectSize];
    std::memcpy(name, mProgramInfo.GetName(), sizeof name);
    std::memcpy(project, mProgramInfo.GetProject(), sizeof project);
    name[sizeof name - 1] = project[sizeof project - 1] = '\0';
    return SaveProgramFile(false, mProgramNumber, name, mProgramInfo.GetType(), project);
}

// Serialises the program as it is now and compares it byte for byte with its file. A number out of
// range or a file that cannot be opened counts as a difference.
bool CProgramPreset::DiffersFromFile()
{
    if (!UC_ASSERT_TEXT((mProgramNumber >= 0) && (mProgramNumber <= (kProgramCount - 1)),
                        "(mProgramNumber>=0)&&(mProgramNumber<=(PresetManagerDef::GetTotalAccessibleProgramNumber()-1))"))
        return true;
    char path[96];
    GetProgramFilePath(mProgramNumber, path, sizeof path);
    uint8_t stored[MAX_PROGRAM_SIZE];
    const int32_t temp_size = ReadFileBytes(path, stored, MAX_PROGRAM_SIZE);
    if (temp_size < 0)
        return true;
    UC_ASSERT_TEXT(temp_size < MAX_PROGRAM_SIZE, "temp_size < MAX_PROGRAM_SIZE");
    uint8_t current[MAX_PROGRAM_SIZE];
    const int32_t size = SerializeProgram(current, MAX_PROGRAM_SIZE);
    // The sizes are compared first, so the byte comparison runs only over bytes that both buffers
    // hold.
    return size != temp_size || std::memcmp(stored, current, static_cast<size_t>(size)) != 0;
}

}  // namespace UC
