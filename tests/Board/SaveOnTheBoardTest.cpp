// The save popups on the simulated board, through the runner: SAVE twice writes the program file and
// its header record, Save As of a factory program writes and loads the first free user program, and
// the multi popup's chain over two checked slots stops where a slot's popup is cancelled, and a slot
// saved as a new number is not loaded but named by the multi; Save As of a factory MIDI mapping; a
// save whose header file cannot be written tells that it is incomplete.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset_DefaultImage.h"
#include "HighLevel/MidiMapping.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "HighLevel/ProgramInfo.h"
#include "SharedSources/ByteOrder.h"
#include "tests/Board/RunnerSessionFixture.h"

namespace {

#ifdef RZ_RZBOARD

class SaveOnTheBoardTest : public RunnerSessionFixture
{
protected:
    // Boots the instrument, closes the owner-name popup of the first display, loads a program at
    // 1500 ms; then the script.
    std::string Boot(const std::string& inScript, int inProgram)
    {
        return Run(BootScript() + "at 1500 preset " +
                   std::to_string(inProgram) + "\n" + inScript);
    }
    void WriteProgram(int inNumber)
    {
        std::filesystem::create_directories(Programs());
        std::filesystem::copy_file(std::string(RZ_SOURCE_DIR) + "/tests/HighLevel/programs/default.kvx",
                                   Programs() + "/P" + std::to_string(inNumber));
    }
    // The multi file's record of the multi, after its magic.
    std::vector<uint8_t> MultiInfo() const
    {
        const std::vector<uint8_t> all = File(kMulti);
        if (all.size() < static_cast<size_t>(UC::CPresetManager::kMultiMagicSize + UC::kMultiInfoSize))
            return {};
        return std::vector<uint8_t>(all.begin() + UC::CPresetManager::kMultiMagicSize,
                                    all.begin() + UC::CPresetManager::kMultiMagicSize + UC::kMultiInfoSize);
    }
    static constexpr const char* kMulti = "/mnt/DataFiles/Multis/M100";
    // From the multi popup's number (in edit mode, as the multi is empty): EXIT leaves the edit, then
    // down to slot 2's box (slot 1's is disabled), Enter, down to slot 4's, Enter.
    static std::string CheckSlotsTwoAndFour(int inMs) { return Presses(inMs, {189, 205, 205, 190, 205, 190}); }
    std::string Programs() const { return mRoot + "/mnt/DataFiles/Programs"; }
    std::vector<uint8_t> File(const std::string& inPath) const
    {
        std::ifstream file(mRoot + inPath, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // Record inIndex of inSize bytes in a header file; empty when the file does not hold it.
    std::vector<uint8_t> TableRecord(const std::string& inTable, int inIndex, size_t inSize) const
    {
        const std::vector<uint8_t> all = File(inTable);
        const size_t at = static_cast<size_t>(inIndex) * inSize;
        if (all.size() < at + inSize)
            return {};
        return std::vector<uint8_t>(all.begin() + at, all.begin() + at + inSize);
    }
    std::vector<uint8_t> MultiHeaderRecord(int inIndex) const
    {
        return TableRecord("/mnt/DataFiles/MultiHeaders.kvx", inIndex, UC::kMultiInfoSize);
    }
    std::vector<uint8_t> HeaderRecord(int inNumber) const
    {
        return TableRecord("/mnt/DataFiles/ProgramsHeaders.kvx", inNumber, UC::kProgramInfoSize);
    }
    static bool HasUID(const std::vector<uint8_t>& inRecord)
    {
        return inRecord.size() == UC::kProgramInfoSize && !UC::IsEmptyUID(inRecord.data() + UC::kProgramInfoUID);
    }
};

TEST_F(SaveOnTheBoardTest, SaveTwiceOnAUserProgramRewritesItsFileAndHeaderRecord)
{
    WriteProgram(400);
    const std::vector<uint8_t> before = File("/mnt/DataFiles/Programs/P400");
    // Pot 18 changes word 20 of module 59 before the save.
    const std::string out = Boot(At(2300, "panel 18 2 0") + Press(2500, 188) + Press(2700, 188) + At(3500, "end"), 400);
    EXPECT_EQ(1u, Lines(out, "preset manager: current preset 400").size()) << out;
    const std::vector<uint8_t> after = File("/mnt/DataFiles/Programs/P400");
    ASSERT_FALSE(after.empty());
    ASSERT_EQ(before.size(), after.size());
    EXPECT_NE(before, after) << "the program file is written anew with the pot's value";
    EXPECT_TRUE(HasUID(HeaderRecord(400))) << "its header record is stored";
    EXPECT_FALSE(std::filesystem::exists(Programs() + "/P401")) << "no other program is written";
    for (const auto& entry : std::filesystem::directory_iterator(Programs()))
        EXPECT_EQ(std::string::npos, entry.path().filename().string().find("tmp")) << "no temporary file is left";
}

// What a power cut during a save leaves: the program file written and its header record still free,
// and the temporary files of writes cut before their rename. The next boot gives the header the
// file's record and removes every leftover temporary file.
TEST_F(SaveOnTheBoardTest, ABootAfterACutSaveTakesTheHeaderFromTheFileAndRemovesTheTemporaryFiles)
{
    // The library and its header tables first; the cut save's files after them.
    Run("at 0 library\nat 0 end\n");
    WriteProgram(401);
    const char* const leftovers[] = {"/Programs/P400.tmp", "/Multis/M100.tmp", "/ProgramsHeaders.kvx.tmp",
                                     "/Seq/SeqI.kvx.tmp", "/GeneratedUIDs.kvx.tmp"};
    for (const char* leftover : leftovers) {
        const std::filesystem::path path = mRoot + "/mnt/DataFiles" + leftover;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "cut";
    }
    ASSERT_FALSE(HasUID(HeaderRecord(401)));
    const std::string out = Run(Modules() + "at 0 start rackzantrel\n" + At(2000, "end"));
    const std::vector<uint8_t> file = File("/mnt/DataFiles/Programs/P401");
    ASSERT_GT(file.size(), static_cast<size_t>(UC::kProgramMagicSize + UC::kProgramInfoSize));
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + UC::kProgramMagicSize,
                                   file.begin() + UC::kProgramMagicSize + UC::kProgramInfoSize),
              HeaderRecord(401))
        << out;
    EXPECT_EQ(1u, Lines(out, "the header of P401 is taken from its file").size()) << out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(mRoot + "/mnt/DataFiles"))
        EXPECT_NE(".tmp", entry.path().extension().string()) << entry.path();
}

