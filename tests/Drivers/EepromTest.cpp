// Eeprom through /proc/EEPROM as LowLevelIOMgr uses it: the address ioctl, then a read of the
// whole record (count and data) or a write of the data, on the serial EEPROM model.
#include <stdlib.h>

#include <cstring>
#include <filesystem>

#include "Drivers/Eeprom/EepromRecord.h"
#include "LowLevel/LowLevelIOMgr.h"
#include "tests/Drivers/SmallModuleFixture.h"

using namespace UC;
using namespace SmallModuleTesting;

namespace {

// Drives the EEPROM module through its /proc file and checks each result against the simulated
// part behind it. A transfer takes two steps: an ioctl sets the byte address, then a read returns
// a little-endian count followed by the data, or a write sends bare data. RecordCalls bundles
// these steps for one descriptor, while the fixture loads the module and gives tests the part's
// bytes, status and write counters. The final test goes through LowLevelIOMgr instead, and uses
// two boards in turn on one root directory to show that the contents outlive a board.
Bytes Counting(size_t inCount, uint8_t inFirst = 0)
{
    Bytes bytes(inCount);
    for (size_t i = 0; i < inCount; ++i)
        bytes[i] = static_cast<uint8_t>(inFirst + i);
    return bytes;
}

// The record calls of the programs, by byte address.
struct RecordCalls
{
    // Borrowed from the fixture, which opened it; nothing here closes it.
    int fd;

    long WriteAt(unsigned inAddress, const Bytes& inData) const
    {
        // The address goes out before every transfer, since the driver does not advance it. A
        // failed ioctl stops here, so no data lands at an older address.
        if (Platform::DevIoctl(fd, EEPROM_IOCTL_SET_ADDRESS, inAddress) != 0)
            return -1;
        return Platform::DevWrite(fd, inData.data(), inData.size());
    }
    // The data of the record, empty when the count does not match.
    Bytes ReadAt(unsigned inAddress, size_t inCount) const
    {
        // The driver puts the count ahead of the data, so a request for 2 bytes needs a 6-byte
        // buffer.
        Bytes record(EEPROM_OUTPUT_HEADER_SIZE + inCount);
        // The order matters: the read runs only once the address is set, and the count is looked
        // at only after a full-length read has filled the buffer.
        if (Platform::DevIoctl(fd, EEPROM_IOCTL_SET_ADDRESS, inAddress) != 0 ||
            Platform::DevRead(fd, record.data(), record.size()) != static_cast<ssize_t>(record.size()) ||
            Le32(record, 0) != inCount)
            return {};
        return Bytes(record.begin() + EEPROM_OUTPUT_HEADER_SIZE, record.end());
    }
};

class EepromTest : public SmallModuleFixture
{
protected:
    void SetUp() override { Load("Eeprom", "/proc/EEPROM"); }
    // Built anew on each call from the current descriptor, so it holds no state between transfers.
    RecordCalls Calls() const { return {mFd}; }
    Board::CSerialEeprom& Part() { return mBoard.Eeprom(); }
};

}  // namespace

TEST_F(EepromTest, ReadGivesTheRecordCountAndTheBytesAtTheAddress)
{
    // 18 bytes, 0x40 to 0x51, so a read from a shifted address would show.
    Part().Fill(0x0200, Counting(18, 0x40));
    ASSERT_EQ(0, Ioctl(EEPROM_IOCTL_SET_ADDRESS, 0x0200));
    for (int round = 0; round < 2; ++round) {  // the address is not advanced
        Bytes record;
        ASSERT_EQ(22, Read(22, &record));
        EXPECT_EQ(18U, Le32(record, 0));
        EXPECT_EQ(Counting(18, 0x40), Bytes(record.begin() + 4, record.end()));
    }
    // A 4-byte read has room for the count alone: it succeeds and reports 0 data bytes.
    Bytes empty;
    EXPECT_EQ(4, Read(4, &empty));
    EXPECT_EQ(0U, Le32(empty, 0));
}

