// The message queue of the DSP-update and hardware-test threads; misuse throws CSynthException.
#pragma once

#include "SharedSources/FifoCore.h"

namespace UC {

class CFifo : public FifoCore
{
public:
    CFifo() : FifoCore(Misuse::kThrow) {}
};

}  // namespace UC
