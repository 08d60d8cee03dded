// Malformed program files: each loads with its report and leaves a usable program.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "HighLevel/CProgramPreset.h"
#include "HighLevel/CProgramPreset_DefaultImage.h"
#include "ProgramModelFixture.h"

using namespace UC;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Magic()
{
    // The closing zero belongs to the magic, which makes it 11 bytes long; the offsets written as
    // 11 + n in these tests count from there.
    return Bytes{'P', 'G', 'M', ' ', 'K', 'A', 'L', 'V', 'E', 'X', 0};
}

Bytes Header()
{
    // The result is 75 bytes, 11 of magic and 64 of default program info, so the first chunk of a
    // file built on it starts at byte 75.
    ProgramInfo info{};
    info.MakeDefault(0);
    Bytes bytes = Magic();
    bytes.resize(11 + 64);
    std::memcpy(bytes.data() + 11, info.mBytes, 64);
    return bytes;
}

void PutWord(Bytes& ioBytes, int32_t inWord)
{
    // The low byte goes first and anything above 16 bits is dropped: 16256 is 0x3F80 and is stored
    // as 0x80, 0x3F.
    ioBytes.push_back(static_cast<uint8_t>(inWord));
    ioBytes.push_back(static_cast<uint8_t>(inWord >> 8));
}

// A chunk of (level, version, instance, kind) with inSizeWord in its header and inWords words in all.
Bytes Chunk(int32_t inLevel, int32_t inVersion, int32_t inInstance, int32_t inKind, int32_t inSizeWord,
            int32_t inWords, int16_t inType = 0)
{
    // The size word is written as given and never compared with inWords, which is how the cases
    // below make a chunk lie about its length. The bytes really appended come to 2 * inWords as
    // long as inWords is at least 3.
    Bytes bytes = {static_cast<uint8_t>(inLevel), static_cast<uint8_t>(inVersion), static_cast<uint8_t>(inInstance),
                   static_cast<uint8_t>(inKind)};
    PutWord(bytes, inSizeWord);
    // The four leading bytes and the size word already make up words 0 to 2, so filling starts at
    // word 3, the type; the later words are zero.
    for (int32_t w = 3; w < inWords; ++w)
        PutWord(bytes, w == 3 ? inType : 0);
    return bytes;
}

Bytes Oscillator()
{
    // This is the well-formed chunk of the corpus: 23 words, or 46 bytes, that load as module 1.
    // Cases put it before or after a damaged chunk to see whether reading got that far.
    return Chunk(0, 3, 0, 3, 23, 23);
}

// The connections chunk with inEntries copies of one entry.
Bytes Connections(int32_t inEntries, const std::vector<uint16_t>& inEntry)
{
    Bytes bytes = {1, 3, 0, 50};
    // The size counts the three header words plus eight per entry, so inEntry must hold exactly
    // eight words for the chunk to be consistent; 90 entries give 723.
    PutWord(bytes, 3 + 8 * inEntries);
    for (int32_t i = 0; i < inEntries; ++i)
        for (uint16_t word : inEntry)
            PutWord(bytes, word);
    return bytes;
}

// Oscillator 1 output 0 -> filter 10 input 1 with a given tag.
std::vector<uint16_t> OscillatorToFilter(int32_t inTag)
{
    // The tag sits in the high byte of word 5 above the input number: tag 6 gives 0x0601. In the
    // stored entry that high byte is byte 11.
    return {0, 3, 0x0100, 1, 4, static_cast<uint16_t>(1 | inTag << 8), 16256, 0};
}

Bytes Prefix(Bytes inBytes, size_t inCount)
{
    inBytes.resize(inCount);
    return inBytes;
}

Bytes operator+(Bytes inA, const Bytes& inB)
{
    // The left operand is a copy of its own, so a sum can be chained without changing the pieces
    // it is built from.
    inA.insert(inA.end(), inB.begin(), inB.end());
    return inA;
}

// One damaged file with what its load must return, report and leave behind. A null mReport only
// skips the search of the console; it does not demand that the load stays silent.
struct CorpusCase
{
    const char* mName;
    Bytes mFile;
    int32_t mResult;
    const char* mReport;  // an assertion text the load reports, or null
    std::function<void(const CProgramPreset&)> mCheck;
};

