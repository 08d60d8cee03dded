// The multi: its two chunks' defaults, the multi file (reader, writers, default image), the
// program-mode configuration, a new multi from the current program, and the sends of the multi and
// zone records to the DSPs and the I/O driver.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/Controllers/HardControllerManager.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/DspParameterMessages.h"
#include "HighLevel/LedMgr.h"
#include "HighLevel/PresetFiles.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "HighLevel/SettingsFileWriter.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "LowLevel/CSynthException.h"
#include "LowLevel/LowLevelIOMgr.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/ThreadOwnership.h"
#include "Platform/Device.h"
#include "SharedSources/PresetManagerDef.h"
#include "ZantrelLibAudioV2/Common/ChunkUtils/ChunkConversion.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/MultiZonesConversions.h"

namespace UC {
namespace {

constexpr unsigned long IODRIVER_IOCTL_ZONES_CONFIG = 0x4004EF04;
// Byte offsets of the parts of a multi file: magic, info record, multi chunk, zones chunk, each
// beginning where the one before ends. The chunks are counted in 16-bit words, hence the factor 2.
constexpr int32_t kMultiInfoInFile = CPresetManager::kMultiMagicSize;
constexpr int32_t kMultiChunkInFile = kMultiInfoInFile + kMultiInfoSize;
constexpr int32_t kZonesChunkInFile = kMultiChunkInFile + 2 * kMultiChunkWords;
static_assert(kZonesChunkInFile + 2 * kZonesChunkWords == CPresetManager::kMultiFileSize, "a multi file is 329 bytes");
constexpr int32_t kGlobalMidiChannelKind = 1;
constexpr int32_t kGlobalMidiChannelIndex = 2;

// Stored low byte first, word 0 gives the level in byte 0 and the version in byte 1, word 1 the
// kind in byte 3, and word 2 the length in words, header included. ChunkReader::Step reads these
// same positions: level 1 with version 2 makes 0x0201, stored as 01 02.
void SetChunkHeader(int16_t* outWords, uint8_t inLevel, uint8_t inVersion, uint8_t inKind, int32_t inWords)
{
    outWords[0] = static_cast<int16_t>(inLevel | (inVersion << 8));
    outWords[1] = static_cast<int16_t>(inKind << 8);
    outWords[2] = static_cast<int16_t>(inWords);
}

// Fixes the low byte first whatever the host's order, for the file and for the I/O driver.
// outBytes must hold twice inCount bytes.
void WordsToBytes(const int16_t* inWords, int32_t inCount, uint8_t* outBytes)
{
    for (int32_t i = 0; i < inCount; ++i)
        SetLE16(outBytes + 2 * i, static_cast<uint16_t>(inWords[i]));
}

// The inverse of WordsToBytes; the cast brings negative words back, so bytes FF FF give -1.
void BytesToWords(const uint8_t* inBytes, int32_t inCount, int16_t* outWords)
{
    for (int32_t i = 0; i < inCount; ++i)
        outWords[i] = static_cast<int16_t>(GetLE16(inBytes + 2 * i));
}

int16_t GlobalMidiChannel()
{
    return CGlobalSettings::GetSystemParameter(kGlobalMidiChannelKind, kGlobalMidiChannelIndex);
}

// Clears the whole field first so no tail of a longer old text stays, then copies at most inSize -
// 1 characters, which keeps a closing zero. With a size of 4, "ABCDE" is stored as "ABC"; a null
// text leaves the field empty. inSize must be at least 1.
void SetText(uint8_t* outField, int32_t inSize, const char* inText)
{
    std::memset(outField, 0, static_cast<size_t>(inSize));
    if (inText != nullptr)
        std::memcpy(outField, inText, strnlen(inText, static_cast<size_t>(inSize - 1)));
}

// Writes the UID alone; the callers set the slot's program number themselves. When the program has
// no info record the slot's old UID bytes stay.
void CopySlotProgramUID(uint8_t* ioMultiInfo, int32_t inSlot, int32_t inProgram)
{
    const uint8_t* program = CPresetManager::GetProgramInfo(inProgram);
    uint8_t* uid = ioMultiInfo + kMultiInfoSlotUIDs + kPresetUIDBytes * inSlot;
    if (program != nullptr)
        std::memcpy(uid, program + kProgramInfoUID, kPresetUIDBytes);
}

// Program -1 is the mark that the MIDI routing tests to pass over a slot, so number and UID are
// emptied together.
void EmptySlot(uint8_t* ioMultiInfo, int32_t inSlot)
{
    CPresetManager::SetMultiSlotProgram(ioMultiInfo, inSlot, -1);
    SetEmptyUIDCounter(ioMultiInfo + kMultiInfoSlotUIDs + kPresetUIDBytes * inSlot);
}

// The 329 bytes of a multi file from its three records.
void BuildMultiFile(const uint8_t* inInfo, const int16_t* inMultiChunk, const int16_t* inZonesChunk, uint8_t* outFile)
{
    // The info record is already kept as file bytes and is copied as it is; the two chunks are
    // host words and go through WordsToBytes. outFile must hold kMultiFileSize bytes.
    std::memcpy(outFile, kMultiMagic, CPresetManager::kMultiMagicSize);
    std::memcpy(outFile + kMultiInfoInFile, inInfo, kMultiInfoSize);
    WordsToBytes(inMultiChunk, kMultiChunkWords, outFile + kMultiChunkInFile);
    WordsToBytes(inZonesChunk, kZonesChunkWords, outFile + kZonesChunkInFile);
}

// Hands the driver the whole zones chunk in file byte order, not only the zones that changed.
// Without an I/O manager it returns -1 and does nothing.
int ZonesIoctl(const int16_t* inZonesChunk)
{
    LowLevelIOMgr* manager = gLowLevelIOMgr;
    if (manager == nullptr)
        return -1;
    uint8_t zones[2 * kZonesChunkWords];
    WordsToBytes(inZonesChunk, kZonesChunkWords, zones);
    return Platform::DevIoctl(manager->GetIODriverFd(), IODRIVER_IOCTL_ZONES_CONFIG, reinterpret_cast<unsigned long>(zones));
}

// The words are copied out so that the conversion gets real 16-bit values, whatever the alignment
// and byte order of the image. inWords must not go beyond the bytes present.
std::vector<int16_t> OldChunkWords(const uint8_t* inChunk, int32_t inWords)
{
    std::vector<int16_t> words(static_cast<size_t>(inWords));
    BytesToWords(inChunk, inWords, words.data());
    return words;
}

// A chunk of a multi file: copied into its record when its version is current, converted when older.
struct ChunkReader
{
    const uint8_t* mBytes;
    int32_t mSize;
    // Byte offset of the next chunk header, counted from the byte after the magic. It can pass
    // mSize when a chunk states more words than the file has left.
    int32_t mIndex;

