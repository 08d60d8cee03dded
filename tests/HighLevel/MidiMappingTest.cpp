// MIDI CC mappings: file and list sizes, round trips, the older layout, the list and the backup.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/MidiMapping.h"
#include "ProgramModelFixture.h"

using namespace UC;

namespace {

using Bytes = std::vector<uint8_t>;

class MidiMappingTest : public ProgramModelFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the rebuild on the next line scans the
        // mapping folder of the environment it prepares.
        ProgramModelFixture::SetUp();
        RebuildMidiMappingList();  // the empty folder: every mapping unused
    }
    // Gives the path as the program sees it. ReadHostFile and WriteHostFile take it as it is,
    // while a direct std::filesystem call needs HostPath around it.
    static std::string File(int32_t inNumber) { return "/mnt/DataFiles/MidiMappings/MidiMapping" + std::to_string(inNumber) + ".kmm"; }
    static MidiCCMapping Cleared()
    {
        // Zeroing alone is not enough: an entry of eight zero bytes counts as assigned, as the
        // oversized file further down shows. ClearMidiMapping is what makes the 128 entries read
        // unassigned.
        MidiCCMapping mapping{};
        ClearMidiMapping(mapping);
        return mapping;
    }
    static Bytes EntryBytes(const MidiCCEntry& inEntry)
    {
        // An entry is stored in eight bytes: kind, instance, level and resolved kind, then the
        // parameter as a 32-bit word with its low byte first.
        Bytes bytes(8);
        inEntry.ToBytes(bytes.data());
        return bytes;
    }
};

TEST_F(MidiMappingTest, SavedFilesAndTheListHaveTheirSizesAndRoundTrip)
{
    MidiCCMapping mapping = Cleared();
    // The arguments are CC, module and parameter. Module 10 is stored as kind 4, instance 0, so
    // this entry becomes 4, 0, 0, 4 and then 9 as the parameter word, which is checked after the
    // load.
    AssignCC(mapping, 74, 10, 9);
    AssignCC(mapping, 2, 60, 12);
    ASSERT_TRUE(SaveMidiMapping(mapping, 20, "My Mapping Name Too Long"));
    const Bytes file = ReadHostFile(File(20));
    // 2 leading bytes + 16 name bytes + 128 entries of 8 bytes = 1042.
    ASSERT_EQ(file.size(), 1042u);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 2), Bytes({1, 0}));
    // The name field holds 16 bytes including the closing zero, so the first 15 characters are
    // kept and " Too Long" is dropped.
    EXPECT_STREQ(GetMidiMappingName(20), "My Mapping Name");
    EXPECT_TRUE(IsMidiMappingSlotUsed(20));
    // The list holds one 18-byte header for each of the 64 mappings, used or not: 64 * 18 = 1152.
    EXPECT_EQ(ReadHostFile("/mnt/DataFiles/MidiMappings/MidiMappingList").size(), 1152u);
    // Saving also stamps the number into the mapping passed in, so a later comparison with the
    // file knows which one to read.
    EXPECT_EQ(mapping.mNumber, 20);

    MidiCCMapping loaded = Cleared();
    uint8_t programByte = 0;
    // The optional third argument receives the number of the mapping loaded.
    ASSERT_TRUE(LoadMidiMapping(loaded, 20, &programByte));
    EXPECT_EQ(programByte, 20);
    EXPECT_EQ(std::memcmp(loaded.mEntries, mapping.mEntries, sizeof loaded.mEntries), 0);
    EXPECT_EQ(EntryBytes(loaded.mEntries[74]), Bytes({4, 0, 0, 4, 9, 0, 0, 0}));
    // An unassigned CC is stored as four 0xFF bytes and a zero parameter word.
    EXPECT_EQ(EntryBytes(loaded.mEntries[3]), Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}));
    EXPECT_EQ(FindCCOfParameter(loaded, 10, 9), 74);
    // The search needs module and parameter to match; module 10 is mapped, but with parameter 9,
    // so parameter 8 gives -1.
    EXPECT_EQ(FindCCOfParameter(loaded, 10, 8), -1);

    // The list survives a restart from its file, and is rebuilt when the file is missing.
    RebuildMidiMappingList();
    // With the list file gone, the name can only come back from the header of mapping file 20, and
    // loading must also write the list file again.
    std::filesystem::remove(HostPath("/mnt/DataFiles/MidiMappings/MidiMappingList"));
    LoadMidiMappingList();
    EXPECT_STREQ(GetMidiMappingName(20), "My Mapping Name");
    EXPECT_EQ(ReadHostFile("/mnt/DataFiles/MidiMappings/MidiMappingList").size(), 1152u);
    // Numbers run from 0 to 63, so 64 is the first without a name.
    EXPECT_EQ(GetMidiMappingName(64), nullptr);
}

