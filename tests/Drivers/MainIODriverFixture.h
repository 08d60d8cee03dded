// A board with the audio FPGA configured, the DSP and keyboard-card peers behind it, and
// MainIODriver loaded with /proc/IODriver open, as the main program uses it.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Board/Kernel/Kernel.h"
#include "Board/Peers/AudioFpga.h"
#include "Board/Peers/DspPeer.h"
#include "Board/Peers/KeyboardCardPeer.h"
#include "Board/Sim/BackgroundRead.h"
#include "Board/Sim/SimBoard.h"
#include "Drivers/IODriver/IODriverRecords.h"
#include "Platform/Device.h"
#include "Platform/Host/VirtualClock.h"

namespace IODriverTesting {

using Bytes = std::vector<uint8_t>;
constexpr UC::Platform::Nanoseconds kMs = UC::Platform::kNsPerMs;
// The tick period in force after loading, until the timer period ioctl changes it.
constexpr UC::Platform::Nanoseconds kTick = 10 * kMs;

// The driver's records, byte by byte.
inline int16_t Le16(const Bytes& inBytes, size_t inAt)
{
    // The result is signed, so bytes 0xFF 0xFF read as -1, and 0x01 0x02 read as 0x0201.
    return int16_t(inBytes[inAt] | inBytes[inAt + 1] << 8);
}

inline void SetLe16(Bytes& ioBytes, size_t inAt, int inValue)
{
    ioBytes[inAt] = uint8_t(inValue);
    ioBytes[inAt + 1] = uint8_t(inValue >> 8);
}

struct InputRecord
{
    Bytes areas[IODRIVER_LINK_COUNT];  // the meaningful bytes of each link
};

// Sizes stand at the start of the record, one 16-bit value per link, and each link has a data area
// of fixed length. Only the first size bytes of an area are copied, so leftovers behind them do
// not reach a test. A record of the wrong length fails the test and yields empty areas instead of
// being read past its end.
inline InputRecord DecodeInput(const Bytes& inBytes)
{
    InputRecord record;
    EXPECT_EQ(sizeof(IODriverInputBuffer), inBytes.size());
    if (inBytes.size() != sizeof(IODriverInputBuffer))
        return record;
    for (int link = 0; link < IODRIVER_LINK_COUNT; ++link) {
        const size_t start = offsetof(IODriverInputBuffer, data) + size_t(link) * IODRIVER_AREA_SIZE;
        record.areas[link].assign(inBytes.begin() + long(start), inBytes.begin() + long(start) + Le16(inBytes, 2 * size_t(link)));
    }
    return record;
}

// Builds a write record that starts as zeros, meaning nothing to send on any link. The setters
// return the record so that calls can be chained.
class OutputRecord
{
public:
    OutputRecord() : mBytes(sizeof(IODriverOutputBuffer), 0) {}
    // Sets the size and copies the data together. The data must not exceed IODRIVER_AREA_SIZE, or
    // it would run into the area of the next link.
    OutputRecord& Area(int inLink, const Bytes& inData)
    {
        SetLe16(mBytes, offsetof(IODriverOutputBuffer, size) + 2 * size_t(inLink), int(inData.size()));
        std::memcpy(&mBytes[offsetof(IODriverOutputBuffer, data) + size_t(inLink) * IODRIVER_AREA_SIZE], inData.data(),
                    inData.size());
        return *this;
    }
    // Changes the size alone, which lets a test pass a size that is out of range or does not match
    // the data.
    OutputRecord& Size(int inLink, int inSize)
    {
        SetLe16(mBytes, offsetof(IODriverOutputBuffer, size) + 2 * size_t(inLink), inSize);
        return *this;
    }
    // Presets a count before a write. The driver stores its own counts in the same place, so a
    // preset that survives shows that the driver left it alone.
    OutputRecord& Written(int inLink, int inValue)
    {
        SetLe16(mBytes, offsetof(IODriverOutputBuffer, written) + 2 * size_t(inLink), inValue);
        return *this;
    }
    int Written(int inLink) const { return Le16(mBytes, offsetof(IODriverOutputBuffer, written) + 2 * size_t(inLink)); }
    Bytes& Raw() { return mBytes; }

private:
    Bytes mBytes;
};

class MainIODriverFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The FPGA has to be configured before the module loads, because the tests need the peers
        // behind it.
        mFpga.SetConfigured(true);
        UC::Board::Kernel::ClearLog();
        ASSERT_EQ(0, mBoard.Insmod("MainIODriver"));
        mFd = UC::Platform::DevOpen("/proc/IODriver", O_RDWR | O_EXCL);
        ASSERT_GE(mFd, 0);
    }

    void TearDown() override
    {
        if (mFd >= 0)
            UC::Platform::DevClose(mFd);
    }

    // The read of the next tick: started now, it returns at the tick.
    InputRecord ReadAtTick()
    {
        // The read waits in the background while this thread moves the virtual clock. A blocking
        // read made here would leave nobody to advance the time.
        UC::Board::CBackgroundRead read(mFd, sizeof(IODriverInputBuffer));
        UC::Platform::Host::AdvanceBy(kTick);
        if (!read.Returned()) {
            ADD_FAILURE() << "no tick within " << kTick << " ns";
            return InputRecord();  // the read ends with a signal
        }
        EXPECT_EQ(ssize_t(sizeof(IODriverInputBuffer)), read.Join());
        return DecodeInput(read.Bytes());
    }

    // The record is not const because the driver writes its counts back into it. The return value
    // is the driver's status word or byte count, or -1 for a refused record.
    ssize_t Write(OutputRecord& ioRecord) { return UC::Platform::DevWrite(mFd, ioRecord.Raw().data(), ioRecord.Raw().size()); }
    int Ioctl(unsigned long inRequest, unsigned long inArgument) { return UC::Platform::DevIoctl(mFd, inRequest, inArgument); }
    uint32_t Register(uint32_t inPhysical) { return mBoard.Soc().Bus().Read32(inPhysical); }
    bool LogHas(const std::string& inLine) { return UC::Board::Kernel::LogText().find(inLine) != std::string::npos; }

    // The board must stay declared before the references, since members are initialized in
    // declaration order and each reference is taken from it.
    UC::Board::CSimBoard mBoard;
    UC::Board::CAudioFpga& mFpga = mBoard.AudioFpga();
    UC::Board::CDspPeer& mDsp = mBoard.Dsp();
    UC::Board::CKeyboardCardPeer& mKeyboard = mBoard.KeyboardCard();
    // Stays -1 until the open succeeds. A test that closes the descriptor itself sets it back to
    // -1 so that TearDown does not close it twice.
    int mFd = -1;
};

}  // namespace IODriverTesting
