// The GPIO port model.
#include "Board/Soc/Gpio.h"

namespace UC {
namespace Board {

// Each port merges a latch, a direction mask and input levels: a read takes the output pins from
// the latch and the rest from the inputs. Writes store first and then tell the listeners what the
// port drove before. The block maps its four register offsets onto its two ports.
void CGpioPort::SetInputLevel(unsigned inBit, bool inHigh)
{
    mInputLevels = inHigh ? mInputLevels | 1U << inBit : mInputLevels & ~(1U << inBit);
}

uint32_t CGpioPort::ReadData() const
{
    // A source, once set, replaces the fixed levels for the whole port, not pin by pin.
    const uint32_t inputs = mSource ? mSource() : mInputLevels;
    return Outputs() | (inputs & ~mDirection);
}

void CGpioPort::WriteData(uint32_t inValue)
{
    // Taken before the store, so that listeners can compare it with Outputs() and find the pins
    // that changed.
    const uint32_t previous = Outputs();
    mLatch = inValue;
    Notify(previous);
}

void CGpioPort::WriteDirection(uint32_t inValue)
{
    const uint32_t previous = Outputs();
    mDirection = inValue;
    Notify(previous);
}

void CGpioPort::Notify(uint32_t inPreviousOutputs)
{
    for (const WriteListener& listener : mListeners)
        listener(*this, inPreviousOutputs);
}

uint32_t CGpioBlock::Read(uint32_t inOffset)
{
    switch (inOffset) {
    case kDataFirst:
    case kDataSecond:
        return Port(inOffset / 4).ReadData();
    case kDirectionFirst:
    case kDirectionSecond:
        // Offset 0xC gives (0xC - 0x8) / 4 = 1, the second port.
        return Port((inOffset - kDirectionFirst) / 4).Direction();
    default:
        return 0;
    }
}

void CGpioBlock::Write(uint32_t inOffset, uint32_t inValue)
{
    switch (inOffset) {
    case kDataFirst:
    case kDataSecond:
        Port(inOffset / 4).WriteData(inValue);
        break;
    case kDirectionFirst:
    case kDirectionSecond:
        Port((inOffset - kDirectionFirst) / 4).WriteDirection(inValue);
        break;
    default:
        break;
    }
}

}  // namespace Board
}  // namespace UC
