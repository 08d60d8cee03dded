// The header tables and files, the multi file, saving (and a save that cannot write leaving every
// file as it was), erasing, swapping and the generated UIDs, on a temporary root.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CProgramPreset.h"
#include "LowLevel/CPopupMenu.h"
#include "LowLevel/CSynthException.h"
#include "LowLevel/CTextEditorChoice.h"
#include "SharedSources/PresetManagerDef.h"
#include "ZantrelLibAudioV2/Common/ChunkUtils/ChunkConversion.h"
#include "tests/HighLevel/PresetStoreFixture.h"

using namespace UC;

namespace {

// Both header tables are stored as flat arrays without a file header: 1000 program records of 64
// bytes make 64000 bytes, and 256 multi records of 102 bytes make 26112. Record n therefore starts
// at n times the record size, with multi 1100 at index 100. Each preset also has its own file
// holding a magic, the same header record and then its data. The tests drive CPresetManager and
// compare three copies of a header: the table in memory, the header file and the preset's file.
const std::string kMultiHeaders = "/mnt/DataFiles/MultiHeaders.kvx";
const std::string kProgramsHeaders = "/mnt/DataFiles/ProgramsHeaders.kvx";

// Captures stdout for the length of each test, since assertions and load messages are visible only
// there. Preset 1 is made current so that work on numbers such as 1100 does not touch the current
// preset; a test about the current preset sets its own number.
class PresetStorageTest : public PresetStoreFixture
{
protected:
    void SetUp() override
    {
        PresetStoreFixture::SetUp();
        CPresetManager::sCurrentPresetNumber = 1;
        testing::internal::CaptureStdout();
    }
    // Reading the capture also ends it. That must happen in each test, because GoogleTest allows
    // one stdout capture at a time and the next SetUp starts another.
    void TearDown() override
    {
        mConsole += testing::internal::GetCapturedStdout();
        CPresetManager::sCurrentMode = 0;
        PresetStoreFixture::TearDown();
    }
    // Returns everything printed since SetUp, not just the newest part: the running capture is
    // ended, appended to mConsole and started again. Repeated calls therefore lose nothing, and a
    // search that expects no match covers the whole test so far.
    std::string Console()
    {
        mConsole += testing::internal::GetCapturedStdout();
        testing::internal::CaptureStdout();
        return mConsole;
    }
    // Puts both header files on disk at full size, so that later writes of a single record have a
    // file to land in and the tests can read records at fixed offsets.
    void SaveBothHeaderFiles()
    {
        CPresetManager::SaveProgramsHeaders();
        CPresetManager::SaveMultiHeaders();
    }
    // A multi in memory ready to be saved: slot 1 plays program 3.
    void PrepareCurrentMulti(const char* inName)
    {
        // Order matters here: the two fills cover the whole record, so the name and slots must be
        // written after them. The copy of the name has no length check, so inName must fit its
        // field with the terminator.
        CurrentMultiRecord& multi = CPresetManager::GetCurrentMulti();
        std::memset(multi.mMultiInfo, 0, sizeof multi.mMultiInfo);
        std::memset(multi.mMultiInfo + kMultiInfoBanks, 0xFF, kMultiInfoSize - kMultiInfoBanks);
        std::strcpy(reinterpret_cast<char*>(multi.mMultiInfo + kMultiInfoName), inName);
        for (int32_t slot = 0; slot < 4; ++slot)
            CPresetManager::SetMultiSlotProgram(multi.mMultiInfo, slot, slot == 0 ? 3 : -1);
        CPresetManager::InitMultiChunks(multi.mMultiChunk, multi.mZonesChunk);
    }

