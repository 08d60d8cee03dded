// Printing the records of the DSP information images.
#include "HighLevel/DspInfoRecords.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Generated/KALVEX/ModulesConf.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/DspInfoMessageHandler.h"
#include "SharedSources/ByteOrder.h"
#include "SharedSources/SharedTools.h"

namespace UC {

namespace {

// Turns the raw bytes of a DSP image into console text. PrintDspInfoRequestData takes a completed
// request word, picks the DSP's image and an area in it by the DspInfoLayout offsets, and passes a
// pointer to the matching record printer, which may step through smaller records in turn. The
// printers keep no state and leave the image unchanged. Apart from PrintChunkInfo they do not test
// their pointers, so the caller must pass a complete image. Counts and indices read from an image
// are clamped to the list's capacity before they drive a loop.
constexpr const char* kCpuHeaderNames[kDspCpuStatsHeaderStats] = {
    "idle            ", "main_mix        ", "top_pre_voice   ", "top_post_voice  ", "prog_pre_voice  ",
    "prog_post_voice ", "vca_mix         ", "voices          ", "sort_voices     ", "commands        ",
    "fxmem_mgr       ", "fxmem_dma       ", "pre_voice       ", "post_voice      ",
};
constexpr const char* kCpuProgNames[] = {"configure       ", "voice_configure ", "voice_process   "};

// Offsets in a DspCpuStatsProg.
constexpr int kProgPolyphony = 4;
// The time stats follow an int32 at 0 and two int32 polyphony values at 4 and 8. Three stats of 16
// bytes put the modules at 12 + 48 = 60, 31 modules of 20 bytes put the effects at 680, and three
// effects end at 740.
constexpr int kProgStats = 12;
constexpr int kProgModules = kProgStats + 3 * kDspTimeStatSize;
constexpr int kProgEffects = kProgModules + kDspCpuStatsModules * kDspModuleTimeStatSize;
// These checks tie the record sizes to the element counts that the loops use. Changing one without
// the other stops the build instead of silently shifting the records behind it.
static_assert(kProgEffects + kDspCpuStatsEffects * kDspModuleTimeStatSize == kDspCpuStatsProgSize,
              "a program's statistics are 740 bytes");
static_assert(kDspCpuStatsHeaderStats * kDspTimeStatSize == kDspCpuStatsHeaderSize, "the header is 224 bytes");
static_assert(16 + kDspConnectionListRecords * kDspConnectionRecordSize == kDspConnectionListSize,
              "connection block 1 is 1616 bytes");
static_assert(4 + kDspModuleInfoListModules * kDspModuleInfoSize == kDspModuleInfoListSize,
              "connection block 2 is 624 bytes");
static_assert(12 + kDspConnectionInfoListEntries * kDspConnectionInfoSize == kDspConnectionInfoListSize,
              "a connection info list is 1612 bytes");

// Assembles the bits from bytes first, so the record needs no alignment and the host's byte order
// does not matter; memcpy then reinterprets the bits without breaking the aliasing rules.
float GetFloat(const uint8_t* inBytes)
{
    const uint32_t bits = GetLE32(inBytes);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

int32_t GetInt32(const uint8_t* inBytes)
{
    return static_cast<int32_t>(GetLE32(inBytes));
}

// The cast restores the sign, so the bytes FF FF read as -1 and not 65535.
int16_t GetInt16(const uint8_t* inBytes)
{
    return static_cast<int16_t>(GetLE16(inBytes));
}

// "KIND-n" padded to 9 characters; "NULL     " for a kind without a short name.
void FormatModuleName(int inKind, int inInstance, char (&outText)[32])
{
    // The width in %-9s is a minimum: a short name ABC with instance 2 becomes "ABC-2" and four
    // spaces, while a longer text keeps its length up to the 31 characters the buffer holds.
    const char* name = ModulesConf::GetModuleKindShortName(static_cast<ModuleKind>(inKind));
    if (!name)
        std::snprintf(outText, sizeof outText, "NULL     ");
    else
        std::snprintf(outText, sizeof outText, "%-9s", (std::string(name) + "-" + std::to_string(inInstance)).c_str());
}

// Gives "" where FormatModuleName gives a NULL text, so the result can go straight to a %s.
const char* ShortNameOrEmpty(int inKind)
{
    const char* name = ModulesConf::GetModuleKindShortName(static_cast<ModuleKind>(inKind));
    return name ? name : "";
}

// One end of a connection: its module id, token, level name and module name.
struct ConnectionEnd
{
    int id;
    int token;
    const char* level;
    char name[32];
};

// Level, kind and instance are three consecutive bytes starting at inLevelByte. The token is
// addressed separately because both tokens sit together near the end of the record, away from
// their ends.
ConnectionEnd MakeEnd(const uint8_t* inRecord, int inLevelByte, int inTokenByte)
{
    ConnectionEnd end;
    const int level = inRecord[inLevelByte];
    const int kind = inRecord[inLevelByte + 1];
    const int instance = inRecord[inLevelByte + 2];
    end.id = CPresetManager::GetModuleId(level, static_cast<ModuleKind>(kind), instance);
    end.token = inRecord[inTokenByte];
    // A known module shows the level its id is registered with; the level byte of the record
    // serves only when no id was found (negative).
    end.level = GetLevelName(end.id >= 0 ? CPresetManager::GetModuleLevel(end.id) : level);
    FormatModuleName(kind, instance, end.name);
    return end;
}

// Copies into a local array so the dump gets host-order, aligned words whatever the address of the
// area. The array holds 80 words, and a larger request is cut to that.
void PrintWords(const uint8_t* inBytes, int inWords)
{
    uint32_t words[kDspAnalogBufferWords];
    const int count = inWords < kDspAnalogBufferWords ? inWords : kDspAnalogBufferWords;
    for (int i = 0; i < count; ++i)
        words[i] = GetLE32(inBytes + 4 * i);
    PrintHexDumpWords(0, words, count);
}

// inFirst is the offset of program 0's area, and the same area of the next program lies one stride
// further. Program 2's connection list is thus at 5704 + 2 * 5444 = 16592.
const uint8_t* ProgramArea(const uint8_t* inImage, uint32_t inFirst, int inProgram)
{
    return inImage + inFirst + static_cast<uint32_t>(inProgram) * DspInfoLayout::kProgramStride;
}

}  // namespace

// A stat is four floats: minimum, maximum, and a pair whose quotient is printed as the third
// figure.
void PrintDspTimeStat(const char* inName, const uint8_t* inStat)
{
    const float minimum = GetFloat(inStat);
    const float maximum = GetFloat(inStat + 4);
    // The order of the two limits doubles as the "has been measured" test: a minimum above the
    // maximum prints NOT SET, and so does a NaN in either, since the comparison is then false.
    if (minimum <= maximum)
        std::printf("   - %s%f / %f / %f\n", inName, minimum, maximum, GetFloat(inStat + 8) / GetFloat(inStat + 12));
    else
        std::printf("   - %sNOT SET\n", inName);
}

void PrintDspCpuStatsHeader(const uint8_t* inHeader)
{
    // The position in the name table is the position of the stat in the header, so names and
    // records must keep the same order.
    for (int i = 0; i < kDspCpuStatsHeaderStats; ++i)
        PrintDspTimeStat(kCpuHeaderNames[i], inHeader + i * kDspTimeStatSize);
}

// Has the same four floats as a plain time stat, but moved up by 4 bytes to make room for the
// 16-bit kind and instance. The index is printed for unset entries too, so the position in the
// list stays readable.
void PrintDspModuleTimeStat(int inIndex, const uint8_t* inStat)
{
    const float minimum = GetFloat(inStat + 4);
    const float maximum = GetFloat(inStat + 8);
    if (minimum <= maximum)
        std::printf("   - [%02d] %s %d   %f / %f / %f \n", inIndex, ShortNameOrEmpty(GetInt16(inStat)),
                    GetInt16(inStat + 2), minimum, maximum, GetFloat(inStat + 12) / GetFloat(inStat + 16));
    else
        std::printf("   - [%02d] NOT SET\n", inIndex);
}

void PrintDspCpuStatsProg(const uint8_t* inProg)
{
    std::printf("   - occurences      %d\n", GetInt32(inProg));
    for (int i = 0; i < 2; ++i)
        std::printf("   - polyphony[%d]    %d\n", i, GetInt32(inProg + kProgPolyphony + 4 * i));
    for (int i = 0; i < 3; ++i)
        PrintDspTimeStat(kCpuProgNames[i], inProg + kProgStats + i * kDspTimeStatSize);
    std::printf("   - MODULES\n");
    for (int i = 0; i < kDspCpuStatsModules; ++i)
        PrintDspModuleTimeStat(i, inProg + kProgModules + i * kDspModuleTimeStatSize);
    std::printf("   - EFFECTS\n");
    for (int i = 0; i < kDspCpuStatsEffects; ++i)
        PrintDspModuleTimeStat(i, inProg + kProgEffects + i * kDspModuleTimeStatSize);
}

void PrintDspCpuStats(const uint8_t* inImage, int inProgram)
{
    std::printf(" - HEADER:\n");
    PrintDspCpuStatsHeader(inImage + DspInfoLayout::kCpuHeader);
    // Any value outside 0..3 falls through to the loop over all four programs, not just -1.
    if (inProgram >= 0 && inProgram < 4) {
        std::printf(" - slice %d:\n", inProgram);
        PrintDspCpuStatsProg(inImage + DspInfoLayout::kCpuProg + inProgram * kDspCpuStatsProgSize);
        return;
    }
    for (int program = 0; program < 4; ++program) {
        std::printf(" - SLICE %d:\n", program);
        PrintDspCpuStatsProg(inImage + DspInfoLayout::kCpuProg + program * kDspCpuStatsProgSize);
    }
}

void PrintDspConnectionRecord(int inIndex, const uint8_t* inRecord)
{
    // The source occupies bytes 1 to 3 with its port in byte 4, the destination bytes 7 to 9 with
    // its port in byte 10. The tokens come in the opposite order: destination in byte 12, source
    // in byte 13.
    const ConnectionEnd source = MakeEnd(inRecord, 1, 13);
    const ConnectionEnd destination = MakeEnd(inRecord, 7, 12);
    std::printf("  - [%2d] src [id %2d token %2d] %s%s out %2d -> dst [id %2d token %2d] %s%s / inp %2d, pol %c%c",
                inIndex, source.id, source.token, source.level, source.name, inRecord[4], destination.id,
                destination.token, destination.level, destination.name, inRecord[10], inRecord[6] ? 'B' : 'U', '\n');
}

void PrintDspConnectionList(const uint8_t* inList)
{
    std::printf("  - active voices 0x%08x\n", GetLE32(inList));
    // The count is unsigned, so a garbage value such as 0xFFFFFFFF is simply a large number and is
    // cut to 80 records. The records start at byte 16, after the voice mask, the count and 8 bytes
    // that are not printed.
    uint32_t count = GetLE32(inList + 4);
    count = count < kDspConnectionListRecords ? count : kDspConnectionListRecords;
    for (uint32_t i = 0; i < count; ++i)
        PrintDspConnectionRecord(static_cast<int>(i), inList + 16 + i * kDspConnectionRecordSize);
}

void PrintDspModuleInfoList(const uint8_t* inList)
{
    // Printed as received, before clamping, so an odd count from the DSP stays visible in the
    // output.
    const int32_t modules = GetInt32(inList);
    std::printf("  - num module %d\n", modules);
    // This count is signed, so it needs both limits: a negative one lists nothing and one above 31
    // lists 31 modules.
    const int32_t count = modules < 0 ? 0 : (modules < kDspModuleInfoListModules ? modules : kDspModuleInfoListModules);
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t* info = inList + 4 + i * kDspModuleInfoSize;
        // The token is not stored in the record; it is the position in the list.
        std::printf("  - token %2d / id %2d / %s-%d / counters index %3d / descr index %2d\n", i, GetInt32(info),
                    ShortNameOrEmpty(GetInt32(info + 4)), GetInt32(info + 8), GetInt32(info + 12), GetInt32(info + 16));
    }
}

void PrintDspInputCounters(const uint8_t* inCounters)
{
    for (int i = 0; i < kDspInputCounters; ++i) {
        // Starts a row every 32 counters. The line break comes before the row label, which also
        // ends the title line that the caller leaves open. The 267 counters fill eight rows and
        // put 11 in the ninth.
        if (i % 32 == 0)
            std::printf("\n  - [%3d] ", i);
        std::printf(" %d", GetInt32(inCounters + 4 * i));
    }
    std::printf("\n");
}

void PrintDspConnectionInfoList(const uint8_t* inList)
{
    const int32_t first = GetInt32(inList + 4);
    const int32_t last = GetInt32(inList + 8);
    std::printf("  - connection number %d\n", GetInt32(inList));
    std::printf("  - first connection  %d\n", first);
    std::printf("  - last connection   %d\n", last);
    // The range is half open and may come from the DSP with any values, so both ends are limited
    // to 0..80. First 5 and last 8 print entries 5, 6 and 7; a last that is not above first prints
    // none.
    const int32_t begin = first < 0 ? 0 : first;
    const int32_t end = last > kDspConnectionInfoListEntries ? kDspConnectionInfoListEntries : last;
    for (int32_t i = begin; i < end; ++i) {
        const uint8_t* info = inList + 12 + i * kDspConnectionInfoSize;
        // Kind 1 entries carry two buffer words and are marked L. Others show just the first,
        // marked S for kind 0 and ? for an unknown kind, so the word at offset 16 is left out
        // there.
        const uint32_t kind = GetLE32(info + 8);
        std::printf(" - [%2d]", i);
        if (kind == 1)
            std::printf(" src mod 0x%08x dst mod 0x%08x %c-buf (0x%08x/0x%08x)\n", GetLE32(info), GetLE32(info + 4), 'L',
                        GetLE32(info + 12), GetLE32(info + 16));
        else
            std::printf(" src mod 0x%08x dst mod 0x%08x %c-buf (0x%08x)\n", GetLE32(info), GetLE32(info + 4),
                        kind == 0 ? 'S' : '?', GetLE32(info + 12));
    }
}

// For example 0x03020735 splits into kind 7, DSP 2 and parameter 3, which prints the connection
// list of program index 2 from inImage2. The low byte is not examined.
void PrintDspInfoRequestData(uint32_t inRequest, const uint8_t* inImage1, const uint8_t* inImage2)
{
    using namespace DspInfoLayout;
    const int kind = static_cast<uint8_t>(inRequest >> 8);
    const int dsp = static_cast<uint8_t>(inRequest >> 16);
    const int parameter = static_cast<uint8_t>(inRequest >> 24);
    // Any DSP number other than 1 selects the second image.
    const uint8_t* image = dsp == 1 ? inImage1 : inImage2;
    // Program parameters are slots 1..4, voice parameters 0..7.
    const int program = parameter - 1;
    // Parameter 0 gives program -1 and fails this test. The voice test needs no lower limit,
    // because the parameter comes from an unsigned byte.
    const bool programValid = program >= 0 && program < 4;
    const bool voiceValid = parameter < 8;
    switch (kind) {
    case 3:
        // Without a valid program slot the request is for the header shared by the programs. Slot
        // 2 reads the program record at 224 + 740 = 964.
        if (parameter != 0 && programValid) {
            std::printf("\n>> CPU STATS DSP %d PROG %d:\n", dsp, parameter);
            PrintDspCpuStatsProg(image + kCpuProg + program * kDspCpuStatsProgSize);
        } else {
            std::printf("\n>> CPU STATS HEADER DSP %d:\n", dsp);
            PrintDspCpuStatsHeader(image + kCpuHeader);
        }
        std::printf("\n<< END OF CPU STATS DUMP:\n");
        break;
    case 5:
        std::printf("\n>> COMMAND HISTORY DSP %d:\n", dsp);
        std::printf("\n<< END OF COMMAND HISTORY DUMP:\n");
        break;
    case 7:
        std::printf(" - CONNECTIONS INFO DSP %d PROG %d:\n", dsp, parameter);
        // An invalid slot still prints the title and the end line but reads nothing, which keeps
        // the pointer inside the image. The other kinds guard their areas in the same way.
        if (programValid)
            PrintDspConnectionList(ProgramArea(image, kConnectionList, program));
        std::printf("\n   END OF CONNECTIONS INFO DUMP:\n");
        break;
    case 8:
        std::printf(" - INPUTS INFO DSP %d PROG %d:\n", dsp, parameter);
        if (programValid)
            PrintDspModuleInfoList(ProgramArea(image, kModuleInfoList, program));
        std::printf("\n   END OF INPUTS INFO DUMP:\n");
        break;
    case 9:
        std::printf(" - INPUTS COUNTS DSP %d PROG %d:", dsp, parameter);
        if (programValid)
            PrintDspInputCounters(ProgramArea(image, kInputCounters, program));
        std::printf("\n   END OF INPUTS COUNTS DUMP:\n");
        break;
    case 10:
        std::printf(" - ANALOG BUFFERS DSP %d VOICE %d:\n", dsp, parameter);
        // Voices index their area directly, without the minus one of the program slots. The stride
        // of 320 bytes is 80 words of 4 bytes.
        if (voiceValid)
            PrintWords(image + kAnalogBuffers + parameter * 320, kDspAnalogBufferWords);
        break;
    case 11:
        std::printf(" - PROG MODULES CONNECTION INFO DSP %d VOICE %d:\n", dsp, parameter);
        // The parameter is used as a program slot here, unlike in kinds 10, 12 and 13, which use
        // it as a voice.
        if (programValid)
            PrintDspConnectionInfoList(ProgramArea(image, kProgConnectionInfo, program));
        break;
    case 12:
        std::printf(" - VOICE MODULES CONNECTION INFO DSP %d VOICE %d:\n", dsp, parameter);
        if (voiceValid)
            PrintDspConnectionInfoList(image + kVoiceConnectionInfo + parameter * kDspConnectionInfoListSize);
        break;
    case 13:
        std::printf(" - MODULES POINTERS DSP %d VOICE %d:\n", dsp, parameter);
        if (voiceValid)
            PrintWords(image + kModulePointers + parameter * 80, kDspModulePointerWords);
        break;
    default:
        break;
    }
}

void PrintChunkInfo(const uint8_t* inChunkHeader, int inChunkNumber)
{
    if (!inChunkHeader)
        return;
    // Level, version, instance, kind, size in words.
    const uint16_t kindAndInstance = GetLE16(inChunkHeader + 2);
    // Read as a little-endian word, byte 2 (instance) is the low half and byte 3 (kind) the high
    // half: bytes 01 03 give 0x0301, kind 3 and instance 1. The version byte is not printed.
    std::printf("  - CHUNK: id %02d, param num %03d, %s-%d (%s)\n", inChunkNumber, GetLE16(inChunkHeader + 4),
                ShortNameOrEmpty(kindAndInstance >> 8), kindAndInstance & 0xFF, GetLevelName(inChunkHeader[0]));
}

}  // namespace UC