    // One chunk; false when what is left cannot hold a chunk header or the size cannot advance.
    bool Step(CurrentMultiRecord& ioMulti);
};

bool ChunkReader::Step(CurrentMultiRecord& ioMulti)
{
    // The header must be whole before its version, kind and size are read.
    if (mIndex + kChunkHeaderBytes > mSize)
        return false;
    const uint8_t* chunk = mBytes + mIndex;
    const uint8_t version = chunk[1];
    const uint8_t kind = chunk[3];
    const int32_t words = GetLE16(chunk + 4);
    // Counted from the chunk's own header, like its size word; a single odd byte at the end is
    // dropped by the division.
    const int32_t available = (mSize - mIndex) / 2;
    // An unknown kind moves the reader on by one header length, without using its size word.
    if (kind != kMultiChunkKind && kind != kZonesChunkKind) {
        mIndex += kChunkHeaderBytes;
        return true;
    }
    // A size word of 0 would leave mIndex where it is and the loop in LoadMultiImage would not
    // end, so a size smaller than the header stops the reading.
    if (2 * words < kChunkHeaderBytes)
        return false;
    // The record is written whole by a save: its size word stays its own, whatever the chunk's said.
    if (kind == kMultiChunkKind && version == kMultiChunkVersion) {
        // A wrong size is reported, but the chunk is still read as far as it fits.
        UC_ASSERT_TEXT(words == kMultiChunkWords, "real_size == sizeof(MultiPresetChunk)");
        // The copy takes the smallest of the stated size, the record and what the file still
        // holds. For a record of 50 words, a chunk stating 60 and 45 words left, 45 are copied;
        // the other words of the record keep their earlier values.
        const int32_t copied = words < kMultiChunkWords ? words : kMultiChunkWords;
        BytesToWords(chunk, copied < available ? copied : available, ioMulti.mMultiChunk);
        ioMulti.mMultiChunk[2] = kMultiChunkWords;
    } else if (kind == kZonesChunkKind && version == kZonesChunkVersion) {
        UC_ASSERT_TEXT(words == kZonesChunkWords, "real_size == sizeof(ZonesConfigPresetChunk)");
        const int32_t copied = words < kZonesChunkWords ? words : kZonesChunkWords;
        BytesToWords(chunk, copied < available ? copied : available, ioMulti.mZonesChunk);
        ioMulti.mZonesChunk[2] = kZonesChunkWords;
    } else if (kind == kZonesChunkKind) {
        // There is no conversion for a zones chunk of another version: it is reported and stepped
        // over, and the zones record stays as it was.
        UC_ASSERT_TEXT(false, "0");
    } else {
        // Any other version of the multi chunk comes here. The conversion is also given the info
        // and zones records, and the word count is cut to what the file holds. The temporary
        // vector lives until the call has returned.
        const int32_t oldWords = words < available ? words : available;
        ConvertMultiChunk(ioMulti.mMultiInfo, version, kMultiChunkVersion, OldChunkWords(chunk, oldWords).data(), oldWords,
                          ioMulti.mMultiChunk, ioMulti.mZonesChunk);
    }
    // Advances by the stated size rather than by the words copied, so the next header is found
    // even when the record took fewer words.
    mIndex += 2 * words;
    return true;
}

}  // namespace

// Either pointer may be null, and that chunk is then left out. The result is one valid slice and
// one active zone over the whole keyboard, with every slot assigned to that zone.
void CPresetManager::InitMultiChunks(int16_t* outMultiChunk, int16_t* outZonesChunk)
{
    if (outMultiChunk != nullptr) {
        std::memset(outMultiChunk, 0, sizeof(int16_t) * kMultiChunkWords);
        SetChunkHeader(outMultiChunk, kMultiChunkLevel, kMultiChunkVersion, kMultiChunkKind, kMultiChunkWords);
        outMultiChunk[kMultiChunkValid] = -1;
        for (int32_t slice = 0; slice < 4; ++slice) {
            int16_t* fields = outMultiChunk + MultiSliceWord(slice, 0);
            fields[kSliceValid] = slice == 0 ? 1 : -1;
            fields[kSlicePriority] = 1;
            fields[kSlicePolyphony] = 16;
            fields[kSliceMixLevel] = 12000;
            // Channels count from 1, so slices 0 to 3 listen on channels 1 to 4.
            fields[kSliceCtrlMidiChan] = static_cast<int16_t>(slice + 1);
        }
    }
    if (outZonesChunk != nullptr) {
        // The clearing also sets each zone's low note to 0, which with the high note of 127 below
        // spans all keys.
        std::memset(outZonesChunk, 0, sizeof(int16_t) * kZonesChunkWords);
        SetChunkHeader(outZonesChunk, kZonesChunkLevel, kZonesChunkVersion, kZonesChunkKind, kZonesChunkWords);
        for (int32_t zone = 0; zone < kZoneCount; ++zone) {
            int16_t* fields = outZonesChunk + ZoneWord(zone, 0);
            fields[kZoneMidiChannel] = static_cast<int16_t>(zone + 1);
            fields[kZoneActive] = zone == 0 ? 1 : 0;
            fields[kZoneHiNote] = 127;
            // Turns on every enable by walking the field numbers, so the fields from
            // kZoneEnAftertouch to kZoneLocal must stay consecutive.
            for (int32_t field = kZoneEnAftertouch; field <= kZoneLocal; ++field)
                fields[field] = 1;
            // The loop index stands for a slot here. The word names a zone counted from 1, with 0
            // for none, so every slot starts on the first zone, the one that is active.
            outZonesChunk[kSlotZoneWord + zone] = 1;
        }
    }
}

// Returns the image's size, or 0 when the buffer is too small. With ioHeader the info record is
// built directly in the caller's header, so header and image hold the same bytes; with null a
// local record is used.
int32_t CPresetManager::MakeDefaultMultiImage(uint8_t* outBuffer, int32_t inBufferSize, uint8_t* ioHeader)
{
    CurrentMultiRecord& current = GetCurrentMulti();
    for (int32_t slice = 0; slice < 4; ++slice)
        current.mMultiChunk[MultiSliceWord(slice, kSlicePolyphony)] = 32;
    // The comparison is strict: a buffer of exactly 329 bytes is refused, one of 330 is accepted.
    if (!UC_ASSERT_TEXT(kMultiFileSize < inBufferSize, "temp_size<inMaxSize"))
        return 0;
    uint8_t local[kMultiInfoSize];
    uint8_t* info = ioHeader != nullptr ? ioHeader : local;
    std::memset(info, 0, kMultiInfoSize);
    info[0] = 1;
    for (int32_t slot = 0; slot < 4; ++slot)
        SetMultiSlotProgram(info, slot, -1);
    SetLE16(info + kMultiInfoValue12, 2000);
    info[kMultiInfoByte14] = 1;
    info[kMultiInfoByte15] = 1;
    SetText(info + kMultiInfoName, kMultiInfoNameSize, "- EMPTY -");
    SetText(info + kMultiInfoDesigner, kMultiInfoDesignerSize, "Unknown");
    SetText(info + kMultiInfoProject, kMultiInfoProjectSize, "Unknown");
    // Fills the record from the banks to its end, so slot 0's program and UID have to be written
    // after it.
    std::memset(info + kMultiInfoBanks, 0xFF, kMultiInfoSize - kMultiInfoBanks);
    SetMultiSlotProgram(info, 0, 0);
    CopySlotProgramUID(info, 0, 0);
    int16_t multiChunk[kMultiChunkWords];
    int16_t zonesChunk[kZonesChunkWords];
    InitMultiChunks(multiChunk, zonesChunk);
    BuildMultiFile(info, multiChunk, zonesChunk, outBuffer);
    return kMultiFileSize;
}

// inIndex counts from 0 and picks both the header record and the file. The header is filled before
// the file is written and keeps the defaults even if the writing fails, which is only printed.
void CPresetManager::WriteDefaultMultiFile(int32_t inIndex)
{
    uint8_t* header = MultiHeaderRecord(inIndex);
    if (header == nullptr)
        return;
    uint8_t image[MAX_MULTI_SIZE];
    const int32_t size = MakeDefaultMultiImage(image, sizeof image, header);
    if (!UC_ASSERT_TEXT(size < MAX_MULTI_SIZE, "temp_size < MAX_MULTI_SIZE"))
        return;
    if (!WriteWholeFile(MultiFilePath(inIndex).c_str(), image, static_cast<size_t>(size)))
        std::printf("CPresetManager::WriteDefaultMultiFile: unable to write %s\n", MultiFilePath(inIndex).c_str());
}

// Returns -1 for a file that cannot be read or lacks the magic, with the current multi untouched
// in both cases.
int32_t CPresetManager::LoadMultiFile(const char* inPath)
{
    std::string bytes;
    if (!ReadWholeFile(inPath, &bytes))
        return -1;
    return LoadMultiImage(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()));
}