    std::string mConsole;
};

TEST_F(PresetStorageTest, AShortProgramHeaderFileThrowsAfterReadingWhatItHolds)
{
    // One byte less than 1000 records of 64 bytes: records 0 to 998 are whole and the last has 63
    // bytes.
    Bytes file(63999, 0);
    for (int n = 0; n < 999; ++n) {
        // The name starts at byte 1 of a record. Its letter cycles through the alphabet, so record
        // 998 gets 998 % 26 = 10, which is K.
        file[n * 64 + 1] = 'A' + n % 26;
        SetLE32(&file[n * 64 + kProgramInfoUID + 4], static_cast<uint32_t>(n));
    }
    WriteBytes(kProgramsHeaders, file);
    try {
        CPresetManager::LoadProgramsHeaders();
        FAIL() << "no exception";
    } catch (const CSynthException& exception) {
        EXPECT_STREQ("Preset Manager:: unable to Load Programs Headers", exception.GetMessage());
    }
    // The exception does not undo the load: the whole records before the cut are already in the
    // table and stay there.
    EXPECT_STREQ("K", CPresetManager::GetPresetName(998));
    EXPECT_TRUE(IsEmptyUID(CPresetManager::GetProgramInfo(999) + kProgramInfoUID)) << "record 999 was not there";
}

// A record whose texts do not end within their fields is not one the firmware wrote: it becomes the
// free record. A record that holds together has its values out of range refused.
TEST_F(PresetStorageTest, HeaderRecordsFromDiskAreCheckedCutAndRefusedOutOfRange)
{
    // With Z in every byte no text ends inside its field. Only record 1, at offset 64, is given
    // terminators, so it is the one program record that passes the text check.
    Bytes programs(64000, 'Z');
    for (int32_t offset : {kProgramInfoName + 13, kProgramInfoDesigner + 11, kProgramInfoProject + 11})
        programs[64 + offset] = 0;
    programs[64] = 2;
    // The type 200 and synth type 99 are both out of range; the record survives and just these
    // values are replaced, by kEmptyProgramType and 0.
    programs[64 + kProgramInfoType] = 200;
    SetLE32(&programs[64 + kProgramInfoSynthType], 99);
    WriteBytes(kProgramsHeaders, programs);
    Bytes multis(26112, 'Q');
    SetLE16(&multis[kMultiInfoPrograms], 4000);
    WriteBytes(kMultiHeaders, multis);
    CPresetManager::LoadProgramsHeaders();
    CPresetManager::LoadMultiHeaders();
    // 999 programs, all but record 1, plus all 256 multis were replaced by the free record.
    EXPECT_EQ(999 + 256, CPresetManager::TakeResetHeaderRecords());
    EXPECT_STREQ("- EMPTY -", CPresetManager::GetPresetName(0));
    EXPECT_TRUE(IsEmptyUID(CPresetManager::GetProgramInfo(0) + kProgramInfoUID));
    EXPECT_EQ(13u, std::strlen(CPresetManager::GetPresetName(1)));
    EXPECT_EQ(kEmptyProgramType, CPresetManager::GetProgramInfo(1)[kProgramInfoType]);
    EXPECT_EQ(0u, GetLE32(CPresetManager::GetProgramInfo(1) + kProgramInfoSynthType));
    EXPECT_STREQ("- EMPTY -", CPresetManager::GetPresetName(1000));
    EXPECT_TRUE(IsEmptyUID(CPresetManager::GetMultiInfo(1000) + kMultiInfoUID));
}

TEST_F(PresetStorageTest, OneMultiHeaderRecordLandsAtItsOffset)
{
    SaveBothHeaderFiles();
    UseMulti(1000, "first", 1);
    UseMulti(1255, "last", 2);
    // Writes just the record at (1000 - 1000) * 102 = 0; the next call writes at 255 * 102 =
    // 26010, the last record. The size check shows that neither write truncated or extended the
    // file.
    CPresetManager::SaveMultiHeader(1000);
    CPresetManager::SaveMultiHeader(1255);
    const Bytes file = FileBytes(kMultiHeaders);
    ASSERT_EQ(26112u, file.size());
    EXPECT_EQ(0, std::memcmp(&file[0], CPresetManager::GetMultiInfo(1000), kMultiInfoSize));
    EXPECT_EQ(0, std::memcmp(&file[26010], CPresetManager::GetMultiInfo(1255), kMultiInfoSize));
    EXPECT_EQ(64000u, FileBytes(kProgramsHeaders).size());
}

TEST_F(PresetStorageTest, SaveMultiAsANewNumberWritesTheFileAndItsHeaderRecord)
{
    SaveBothHeaderFiles();
    UseProgram(3, "Prog3", 7);
    CGlobalSettings::SetOwnerName("Owner");
    // The name Mine is there to be replaced: the file must carry the name and project passed to
    // SaveMultiAs, and the designer from the global owner name.
    PrepareCurrentMulti("Mine");
    ASSERT_EQ(0, CPresetManager::SaveMultiAs(1100, "Saved", "Proj"));
    const Bytes file = FileBytes("/mnt/DataFiles/Multis/M100");
    // 13 bytes of magic, 102 of header, 40 words of multi chunk and 67 words of zones chunk: 13 +
    // 102 + 80 + 134 = 329.
    ASSERT_EQ(329u, file.size());
    EXPECT_EQ(0, std::memcmp(file.data(), "MULTI KALVEX", 13));
    // The multi chunk starts at 13 + 102 = 115 and the zones chunk 80 bytes later, at 195. The
    // third little-endian word of each is its length in words, 40 and 67.
    EXPECT_EQ((Bytes{2, 3, 0, 46, 40, 0}), Bytes(file.begin() + 115, file.begin() + 121));
    EXPECT_EQ((Bytes{2, 1, 0, 10, 67, 0}), Bytes(file.begin() + 195, file.begin() + 201));
    const uint8_t* info = &file[13];
    EXPECT_STREQ("Saved", reinterpret_cast<const char*>(info + kMultiInfoName));
    EXPECT_STREQ("Proj", reinterpret_cast<const char*>(info + kMultiInfoProject));
    EXPECT_STREQ("Owner", reinterpret_cast<const char*>(info + kMultiInfoDesigner));
    // A generated UID is four fixed bytes followed by a 32-bit little-endian counter, here 0.
    EXPECT_EQ((Bytes{0xFE, 0xAF, 0x5B, 0x18, 0, 0, 0, 0}), Bytes(info + kMultiInfoUID, info + kMultiInfoUID + 8));
    const Bytes headers = FileBytes(kMultiHeaders);
    EXPECT_EQ(Bytes(info, info + kMultiInfoSize), Bytes(headers.begin() + 100 * 102, headers.begin() + 101 * 102));
    EXPECT_EQ(0, std::memcmp(CPresetManager::GetMultiInfo(1100), info, kMultiInfoSize));
    EXPECT_EQ(1, CPresetManager::sCurrentPresetNumber.load()) << "the current number does not change";
}

TEST_F(PresetStorageTest, ASaveThatCannotWriteItsFileLeavesEveryFileAndHeaderAsItWas)
{
    SaveBothHeaderFiles();
    PrepareCurrentMulti("Old");
    ASSERT_EQ(0, CPresetManager::SaveMultiAs(1100, "Old", "P"));
    const Bytes oldMulti = FileBytes("/mnt/DataFiles/Multis/M100");
    const Bytes oldHeaders = FileBytes(kMultiHeaders);
    // Taken as a copy, since GetMultiInfo points into the live table and would show any change on
    // both sides of the comparison.
    const Bytes oldRecord(CPresetManager::GetMultiInfo(1100), CPresetManager::GetMultiInfo(1100) + kMultiInfoSize);
    // The write fails: the temporary file's name is taken by a folder. The rename fails: the
    // target of a second multi is a folder that holds a file.
    std::filesystem::create_directories(Host("/mnt/DataFiles/Multis/M100.tmp/x"));
    EXPECT_EQ(-1, CPresetManager::SaveMultiAs(1100, "New", "P"));
    // Frees the temporary name again, so that the second failure comes from the rename and not
    // from the write.
    std::filesystem::remove_all(Host("/mnt/DataFiles/Multis/M100.tmp"));
    std::filesystem::create_directories(Host("/mnt/DataFiles/Multis/M101/x"));
    EXPECT_EQ(-1, CPresetManager::SaveMultiAs(1101, "New", "P"));
    EXPECT_EQ(oldMulti, FileBytes("/mnt/DataFiles/Multis/M100"));
    EXPECT_EQ(oldHeaders, FileBytes(kMultiHeaders));
    EXPECT_EQ(oldRecord, Bytes(CPresetManager::GetMultiInfo(1100), CPresetManager::GetMultiInfo(1100) + kMultiInfoSize));
    // Number 1101 was free before the failed save and must remain so, or the table would announce
    // a multi that has no file.
    EXPECT_TRUE(IsEmptyUID(CPresetManager::GetMultiInfo(1101) + kMultiInfoUID));
    // When the rename fails, the temporary file was already written, so the save has to remove it.
    EXPECT_FALSE(std::filesystem::exists(Host("/mnt/DataFiles/Multis/M101.tmp")));
    EXPECT_NE(std::string::npos, Console().find("CPresetManager::SaveMulti: unable to write"));
}

TEST_F(PresetStorageTest, TheDefaultMultiAndTheReaderOfAMultiFile)
{
    UseProgram(0, "Init", 5);
    uint8_t image[MAX_MULTI_SIZE];
    uint8_t header[kMultiInfoSize];
    // The result is the length of the image in bytes. The header is also copied to the third
    // argument, for which other tests pass null when they do not need it.
    ASSERT_EQ(329, CPresetManager::MakeDefaultMultiImage(image, sizeof image, header));
    EXPECT_STREQ("- EMPTY -", reinterpret_cast<const char*>(header + kMultiInfoName));
    // The default multi plays program 0 in its first slot and leaves the others at -1. The slot
    // also stores the UID of program 0, which is why that program is given one first.
    EXPECT_EQ(0, CPresetManager::GetMultiSlotProgram(header, 0));
    EXPECT_EQ(-1, CPresetManager::GetMultiSlotProgram(header, 1));
    EXPECT_TRUE(CPresetManager::ProgramHasUID(0, header + kMultiInfoSlotUIDs));
    EXPECT_EQ(0, std::memcmp(image + 13, header, kMultiInfoSize));
    WriteBytes("/mnt/DataFiles/Multis/M7", Bytes(image, image + 329));
    ASSERT_EQ(0, CPresetManager::LoadMultiFile(MultiFilePath(7).c_str()));
    // A reference to the live record, so the checks after the later loads see what those loads did
    // to it.
    const CurrentMultiRecord& multi = CPresetManager::GetCurrentMulti();
    EXPECT_EQ(16, multi.mMultiChunk[MultiSliceWord(0, kSlicePolyphony)]);
    // The MIDI channel is the slice index plus 1, so slice 1 listens on channel 2.
    EXPECT_EQ(2, multi.mMultiChunk[MultiSliceWord(1, kSliceCtrlMidiChan)]);
    EXPECT_EQ(127, multi.mZonesChunk[ZoneWord(0, kZoneHiNote)]);
    // Four bytes short of the end: reported, what was read is kept.
    WriteBytes("/mnt/DataFiles/Multis/M8", Bytes(image, image + 325));
    EXPECT_EQ(0, CPresetManager::LoadMultiFile(MultiFilePath(8).c_str()));
    EXPECT_NE(std::string::npos, Console().find("ASSERT: temp_index == temp_size"));
    EXPECT_EQ(16, multi.mMultiChunk[MultiSliceWord(0, kSlicePolyphony)]);
    // A foreign magic and a missing file change nothing.
    image[0] = 'X';
    WriteBytes("/mnt/DataFiles/Multis/M9", Bytes(image, image + 329));
    // A full copy this time, because a rejected file must leave every byte of the record alone.
    const CurrentMultiRecord before = multi;
    EXPECT_EQ(-1, CPresetManager::LoadMultiFile(MultiFilePath(9).c_str()));
    EXPECT_EQ(-1, CPresetManager::LoadMultiFile(MultiFilePath(10).c_str()));
    EXPECT_EQ(0, std::memcmp(&before, &multi, sizeof before));
}

// Feeds the loader bodies whose lengths and contents contradict each other. It must still return 0
// and leave slot programs that are usable as table indexes, or -1 for none.
TEST_F(PresetStorageTest, AHostileMultiFileStaysInsideItsRecords)
{
    // The bodies follow the magic. In order: a header full of 0xAB with no chunks, a chunk whose
    // length word is 0, a chunk claiming 0x7FFF = 32767 words with just its first six bytes
    // present, and 401 bytes of 0x2E, whose chunk length reads as 0x2E2E = 11822 words.
    const std::vector<Bytes> bodies = {
        Bytes(102, 0xAB),                                         // the header alone
        [] { Bytes b(102 + 6, 0); b[105] = 46; b[106] = 0; b[107] = 0; return b; }(),  // size 0
        [] { Bytes b(102 + 6, 0); b[104] = 1; b[105] = 10; b[106] = 0xFF; b[107] = 0x7F; return b; }(),
        Bytes(401, 0x2E),
    };
    for (const Bytes& body : bodies) {
        Bytes file(13 + body.size());
        std::memcpy(file.data(), kMultiMagic, 13);
        std::copy(body.begin(), body.end(), file.begin() + 13);
        WriteBytes("/mnt/DataFiles/Multis/M1", file);
        EXPECT_EQ(0, CPresetManager::LoadMultiFile(MultiFilePath(1).c_str()));
        for (int32_t slot = 0; slot < 4; ++slot) {
            const int32_t program = CPresetManager::GetMultiSlotProgram(CPresetManager::GetCurrentMulti().mMultiInfo, slot);
            // The header of 0xAB bytes puts values outside the program range into the slots, so
            // this holds only if the loader brings them back into -1 to 999.
            EXPECT_TRUE(program >= -1 && program <= 999);
        }
    }
}

TEST_F(PresetStorageTest, AMultiChunkOfAnotherSizeSavesAsAWholeRecordThatLoadsBackTheSame)
{
    // The multi chunk says 28 words, the zones chunk 80: the records keep what fits, and a save
    // writes them whole with their own sizes, so the saved file loads to the same multi.
    SaveBothHeaderFiles();
    uint8_t image[MAX_MULTI_SIZE];
    ASSERT_EQ(329, CPresetManager::MakeDefaultMultiImage(image, sizeof image, nullptr));
    // Keeps the magic and header of the default image and drops its two chunks, which are rebuilt
    // below with other lengths.
    Bytes file(image, image + 13 + kMultiInfoSize);
    int16_t multiChunk[kMultiChunkWords];
    int16_t zonesChunk[kZonesChunkWords];
    CPresetManager::InitMultiChunks(multiChunk, zonesChunk);
    // Word 2 of a chunk is its length in words; the file must then hold exactly that many, which
    // the two loops below append low byte first.
    multiChunk[2] = 28;
    zonesChunk[2] = 80;
    for (int32_t w = 0; w < 28; ++w)
        file.insert(file.end(), {static_cast<uint8_t>(multiChunk[w]), static_cast<uint8_t>(multiChunk[w] >> 8)});
    for (int32_t w = 0; w < 80; ++w) {
        // The array has 67 words while the file announces 80, so the last 13 are written as zeros
        // instead of being read past the end of the array.
        const int16_t word = w < kZonesChunkWords ? zonesChunk[w] : 0;
        file.insert(file.end(), {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8)});
    }
    WriteBytes("/mnt/DataFiles/Multis/M120", file);
    CurrentMultiRecord& multi = CPresetManager::GetCurrentMulti();
    // Clearing the record first makes the zero in slice 3 meaningful: it shows that nothing beyond
    // the 28 words was filled in.
    std::memset(&multi, 0, sizeof multi);
    ASSERT_EQ(0, CPresetManager::LoadMultiFile(MultiFilePath(120).c_str()));
    // The lengths kept in memory are those of the full records, 40 and 67, not the 28 and 80 from
    // the file. A later save relies on them to write whole chunks.
    EXPECT_EQ(kMultiChunkWords, multi.mMultiChunk[2]);
    EXPECT_EQ(kZonesChunkWords, multi.mZonesChunk[2]);
    EXPECT_EQ(0, multi.mMultiChunk[MultiSliceWord(3, kSlicePolyphony)]) << "beyond the chunk: not read";
    // SaveCurrentMulti takes its target from the current number, and 1120 maps to M120, the file
    // just loaded.
    CPresetManager::sCurrentPresetNumber = 1120;
    ASSERT_EQ(0, CPresetManager::SaveCurrentMulti());
    const CurrentMultiRecord saved = multi;
    // Cleared again so that the comparison depends on what the second load reads, not on values
    // left from before the save.
    std::memset(&multi, 0, sizeof multi);
    ASSERT_EQ(0, CPresetManager::LoadMultiFile(MultiFilePath(120).c_str()));
    EXPECT_EQ(0, std::memcmp(&saved, &multi, sizeof saved));
}