// The file of the first free user program can not be written (a folder holds its temporary name):
// the factory program stays loaded and unchanged, no header names 400, and an Ok prompt tells.
TEST_F(SaveOnTheBoardTest, ASaveAsThatCannotWriteKeepsTheProgramAndTellsWithAnOkPrompt)
{
    WriteProgram(5);
    std::filesystem::create_directories(Programs() + "/P400.tmp/x");
    const std::vector<uint8_t> factory = File("/mnt/DataFiles/Programs/P5");
    const std::string out = Boot(At(2300, "panel 18 2 0") + Press(2500, 188) + Press(2700, 188) +
                                     Shot(2900, "notsaved") + Press(3000, 190) + Shot(3150, "told") +
                                     At(3300, "end"),
                                 5);
    ExpectGolden("notsaved", "SaveBoardProgramNotSaved", "the prompt over MAIN");
    EXPECT_FALSE(std::filesystem::exists(Programs() + "/P400")) << out;
    EXPECT_FALSE(HasUID(HeaderRecord(400))) << "no header names the unwritten program";
    EXPECT_EQ(factory, File("/mnt/DataFiles/Programs/P5"));
    EXPECT_TRUE(Lines(out, "preset manager: current preset 400").empty()) << "nothing is loaded: " << out;
    EXPECT_EQ(1u, Lines(out, "unable to write /mnt/DataFiles//Programs/P400").size()) << out;
    const Screen told = ReadShot("told");
    EXPECT_NE(PageArea(ReadShot("notsaved")), PageArea(told)) << "Ok closes the prompt";
}