// Goes through the same reader as a file, so the defaults are checked and unpacked the same way.
// The null header keeps the header table out of it.
int32_t CPresetManager::LoadDefaultMulti()
{
    uint8_t image[MAX_MULTI_SIZE];
    const int32_t size = MakeDefaultMultiImage(image, sizeof image, nullptr);
    return LoadMultiImage(image, size);
}

// The magic is checked before anything is changed. After that the current multi is overwritten in
// place, with no way back, and the result is 0 even if the chunks end early.
int32_t CPresetManager::LoadMultiImage(const uint8_t* inImage, int32_t inSize)
{
    if (inSize < kMultiMagicSize || std::memcmp(inImage, kMultiMagic, kMultiMagicSize) != 0)
        return -1;
    // From here sizes and offsets leave out the magic, unlike the kMultiInfoInFile group, which
    // counts from the start of the file.
    const uint8_t* body = inImage + kMultiMagicSize;
    int32_t size = inSize - kMultiMagicSize;
    if (!UC_ASSERT_TEXT(size < MAX_MULTI_SIZE, "temp_size < MAX_MULTI_SIZE"))
        size = MAX_MULTI_SIZE;
    CurrentMultiRecord& multi = GetCurrentMulti();
    // A body shorter than the info record replaces just its first bytes; the others keep what the
    // current multi had.
    std::memcpy(multi.mMultiInfo, body, static_cast<size_t>(size < kMultiInfoSize ? size : kMultiInfoSize));
    // Comes before the chunks because the conversion of an older multi chunk is handed this info
    // record.
    SanitizeMultiInfo(multi.mMultiInfo);
    ChunkReader reader{body, size, kMultiInfoSize};
    while (reader.mIndex < size && reader.Step(multi)) {
    }
    // Fails both when Step stopped before the end and when the last chunk's stated size ran past
    // it.
    UC_ASSERT_TEXT(reader.mIndex == size, "temp_index == temp_size");
    return 0;
}