TEST_F(PresetStorageTest, DeleteAndResetOfPresets)
{
    SaveBothHeaderFiles();
    UseMulti(1100, "Gone", 9);
    // Junk of the same length as a real multi file: the size alone would not show that the delete
    // rewrote it, so the name inside is checked too.
    WriteBytes("/mnt/DataFiles/Multis/M100", Bytes(329, 1));
    CPresetManager::DeletePreset(1100);
    const Bytes file = FileBytes("/mnt/DataFiles/Multis/M100");
    ASSERT_EQ(329u, file.size());
    EXPECT_STREQ("- EMPTY -", reinterpret_cast<const char*>(&file[13 + kMultiInfoName]));
    EXPECT_STREQ("- EMPTY -", CPresetManager::GetPresetName(1100));
    const Bytes headers = FileBytes(kMultiHeaders);
    // File, table and header file must agree after a delete, just as they do after a save.
    EXPECT_EQ(0, std::memcmp(&headers[100 * 102], &file[13], kMultiInfoSize));
    // 5 is a factory program while full access is off, so the delete stops at its assertion before
    // it writes.
    CPresetManager::DeletePreset(5);
    EXPECT_NE(std::string::npos, Console().find("ASSERT: right_preset_id"));
    EXPECT_EQ(headers, FileBytes(kMultiHeaders)) << "a factory program resets nothing";
}