// Save As of factory program 5 onto the first free user program: its file can be written, its header
// file not (a folder holds the header file's temporary name). The popup closes, an Ok prompt tells
// that the save is incomplete, program 5 stays loaded, and the next boot takes 400's header from its
// file.
TEST_F(SaveOnTheBoardTest, ASaveWhoseHeaderFileCannotBeWrittenTellsItIsIncompleteAndTheBootRepairsIt)
{
    WriteProgram(5);
    Run("at 0 library\nat 0 end\n");
    const std::string blocker = mRoot + "/mnt/DataFiles/ProgramsHeaders.kvx.tmp";
    std::filesystem::create_directories(blocker + "/x");
    const std::vector<uint8_t> headers = File("/mnt/DataFiles/ProgramsHeaders.kvx");
    const std::string out = Boot(Press(2500, 188) + Press(2700, 188) + Shot(2900, "incomplete") + Press(3000, 190) +
                                     Shot(3150, "told") + At(3300, "end"),
                                 5);
    ExpectGolden("incomplete", "SaveBoardProgramSaveIncomplete", "the prompt over MAIN");
    EXPECT_TRUE(Lines(out, "EXCEPTION").empty()) << out;
    EXPECT_EQ(1u, Lines(out, "Preset Manager:: unable to Save the Program Header").size()) << out;
    const std::vector<uint8_t> written = File("/mnt/DataFiles/Programs/P400");
    ASSERT_GT(written.size(), static_cast<size_t>(UC::kProgramMagicSize + UC::kProgramInfoSize)) << out;
    EXPECT_EQ(headers, File("/mnt/DataFiles/ProgramsHeaders.kvx")) << "the header file is not written";
    EXPECT_TRUE(Lines(out, "preset manager: current preset 400").empty()) << "nothing is loaded: " << out;
    EXPECT_NE(PageArea(ReadShot("incomplete")), PageArea(ReadShot("told"))) << "Ok closes the prompt";

    std::filesystem::remove_all(blocker);
    const std::string boot = Run(Modules() + "at 0 start rackzantrel\n" + At(2000, "end"));
    EXPECT_EQ(1u, Lines(boot, "the header of P400 is taken from its file").size()) << boot;
    EXPECT_EQ(std::vector<uint8_t>(written.begin() + UC::kProgramMagicSize,
                                   written.begin() + UC::kProgramMagicSize + UC::kProgramInfoSize),
              HeaderRecord(400));
}