TEST_F(MidiMappingTest, EffectSlotsNameTheirKindAndTheLoadedEffect)
{
    // The fourth byte of an effect entry is the kind of the effect loaded in the slot, so kind 28
    // has to be in place before AssignCC reads it.
    PlaceEffect(1, 1, 28);
    MidiCCMapping mapping = Cleared();
    AssignCC(mapping, 20, 61, 15);
    EXPECT_EQ(EntryBytes(mapping.mEntries[20]), Bytes({49, 1, 1, 28, 15, 0, 0, 0}));
    ClearCCEntry(mapping, 20);
    EXPECT_FALSE(mapping.mEntries[20].IsAssigned());
    // A failed assertion prints to stdout and execution goes on, so the capture must start before
    // the bad calls. CCEntry then returns null for 0 and 128, the values on either side of its
    // range 1 to 127.
    testing::internal::CaptureStdout();
    EXPECT_EQ(CCEntry(mapping, 0), nullptr);
    EXPECT_EQ(CCEntry(mapping, 128), nullptr);
    AssignCC(mapping, 0, 61, 15);
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_NE(console.find("ASSERT: (inNumCC > 0) && (inNumCC < 128)"), std::string::npos);
    EXPECT_NE(console.find("ASSERT: inNumCC > 0"), std::string::npos);
    EXPECT_FALSE(mapping.mEntries[0].IsAssigned());
}

TEST_F(MidiMappingTest, TheOlderLayoutIsConverted)
{
    // Both layouts open with 1, 0 and a 16-byte name, so the header does not tell them apart; they
    // differ in having four or eight bytes for each entry.
    Bytes file = {1, 0, 'O', 'l', 'd', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int32_t cc = 0; cc < 128; ++cc) {
        const Bytes entry = cc == 7 ? Bytes{3, 2, 0, 12} : Bytes{0xFF, 0xFF, 0xFF, 0xFF};
        file.insert(file.end(), entry.begin(), entry.end());
    }
    ASSERT_EQ(file.size(), 18u + 512u);
    WriteHostFile(File(30), file);
    MidiCCMapping mapping = Cleared();
    ASSERT_TRUE(LoadMidiMapping(mapping, 30));
    // The conversion repeats the kind as the resolved kind and widens the parameter byte to a
    // word: 3, 2, 0, 12 becomes 3, 2, 0, 3 and then 12, 0, 0, 0.
    EXPECT_EQ(EntryBytes(mapping.mEntries[7]), Bytes({3, 2, 0, 3, 12, 0, 0, 0}));
    EXPECT_STREQ(mapping.mHeader.mName, "Old");
}