TEST_F(PresetStorageTest, DeletingTheCurrentMultiReloadsItOnce)
{
    SaveBothHeaderFiles();
    // Makes the deleted multi the current one, which is what triggers the reload.
    CPresetManager::sCurrentPresetNumber = 1100;
    RunOnClock([] { CPresetManager::DeletePreset(1100); });
    const std::string console = Console();
    const size_t first = console.find("CPresetManager::LoadMulti(1100)");
    ASSERT_NE(std::string::npos, first);
    // The search resumes one character after the first match, so a second reload message would be
    // found.
    EXPECT_EQ(std::string::npos, console.find("CPresetManager::LoadMulti(1100)", first + 1));
}

TEST_F(PresetStorageTest, SwappingTwoUserMultisSwapsFilesAndHeaders)
{
    SaveBothHeaderFiles();
    uint8_t image[MAX_MULTI_SIZE];
    for (int32_t index : {100, 101}) {
        // Built afresh in each pass, then marked by its name: index 100 gets A and index 101 gets
        // B.
        CPresetManager::MakeDefaultMultiImage(image, sizeof image, nullptr);
        image[13 + kMultiInfoName] = static_cast<uint8_t>('A' + index - 100);
        WriteBytes(MultiFilePath(index), Bytes(image, image + 329));
    }
    const Bytes a = FileBytes(MultiFilePath(100));
    const Bytes b = FileBytes(MultiFilePath(101));
    CPresetManager::SwapUserMultis(1100, 1101, true);
    EXPECT_EQ(b, FileBytes(MultiFilePath(100)));
    EXPECT_EQ(a, FileBytes(MultiFilePath(101)));
    // The test never puts A or B into the header table, so these letters can only have come from
    // the swapped files.
    EXPECT_EQ('B', CPresetManager::GetPresetName(1100)[0]);
    EXPECT_EQ('A', CPresetManager::GetPresetName(1101)[0]);
    EXPECT_EQ('B', FileBytes(kMultiHeaders)[100 * 102 + kMultiInfoName]);
    // The swap goes through a third name, which must not be left behind.
    EXPECT_FALSE(std::filesystem::exists(Host("/mnt/DataFiles/prog_tmp")));
    // With a free number the preset moves, and its record with it.
    CPresetManager::SwapUserMultis(1101, 1102, true);
    EXPECT_FALSE(std::filesystem::exists(Host(MultiFilePath(101))));
    EXPECT_EQ(a, FileBytes(MultiFilePath(102)));
    EXPECT_EQ('A', CPresetManager::GetPresetName(1102)[0]);
    EXPECT_NE(std::string::npos, Console().find("rename /mnt/DataFiles/Multis/M101 to /mnt/DataFiles/Multis/M102"));
    // Outside the user range nothing is renamed.
    CPresetManager::SwapUserMultis(1000, 1100, true);
    EXPECT_EQ(b, FileBytes(MultiFilePath(100)));
    EXPECT_NE(std::string::npos, Console().find("ASSERT: inPresetId1 >= PresetManagerDef::GetUserMultiStart()"));
}