// inNumber counts only when inAsNew is set; otherwise the current preset number is saved. Returns
// 0 on success, -1 when nothing was written, and kSaveIncomplete when the file was written but
// saving its header threw.
int32_t CPresetManager::SaveMulti(bool inAsNew, int32_t inNumber)
{
    if (inAsNew && !UC_ASSERT_TEXT(IsMultiNumber(inNumber), "(inMultiNewNumber >= PresetManagerDef::GetFactoryMultiStart()) "
                                                            "&& (inMultiNewNumber <= PresetManagerDef::GetUserMultiEnd())"))
        return -1;
    const int32_t number = inAsNew ? inNumber : sCurrentPresetNumber.load(std::memory_order_relaxed);
    uint8_t* header = GetMultiInfo(number);
    if (!UC_ASSERT_TEXT(header != NULL, "multi_info_ptr != NULL"))
        return -1;
    // Built on a copy: a save that cannot write its file changes neither the multi nor a header.
    CurrentMultiRecord& current = GetCurrentMulti();
    uint8_t info[kMultiInfoSize];
    std::memcpy(info, current.mMultiInfo, sizeof info);
    AssignUID(info + kMultiInfoUID, inAsNew);
    char owner[kOwnerNameSize];
    CGlobalSettings::GetOwnerName(owner);
    // Each save puts the owner's name in the designer field, in place of whatever the multi held.
    SetText(info + kMultiInfoDesigner, kMultiInfoDesignerSize, owner);
    uint8_t file[kMultiFileSize];
    BuildMultiFile(info, current.mMultiChunk, current.mZonesChunk, file);
    // Multi numbers begin at the factory start while the files count from 0: with a start of 1000,
    // number 1005 would be file 5.
    const std::string path = MultiFilePath(number - PresetManagerDef::GetFactoryMultiStart());
    if (!WriteWholeFile(path.c_str(), file, sizeof file)) {
        std::printf("CPresetManager::SaveMulti: unable to write %s\n", path.c_str());
        return -1;
    }
    // The table follows only once the file is written, and must be updated before SaveMultiHeader
    // is called for this number.
    std::memcpy(header, info, sizeof info);
    try {
        SaveMultiHeader(number);
    } catch (const CSynthException& exception) {
        std::printf("%s\n", exception.GetMessage());
        // File and header table already hold the new record at this point, while the current multi
        // still has its old info; hence a result other than -1.
        return CProgramPreset::kSaveIncomplete;
    }
    std::memcpy(current.mMultiInfo, info, sizeof info);
    return 0;
}