TEST_F(MidiMappingTest, ListQueriesAndCCTables)
{
    // Numbers 0 to 15 are factory mappings, so the search starts at 16 even though the folder is
    // empty.
    EXPECT_EQ(FindFreeMidiMappingSlot(), 16);
    MidiCCMapping mapping = Cleared();
    for (int32_t n = 16; n < 64; ++n)
        ASSERT_TRUE(SaveMidiMapping(mapping, n, "Full"));
    // With 16 to 63 all taken the search still answers 16. The result alone does not prove a free
    // slot; IsMidiMappingSlotUsed tells the two cases apart.
    EXPECT_EQ(FindFreeMidiMappingSlot(), 16);
    EXPECT_TRUE(IsFactoryMidiMapping(15));
    EXPECT_FALSE(IsFactoryMidiMapping(16));
    // Whatever lies below 16 counts as factory, including the negative number of no mapping.
    EXPECT_TRUE(IsFactoryMidiMapping(-1));
    for (int32_t cc : {0, 1, 64, 123, 120, 127, 101})
        EXPECT_FALSE(IsAssignableCC(cc)) << cc;
    for (int32_t cc : {2, 74, 119, 102})
        EXPECT_TRUE(IsAssignableCC(cc)) << cc;
    EXPECT_STREQ(GetCCName(64), "Damper Pedal => Works like \"Hold\" switch");
    // The two reserved names differ in their capital letter, and EXPECT_STREQ is case sensitive.
    EXPECT_STREQ(GetCCName(125), "<Reserved>");
    EXPECT_STREQ(GetCCName(2), "<reserved>");
}

TEST_F(MidiMappingTest, DifferenceFromTheFileLeavesTheHeaderInMemory)
{
    MidiCCMapping mapping = Cleared();
    AssignCC(mapping, 30, 1, 10);
    ASSERT_TRUE(SaveMidiMapping(mapping, 25, "Stored"));
    // Only the entries are compared, so a renamed mapping does not count as changed. The edited
    // name must also survive the comparison, although the file holds "Stored".
    std::strcpy(mapping.mHeader.mName, "Edited");
    EXPECT_FALSE(MidiMappingDiffersFromFile(mapping, false));
    AssignCC(mapping, 31, 1, 11);
    EXPECT_TRUE(MidiMappingDiffersFromFile(mapping, false));
    // With true, CCs that the file leaves unassigned are skipped, so the added CC 31 is ignored.
    // CC 30 is assigned in the file, so its change from parameter 10 to 12 is still found.
    EXPECT_FALSE(MidiMappingDiffersFromFile(mapping, true)) << "CC 31 is unassigned in the file";
    AssignCC(mapping, 30, 1, 12);
    EXPECT_TRUE(MidiMappingDiffersFromFile(mapping, true));
    EXPECT_STREQ(mapping.mHeader.mName, "Edited");
}

TEST_F(MidiMappingTest, BackupImportOnlyIntoAFreeSixteen)
{
    // The backup has no header, just 128 entries of 8 bytes, so CC 5 starts at byte 40.
    Bytes backup(1024, 0xFF);
    backup[8 * 5] = 3;
    backup[8 * 5 + 4] = 20;
    // The rest of the entry must lose its 0xFF fill: bytes 5 to 7 belong to the parameter word,
    // which would otherwise not read as 20.
    for (int32_t i : {1, 2, 3, 5, 6, 7})
        backup[8 * 5 + i] = 0;
    WriteHostFile("/mnt/DataFiles/MidiMappingBackupFile", backup);
    MidiCCMapping mapping = Cleared();
    // A successful import saves the entries as mapping 16, leaves them in the mapping passed in
    // and deletes the backup file.
    ImportMidiMappingBackup(mapping);
    EXPECT_TRUE(IsMidiMappingSlotUsed(16));
    EXPECT_STREQ(GetMidiMappingName(16), "Mapping Backup");
    EXPECT_EQ(mapping.mEntries[5].GetParameterWord(), 20u);
    EXPECT_FALSE(std::filesystem::exists(HostPath("/mnt/DataFiles/MidiMappingBackupFile")));

    WriteHostFile("/mnt/DataFiles/MidiMappingBackupFile", backup);
    // Mapping 16 is now taken. The import does not move on to 17, which is free, and the backup
    // file stays on disk.
    ImportMidiMappingBackup(mapping);
    EXPECT_TRUE(std::filesystem::exists(HostPath("/mnt/DataFiles/MidiMappingBackupFile")));
}