TEST_F(PresetStorageTest, GeneratedUIDsFile)
{
    // The expected bytes contain counters, so the count has to start from a known 0.
    CGlobalSettings::ResetUIDCounter();
    EXPECT_EQ(1, CPresetManager::SaveGeneratedUIDs(3));
    EXPECT_EQ((Bytes{0xFE, 0xAF, 0x5B, 0x18, 0, 0, 0, 0, 0xFE, 0xAF, 0x5B, 0x18, 1, 0, 0, 0, 0xFE, 0xAF, 0x5B, 0x18, 2, 0, 0, 0}),
              FileBytes("/mnt/DataFiles/GeneratedUIDs.kvx"));
    // A count of 0 also succeeds and replaces the earlier 24 bytes with an empty file.
    EXPECT_EQ(1, CPresetManager::SaveGeneratedUIDs(0));
    EXPECT_TRUE(FileBytes("/mnt/DataFiles/GeneratedUIDs.kvx").empty());
    uint8_t used[8] = {1, 2, 3, 4, 5, 0, 0, 0};
    CPresetManager::AssignUID(used, false);
    EXPECT_EQ((Bytes{1, 2, 3, 4, 5, 0, 0, 0}), Bytes(used, used + 8)) << "a UID in use is kept unless forced";
    CPresetManager::AssignUID(used, true);
    // The counter continues after the 0, 1 and 2 written to the file; neither the empty run nor
    // the unforced call used up a number.
    EXPECT_EQ(3u, GetLE32(used + 4));
}

TEST_F(PresetStorageTest, QueriesOverTheTablesAndTheRebuildFromAProgramFile)
{
    uint8_t* program = CPresetManager::GetProgramInfo(10);
    // The first byte is the record's format. The queries skip records whose format is
    // kBlankFormatByte, so it must be set for the bank, pattern and mapping to count.
    program[0] = 2;
    program[kProgramInfoBank] = 3;
    program[kProgramInfoPattern] = 4;
    program[kProgramInfoMidiMapping] = 3;
    EXPECT_TRUE(CPresetManager::IsSequenceUsed(3, 4, false));
    EXPECT_TRUE(CPresetManager::IsMidiMappingUsed(3, false));
    CPresetManager::sCurrentPresetNumber = 10;
    EXPECT_FALSE(CPresetManager::IsSequenceUsed(3, 4, true)) << "the current program is left out";
    program[0] = kBlankFormatByte;
    EXPECT_FALSE(CPresetManager::IsMidiMappingUsed(3, false));
    // Entry 2 belongs to the third slot, so the query has to look at every slot of a multi and not
    // just the first. The exclusion passed below concerns program 10 and does not hide this multi.
    CPresetManager::GetMultiInfo(1003)[kMultiInfoBanks + 2] = 5;
    CPresetManager::GetMultiInfo(1003)[kMultiInfoPatterns + 2] = 6;
    EXPECT_TRUE(CPresetManager::IsSequenceUsed(5, 6, true));
    Bytes file = Magic(kProgramMagic, 11);
    Bytes info(64, 0);
    info[1] = 'P';
    // Neither 0xFF nor 0xFE is accepted as a bank or pattern; the rebuild stores 0 for both in the
    // table.
    info[kProgramInfoBank] = 0xFF;
    info[kProgramInfoPattern] = 0xFE;
    file.insert(file.end(), info.begin(), info.end());
    WriteBytes(ProgramFilePath(20), file);
    EXPECT_EQ(0, CPresetManager::UpdateProgramHeaderFromProgramFile(20));
    EXPECT_STREQ("P", CPresetManager::GetPresetName(20));
    EXPECT_EQ(0, CPresetManager::GetProgramInfo(20)[kProgramInfoBank]);
    EXPECT_EQ(0, CPresetManager::GetProgramInfo(20)[kProgramInfoPattern]);
    // The record still holds the name P, so an empty name at number 21 shows that the magic is
    // checked before anything is copied.
    file[0] = 'X';
    WriteBytes(ProgramFilePath(21), file);
    EXPECT_EQ(-1, CPresetManager::UpdateProgramHeaderFromProgramFile(21));
    EXPECT_EQ(-1, CPresetManager::UpdateProgramHeaderFromProgramFile(22));
    EXPECT_EQ(0, CPresetManager::GetPresetName(21)[0]);
}

}  // namespace

