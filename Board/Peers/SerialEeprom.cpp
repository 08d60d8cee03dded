// Model of the board's 64 KB SPI serial EEPROM.
#include "Board/Peers/SerialEeprom.h"

#include <cstdio>

#include "Board/Soc/Soc.h"

namespace UC {
namespace Board {

namespace {

// Simulates the EEPROM at the level of its pins: port write listeners turn GPIO writes into
// select, clock and data levels, and rising clock edges gather bits into bytes that lead from
// instruction to address to data. Reads shift out on falling edges, while writes only collect
// their data and take effect when chip select goes high. The busy state after a write is counted
// in status reads, not in time. When an image path is set, changes to the array or the
// non-volatile status bits are stored in the file as they happen.
constexpr uint32_t kClockPort = 0xFFFDF000;
constexpr unsigned kClockBit = 1;
constexpr uint32_t kDataPort = 0xFFFDE000;
constexpr unsigned kDataInBit = 1;
constexpr unsigned kDataOutBit = 2;
constexpr uint32_t kSelectPort = 0xFFFDC004;
constexpr unsigned kSelectBit = 2;

// A pin counts as driven only while its direction bit is set; otherwise the caller's level stands.
// Clock and data in then read low and chip select reads high, which leaves the part deselected.
bool Level(const CGpioPort& inPort, unsigned inBit, bool inUndriven)
{
    return (inPort.Direction() >> inBit & 1U) ? inPort.Output(inBit) : inUndriven;
}

constexpr uint8_t kWriteStatus = 0x01;
constexpr uint8_t kWrite = 0x02;
constexpr uint8_t kRead = 0x03;
constexpr uint8_t kWriteDisable = 0x04;
constexpr uint8_t kReadStatus = 0x05;
constexpr uint8_t kWriteEnable = 0x06;
constexpr uint8_t kNonVolatileStatus = CSerialEeprom::kStatusBlockProtect | CSerialEeprom::kStatusWriteProtectEnable;
// The image holds the array and, after it, the non-volatile bits of the status register.
constexpr long kImageSize = CSerialEeprom::kSize + 1;

}  // namespace

CSerialEeprom::CSerialEeprom(const std::string& inImagePath)
{
    LoadImage(inImagePath);
}

void CSerialEeprom::LoadImage(const std::string& inImagePath)
{
    mImagePath = inImagePath;
    mMemory.fill(0xFF);
    mStatus = 0;
    if (mImagePath.empty())
        return;
    if (FILE* file = std::fopen(mImagePath.c_str(), "rb")) {
        size_t got = std::fread(mMemory.data(), 1, kSize, file);
        // The status byte lies directly behind the array, so it is read only after a full array; a
        // shorter image leaves the status at 0.
        int status = got == kSize ? std::fgetc(file) : EOF;
        if (status != EOF)
            mStatus = static_cast<uint8_t>(status) & kNonVolatileStatus;
        std::fclose(file);  // a short image reads as erased beyond its end
    }
    // Storing at once turns a missing or wrongly sized image into a full-size one, so later stores
    // can update it in place.
    Store(0, kSize);
}

void CSerialEeprom::Attach(CSoc& ioSoc)
{
    CSocBus::Guard guard(ioSoc.Bus());
    CGpioPort& data = ioSoc.Gpio(kDataPort);
    // SO can change only with the clock or chip select, so those two listeners refresh it and the
    // data listener does not. The listeners keep this object and the port by reference, so both
    // must outlive them.
    auto showOutput = [this, &data] { data.SetInputLevel(kDataOutBit, DataOut()); };
    ioSoc.Gpio(kClockPort).AddWriteListener([this, showOutput](const CGpioPort& inPort, uint32_t) {
        SetClock(Level(inPort, kClockBit, false));
        showOutput();
    });
    data.AddWriteListener([this](const CGpioPort& inPort, uint32_t) { SetDataIn(Level(inPort, kDataInBit, false)); });
    ioSoc.Gpio(kSelectPort).AddWriteListener([this, showOutput](const CGpioPort& inPort, uint32_t) {
        SetChipSelect(Level(inPort, kSelectBit, true));
        showOutput();
    });
    showOutput();
}

void CSerialEeprom::Fill(uint32_t inAddress, const std::vector<uint8_t>& inBytes)
{
    for (size_t i = 0; i < inBytes.size(); ++i)
        mMemory[(inAddress + i) % kSize] = inBytes[i];
    Store(0, kSize);
}

void CSerialEeprom::PresetProtection(uint8_t inBits)
{
    mStatus = static_cast<uint8_t>((mStatus & ~kNonVolatileStatus) | (inBits & kNonVolatileStatus));
    // A count of 0 writes no array bytes; Store adds the status byte in any case.
    Store(kSize, 0);
}

std::vector<CSerialEeprom::WriteCycle> CSerialEeprom::TakeWrites()
{
    std::vector<WriteCycle> writes;
    writes.swap(mWrites);
    return writes;
}

void CSerialEeprom::SetChipSelect(bool inHigh)
{
    bool select = !inHigh;
    // Only a change of level starts or ends a transaction. Without this test a repeated low level
    // would reset the shift state in the middle of an instruction.
    if (select == mSelected)
        return;
    mSelected = select;
    if (select)
        BeginTransaction();
    else
        EndTransaction();
}

void CSerialEeprom::SetDataIn(bool inHigh) { mDataIn = inHigh; }

void CSerialEeprom::SetClock(bool inHigh)
{
    bool rising = inHigh && !mClock;
    bool falling = !inHigh && mClock;
    // The level is followed even while deselected, so that the first edge after selection is
    // judged against the true previous level.
    mClock = inHigh;
    if (!mSelected)
        return;
    bool output = (mPhase == Phase::kData) && (mInstruction == kRead || mInstruction == kReadStatus);
    if (rising && !output) {
        mShiftIn = static_cast<uint8_t>((mShiftIn << 1) | (mDataIn ? 1 : 0));
        if (++mBitsIn == 8) {
            mBitsIn = 0;
            TakeByte(mShiftIn);
        }
    } else if (falling && output) {
        // mBitsOut starts at 8, so the first falling edge in the data phase fetches a byte. For a
        // read this is the falling edge after the 24th rising one (8 instruction and 16 address
        // bits), and it already puts out bit 7, ready for the next rising edge.
        if (mBitsOut == 8) {
            mShiftOut = NextOutputByte();
            ++mBytesOut;
            mBitsOut = 0;
        }
        mOut = ((mShiftOut >> (7 - mBitsOut)) & 1) != 0;
        mDriving = true;
        ++mBitsOut;
    }
}

void CSerialEeprom::BeginTransaction()
{
    mPhase = Phase::kInstruction;
    mInstruction = 0;
    mShiftIn = 0;
    mBitsIn = 0;
    mBytesIn = 0;
    mBitsOut = 8;
    mBytesOut = 0;
    mAddress = 0;
    mStatusComplete = false;
    mDataBytes = 0;
    mDriving = false;
}

void CSerialEeprom::TakeByte(uint8_t inByte)
{
    ++mBytesIn;
    switch (mPhase) {
    case Phase::kInstruction:
        mInstruction = inByte;
        if (mBusyReads > 0 && inByte != kReadStatus) {
            mPhase = Phase::kIgnore;  // a part in its write cycle hears nothing but RDSR
            return;
        }
        switch (inByte) {
        case kRead:
        case kWrite: mPhase = Phase::kAddress; break;
        case kWriteStatus:
        case kReadStatus: mPhase = Phase::kData; break;
        // These two act only in EndTransaction, which wants exactly one byte. Later bytes are
        // ignored here but still counted in mBytesIn, and so cancel the instruction.
        case kWriteEnable:
        case kWriteDisable: mPhase = Phase::kIgnore; break;
        default: mPhase = Phase::kIgnore; mInstruction = 0; break;
        }
        return;
    case Phase::kAddress:
        mAddress = static_cast<uint16_t>((mAddress << 8) | inByte);
        // mBytesIn includes the instruction byte, so the 16-bit address is complete at 3.
        if (mBytesIn < 3)
            return;
        mPhase = Phase::kData;
        if (mInstruction == kWrite) {
            // The page base clears the low five address bits: 0x1234 gives base 0x1220 and offset
            // 20.
            uint32_t base = mAddress & ~(kPageSize - 1);
            for (uint32_t i = 0; i < kPageSize; ++i)
                mPage[i] = mMemory[base + i];
            mPageTouched.fill(false);
            mPageOffset = mAddress % kPageSize;
        }
        return;
    case Phase::kData:
        if (mInstruction == kWriteStatus) {
            if (!mStatusComplete)
                mStatusIn = inByte;
            mStatusComplete = true;
        } else if (mInstruction == kWrite) {
            // A write that starts at offset 30 with four bytes fills 30, 31, 0 and 1. Past 32
            // bytes, later ones replace earlier ones.
            mPage[mPageOffset] = inByte;
            mPageTouched[mPageOffset] = true;
            mPageOffset = (mPageOffset + 1) % kPageSize;  // a page write wraps inside its page
            ++mDataBytes;
        }
        return;
    default: return;
    }
}

uint8_t CSerialEeprom::NextOutputByte()
{
    if (mInstruction == kReadStatus)
        return mStatus;
    return mMemory[mAddress++];  // sequential reads wrap at the end of the array
}

void CSerialEeprom::EndTransaction()
{
    mDriving = false;
    // Bits left over mean that chip select rose in the middle of a byte; no enable, disable or
    // write then takes effect.
    bool whole = mBitsIn == 0;
    // The count falls once per transaction that put out status, however many bytes it read. With
    // kBusyStatusReads at 2, two status transactions show the busy bit and the third shows it
    // clear.
    if (mInstruction == kReadStatus && mBytesOut > 0 && mBusyReads > 0) {
        if (--mBusyReads == 0)
            mStatus &= static_cast<uint8_t>(~kStatusBusy);
    }
    if (mBusyReads == 0 && whole) {
        if (mInstruction == kWriteEnable && mBytesIn == 1)
            mStatus |= kStatusWriteEnable;
        else if (mInstruction == kWriteDisable && mBytesIn == 1)
            mStatus &= static_cast<uint8_t>(~kStatusWriteEnable);
        else if (mInstruction == kWriteStatus && mStatusComplete && (mStatus & kStatusWriteEnable)) {
            // Only the protection bits are taken from the byte sent, so 0xFF leaves 0x8C, and the
            // write enable is used up.
            mStatus = static_cast<uint8_t>((mStatus & ~kNonVolatileStatus & ~kStatusWriteEnable) |
                                           (mStatusIn & kNonVolatileStatus));
            Store(kSize, 0);
            StartBusy();
        } else if (mInstruction == kWrite && mDataBytes > 0 && (mStatus & kStatusWriteEnable)) {
            CommitPage();
        }
    }
    mPhase = Phase::kIdle;
    mInstruction = 0;
}

bool CSerialEeprom::Protected(uint32_t inAddress) const
{
    // The two protection bits become 0 to 3: nothing, the top quarter, the upper half or the whole
    // array.
    switch ((mStatus & kStatusBlockProtect) >> 2) {
    case 1: return inAddress >= 0xC000;
    case 2: return inAddress >= 0x8000;
    case 3: return true;
    default: return false;
    }
}

void CSerialEeprom::CommitPage()
{
    uint32_t base = mAddress & ~(kPageSize - 1);
    // The enable is dropped before the protection test, so a refused write uses it up too, though
    // it starts no busy period.
    mStatus &= static_cast<uint8_t>(~kStatusWriteEnable);
    // The protection limits are multiples of the page size, so the base speaks for the whole page.
    if (Protected(base)) {
        ++mRefusedWrites;
        return;
    }
    uint16_t touched = 0;
    for (uint32_t i = 0; i < kPageSize; ++i) {
        if (mPageTouched[i]) {
            mMemory[base + i] = mPage[i];
            ++touched;
        }
    }
    ++mWriteCycles;
    // The record keeps the address as sent, not the page base, and counts distinct positions: 40
    // bytes sent are reported as 32.
    mWrites.push_back({mAddress, touched});
    Store(base, kPageSize);
    StartBusy();
}

void CSerialEeprom::StartBusy()
{
    mStatus |= kStatusBusy;
    mBusyReads = kBusyStatusReads;
}

void CSerialEeprom::Store(uint32_t inFirst, uint32_t inCount)
{
    if (mImagePath.empty())
        return;
    // An image of the right size is updated in place. Any other is written anew, and then the
    // whole array must go out, because "wb" empties the file.
    FILE* file = std::fopen(mImagePath.c_str(), "r+b");
    if (file) {
        std::fseek(file, 0, SEEK_END);
        if (std::ftell(file) != kImageSize) {
            std::fclose(file);
            file = nullptr;
        }
    }
    if (!file) {
        file = std::fopen(mImagePath.c_str(), "wb");
        inFirst = 0;
        inCount = kSize;
    }
    if (!file)
        return;
    std::fseek(file, static_cast<long>(inFirst), SEEK_SET);
    size_t put = std::fwrite(mMemory.data() + inFirst, 1, inCount, file);
    if (std::fseek(file, kSize, SEEK_SET) == 0)
        put += std::fputc(mStatus & kNonVolatileStatus, file) != EOF ? 1 : 0;
    (void)put;
    std::fclose(file);
}

}  // namespace Board
}  // namespace UC