// SaveMulti builds its file from the current info record, so the name and project are put there
// first and taken back if the save does not succeed.
int32_t CPresetManager::SaveMultiAs(int32_t inNumber, const char* inName, const char* inProject)
{
    if (!UC_ASSERT_TEXT(IsMultiNumber(inNumber), "(inMultiNumber >= PresetManagerDef::GetFactoryMultiStart()) && "
                                                 "(inMultiNumber <= PresetManagerDef::GetUserMultiEnd())"))
        return -1;
    // The new name and project stay only with a written file.
    uint8_t* info = GetCurrentMulti().mMultiInfo;
    uint8_t kept[kMultiInfoSize];
    std::memcpy(kept, info, sizeof kept);
    SetText(info + kMultiInfoName, kMultiInfoNameSize, inName);
    SetText(info + kMultiInfoProject, kMultiInfoProjectSize, inProject);
    const int32_t result = SaveMulti(true, inNumber);
    // Any result other than 0 restores the old record, kSaveIncomplete included. On success the
    // record is left as SaveMulti wrote it, with the new UID and designer.
    if (result != 0)
        std::memcpy(info, kept, sizeof kept);
    return result;
}

int32_t CPresetManager::SaveCurrentMulti()
{
    return SaveMulti(false, -1);
}

// Makes a multi that plays one program: slot 0, its slice and the first zone are on the global
// channel, and the rest is off. It changes the record alone; sending it to the DSPs and the driver
// is a separate step.
void CPresetManager::ConfigureMultiChunkInProgramMode(CurrentMultiRecord& ioMulti, int32_t inProgramNumber)
{
    const int16_t channel = GlobalMidiChannel();
    int16_t* chunk = ioMulti.mMultiChunk;
    std::memset(chunk, 0, sizeof(int16_t) * kMultiChunkWords);
    SetChunkHeader(chunk, kMultiChunkLevel, kMultiChunkVersion, kMultiChunkKind, kMultiChunkWords);
    for (int32_t slice = 0; slice < 4; ++slice) {
        int16_t* fields = chunk + MultiSliceWord(slice, 0);
        // Every slice is first marked invalid, and slice 0 is made valid after the loop. The
        // others keep control channel 0 from the clearing, which lies outside the 1 to 16 of MIDI
        // events.
        fields[kSliceValid] = -1;
        fields[kSlicePriority] = 1;
        fields[kSlicePolyphony] = 32;
        fields[kSliceMixLevel] = 12000;
    }
    chunk[MultiSliceWord(0, kSliceValid)] = 1;
    chunk[MultiSliceWord(0, kSliceCtrlMidiChan)] = channel;
    SetMultiSlotProgram(ioMulti.mMultiInfo, 0, inProgramNumber);
    CopySlotProgramUID(ioMulti.mMultiInfo, 0, inProgramNumber);
    // Unlike EmptySlot, this leaves the UID bytes of slots 1 to 3 as they were.
    for (int32_t slot = 1; slot < 4; ++slot)
        SetMultiSlotProgram(ioMulti.mMultiInfo, slot, -1);
    int16_t* zones = ioMulti.mZonesChunk;
    std::memset(zones, 0, sizeof(int16_t) * kZonesChunkWords);
    SetChunkHeader(zones, kZonesChunkLevel, kZonesChunkVersion, kZonesChunkKind, kZonesChunkWords);
    for (int32_t zone = 0; zone < kZoneCount; ++zone) {
        int16_t* fields = zones + ZoneWord(zone, 0);
        fields[kZoneMidiChannel] = 1;
        fields[kZoneHiNote] = 127;
        for (int32_t field = kZoneEnAftertouch; field <= kZoneLocal; ++field)
            fields[field] = 1;
    }
    zones[ZoneWord(0, kZoneMidiChannel)] = channel;
    zones[ZoneWord(0, kZoneActive)] = 1;
    // Slot 0 names the first zone; the words of the other slots stay 0, which means no zone.
    zones[kSlotZoneWord] = 1;
}