namespace {

// POSIX treats repeated slashes as one, so this names the same folder as the paths written with a
// single slash.
const std::string kProgram400 = "/mnt/DataFiles//Programs/P400";

// Adds working program objects to the storage tests. Init has to come before the four slots are
// reset, and the header files are written last so that each test starts with both on disk.
class ProgramStorageTest : public PresetStorageTest
{
protected:
    void SetUp() override
    {
        PresetStorageTest::SetUp();
        CPresetManager::Init();
        for (int32_t slot = 1; slot <= 4; ++slot)
            CPresetManager::GetProgram(slot)->ResetProgram(false);
        SaveBothHeaderFiles();
    }
    // The header saver is a static hook that would outlast the test, so it is removed before the
    // base class takes the store down.
    void TearDown() override
    {
        CProgramPreset::SetProgramHeaderSaver(nullptr);
        PresetStorageTest::TearDown();
    }
};

TEST_F(ProgramStorageTest, SavingTheCurrentProgramWritesItsFileThenItsHeaderRecord)
{
    CGlobalSettings::SetOwnerName("Me");
    ASSERT_EQ(0, CPresetManager::SaveCurrentProgramAs(400, "Lead One", 9, "Proj"));
    const Bytes file = FileBytes(kProgram400);
    ASSERT_GT(file.size(), 75u);
    EXPECT_EQ(0, std::memcmp(file.data(), "PGM KALVEX", 11));
    const Bytes headers = FileBytes(kProgramsHeaders);
    ASSERT_EQ(64000u, headers.size());
    // The 64 bytes after the 11-byte magic are the header, and the same bytes must stand at 400 *
    // 64 in the header file.
    EXPECT_EQ(Bytes(file.begin() + 11, file.begin() + 75), Bytes(headers.begin() + 400 * 64, headers.begin() + 401 * 64));
    EXPECT_STREQ("Lead One", CPresetManager::GetPresetName(400));
    EXPECT_FALSE(IsEmptyUID(CPresetManager::GetProgramInfo(400) + kProgramInfoUID));
}

TEST_F(ProgramStorageTest, AProgramSaveThatCannotWriteLeavesTheHeadersAsTheyWere)
{
    const Bytes headers = FileBytes(kProgramsHeaders);
    // A folder with something in it cannot be replaced by a file, so the save fails at its target
    // name and must not reach the header step.
    std::filesystem::create_directories(Host("/mnt/DataFiles/Programs/P401/x"));
    EXPECT_EQ(-1, CPresetManager::SaveCurrentProgramAs(401, "Never", 1, "P"));
    EXPECT_EQ(headers, FileBytes(kProgramsHeaders));
    EXPECT_TRUE(IsEmptyUID(CPresetManager::GetProgramInfo(401) + kProgramInfoUID));
}

// A save cut between its file and its header, as a power cut leaves it: the start-up check gives
// the header the file's record (a free record, a record of before a save in place, a multi's), and
// saves each header file once; with every record as its file's, it writes nothing.
TEST_F(ProgramStorageTest, TheStartUpCheckGivesEachHeaderRecordItsFilesRecord)
{
    CProgramPreset& program = *CPresetManager::GetProgram(1);
    ASSERT_EQ(0, CPresetManager::SaveCurrentProgramAs(400, "Kept", 2, "P"));
    // Without the saver, SaveProgramFile writes the program's file and leaves the header table and
    // header file alone, which is the state a cut would leave.
    CProgramPreset::SetProgramHeaderSaver(nullptr);
    ASSERT_EQ(0, program.SaveProgramFile(true, 401, "Cut As", 3, "P"));
    // Changes the name in the program itself, so the file of 400 says Cut Here while the table
    // still says Kept.
    program.GetProgramInfo().SetName("Cut Here");
    ASSERT_EQ(0, program.SaveProgramFile(false, 400, "Cut Here", 2, "P"));
    // The multi's file written, its header record put back to free as if the cut came before it.
    PrepareCurrentMulti("Cut Multi");
    ASSERT_EQ(0, CPresetManager::SaveMultiAs(1101, "Cut Multi", "P"));
    // Points at the current multi, whose header matches the one just saved; it serves as the
    // expected value after the record is wiped.
    const uint8_t* info = CPresetManager::GetCurrentMulti().mMultiInfo;
    std::memset(MultiHeaderRecord(101), 0, kMultiInfoSize);
    // Must follow the memset, which would erase it. A free record is recognised by its UID, not by
    // being all zeros.
    SetEmptyUIDCounter(MultiHeaderRecord(101) + kMultiInfoUID);
    CPresetManager::SaveMultiHeaders();
    // Confirms that the cut was really staged: 401 is still free and 400 has its old name. If the
    // saves had updated the table, the checks below would prove nothing.
    ASSERT_TRUE(IsEmptyUID(CPresetManager::GetProgramInfo(401) + kProgramInfoUID));
    ASSERT_STREQ("Kept", CPresetManager::GetPresetName(400));

    CPresetManager::ReconcileHeadersWithFiles();
    for (int32_t number : {400, 401}) {
        const Bytes stored = FileBytes(ProgramFilePath(number));
        // The expected record is taken from the preset's own file, after the magic, because the
        // file decides when the two disagree.
        const Bytes record(stored.begin() + kProgramMagicSize, stored.begin() + kProgramMagicSize + kProgramInfoSize);
        EXPECT_EQ(record, Bytes(CPresetManager::GetProgramInfo(number), CPresetManager::GetProgramInfo(number) + kProgramInfoSize))
            << number;
        const Bytes headers = FileBytes(kProgramsHeaders);
        EXPECT_EQ(record, Bytes(headers.begin() + number * kProgramInfoSize, headers.begin() + (number + 1) * kProgramInfoSize))
            << number;
    }
    EXPECT_STREQ("Cut Here", CPresetManager::GetPresetName(400));
    EXPECT_EQ(Bytes(info, info + kMultiInfoSize), Bytes(MultiHeaderRecord(101), MultiHeaderRecord(101) + kMultiInfoSize));
    const Bytes multis = FileBytes(kMultiHeaders);
    EXPECT_EQ(Bytes(info, info + kMultiInfoSize), Bytes(multis.begin() + 101 * kMultiInfoSize, multis.begin() + 102 * kMultiInfoSize));

    // With the header files gone, any write in the second run would create them again, so their
    // absence proves that it wrote nothing.
    std::filesystem::remove(Host(kProgramsHeaders));
    std::filesystem::remove(Host(kMultiHeaders));
    CPresetManager::ReconcileHeadersWithFiles();
    EXPECT_FALSE(std::filesystem::exists(Host(kProgramsHeaders))) << "nothing differs: nothing is written";
    EXPECT_FALSE(std::filesystem::exists(Host(kMultiHeaders)));
}

TEST_F(ProgramStorageTest, ErasingAUserProgramWritesTheDefaultProgramAndItsHeader)
{
    ASSERT_EQ(0, CPresetManager::SaveCurrentProgramAs(400, "Old", 2, "P"));
    CPresetManager::DeletePreset(400);
    EXPECT_EQ(1403u, FileBytes(kProgram400).size());
    EXPECT_STREQ("- EMPTY -", CPresetManager::GetPresetName(400));
    // The empty UID is what makes the number free again; the name is just what the user sees.
    EXPECT_TRUE(IsEmptyUID(CPresetManager::GetProgramInfo(400) + kProgramInfoUID));
    const Bytes headers = FileBytes(kProgramsHeaders);
    EXPECT_EQ(0, std::memcmp(&headers[400 * 64], CPresetManager::GetProgramInfo(400), 64));
    // A default file that cannot be written leaves the record.
    ASSERT_EQ(0, CPresetManager::SaveCurrentProgramAs(402, "Kept", 2, "P"));
    // Occupies the temporary name, so the default program cannot be written and the erase must
    // stop before it touches the record.
    std::filesystem::create_directories(Host("/mnt/DataFiles//Programs/P402.tmp/x"));
    CPresetManager::DeletePreset(402);
    EXPECT_STREQ("Kept", CPresetManager::GetPresetName(402));
}

TEST_F(ProgramStorageTest, ResettingTheEmptyUserPresetsKeepsTheUsedOnes)
{
    ASSERT_EQ(0, CPresetManager::SaveCurrentProgramAs(400, "Used", 2, "P"));
    // Captured before the reset, to show that a used preset keeps its bytes and not just its name.
    const Bytes used = FileBytes(kProgram400);
    CPresetManager::InitUserPresets(true);
    EXPECT_EQ(used, FileBytes(kProgram400));
    EXPECT_STREQ("Used", CPresetManager::GetPresetName(400));
    // The checks sit on the edges of the user ranges: P999 and multi file 255 are the last ones
    // written, while P399 and multi file 99 are the last factory files and must not appear.
    EXPECT_EQ(1403u, FileBytes("/mnt/DataFiles//Programs/P999").size());
    EXPECT_FALSE(std::filesystem::exists(Host("/mnt/DataFiles//Programs/P399"))) << "factory programs untouched";
    EXPECT_EQ(329u, FileBytes(MultiFilePath(255)).size());
    EXPECT_FALSE(std::filesystem::exists(Host(MultiFilePath(99))));
}

TEST_F(ProgramStorageTest, SwappingTheCurrentProgramReloadsItWithTheOtherContents)
{
    ASSERT_EQ(0, CPresetManager::SaveCurrentProgramAs(400, "Four Hundred", 2, "P"));
    ASSERT_EQ(0, CPresetManager::SaveCurrentProgramAs(401, "Four O One", 3, "P"));
    const Bytes first = FileBytes(kProgram400);
    // Makes 401 current, so the swap also has to refresh the program held in memory.
    CPresetManager::sCurrentPresetNumber = 401;
    RunOnClock([] { CPresetManager::SwapUserPrograms(400, 401, true); });
    EXPECT_EQ(first, FileBytes("/mnt/DataFiles//Programs/P401"));
    EXPECT_STREQ("Four Hundred", CPresetManager::GetPresetName(401));
    EXPECT_STREQ("Four O One", CPresetManager::GetPresetName(400));
    // The selection stays with the number, not with the contents: 401 remains current and now
    // plays what was stored under 400.
    EXPECT_EQ(401, CPresetManager::sCurrentPresetNumber.load());
    EXPECT_STREQ("Four Hundred", CPresetManager::GetProgram(1)->GetProgramInfo().GetName()) << "reloaded";
    EXPECT_NE(std::string::npos, Console().find("CPresetManager::LoadProgram(401)"));
}

// A program in an older format is written in the current one with its own contents; a header
// record out of step with its file takes the file's; a number without a file gains none and
// leaves the program before it as it was.
TEST_F(ProgramStorageTest, ResavingAllProgramsRewritesEveryProgramInTheCurrentFormat)
{
    ASSERT_EQ(0, CPresetManager::SaveCurrentProgramAs(400, "Current", 2, "P"));
    const Bytes current = FileBytes(kProgram400);
    std::ifstream fixture(std::string(RZ_SOURCE_DIR) + "/tests/HighLevel/programs/old_versions.kvx", std::ios::binary);
    const Bytes old((std::istreambuf_iterator<char>(fixture)), std::istreambuf_iterator<char>());
    // Stops here if the fixture could not be opened, since the read would then yield an empty file
    // and the later comparison would pass for the wrong reason.
    ASSERT_FALSE(old.empty());
    WriteBytes("/mnt/DataFiles//Programs/P40", old);
    // Six bytes include the terminator, so the table now says Stale while the file still says
    // Current.
    std::memcpy(CPresetManager::GetProgramInfo(400) + kProgramInfoName, "Stale", 6);
    // The DSP ring is drained as the IO thread would, so that a thousand loads never wait on it.
    std::atomic<bool> done{false};
    std::atomic<bool> registered{false};
    // The resave runs on its own thread because this one has to keep draining posts and advancing
    // the simulated clock while it works.
    std::thread worker([&] {
        Platform::Host::RegisterCurrentThread();
        registered = true;
        CPresetManager::ResaveAllPrograms();
        Platform::Host::UnregisterCurrentThread();
        done = true;
    });
    // Waits until the worker is registered, so that no time passes on the simulated clock before
    // the worker takes part in it.
    while (!registered)
        std::this_thread::yield();
    while (!done) {
        TakeDspPosts();
        Platform::Host::AdvanceBy(10 * Platform::kNsPerMs);
    }
    // Joined before the files are read, so the comparisons cannot run alongside a write.
    worker.join();
    const Bytes resaved = FileBytes("/mnt/DataFiles//Programs/P40");
    ASSERT_GT(resaved.size(), 75u);
    EXPECT_NE(old, resaved);
    EXPECT_EQ(current[11], resaved[11]) << "the format byte of the current writer";
    const Bytes again = FileBytes(kProgram400);
    ASSERT_GT(again.size(), 75u);
    // Limited to the magic and header, 11 + 64 = 75 bytes: this is where the default of a missing
    // program would show up.
    EXPECT_EQ(Bytes(current.begin(), current.begin() + 75), Bytes(again.begin(), again.begin() + 75))
        << "program 400 keeps its own header, not the default of the missing 401";
    EXPECT_STREQ("Current", CPresetManager::GetPresetName(400));
    EXPECT_EQ(0, std::memcmp(&resaved[11], CPresetManager::GetProgramInfo(40), 64));
    EXPECT_NE(std::string::npos, Console().find("CPresetManager::LoadProgram(400)"));
    EXPECT_EQ(std::string::npos, Console().find("CPresetManager::LoadProgram(401)"));
    EXPECT_FALSE(std::filesystem::exists(Host("/mnt/DataFiles//Programs/P41")));
}

}  // namespace

