// The component version log: creation, merging of both programs' entries, damaged files.
#include "HighLevel/VersionLog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "Board/Sim/SimBoard.h"
#include "Platform/Paths.h"

namespace UC {
namespace {

// Every test starts on a new simulated board and drives WriteVersionLog and ReadVersionLog through
// the log at Path(). A test seeds the file with Write, or leaves it absent, then lets WriteMain
// merge the main program's single entry and compares the entire text from Read. Comparing the
// whole text pins the count line, the order of the entries and the missing final newline together.
class VersionLogTest : public ::testing::Test
{
protected:
    void SetUp() override { mBoard.reset(new Board::CSimBoard()); }
    void TearDown() override { mBoard.reset(); }

    std::string Path() const { return Platform::HostPath("/mnt/Bin/VF.log"); }
    // The temporary stream truncates the old log and closes at the end of the statement, so the
    // text is on disk before the code under test opens it.
    void Write(const std::string& inText) const { std::ofstream(Path(), std::ios::binary) << inText; }
    std::string Read() const
    {
        std::ifstream in(Path(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void WriteMain(const char* inVersion)
    {
        const VersionLogEntry entry = MakeVersionLogEntry("rackzantrel.bin", inVersion);
        WriteVersionLog(&entry, 1);
    }

    std::unique_ptr<Board::CSimBoard> mBoard;
};

TEST_F(VersionLogTest, MergesTheEntriesOfBothPrograms)
{
    struct Case
    {
        const char* before;  // null: no file
        const char* after;
    };
    // The first line counts the "name version" lines after it. A name already present keeps its
    // place and takes the new version, so the second count stays 2; an unknown name is appended,
    // which raises the third from 1 to 2.
    const Case cases[] = {
        {nullptr, "1\nrackzantrel.bin 901.0.241"},
        {"2\nfwupgrader.bin 1.2\nrackzantrel.bin 900.0.1", "2\nfwupgrader.bin 1.2\nrackzantrel.bin 901.0.241"},
        {"1\nHwTimer.ko 0.3", "2\nHwTimer.ko 0.3\nrackzantrel.bin 901.0.241"},
    };
    for (const Case& c : cases) {
        std::remove(Path().c_str());
        if (c.before)
            Write(c.before);
        WriteMain("901.0.241");
        EXPECT_EQ(Read(), c.after) << (c.before ? c.before : "(no file)");
    }
}

TEST_F(VersionLogTest, TheUpdateProgramsSixEntriesJoinTheMainProgramsEntry)
{
    WriteMain("901.0.241");
    const VersionLogEntry update[] = {
        MakeVersionLogEntry("HwTimer.ko", "1.0"),     MakeVersionLogEntry("PanelLight.ko", "1.1"),
        MakeVersionLogEntry("UsbLinkWatch.ko", "1.2"), MakeVersionLogEntry("Eeprom.ko", "1.3"),
        MakeVersionLogEntry("AudioGate.ko", "1.4"),   MakeVersionLogEntry("fwupgrader.bin", "2.0"),
    };
    // Six new names follow the one already there, 1 + 6 = 7. The WriteMain after it finds its name
    // in the first place, so only that version changes.
    WriteVersionLog(update, 6);
    WriteMain("901.0.242");
    EXPECT_EQ(Read(), "7\nrackzantrel.bin 901.0.242\nHwTimer.ko 1.0\nPanelLight.ko 1.1\nUsbLinkWatch.ko 1.2\n"
                      "Eeprom.ko 1.3\nAudioGate.ko 1.4\nfwupgrader.bin 2.0");
    VersionLogEntry entries[kMaxVersionLogEntries];
    ASSERT_EQ(ReadVersionLog(entries, kMaxVersionLogEntries), 7);
    EXPECT_STREQ(entries[6].name, "fwupgrader.bin");
}

TEST_F(VersionLogTest, ADamagedLogIsReadWithinItsBounds)
{
    const std::string longName(200, 'n');
    const std::string longVersion(40, '9');
    struct Case
    {
        std::string text;
        std::string after;
    };
    // The last case differs from the first: 50 is a readable count and its one pair survives,
    // while 99999999999999 does not fit 32 bits and even the sound pair "A 1" is dropped.
    const Case cases[] = {
        // A count beyond the pairs present: the pairs that are there.
        {"50\nHwTimer.ko 1.0", "2\nHwTimer.ko 1.0\nrackzantrel.bin 901.0.241"},
        // Overlong tokens are cut to their fields.
        {"1\n" + longName + " " + longVersion,
         "2\n" + std::string(63, 'n') + " " + std::string(15, '9') + "\nrackzantrel.bin 901.0.241"},
        // No count, a negative one or a name without version.
        {"garbage", "1\nrackzantrel.bin 901.0.241"},
        {"-3\nHwTimer.ko 1.0", "1\nrackzantrel.bin 901.0.241"},
        {"2\nHwTimer.ko", "1\nrackzantrel.bin 901.0.241"},
        {"", "1\nrackzantrel.bin 901.0.241"},
        {"99999999999999\nA 1", "1\nrackzantrel.bin 901.0.241"},
    };
    for (const Case& c : cases) {
        Write(c.text);
        WriteMain("901.0.241");
        // The label is cut to 20 characters because the overlong case would print more than 240.
        EXPECT_EQ(Read(), c.after) << c.text.substr(0, 20);
    }
    // A count beyond the table reads at most the table.
    std::string many = "1000";
    // Both the count and the 100 pairs must exceed the table, otherwise the read would stop at the
    // end of the text instead of at the table's end.
    for (int i = 0; i < 100; ++i)
        many += "\nc" + std::to_string(i) + " 1";
    Write(many);
    VersionLogEntry entries[kMaxVersionLogEntries];
    EXPECT_EQ(ReadVersionLog(entries, kMaxVersionLogEntries), kMaxVersionLogEntries);
}

}  // namespace
}  // namespace UC