// A library root without its multi header file, or with a program header file cut short: the boot
// tells it over MAIN until Ok (then asks the owner name), rebuilds the table whole with free records
// where nothing was read and each preset file's record, and a Save of user multi 1100 and a Save As
// of factory program 5 onto 400 then both write their file and header record.
TEST_F(SaveOnTheBoardTest, ABootWithoutAWholeHeaderFileTellsItRebuildsItAndBothSavesThenWork)
{
    struct Case
    {
        const char* headers;
        size_t keptBytes;  // 0: the file is removed
        const char* rebuilt;
        const char* golden;
        size_t recordSize;
        size_t tableSize;
    };
    const Case cases[] = {
        {"/mnt/DataFiles/MultiHeaders.kvx", 0, "SaveMultiHeaders start", "SaveBoardBootWithoutMultiHeaders",
         UC::kMultiInfoSize, UC::CPresetManager::kMultiHeaderRecords * UC::kMultiInfoSize},
        {"/mnt/DataFiles/ProgramsHeaders.kvx", 200 * UC::kProgramInfoSize + 10, "SaveProgramsHeaders start",
         "SaveBoardBootWithShortProgramsHeaders", UC::kProgramInfoSize,
         UC::CPresetManager::kProgramHeaderFileRecords * UC::kProgramInfoSize},
    };
    UC::ProgramInfo freeProgram{};
    std::vector<uint8_t> programImage(4000);
    UC::MakeDefaultProgramImage(programImage.data(), static_cast<int32_t>(programImage.size()), &freeProgram, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.headers);
        std::filesystem::remove_all(mRoot + "/mnt");
        WriteProgram(5);
        WriteMulti(1100, {-1, -1, -1, -1});
        Run("at 0 library\nat 0 end\n");
        if (c.keptBytes == 0)
            std::filesystem::remove(mRoot + c.headers);
        else
            std::filesystem::resize_file(mRoot + c.headers, c.keptBytes);
        const auto multiWritten = std::filesystem::last_write_time(mRoot + kMulti);
        // The boot of BootScript without its library command, which would write the file again: Ok
        // on the report, EXIT on the owner name; on multi 1100 SAVE, slot 1's program box unchecked
        // (EXIT leaves the number's edit, down past the project, Enter), SAVE; SAVE twice on program 5.
        const std::string out = Run(Modules() + "at 0 start rackzantrel\n" + Shot(1300, "report") + Press(1350, 190) +
                                    Shot(1500, "owner") + Press(1550, 167) + "at 1700 preset 1100\n" +
                                    Press(2700, 188) + Presses(2900, {189, 205, 205, 190}) + Press(3400, 188) +
                                    "at 4000 preset 5\n" + Press(5000, 188) + Press(5200, 188) + At(6000, "end"));
        ExpectGolden("report", c.golden, "the Part's message over MAIN");
        EXPECT_NE(PageArea(ReadShot("report")), PageArea(ReadShot("owner"))) << "Ok closes it";
        EXPECT_FALSE(Lines(out, c.rebuilt).empty()) << "the boot writes the table: " << out;
        EXPECT_TRUE(Lines(out, "EXCEPTION").empty()) << out;
        const std::vector<uint8_t> table = File(c.headers);
        ASSERT_EQ(c.tableSize, table.size()) << "the table is written whole";
        // The free multi names program 0 on its first slot with the UID its record holds.
        std::memcpy(UC::CPresetManager::GetProgramInfo(0), HeaderRecord(0).data(), UC::kProgramInfoSize);
        uint8_t freeMulti[UC::kMultiInfoSize];
        std::vector<uint8_t> image(UC::CPresetManager::kMultiFileSize + 1);
        UC::CPresetManager::MakeDefaultMultiImage(image.data(), static_cast<int32_t>(image.size()), freeMulti);
        if (c.recordSize == UC::kMultiInfoSize)
            EXPECT_TRUE(std::equal(freeMulti, freeMulti + UC::kMultiInfoSize, table.begin() + 255 * UC::kMultiInfoSize))
                << "a multi without a file has the free record";
        else
            EXPECT_TRUE(std::equal(freeProgram.mBytes, freeProgram.mBytes + UC::kProgramInfoSize,
                                   table.begin() + 999 * UC::kProgramInfoSize))
                << "a program record the file did not hold is the free record";

        EXPECT_GT(std::filesystem::last_write_time(mRoot + kMulti), multiWritten) << "the multi is saved: " << out;
        EXPECT_EQ(MultiInfo(), MultiHeaderRecord(100)) << "with its header record";
        const std::vector<uint8_t> program = File("/mnt/DataFiles/Programs/P400");
        ASSERT_GT(program.size(), static_cast<size_t>(UC::kProgramMagicSize + UC::kProgramInfoSize)) << out;
        EXPECT_TRUE(HasUID(HeaderRecord(400)));
        EXPECT_EQ(std::vector<uint8_t>(program.begin() + UC::kProgramMagicSize,
                                       program.begin() + UC::kProgramMagicSize + UC::kProgramInfoSize),
                  HeaderRecord(400))
            << "the program is saved with its header record";
    }
}