namespace {

TEST_F(PresetStorageTest, ProjectAndDesignerListsHoldEachNameOnce)
{
    // Clears the field and copies the text without a terminator, so a text as long as the field,
    // such as the 12 characters of Twelve Chars, fills it to the last byte.
    const auto set = [](uint8_t* inRecord, int32_t inField, const char* inText, size_t inSize) {
        std::memset(inRecord + inField, 0, inSize);
        std::memcpy(inRecord + inField, inText, std::strlen(inText));
    };
    set(CPresetManager::GetProgramInfo(3), kProgramInfoProject, "Alpha", 12);
    set(CPresetManager::GetProgramInfo(7), kProgramInfoProject, "Alpha", 12);
    set(CPresetManager::GetProgramInfo(9), kProgramInfoProject, "alpha", 12);
    set(CPresetManager::GetMultiInfo(1004), kMultiInfoProject, "Beta", 12);
    set(CPresetManager::GetProgramInfo(3), kProgramInfoDesigner, "Twelve Chars", 12);
    set(CPresetManager::GetProgramInfo(4), kProgramInfoDesigner, "Ann", 12);
    set(CPresetManager::GetMultiInfo(1001), kMultiInfoDesigner, "Ann", 12);
    set(CPresetManager::GetMultiInfo(1002), kMultiInfoDesigner, "Bob", 12);
    CTextEditorChoice choice(11, "x", 100, 14, Point{0, 18}, Point{320, 186}, 0, 0x7FFF, 1, 0x22, 16, nullptr);
    const auto items = [&] {
        std::vector<std::string> texts;
        // Starts at 1, since item 0 is not one of the collected names.
        for (int32_t i = 1; i < choice.GetChoiceList()->GetItemCount(); ++i)
            texts.emplace_back(choice.GetChoiceList()->GetItemText(i));
        return texts;
    };
    CPresetManager::FillProjectList(choice);
    // Names are compared with case, so Alpha and alpha are both listed. They appear in table
    // order, programs before multis.
    EXPECT_EQ((std::vector<std::string>{"Alpha", "alpha", "Beta"}), items());
    // Uses the same choice again: the project names must be gone, so filling replaces the list
    // instead of adding to it. Ann stands in a program and in a multi and is listed once across
    // both tables.
    CPresetManager::FillDesignerList(choice);
    EXPECT_EQ((std::vector<std::string>{"Ann", "Bob"}), items()) << "a 12-character program designer is skipped";
}

}  // namespace

