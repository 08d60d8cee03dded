// The GPIO ports, two per 4 KiB block, with hooks for the peers on their pins.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Board/Soc/Peripheral.h"

namespace UC {
namespace Board {

class CGpioPort
{
public:
    // Called after each write of the data or direction register, with the bus lock held (a
    // listener may use the bus and set input levels).
    using WriteListener = std::function<void(const CGpioPort& inPort, uint32_t inPreviousOutputs)>;
    // The levels of the pins at a read of the data register (only the input pins count).
    using InputSource = std::function<uint32_t()>;

    void AddWriteListener(WriteListener inListener) { mListeners.push_back(std::move(inListener)); }
    void SetInputSource(InputSource inSource) { mSource = std::move(inSource); }
    // A fixed input level, used while no input source is set.
    void SetInputLevel(unsigned inBit, bool inHigh);

    uint32_t Latch() const { return mLatch; }
    uint32_t Direction() const { return mDirection; }  // 1: output
    // The levels the port drives: the latch on its output pins.
    uint32_t Outputs() const { return mLatch & mDirection; }
    bool Output(unsigned inBit) const { return (Outputs() >> inBit & 1U) != 0; }

    uint32_t ReadData() const;
    void WriteData(uint32_t inValue);
    void WriteDirection(uint32_t inValue);

private:
    void Notify(uint32_t inPreviousOutputs);

    uint32_t mLatch = 0;
    uint32_t mDirection = 0;
    uint32_t mInputLevels = 0;
    InputSource mSource;
    std::vector<WriteListener> mListeners;
};

class CGpioBlock : public CPeripheral
{
public:
    static constexpr uint32_t kDataFirst = 0x0;
    static constexpr uint32_t kDataSecond = 0x4;
    static constexpr uint32_t kDirectionFirst = 0x8;
    static constexpr uint32_t kDirectionSecond = 0xC;

    uint32_t Read(uint32_t inOffset) override;
    void Write(uint32_t inOffset, uint32_t inValue) override;
    // 0: the port with data at +0, 1: at +4.
    CGpioPort& Port(unsigned inIndex) { return mPorts[inIndex & 1U]; }

private:
    CGpioPort mPorts[2];
};

}  // namespace Board
}  // namespace UC
