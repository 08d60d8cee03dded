// The general registers of a signal's machine context, as the crash report prints them.
#pragma once

#include <cstdint>

namespace UC {
namespace Platform {

constexpr int kReportedRegisters = 16;

// Register inIndex (0 to 15: r0 to r15 on the ARM target; the machine's first sixteen general
// registers elsewhere) of the ucontext_t that a SA_SIGINFO handler receives; 0 when unknown.
uint32_t SignalContextRegister(const void* inContext, int inIndex);

}  // namespace Platform
}  // namespace UC
