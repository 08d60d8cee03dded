// The registers of a signal context, for each processor the programs run on.
#include "Platform/SignalContext.h"

#include <ucontext.h>

namespace UC {
namespace Platform {

uint32_t SignalContextRegister(const void* inContext, int inIndex)
{
    if (!inContext || inIndex < 0 || inIndex >= kReportedRegisters)
        return 0;
    const ucontext_t* context = static_cast<const ucontext_t*>(inContext);
#if defined(__arm__)
    const unsigned long* registers = &context->uc_mcontext.arm_r0;
    return static_cast<uint32_t>(registers[inIndex]);
#elif defined(__x86_64__)
    return static_cast<uint32_t>(context->uc_mcontext.gregs[inIndex]);
#else
    (void)context;
    return 0;
#endif
}

}  // namespace Platform
}  // namespace UC
