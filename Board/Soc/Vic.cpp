// The vectored interrupt controller model.
#include "Board/Soc/Vic.h"

namespace UC {
namespace Board {

// The two status values are worked out at each read from the source, software and enable bits, so
// they follow SetLine without being stored.
uint32_t CVic::Read(uint32_t inOffset)
{
    switch (inOffset) {
    case kIrqStatus:
        return Masked();
    case kRawStatus:
        return Raw();
    case kIntEnable:
        return mEnable;
    case kSoftInt:
        return mSoft;
    case kIntEnClear:
    case kSoftIntClear:
        return 0;
    default:
        return mOther.Get(inOffset);
    }
}

// Set and clear offsets touch only the bits written as 1: enabling 0x30, then clearing 0x10,
// leaves 0x20.
void CVic::Write(uint32_t inOffset, uint32_t inValue)
{
    switch (inOffset) {
    case kIntEnable:
        mEnable |= inValue;
        break;
    case kIntEnClear:
        mEnable &= ~inValue;
        break;
    case kSoftInt:
        mSoft |= inValue;
        break;
    case kSoftIntClear:
        mSoft &= ~inValue;
        break;
    case kIrqStatus:
    case kRawStatus:
        break;
    default:
        mOther.Set(inOffset, inValue);
    }
}

// inLine must be below 32 for the shift. A source stays raised until its driver lowers it;
// kSoftIntClear does not affect it.
void CVic::SetLine(unsigned inLine, bool inActive)
{
    if (inActive)
        mSources |= 1U << inLine;
    else
        mSources &= ~(1U << inLine);
}

}  // namespace Board
}  // namespace UC