TEST_F(EepromTest, WritesGoOutPageByPage)
{
    struct Case
    {
        unsigned address;
        size_t count;
        unsigned pages;
    };
    // Pages are 32 bytes: 64 bytes take two cycles, 34 take two (32 + 2), and 0 take none. The
    // last case ends exactly at 0xFFFF. The ranges do not touch, which the check for an unwritten
    // byte after each one relies on.
    const Case kCases[] = {{0x0100, 64, 2}, {0x0200, 34, 2}, {0x0400, 32, 1}, {0x0500, 1, 1}, {0x0600, 0, 0}, {0xFFE0, 32, 1}};
    for (const Case& c : kCases) {
        // The counter runs on across the cases, so only the difference belongs to this one.
        const unsigned before = Part().WriteCycles();
        const Bytes data = Counting(c.count, 0x80);
        EXPECT_EQ(static_cast<long>(c.count), Calls().WriteAt(c.address, data)) << c.address;
        EXPECT_EQ(c.pages, Part().WriteCycles() - before) << c.address;
        for (size_t i = 0; i < c.count; ++i)
            EXPECT_EQ(data[i], Part().Byte(c.address + static_cast<unsigned>(i))) << c.address << "+" << i;
        // The byte after the data must still be 0xFF. For 34 bytes at 0x0200 that is 0x0222,
        // inside the second page, so a write running on past its count would show.
        EXPECT_EQ(0xFF, Part().Byte(c.address + static_cast<unsigned>(c.count))) << c.address;
    }
}

TEST_F(EepromTest, MisalignedWriteIsRefusedBeforeTheProtectionIsCleared)
{
    Part().PresetProtection(Board::CSerialEeprom::kStatusBlockProtect);
    Board::Kernel::ClearLog();
    // 0x0210 lies 16 bytes into a page. The refusal comes back as 0 bytes written, not as a
    // negative error, so a caller must compare the result with its count.
    EXPECT_EQ(0, Calls().WriteAt(0x0210, {1, 2}));
    EXPECT_EQ("<6>ERROR: Unnable to write EEPROM on not page aligned address\n", Board::Kernel::LogText());
    // The bits are still set, which shows that the alignment check runs before the driver touches
    // the status register.
    EXPECT_EQ(Board::CSerialEeprom::kStatusBlockProtect, Part().Status() & Board::CSerialEeprom::kStatusBlockProtect);
    EXPECT_EQ(0U, Part().WriteCycles());
}

TEST_F(EepromTest, WriteClearsTheBlockProtectionForGood)
{
    Part().PresetProtection(Board::CSerialEeprom::kStatusBlockProtect);
    EXPECT_EQ(2, Calls().WriteAt(0x0800, {0x12, 0x34}));
    EXPECT_EQ((Bytes{0x12, 0x34}), Calls().ReadAt(0x0800, 2));
    // The driver does not put the protection back after the write.
    EXPECT_EQ(0, Part().Status() & Board::CSerialEeprom::kStatusBlockProtect);
    // A count of 0 means the part was already unprotected when the first data write reached it.
    EXPECT_EQ(0U, Part().RefusedWrites());
}

TEST_F(EepromTest, OverlongTransfersAreRefused)
{
    // One byte more than the longest write, 256, which is accepted below.
    const Bytes data(257, 0xAB);
    EXPECT_EQ(-EINVAL, Write(data));
    // Has to be checked before the accepted write, which raises the same counter.
    EXPECT_EQ(0U, Part().WriteCycles());
    EXPECT_EQ(-EINVAL, Read(EEPROM_OUTPUT_SIZE + 1));
    // One byte too short to hold even the count.
    EXPECT_EQ(-EINVAL, Read(EEPROM_OUTPUT_HEADER_SIZE - 1));
    EXPECT_EQ(256, Write(Bytes(256, 0xCD)));
    EXPECT_EQ(EEPROM_OUTPUT_SIZE, Read(EEPROM_OUTPUT_SIZE));
}

TEST_F(EepromTest, UnreachableCallerBuffersGiveEfault)
{
    // Cleared first so that an error left by an earlier call cannot satisfy the check.
    errno = 0;
    EXPECT_EQ(-1, Platform::DevRead(mFd, nullptr, 8));
    EXPECT_EQ(EFAULT, errno);
    errno = 0;
    EXPECT_EQ(-1, Platform::DevWrite(mFd, nullptr, 8));
    EXPECT_EQ(EFAULT, errno);
}

TEST_F(EepromTest, AddressTakesTheLow16BitsOfTheArgument)
{
    // 0x12345 cut to 16 bits is 0x2345, where this byte is placed; it comes back at index 4, after
    // the count.
    Part().Fill(0x2345, {0x5A});
    EXPECT_EQ(0, Ioctl(EEPROM_IOCTL_SET_ADDRESS, 0x12345));
    Bytes record;
    ASSERT_EQ(5, Read(5, &record));
    EXPECT_EQ(0x5A, record[4]);
}