class ProgramFileCorpusTest : public ProgramModelFixture
{
};

TEST_F(ProgramFileCorpusTest, MalformedFilesLoadWithTheirReports)
{
    const auto oscillatorLoaded = [](const CProgramPreset& inProgram) {
        EXPECT_TRUE(inProgram.IsModulePresent(1));
    };
    // The default name is checked along with the absent oscillator, because a header built by
    // MakeDefault must leave the program looking empty too.
    const auto defaultOnly = [](const CProgramPreset& inProgram) {
        EXPECT_FALSE(inProgram.IsModulePresent(1));
        EXPECT_STREQ(inProgram.GetProgramInfo().GetName(), "- EMPTY -");
    };
    // The oscillator stands first so that it can be checked although the file is too long. Header
    // and oscillator take 121 bytes and each filler chunk 48, so 83 fillers bring the file to 4105
    // bytes.
    Bytes oversized = Header() + Oscillator();
    while (oversized.size() < 4100)
        oversized = oversized + Chunk(1, 2, 0, 45, 24, 24);
    Bytes manyConnections = Header() + Connections(90, OscillatorToFilter(6));
    // Byte 11 of each 16-byte entry is overwritten, past 75 header bytes and 6 chunk header bytes:
    // entry 13 has it at 75 + 6 + 208 + 11 = 300 and gets tag 9. Ten tags over 90 entries leave
    // nine copies of each key.
    for (int32_t i = 0; i < 90; ++i)
        manyConnections[75 + 6 + 16 * i + 11] = static_cast<uint8_t>(6 + i % 10);  // tags 6..15
    // Once the magic is whole the expected result is 0, whatever follows it; only the empty file
    // gives -1. A bad chunk size ends the reading, so an oscillator behind it is lost and one
    // before it is kept, while a chunk with an unusable kind, level or instance is passed over and
    // the oscillator behind it still loads.
    const std::vector<CorpusCase> cases = {
        {"empty", Bytes{}, -1, nullptr, defaultOnly},
        {"magic only", Magic(), 0, "temp_index == inSize", defaultOnly},
        {"header cut short", Prefix(Header(), 40), 0, "temp_index == inSize", defaultOnly},
        {"header alone", Header(), 0, nullptr, defaultOnly},
        {"chunk size 0", Header() + Chunk(0, 3, 0, 3, 0, 23) + Oscillator(), 0, "temp_index == inSize", defaultOnly},
        {"chunk size 1", Header() + Oscillator() + Chunk(0, 3, 1, 3, 1, 23), 0, "temp_index == inSize",
         oscillatorLoaded},
        {"chunk past the end", Header() + Oscillator() + Chunk(0, 3, 1, 3, 400, 23), 0, "temp_index == inSize",
         [](const CProgramPreset& inProgram) {
             EXPECT_TRUE(inProgram.IsModulePresent(1));
             EXPECT_FALSE(inProgram.IsModulePresent(2));
         }},
        {"chunk header cut short", Header() + Oscillator() + Bytes{0, 3, 0}, 0, "temp_index == inSize",
         oscillatorLoaded},
        {"chunk longer than its record", Header() + Chunk(0, 3, 0, 3, 300, 300), 0, nullptr,
         [](const CProgramPreset& inProgram) {
             EXPECT_TRUE(inProgram.IsModulePresent(1));
             // The chunk claims 300 words, but the record in the slot keeps its own size of 23.
             EXPECT_EQ(CProgramPreset::GetRecordSize(inProgram.GetModule(1)), 23);
         }},
        {"file of 4000 bytes and more", oversized, 0, "temp_size < MAX_PROGRAM_SIZE", oscillatorLoaded},
        {"kind out of range", Header() + Chunk(0, 1, 0, 200, 10, 10) + Oscillator(), 0, nullptr, oscillatorLoaded},
        {"level out of range", Header() + Chunk(7, 3, 0, 3, 23, 23) + Oscillator(), 0, nullptr, oscillatorLoaded},
        {"instance out of range", Header() + Chunk(0, 3, 40, 3, 23, 23) + Oscillator(), 0, nullptr,
         oscillatorLoaded},
        {"unknown version", Header() + Chunk(0, 9, 0, 3, 23, 23, 2), 0, "inOldVersion == inNewVersion",
         defaultOnly},
        {"too many connections", manyConnections, 0, nullptr,
         [](const CProgramPreset& inProgram) {
             EXPECT_EQ(inProgram.GetConnections().GetConnectionsNumber(), 10);  // distinct keys only
         }},
        {"more connections than the table", Header() + Connections(120, OscillatorToFilter(0)), 0, nullptr,
         [](const CProgramPreset& inProgram) {
             EXPECT_LE(inProgram.GetConnections().GetConnectionsNumber(), 80);
         }},
        {"connection port out of range",
         Header() + Connections(2, {0, 3, 0x000C, 1, 4, 1, 16256, 0}) + Connections(1, {0, 3, 0, 1, 4, 9, 16256, 0}),
         0, nullptr,
         [](const CProgramPreset& inProgram) { EXPECT_EQ(inProgram.GetConnections().GetConnectionsNumber(), 0); }},
        {"connection module out of range", Header() + Connections(1, {0, 3 | 30 << 8, 0, 1, 4, 1, 16256, 0}), 0,
         nullptr,
         [](const CProgramPreset& inProgram) { EXPECT_EQ(inProgram.GetConnections().GetConnectionsNumber(), 0); }},
        {"connections of version 0", Bytes(Header()) + Bytes{1, 0, 0, 50, 11, 0} + Bytes(16, 0), 0,
         "inOldVersion == inNewVersion",
         [](const CProgramPreset& inProgram) { EXPECT_EQ(inProgram.GetConnections().GetConnectionsNumber(), 0); }},
        {"type out of the cost table", Header() + Chunk(0, 3, 0, 3, 23, 23, 300), 0, nullptr,
         [](const CProgramPreset& inProgram) { EXPECT_EQ(inProgram.GetProgramInfo().GetCost(), 0); }},
        {"negative pattern bank",
         [] {
             Bytes file = Header();
             // Byte 55 of the program info is the pattern bank; 0xF0 is -16 when read as a signed
             // byte, and the load must put 0 in its place.
             file[11 + 55] = 0xF0;
             return file;
         }(),
         0, "mProgramInfo.PatternBank >= 0",
         [](const CProgramPreset& inProgram) { EXPECT_EQ(inProgram.GetProgramInfo().GetPatternBank(), 0); }},
        {"mapping number beyond the list",
         [] {
             Bytes file = Header();
             file[11 + 48] = 200;
             return file;
         }(),
         0, nullptr,
         [](const CProgramPreset& inProgram) { EXPECT_EQ(inProgram.GetProgramInfo().GetMidiMapping(), 0); }},
    };
    for (const CorpusCase& corpusCase : cases) {
        SCOPED_TRACE(corpusCase.mName);
        WriteHostFile("/mnt/DataFiles/Programs/P77", corpusCase.mFile);
        // The cases share one slot and the loop resets nothing between them, so the checks also
        // depend on each load replacing what the case before left there.
        CProgramPreset& program = Program(3);
        testing::internal::CaptureStdout();
        const int32_t result = program.LoadProgramFile("/mnt/DataFiles//Programs/P77", 77, true, false);
        const std::string console = testing::internal::GetCapturedStdout();
        EXPECT_EQ(result, corpusCase.mResult);
        if (corpusCase.mReport != nullptr) {
            EXPECT_NE(console.find(std::string("ASSERT: ") + corpusCase.mReport), std::string::npos) << console;
        }
        // This runs for the failed load as well, since the slot must hold a usable program even
        // after -1.
        corpusCase.mCheck(program);
        // Whatever was read, the program saves again within its bounds.
        uint8_t buffer[MAX_PROGRAM_SIZE];
        EXPECT_LT(program.SerializeProgram(buffer, sizeof buffer), MAX_PROGRAM_SIZE);
    }
}

}  // namespace