TEST_F(SaveOnTheBoardTest, SaveAsOfAFactoryProgramWritesAndLoadsTheFirstFreeUserProgram)
{
    WriteProgram(5);
    const std::vector<uint8_t> factory = File("/mnt/DataFiles/Programs/P5");
    const std::string out = Boot(Press(2500, 188) + Press(2700, 188) + At(3500, "dsp log") + At(3600, "end"), 5);
    ASSERT_TRUE(std::filesystem::exists(Programs() + "/P400")) << out;
    const std::vector<uint8_t> header = HeaderRecord(400);
    EXPECT_TRUE(HasUID(header));
    EXPECT_EQ(1u, Lines(out, "preset manager: current preset 400").size()) << "the new program is loaded: " << out;
    EXPECT_EQ(factory, File("/mnt/DataFiles/Programs/P5")) << "the factory program stays as it was";
    EXPECT_NE(0, std::memcmp(header.data() + UC::kProgramInfoUID, HeaderRecord(5).data() + UC::kProgramInfoUID,
                             UC::kPresetUIDBytes)) << "the new program has a UID of its own";
}

// Slots 2 and 4 checked in the multi popup: SAVE runs slot 2's program popup, then slot 4's, then
// writes the multi file.
TEST_F(SaveOnTheBoardTest, CancellingTheSecondCheckedSlotKeepsTheFirstWrittenAndTheMultiAsItWas)
{
    WriteProgram(400);
    WriteProgram(401);
    WriteMulti(1100, {-1, 400, -1, 401});
    const std::vector<uint8_t> multi = File(kMulti);
    const auto written400 = std::filesystem::last_write_time(Programs() + "/P400");
    const auto written401 = std::filesystem::last_write_time(Programs() + "/P401");
    const std::string out = Boot(Press(2500, 188) + CheckSlotsTwoAndFour(2700) + Shot(3350, "checked") +
                                 Press(3400, 188) + Shot(3550, "second") + Press(3600, 188) + Shot(3750, "fourth") +
                                 Press(3800, 189) + Shot(3950, "cancelled") + Press(4000, 188) +
                                 Shot(4150, "again") + At(4400, "end"),
                                 1100);
    EXPECT_EQ(1u, Lines(out, "preset manager: current preset 1100").size()) << out;
    EXPECT_NE(written400, std::filesystem::last_write_time(Programs() + "/P400")) << "slot 2's program is written";
    EXPECT_EQ(written401, std::filesystem::last_write_time(Programs() + "/P401")) << "slot 4's is not";
    EXPECT_EQ(multi, File(kMulti)) << "nor the multi";
    const std::vector<std::string> shots = {"checked", "second", "fourth", "cancelled"};
    for (size_t i = 0; i + 1 < shots.size(); ++i)
        EXPECT_FALSE(ReadShot(shots[i]) == ReadShot(shots[i + 1])) << shots[i] << " and " << shots[i + 1];
    EXPECT_TRUE(ReadShot("cancelled") == ReadShot("checked")) << "the multi popup stays open with its boxes";
    // Slot 2's popup now shows the header its save stored, so it is told from slot 4's by its title.
    EXPECT_FALSE(ReadShot("again") == ReadShot("cancelled")) << "SAVE opens a program popup again";
    EXPECT_FALSE(ReadShot("again") == ReadShot("fourth")) << "slot 2's, not slot 4's";
}