TEST_F(EepromTest, WriteProtectRequestsSetAndClearTheWriteEnableLatch)
{
    Board::Kernel::ClearLog();
    // The ioctl returns the part's status, the same value the driver logs: 02 with the latch set,
    // 00 once it is cleared.
    EXPECT_EQ(Board::CSerialEeprom::kStatusWriteEnable, Ioctl(EEPROM_IOCTL_WRITE_PROTECT_OFF));
    EXPECT_EQ((std::vector<std::string>{"<6>WP Disabled\n", "<6>status = 02 \n"}), Log());
    Board::Kernel::ClearLog();
    EXPECT_EQ(0, Ioctl(EEPROM_IOCTL_WRITE_PROTECT_ON));
    EXPECT_EQ((std::vector<std::string>{"<6>WP Enabled\n", "<6>status = 00 \n"}), Log());
}

TEST_F(EepromTest, IoctlsOutsideTheFamilyAreRefused)
{
    struct Refused
    {
        unsigned long request;
        bool logged;
    };
    const Refused kRefused[] = {{0x4004F503, true}, {0xF504, false}, {0x4004F400, false}};
    for (const Refused& refused : kRefused) {
        // Cleared for each request, so the message of the first cannot hide in the check of the
        // silent ones.
        Board::Kernel::ClearLog();
        EXPECT_EQ(-ENOTTY, Ioctl(refused.request)) << std::hex << refused.request;
        EXPECT_EQ(refused.logged ? "<6>EEPROM_ioctl: Unsupported parameter\n" : "", Board::Kernel::LogText());
    }
}

TEST_F(EepromTest, VersionReadComesBeforeTheLengthCheck)
{
    // The explicit length of 16 keeps the seven zero bytes; without it the string would end after
    // the ninth character.
    EXPECT_EQ(std::string("904.0.002\0\0\0\0\0\0\0", 16), ReadVersion(EEPROM_IOCTL_GET_VERSION));
    const std::vector<std::string> loaded = {"<6>/proc/EEPROM created\n", "<6>EEPROM init done\n",
                                             "<6>EEPROM VERSION= 904.0.002\n"};
    EXPECT_EQ(loaded, Log());
}

// The programs' own calls (LowLevelIOMgr's record reads and writes) on the module and the image.
TEST(EepromImageTest, RecordsWrittenThroughTheProgramsCallsSurviveAPowerCycle)
{
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/rz-eeprom-root-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    const std::string root = pattern;
    const uint16_t marker[8] = {0xCAFE, 0x2586, 0xCACA, 0x8869, 0xFADE, 0x7841, 0xAFFE, 0x120B};
    const uint16_t rebootMode[1] = {1};
    // 17 words are 34 bytes, more than one 32-byte page can take.
    uint16_t calibration[17];
    for (uint16_t i = 0; i < 17; ++i)
        calibration[i] = static_cast<uint16_t>(0x100 + i);
    struct Record
    {
        EEPROMDataType type;
        const uint16_t* words;
        // Counted in 16-bit words, not bytes.
        int count;
    };
    const Record kRecords[] = {{kEEPROM_validity_pattern, marker, 8}, {kEEPROM_reboot_mode, rebootMode, 1},
                               {kEEPROM_calibration, calibration, 17}};
    testing::internal::CaptureStdout();
    {
        // This board is destroyed at the end of the block, so the second one can find the records
        // only through the root directory.
        Board::CSimBoard board({root});
        ASSERT_EQ(0, board.Insmod("Eeprom"));
        LowLevelIOMgr manager;
        manager.Init();
        for (const Record& record : kRecords)
            manager.WriteEEPROM(record.type, record.words, record.count);
    }
    {
        Board::CSimBoard board({root});
        ASSERT_EQ(0, board.Insmod("Eeprom"));
        LowLevelIOMgr manager;
        manager.Init();
        for (const Record& record : kRecords) {
            // Cleared for each record, so words from the previous one cannot pass for a successful
            // read.
            uint16_t back[17] = {};
            manager.ReadEEPROM(record.type, back, record.count);
            EXPECT_EQ(0, std::memcmp(record.words, back, 2 * static_cast<size_t>(record.count))) << record.type;
        }
        // The marker as the records' table places it: byte address 320, little-endian words.
        EXPECT_EQ(0xFE, board.Eeprom().Byte(320));
        // 335 is 320 + 15, the high byte of the eighth word, 0x120B.
        EXPECT_EQ(0x12, board.Eeprom().Byte(335));
    }
    testing::internal::GetCapturedStdout();
    std::filesystem::remove_all(root);
}