namespace {

TEST_F(PresetStorageTest, AVersionTwoMultiChunkIsConvertedAndItsZonesComeFromTheConversion)
{
    uint8_t info[kMultiInfoSize] = {};
    std::memset(info + kMultiInfoBanks, 0xFF, kMultiInfoSize - kMultiInfoBanks);
    for (int32_t slot = 0; slot < 4; ++slot)
        CPresetManager::SetMultiSlotProgram(info, slot, slot < 2 ? slot : -1);
    constexpr int32_t kOldWords = 48;
    int16_t old[kOldWords] = {};
    // Low and high byte are both 2, where a chunk saved in the current format starts with 2 and 3;
    // this difference sends the loader through the conversion.
    old[0] = 2 | 2 << 8;
    old[1] = 46 << 8;
    old[2] = kOldWords;
    // Each word holds its own index, so a word moved to the wrong place changes the result.
    for (int32_t w = 3; w < kOldWords; ++w)
        old[w] = static_cast<int16_t>(w);
    // The file ends after the old chunk, at 13 + 102 + 96 = 211 bytes. It has no zones chunk, so
    // the zones have to be derived by the conversion.
    Bytes file(13 + kMultiInfoSize + 2 * kOldWords);
    std::memcpy(file.data(), kMultiMagic, 13);
    std::memcpy(file.data() + 13, info, kMultiInfoSize);
    for (int32_t w = 0; w < kOldWords; ++w)
        SetLE16(file.data() + 13 + kMultiInfoSize + 2 * w, static_cast<uint16_t>(old[w]));
    WriteBytes(MultiFilePath(3), file);
    ASSERT_EQ(0, CPresetManager::LoadMultiFile(MultiFilePath(3).c_str()));
    int16_t multiChunk[kMultiChunkWords] = {};
    int16_t zonesChunk[kZonesChunkWords] = {};
    // The expected chunks come from the converter itself, so this test covers how the loader calls
    // it and stores both results, not the converted values.
    ConvertMultiChunk(info, 2, 3, old, kOldWords, multiChunk, zonesChunk);
    const CurrentMultiRecord& multi = CPresetManager::GetCurrentMulti();
    EXPECT_EQ(0, std::memcmp(multiChunk, multi.mMultiChunk, sizeof multiChunk));
    EXPECT_EQ(0, std::memcmp(zonesChunk, multi.mZonesChunk, sizeof zonesChunk));
    EXPECT_EQ(67, multi.mZonesChunk[2]);
}

}  // namespace
