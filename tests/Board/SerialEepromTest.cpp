// The serial EEPROM model: instructions, write enable, block protection, page wrap, busy cycle
// and the image file.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Board/Peers/SerialEeprom.h"

namespace UC {
namespace Board {
namespace {

// Drives the part's pins as a mode-0 SPI master.
class SpiMaster
{
public:
    // The part starts deselected, so the first Transfer gives it a real high-to-low edge on chip
    // select.
    explicit SpiMaster(CSerialEeprom& inPart) : mPart(inPart) { mPart.SetChipSelect(true); }

    // Runs one instruction inside a single chip-select period: sends the bytes most significant
    // bit first, then clocks in inReceive bytes. With inReceive 0 the result is empty.
    std::vector<uint8_t> Transfer(const std::vector<uint8_t>& inSend, size_t inReceive = 0)
    {
        mPart.SetChipSelect(false);
        for (uint8_t byte : inSend)
            for (int bit = 7; bit >= 0; --bit) {
                // The data bit is set before the clock rises, because a mode-0 part samples its
                // input on the rising edge.
                mPart.SetDataIn((byte >> bit) & 1);
                mPart.SetClock(false);
                mPart.SetClock(true);
            }
        // This is the falling edge after the last bit sent, where a mode-0 part puts out its first
        // data bit. The first SetClock(false) of the receive loop then finds the clock already
        // low.
        mPart.SetClock(false);
        std::vector<uint8_t> got;
        for (size_t i = 0; i < inReceive; ++i) {
            unsigned value = 0;
            for (int bit = 0; bit < 8; ++bit) {
                mPart.SetClock(false);
                mPart.SetClock(true);
                value = value << 1 | (mPart.DataOut() ? 1 : 0);
            }
            got.push_back(static_cast<uint8_t>(value));
        }
        // The clock goes back to its idle low level before the deselect, so raising chip select
        // adds no clock edge. The deselect ends the instruction.
        mPart.SetClock(false);
        mPart.SetChipSelect(true);
        return got;
    }
    uint8_t Status() { return Transfer({0x05}, 1)[0]; }
    // Polls the busy bit at most ten times, so a part that stays busy cannot hang the test. It
    // reports nothing on giving up; the checks that follow have to show it.
    void WaitReady()
    {
        for (int i = 0; i < 10 && (Status() & CSerialEeprom::kStatusBusy); ++i) {
        }
    }
    void Enable() { Transfer({0x06}); }
    void Write(uint16_t inAddress, const std::vector<uint8_t>& inData)
    {
        // WRITE is 0x02 and the address with its high byte first: address 0x0210 gives 02 02 10,
        // then the data. Enable must come before each write, since this method does not send it.
        std::vector<uint8_t> frame = {0x02, static_cast<uint8_t>(inAddress >> 8), static_cast<uint8_t>(inAddress)};
        frame.insert(frame.end(), inData.begin(), inData.end());
        Transfer(frame);
    }
    std::vector<uint8_t> Read(uint16_t inAddress, size_t inCount)
    {
        return Transfer({0x03, static_cast<uint8_t>(inAddress >> 8), static_cast<uint8_t>(inAddress)}, inCount);
    }
    // Writes the status register (0x01), which needs the write enable latch and has a busy cycle
    // just as a data write does.
    void Protect(uint8_t inBits)
    {
        Enable();
        Transfer({0x01, inBits});
        WaitReady();
    }

private:
    CSerialEeprom& mPart;
};

class SerialEepromTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer
        // to a literal.
        char dir[] = "/tmp/rz-eeprom-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        mDir = dir;
        mImage = mDir + "/eeprom.bin";
    }
    void TearDown() override
    {
        // rmdir removes only an empty directory, so the image goes first. For tests whose part has
        // no image file the remove fails without effect.
        std::remove(mImage.c_str());
        rmdir(mDir.c_str());
    }
    // Returns -1 when there is no image, so a missing file differs from an empty one.
    long ImageSize() const
    {
        FILE* file = std::fopen(mImage.c_str(), "rb");
        if (!file)
            return -1;
        std::fseek(file, 0, SEEK_END);
        long size = std::ftell(file);
        std::fclose(file);
        return size;
    }