// Works from program mode only and keeps the program in the first slot. The chunks are reset and
// sent before the mode changes; the info record is rewritten afterwards.
void CPresetManager::NewMulti()
{
    if (IsMultiMode())
        return;
    // GetProgram counts slots from 1 here while the info record counts from 0, so 2 to
    // TOTAL_SLICE_NUMBER are the slots after the one that is kept.
    for (int32_t slot = 2; slot <= TOTAL_SLICE_NUMBER; ++slot)
        GetProgram(slot)->ResetProgram(false);
    CurrentMultiRecord& multi = GetCurrentMulti();
    InitMultiChunks(multi.mMultiChunk, multi.mZonesChunk);
    SendMultiChunkToDSP();
    SendZonesChunkToDSP();
    SetCurrentMode(kMultiMode);
    // InitMultiChunks resets the chunks but not the info record, so slot 0 still names the program
    // that was playing.
    const int32_t program = GetMultiSlotProgram(multi.mMultiInfo, 0);
    SetCurrentPresetNumber(FindFirstFreeUserMulti());
    uint8_t* info = multi.mMultiInfo;
    SetText(info + kMultiInfoName, kMultiInfoNameSize, "Untitled");
    SetText(info + kMultiInfoDesigner, kMultiInfoDesignerSize, "undefined");
    SetText(info + kMultiInfoProject, kMultiInfoProjectSize, "undefined");
    SetLE16(info + kMultiInfoValue12, 2000);
    info[kMultiInfoByte14] = 0;
    info[kMultiInfoByte15] = 0;
    SetMultiSlotProgram(info, 0, program);
    CopySlotProgramUID(info, 0, program);
    for (int32_t slot = 1; slot < 4; ++slot)
        EmptySlot(info, slot);
    UIParameterManager* parameters = UIParameterManager::GetInstance();
    if (parameters->IsInitialised())
        parameters->SetLayerMuteEnabled(0, true);
    HardControllerManager::GetInstance()->LoadProgramControllers();
    LedMgr::GetInstance()->UpdateAllLeds();
}

