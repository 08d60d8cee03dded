// The same queue reporting misuse by assertion, without time trace.
#pragma once

#include "SharedSources/FifoCore.h"

namespace UC {

class PThreadFifo : public FifoCore
{
public:
    PThreadFifo() : FifoCore(Misuse::kAssert) {}
};

}  // namespace UC