TEST_F(MidiMappingTest, MalformedMappingFilesAndNumbers)
{
    struct Case
    {
        const char* mName;
        Bytes mFile;
        bool mLoaded;
        int32_t mAssignedCC;  // a CC that reads assigned after the load, or -1
    };
    Bytes truncated = {1, 0, 'T', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int32_t cc = 0; cc < 3; ++cc) {
        // These are four-byte entries of the older layout, for CC 0 to 2. Read as eight-byte
        // entries, the same bytes would not reach CC 2.
        const Bytes entry = {2, 0, 0, static_cast<uint8_t>(cc)};
        truncated.insert(truncated.end(), entry.begin(), entry.end());
    }
    truncated.push_back(2);  // a partial fourth entry
    Bytes oversized = {1, 0};
    oversized.resize(5000, 0);
    // A full-sized file of zeros is refused as unused, while the oversized one is accepted for its
    // leading 1 and read no further than its 128 entries. Its zero bytes make CC 1 read assigned.
    const std::vector<Case> cases = {
        {"empty", {}, false, -1},
        {"header cut short", {1, 0, 'x'}, false, -1},
        {"unused", Bytes(1042, 0), false, -1},
        {"truncated entries", truncated, true, 2},
        {"oversized", oversized, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        WriteHostFile(File(40), c.mFile);
        MidiCCMapping mapping = Cleared();
        // CC 5 is assigned beforehand to show that a refused load clears the mapping instead of
        // leaving the earlier entries in it.
        AssignCC(mapping, 5, 1, 1);
        EXPECT_EQ(LoadMidiMapping(mapping, 40), c.mLoaded);
        if (c.mAssignedCC >= 0) {
            EXPECT_TRUE(mapping.mEntries[c.mAssignedCC].IsAssigned());
        }
        // Comparing with a std::string compares the text; two const char pointers would compare
        // addresses.
        if (c.mName == std::string("truncated entries")) {
            EXPECT_FALSE(mapping.mEntries[3].IsAssigned());
        }
        if (!c.mLoaded) {
            EXPECT_FALSE(mapping.mEntries[5].IsAssigned());
        }
    }
    MidiCCMapping mapping = Cleared();
    EXPECT_FALSE(LoadMidiMapping(mapping, 64));
    EXPECT_FALSE(LoadMidiMapping(mapping, -3));
    EXPECT_FALSE(SaveMidiMapping(mapping, 64, "x"));
    EXPECT_FALSE(std::filesystem::exists(HostPath(File(64))));
    // No file can exist for number 90, so the comparison runs against a cleared mapping.
    mapping.mNumber = 90;
    EXPECT_TRUE(MidiMappingDiffersFromFile(mapping, false) == false);  // all unassigned on both sides
}

}  // namespace

TEST_F(MidiMappingTest, NamesReadFromDiskAreCutToTheirField)
{
    // Sixteen name bytes without their zero, in the list, in a mapping file and in the list rebuilt
    // from that file: each name ends within its field.
    Bytes header = {1, 0};
    header.insert(header.end(), 16, 'N');
    Bytes list;
    for (int32_t n = 0; n < kMidiMappingCount; ++n)
        list.insert(list.end(), header.begin(), header.end());
    WriteHostFile("/mnt/DataFiles/MidiMappings/MidiMappingList", list);
    LoadMidiMappingList();
    // The sixteenth N gives way to the closing zero, which leaves 15 letters. Entries 0 and 63
    // check both ends of the list.
    EXPECT_STREQ(GetMidiMappingName(0), "NNNNNNNNNNNNNNN");
    EXPECT_STREQ(GetMidiMappingName(63), "NNNNNNNNNNNNNNN");

    Bytes file = header;
    file.insert(file.end(), 1024, 0xFF);
    WriteHostFile(File(30), file);
    // Replaces the names read from the list file with those read from the mapping files, so number
    // 30 now takes its name from the header written above.
    RebuildMidiMappingList();
    EXPECT_STREQ(GetMidiMappingName(30), "NNNNNNNNNNNNNNN");
    MidiCCMapping mapping = Cleared();
    ASSERT_TRUE(LoadMidiMapping(mapping, 30));
    EXPECT_EQ(mapping.mHeader.mName[kMidiMappingNameSize - 1], '\0');
}
