// Model of the board's 64 KB SPI serial EEPROM (32-byte pages), driven pin by pin and kept in an
// image file so that its contents survive a power cycle of the simulated board.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace UC {
namespace Board {

class CSoc;

class CSerialEeprom
{
public:
    static constexpr uint32_t kSize = 65536;
    static constexpr uint32_t kPageSize = 32;
    // Status register bits.
    static constexpr uint8_t kStatusBusy = 0x01;
    static constexpr uint8_t kStatusWriteEnable = 0x02;
    static constexpr uint8_t kStatusBlockProtect = 0x0C;
    static constexpr uint8_t kStatusWriteProtectEnable = 0x80;
    // A write cycle lasts this many status reads: the fast part of a fixed-time cycle, so that a
    // driver that does not wait for it loses the next instruction, as on the board.
    static constexpr unsigned kBusyStatusReads = 2;

    // The image is read from inImagePath (a missing or short file reads as erased, 0xFF) and every
    // completed write cycle is stored back into it. An empty path keeps the contents in memory.
    explicit CSerialEeprom(const std::string& inImagePath = "");
    // Takes its contents from inImagePath (as a power-up does) and keeps them there from now on.
    void LoadImage(const std::string& inImagePath);
    // Wires the pins to the SoC's GPIO lines: clock port A bit 1, SI and SO port C bits 1 and 2,
    // chip select port H bit 2 (pulled up while the port does not drive it).
    void Attach(CSoc& ioSoc);

    // Pin levels from the processor. Chip select is active low; the clock samples SI on its rising
    // edge and shifts SO on its falling edge (SPI mode 0).
    void SetChipSelect(bool inHigh);
    void SetClock(bool inHigh);
    void SetDataIn(bool inHigh);
    // SO: the driven bit, or the pulled-up idle level while the part does not drive it.
    bool DataOut() const { return mDriving ? mOut : true; }

    // Inspection and set-up for the simulated board and its tests.
    uint8_t Byte(uint32_t inAddress) const { return mMemory[inAddress % kSize]; }
    void Fill(uint32_t inAddress, const std::vector<uint8_t>& inBytes);
    uint8_t Status() const { return mStatus; }
    // The non-volatile status bits (block protection, WPEN) as a programmer left them.
    void PresetProtection(uint8_t inBits);
    unsigned WriteCycles() const { return mWriteCycles; }
    // A completed write of the array: the address the instruction gave and the bytes it carried
    // (at most one page).
    struct WriteCycle
    {
        uint16_t address;
        uint16_t bytes;
    };
    // The writes since the previous call, in order; the list starts again empty.
    std::vector<WriteCycle> TakeWrites();
    unsigned RefusedWrites() const { return mRefusedWrites; }
    const std::string& ImagePath() const { return mImagePath; }

private:
    enum class Phase { kIdle, kInstruction, kAddress, kData, kIgnore };

    void BeginTransaction();
    void EndTransaction();
    void TakeByte(uint8_t inByte);
    uint8_t NextOutputByte();
    bool Protected(uint32_t inAddress) const;
    void CommitPage();
    void StartBusy();
    void Store(uint32_t inFirst, uint32_t inCount);

    std::string mImagePath;
    std::array<uint8_t, kSize> mMemory;
    uint8_t mStatus = 0;
    unsigned mBusyReads = 0;

    bool mSelected = false;
    bool mClock = false;
    bool mDataIn = false;
    bool mDriving = false;
    bool mOut = true;

    Phase mPhase = Phase::kIdle;
    uint8_t mInstruction = 0;
    uint8_t mShiftIn = 0;
    unsigned mBitsIn = 0;
    unsigned mBytesIn = 0;
    uint8_t mShiftOut = 0;
    unsigned mBitsOut = 8;
    unsigned mBytesOut = 0;
    uint16_t mAddress = 0;
    uint8_t mStatusIn = 0;
    bool mStatusComplete = false;
    // The page being written: its bytes and which of them the instruction carried.
    std::array<uint8_t, kPageSize> mPage{};
    std::array<bool, kPageSize> mPageTouched{};
    unsigned mPageOffset = 0;
    unsigned mDataBytes = 0;

    unsigned mWriteCycles = 0;
    std::vector<WriteCycle> mWrites;
    unsigned mRefusedWrites = 0;
};

}  // namespace Board
}  // namespace UC