// Slot 2 alone checked; its program popup moves to "Save As", which proposes the first free user
// program, and SAVE writes it there. The slot keeps playing what it has; the multi names the new one.
TEST_F(SaveOnTheBoardTest, ASlotSavedAsANewNumberIsNotReloadedAndTheMultiHoldsItsNumberAndUID)
{
    WriteProgram(400);
    WriteProgram(401);
    WriteMulti(1100, {-1, 400, -1, 401});
    const std::string slotTwo = Presses(2700, {189, 205, 205, 190});
    const std::string saveAs = Press(3200, 188) + Presses(3400, {207, 190}) + Shot(3650, "saveas") + Press(3700, 188);
    const std::string out =
        Boot(Press(2500, 188) + slotTwo + saveAs + At(4000, "dsp log") + At(4100, "end"), 1100);
    ASSERT_TRUE(std::filesystem::exists(Programs() + "/P402")) << out;
    EXPECT_EQ(1u, Lines(out, "preset manager: current preset 1100").size()) << "the multi stays loaded: " << out;
    EXPECT_TRUE(Lines(out, "CPresetManager::LoadProgram(").empty()) << "the slot's program is not loaded: " << out;
    EXPECT_EQ(2u, Lines(out, "CPresetManager::LoadMulti(1100)").size()) << "the saved multi is, as after every multi save";
    const std::vector<uint8_t> header = HeaderRecord(402);
    ASSERT_TRUE(HasUID(header));
    const std::vector<uint8_t> info = MultiInfo();
    ASSERT_EQ(static_cast<size_t>(UC::kMultiInfoSize), info.size());
    EXPECT_EQ(402, static_cast<int16_t>(UC::GetLE16(info.data() + UC::kMultiInfoPrograms + 2))) << "slot 2";
    EXPECT_EQ(401, static_cast<int16_t>(UC::GetLE16(info.data() + UC::kMultiInfoPrograms + 6))) << "slot 4";
    EXPECT_EQ(0, std::memcmp(info.data() + UC::kMultiInfoSlotUIDs + UC::kPresetUIDBytes, header.data() + UC::kProgramInfoUID,
                             UC::kPresetUIDBytes)) << "slot 2 holds the new program's UID";
    const std::vector<uint8_t> table = File("/mnt/DataFiles/MultiHeaders.kvx");
    ASSERT_GE(table.size(), static_cast<size_t>(101 * UC::kMultiInfoSize));
    EXPECT_TRUE(std::equal(info.begin(), info.end(), table.begin() + 100 * UC::kMultiInfoSize)) << "and so does its header";
}

// CC 20 assigned on the MIDI page changes factory program 5's mapping 0; SAVE opens the program popup
// on "Save As" with its mapping question checked, a second SAVE the mapping popup on "Save As" at the
// first free user mapping (shown as 17), a third writes that mapping, then the program.
TEST_F(SaveOnTheBoardTest, SaveAsOfAFactoryMappingWritesTheFirstFreeUserMappingAndItsList)
{
    WriteProgram(5);
    // The MIDI page (group 7, place 7), the CC list from CC 2 down to CC 20, the first module's
    // first parameter.
    std::string script = Press(1900, 175) + Press(2000, 167) + Press(2100, 205) + Press(2200, 190);
    for (int step = 0; step < 15; ++step)
        script += Press(2300 + 50 * step, 205, 20);
    script += Presses(3100, {190, 205, 190, 190});
    script += Press(3600, 188) + Press(3800, 188) + Shot(3950, "mapping") + Press(4000, 188) + At(4400, "end");
    const std::string out = Boot(script, 5);
    ExpectGolden("mapping", "SaveBoardFactoryMappingSaveAs", "mapping 1 offers Save As at 17");
    const std::vector<uint8_t> mapping = File("/mnt/DataFiles/MidiMappings/MidiMapping16.kmm");
    ASSERT_EQ(1042u, mapping.size()) << out;
    EXPECT_EQ(1, UC::GetLE16(mapping.data())) << "its used word";
    const std::vector<uint8_t> list = File("/mnt/DataFiles/MidiMappings/MidiMappingList");
    ASSERT_EQ(64u * sizeof(UC::MidiMappingHeader), list.size());
    EXPECT_EQ(1, UC::GetLE16(list.data() + 16 * sizeof(UC::MidiMappingHeader))) << "the list marks 16 used";
    EXPECT_EQ(0, UC::GetLE16(list.data())) << "and leaves the factory mapping as it was";
    const std::vector<uint8_t> header = HeaderRecord(400);
    ASSERT_TRUE(HasUID(header)) << "the program is written after its mapping";
    EXPECT_EQ(16, header[UC::kProgramInfoMidiMapping]) << "and names it";
}

#endif

}  // namespace