    std::string mDir;
    std::string mImage;
};

// Values wrap at 256, as each is cut to a byte.
std::vector<uint8_t> Counting(size_t inCount, uint8_t inFirst = 0)
{
    std::vector<uint8_t> bytes(inCount);
    for (size_t i = 0; i < inCount; ++i)
        bytes[i] = static_cast<uint8_t>(inFirst + i);
    return bytes;
}

TEST_F(SerialEepromTest, BlankPartReadsErasedAndCreatesItsImage)
{
    CSerialEeprom part(mImage);
    SpiMaster spi(part);
    // Four bytes from 0xFFFE run over the end of the array, so the last two come from 0x0000 and
    // 0x0001.
    EXPECT_EQ(spi.Read(0xFFFE, 4), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(ImageSize(), CSerialEeprom::kSize + 1);
}

TEST_F(SerialEepromTest, WriteNeedsTheWriteEnableLatchAndClearsIt)
{
    CSerialEeprom part(mImage);
    SpiMaster spi(part);
    spi.Write(0x0100, {1, 2, 3});
    // Byte looks into the array directly, without an SPI read.
    EXPECT_EQ(part.Byte(0x0100), 0xFF);

    spi.Enable();
    EXPECT_TRUE(spi.Status() & CSerialEeprom::kStatusWriteEnable);
    spi.Write(0x0100, {1, 2, 3});
    spi.WaitReady();
    EXPECT_EQ(spi.Read(0x0100, 3), (std::vector<uint8_t>{1, 2, 3}));
    // The finished write has cleared the latch, so a second write would need its own Enable.
    EXPECT_FALSE(spi.Status() & CSerialEeprom::kStatusWriteEnable);

    spi.Enable();
    // 0x04 is write disable: it drops the latch without any write.
    spi.Transfer({0x04});
    EXPECT_FALSE(spi.Status() & CSerialEeprom::kStatusWriteEnable);
}

TEST_F(SerialEepromTest, PageWriteWrapsInsideItsPage)
{
    CSerialEeprom part(mImage);
    SpiMaster spi(part);
    spi.Enable();
    spi.Write(0x0210, Counting(40));
    spi.WaitReady();
    // 0x10..0x1F get 0..15, the wrap 0x00..0x0F gets 16..31, then 0x10..0x17 get 32..39.
    std::vector<uint8_t> page = spi.Read(0x0200, 32);
    for (unsigned i = 0; i < 16; ++i)
        EXPECT_EQ(page[i], 16 + i) << i;
    for (unsigned i = 16; i < 24; ++i)
        EXPECT_EQ(page[i], 16 + i) << i;
    // These bytes are left from the first pass, as the 40 bytes end at offset 0x17: page[24] is
    // still 24 - 16 = 8.
    for (unsigned i = 24; i < 32; ++i)
        EXPECT_EQ(page[i], i - 16) << i;
    // The first byte of the next page is still erased, so nothing spilled over.
    EXPECT_EQ(part.Byte(0x0220), 0xFF);
}

TEST_F(SerialEepromTest, InstructionsDuringTheWriteCycleAreIgnored)
{
    CSerialEeprom part(mImage);
    SpiMaster spi(part);
    spi.Enable();
    spi.Write(0x0000, {0xAA});
    EXPECT_EQ(spi.Read(0x0000, 1)[0], 0xFF);  // READ while busy: nothing driven
    // This Enable falls into the busy cycle. The third status read below shows both busy and write
    // enable clear, which proves that it was dropped and not held back until the cycle ended.
    spi.Enable();
    EXPECT_TRUE(spi.Status() & CSerialEeprom::kStatusBusy);
    EXPECT_TRUE(spi.Status() & CSerialEeprom::kStatusBusy);
    EXPECT_EQ(spi.Status() & (CSerialEeprom::kStatusBusy | CSerialEeprom::kStatusWriteEnable), 0);
    EXPECT_EQ(spi.Read(0x0000, 1)[0], 0xAA);
}

TEST_F(SerialEepromTest, BlockProtectionGuardsItsShareOfTheArray)
{
    struct Case
    {
        uint8_t bits;
        uint16_t address;
        bool written;
    };
    // Each address lies at an edge of the protected share: 0x04 guards from 0xC000 up, so the page
    // at 0xBFE0 is the last one still writable. 0x08 guards from 0x8000, and 0x0C the whole array.
    const Case kCases[] = {
        {0x00, 0xFFE0, true},  {0x04, 0xBFE0, true},  {0x04, 0xC000, false},
        {0x08, 0x7FE0, true},  {0x08, 0x8000, false}, {0x0C, 0x0000, false},
    };
    for (const Case& c : kCases) {
        // A new part without an image for each case, so neither protection nor the count of
        // refused writes carries over.
        CSerialEeprom part;
        SpiMaster spi(part);
        spi.Protect(c.bits);
        EXPECT_EQ(spi.Status() & CSerialEeprom::kStatusBlockProtect, c.bits);
        spi.Enable();
        spi.Write(c.address, {0x5A});
        spi.WaitReady();
        EXPECT_EQ(part.Byte(c.address) == 0x5A, c.written) << int(c.bits) << " " << c.address;
        EXPECT_EQ(part.RefusedWrites(), c.written ? 0u : 1u);
    }
}

// The log holds each completed write cycle once, with the bytes it changed; refused writes and
// set-up (Fill) are not in it, and a look empties it.
TEST_F(SerialEepromTest, TheWriteLogListsEachCompletedWriteCycle)
{
    CSerialEeprom part;
    part.Fill(0x0000, {1, 2, 3});
    SpiMaster spi(part);
    spi.Write(0x0100, {1});  // no write enable
    spi.Enable();
    spi.Write(0x0600, Counting(32));
    spi.WaitReady();
    spi.Enable();
    spi.Write(0x0620, Counting(2));
    spi.WaitReady();
    spi.Enable();
    spi.Write(0x0710, Counting(40));  // wraps inside its page: 32 bytes changed
    spi.WaitReady();
    std::vector<CSerialEeprom::WriteCycle> writes = part.TakeWrites();
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_EQ(writes[0].address, 0x0600);
    EXPECT_EQ(writes[0].bytes, 32);
    EXPECT_EQ(writes[1].address, 0x0620);
    EXPECT_EQ(writes[1].bytes, 2);
    EXPECT_EQ(writes[2].address, 0x0710);
    // The 40 bytes touch each of the page's 32 bytes, eight of them twice, and the log counts a
    // byte once. The address is the one sent, not the start of the page.
    EXPECT_EQ(writes[2].bytes, 32);
    EXPECT_TRUE(part.TakeWrites().empty());

    // The status register write made here is not logged either, as the log is still empty below.
    spi.Protect(0x0C);
    spi.Enable();
    spi.Write(0x0600, {0x5A});
    spi.WaitReady();
    EXPECT_TRUE(part.TakeWrites().empty()) << "a protected page is not written";
}

TEST_F(SerialEepromTest, ContentsAndProtectionSurviveAPowerCycle)
{
    {
        // The inner scope ends this part before the next one opens the same image, which stands
        // for the power cycle.
        CSerialEeprom part(mImage);
        SpiMaster spi(part);
        spi.Enable();
        spi.Write(0x0800, {0x12, 0x34});
        spi.WaitReady();
        spi.Protect(0x08);
    }
    CSerialEeprom again(mImage);
    SpiMaster spi(again);
    EXPECT_EQ(spi.Read(0x0800, 2), (std::vector<uint8_t>{0x12, 0x34}));
    // The whole byte is compared: the protection bits come back with busy and write enable clear.
    EXPECT_EQ(spi.Status(), 0x08);
}

TEST_F(SerialEepromTest, SequentialReadWrapsAtTheEndOfTheArray)
{
    CSerialEeprom part;
    // Fill wraps as well: 0x11 lands at 0xFFFF and 0x22 at 0x0000.
    part.Fill(0xFFFF, {0x11, 0x22});
    SpiMaster spi(part);
    EXPECT_EQ(spi.Read(0xFFFF, 2), (std::vector<uint8_t>{0x11, 0x22}));
}

TEST_F(SerialEepromTest, ExtraClocksAfterWriteEnableCancelIt)
{
    CSerialEeprom part;
    SpiMaster spi(part);
    // The second byte adds eight clocks in the same chip-select period, so at the deselect the
    // instruction is no longer exactly one byte long.
    spi.Transfer({0x06, 0x00});
    EXPECT_FALSE(spi.Status() & CSerialEeprom::kStatusWriteEnable);
}

}  // namespace
}  // namespace Board
}  // namespace UC
