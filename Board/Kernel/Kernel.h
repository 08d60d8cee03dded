// The in-process kernel of the simulated board: modules, /proc files, interrupts, kernel log.
#pragma once

#include <pthread.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace UC {
namespace Board {
namespace Kernel {

constexpr unsigned kIrqLines = 32;

// The interrupt controller as the kernel sees it.
class InterruptChip
{
public:
    virtual ~InterruptChip() = default;
    // Lines that are pending and enabled.
    virtual uint32_t PendingLines() = 0;
    virtual void Unmask(unsigned inLine) = 0;
    virtual void Mask(unsigned inLine) = 0;
};

// Opens /proc/ for the device layer and takes interrupts from inChip (may be null).
void Install(InterruptChip* inChip);
// Unloads every module and closes /proc/.
void Uninstall();

// The chip calls this whenever a line may have become pending and enabled, from any thread;
// the handlers run at once unless interrupts are held back on this thread.
void InterruptsPending();

// inModule is "NAME", "NAME.ko" or a path to it; NAME.so is loaded from ModuleDirectory().
// 0, or the negative error: -ENOENT no such module, -EEXIST loaded already, or init's result.
int Insmod(const std::string& inModule);
// 0, -ENOENT not loaded, -EBUSY while a reference is held (the kernel log says so).
int Rmmod(const std::string& inModule);
bool IsLoaded(const std::string& inModule);
// The module's reference count, -1 when it is not loaded.
int ModuleReferences(const std::string& inModule);
std::vector<std::string> LoadedModules();
// Marks a loaded module as going away, as it is while it unloads: try_module_get refuses it.
void SetModuleGoing(const std::string& inModule, bool inGoing);
// $RZ_MODULE_DIR, or the build's modules directory.
std::string ModuleDirectory();

// Called at each memory barrier of a driver (smp_wmb, smp_rmb), in the thread that passes it;
// null to stop. Tests look at a ring's state there.
using BarrierListener = void (*)();
void SetBarrierListener(BarrierListener inListener);

// Watches the reads and writes that programs make of one /proc file, on the thread that makes them.
class ProcTap
{
public:
    virtual ~ProcTap() = default;
    // Before the module's write runs, with what is written.
    virtual void BeforeWrite(const void* inBytes, size_t inLength) = 0;
    virtual void AfterWrite() = 0;
    // After the module's read, with what it gave (inResult bytes, or -errno).
    virtual void AfterRead(const void* inBytes, long inResult) = 0;
    // After the module's ioctl, with its request, argument and result.
    virtual void AfterIoctl(unsigned long inRequest, unsigned long inArgument, long inResult)
    {
        (void)inRequest; (void)inArgument; (void)inResult;
    }
};
// inTap watches /proc/inName from now on; null stops it.
void SetProcTap(const std::string& inName, ProcTap* inTap);

// Sends a signal to a program thread: its interruptible sleep in the kernel ends, and the
// signal is taken as the thread leaves the kernel. A thread that does not sleep in the kernel
// takes it in user space, where nothing of the board sees it.
void SignalThread(pthread_t inThread);

// The kernel log: one record per printk, exactly as printed ("<6>...\n").
std::vector<std::string> Log();
// The records joined, for searching.
std::string LogText();
void ClearLog();
// Called with each new record (from the thread that printed it); empty to stop.
using LogListener = std::function<void(const std::string& inRecord)>;
void SetLogListener(LogListener inListener);

}  // namespace Kernel
}  // namespace Board
}  // namespace UC
