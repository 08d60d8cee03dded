// Scheduling policies that the IO and UI managers' constructors take.
#pragma once

namespace UC {

constexpr int kSchedPolicyOther = 0;
constexpr int kSchedPolicyFifo = 1;

}  // namespace UC