// Must run on the UI thread. The block is filled first, then the slot values are converted into it
// from the current multi, and the whole block is sent; without a block nothing is sent.
void CPresetManager::SendMultiChunkToDSP()
{
    UC_ASSERT_UI_THREAD();
    uint8_t* block = GetModuleDescriptor(SYSEX_TARGET_TOP_LEVEL, MODULE_ID_MULTI);
    if (block == nullptr)
        return;
    FillModuleDescriptor(MODULE_ID_MULTI, SYSEX_TARGET_TOP_LEVEL, block);
    const CurrentMultiRecord& multi = GetCurrentMulti();
    ParametersHelpers::MultiSlotsToDsp(ConversionRecord(multi.mMultiChunk, kMultiChunkWords),
                                       ModuleDspBlock(block, GetModuleDescriptorSize(SYSEX_TARGET_TOP_LEVEL, MODULE_ID_MULTI)));
    // The chunk goes out in several pieces, so room is awaited for their full count before the
    // first is sent.
    WaitForDspRoom(CountNativeChunkPieces(GetNativeChunkBytes(SYSEX_TARGET_TOP_LEVEL, MODULE_ID_MULTI)));
    UI_SendNativeChunkToDsp(SYSEX_TARGET_TOP_LEVEL, MODULE_ID_MULTI, true, true);
}

