// What the parts of the in-process kernel share (the CPU, contexts, clean-up at unload).
#pragma once

#include <mutex>

// What a file's poll operation is handed; registration needs nothing of it here.
struct poll_table_struct
{
    int unused;
};

namespace UC {
namespace Board {
namespace Kernel {
namespace Detail {

// Held by every kernel entry point for its duration: process-context code (file operations,
// module init and exit) and interrupt delivery. Reentrant within a thread. The outermost
// section of a process runs the work it left pending (tasklets, held-back interrupts) and takes
// the thread's signal on leaving.
class CpuSection
{
public:
    CpuSection();
    ~CpuSection();
    CpuSection(const CpuSection&) = delete;
    CpuSection& operator=(const CpuSection&) = delete;

private:
    std::unique_lock<std::mutex> mLock;
    bool mOuter;
};

bool InInterrupt();
// The lock that a process sleeping on a wait queue releases; null outside a section.
std::unique_lock<std::mutex>* SleepLock();
// Runs the pending interrupts' handlers, then the tasklets; with the CPU held.
void DeliverInterrupts();

// True when inAddress lies in the shared object loaded at inObjectBase.
bool InObject(const void* inAddress, const void* inObjectBase);
// What a module left registered when it was unloaded (logged, then dropped).
void ForgetModuleIrqs(const char* inModule, const void* inObjectBase);
void ForgetModuleTasklets(const void* inObjectBase);
void ForgetModuleWaitQueues(const void* inObjectBase);
void ForgetModuleEntries(const char* inModule, const void* inObjectBase);

// Signals of program threads (WaitQueues.cpp).
bool SignalPendingHere();
void TakeSignalHere();

// The /proc/ opener (ProcFs.cpp).
void InstallProcFs();
void UninstallProcFs();
// Interrupt and tasklet state back to none (Cpu.cpp), wait queues dropped (WaitQueues.cpp).
void ResetInterrupts();
void ResetWaitQueues();
// Unloads every module, in reverse order of loading (ModuleLoader.cpp).
void UnloadAllModules();

}  // namespace Detail
}  // namespace Kernel
}  // namespace Board
}  // namespace UC