void CPresetManager::SendZonesChunkToDSP()
{
    UC_ASSERT_UI_THREAD();
    uint8_t* block = GetModuleDescriptor(SYSEX_TARGET_TOP_LEVEL, MODULE_ID_ZONES);
    const CurrentMultiRecord& multi = GetCurrentMulti();
    if (block != nullptr) {
        FillModuleDescriptor(MODULE_ID_ZONES, SYSEX_TARGET_TOP_LEVEL, block);
        ParametersHelpers::ZonesModuleToDsp(ConversionRecord(multi.mZonesChunk, kZonesChunkWords),
                                            ModuleDspBlock(block, GetModuleDescriptorSize(SYSEX_TARGET_TOP_LEVEL, MODULE_ID_ZONES)));
        WaitForDspRoom(CountNativeChunkPieces(GetNativeChunkBytes(SYSEX_TARGET_TOP_LEVEL, MODULE_ID_ZONES)));
        UI_SendNativeChunkToDsp(SYSEX_TARGET_TOP_LEVEL, MODULE_ID_ZONES, true, true);
    }
    // Outside the block test on purpose of order: the driver gets the zones after the DSPs, and
    // also when there is no DSP block.
    ZonesIoctl(multi.mZonesChunk);
}

// A light update for a channel change: two single parameters instead of the two chunks. The word's
// position in the chunk serves as the parameter number, and the driver still gets the complete
// zones chunk.
void CPresetManager::SendMultiZonesConfig()
{
    UC_ASSERT_UI_THREAD();
    const CurrentMultiRecord& multi = GetCurrentMulti();
    WaitForDspRoom(2);
    UI_SendParameterToDsp(SYSEX_TARGET_TOP_LEVEL, MODULE_ID_ZONES, ZoneWord(0, kZoneMidiChannel),
                          multi.mZonesChunk[ZoneWord(0, kZoneMidiChannel)], true);
    UI_SendParameterToDsp(SYSEX_TARGET_TOP_LEVEL, MODULE_ID_MULTI, MultiSliceWord(0, kSliceCtrlMidiChan),
                          multi.mMultiChunk[MultiSliceWord(0, kSliceCtrlMidiChan)], true);
    ZonesIoctl(multi.mZonesChunk);
}

// Sends the global channel in place of the stored ones. The driver's zones are patched on a local
// copy, so the current multi keeps its own channel: with 3 stored and 5 global, the DSPs and the
// driver get 5 and the record still says 3.
void CPresetManager::SendProgramModeZonesConfig()
{
    UC_ASSERT_UI_THREAD();
    const int16_t channel = GlobalMidiChannel();
    WaitForDspRoom(2);
    UI_SendParameterToDsp(SYSEX_TARGET_TOP_LEVEL, MODULE_ID_ZONES, ZoneWord(0, kZoneMidiChannel), channel, true);
    UI_SendParameterToDsp(SYSEX_TARGET_TOP_LEVEL, MODULE_ID_MULTI, MultiSliceWord(0, kSliceCtrlMidiChan), channel, true);
    int16_t zones[kZonesChunkWords];
    std::memcpy(zones, GetCurrentMulti().mZonesChunk, sizeof zones);
    zones[ZoneWord(0, kZoneMidiChannel)] = channel;
    ZonesIoctl(zones);
}

// Slots count from 0. An invalid slot gives 0, which is outside the MIDI channels 1 to 16.
int16_t CPresetManager::GetSliceCtrlMidiChan(int32_t inSlot)
{
    if (!UC_ASSERT_TEXT(inSlot >= 0 && inSlot <= 3, "inSlotNumber >= 0 && inSlotNumber <= 3"))
        return 0;
    return GetCurrentMulti().mMultiChunk[MultiSliceWord(inSlot, kSliceCtrlMidiChan)];
}

}  // namespace UC
