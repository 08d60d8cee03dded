// The one simulated CPU: the kernel lock, its contexts, interrupt lines and tasklets.
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <deque>
#include <vector>

#include "Board/Kernel/Kernel.h"
#include "Board/Kernel/KernelInternal.h"
#include "Platform/Clock.h"
#include "Platform/Kernel/rz_kernel.h"

namespace UC {
namespace Board {
namespace Kernel {
namespace Detail {

namespace {

// A line that fires this often in one delivery without being acknowledged is switched off.
constexpr unsigned kStormLimit = 10000;

struct IrqAction
{
    irq_handler_t handler;
    void* devId;
    const char* name;
};

struct IrqLine
{
    std::vector<IrqAction> actions;
    bool shared = false;
    int disableDepth = 0;
};

// Handlers, devices and tasklets are stored here as plain pointers, so whoever registers one must
// keep it valid until it is freed, killed or dropped at unload.
struct CpuState
{
    std::mutex mutex;
    InterruptChip* chip = nullptr;
    std::array<IrqLine, kIrqLines> lines;
    std::deque<tasklet_struct*> tasklets;
};

CpuState& Cpu()
{
    static CpuState sCpu;
    return sCpu;
}

thread_local int tDepth = 0;                                // sections this thread holds
// Points at the lock inside the outermost CpuSection on this thread's stack, so it is valid only
// while that section lives.
thread_local std::unique_lock<std::mutex>* tOuterLock = nullptr;
thread_local bool tInInterrupt = false;
thread_local unsigned long tIrqOff = 0;                     // nesting of local_irq_save

void UpdateJiffies()
{
    // Runs at each section entry, nested ones included. The division rounds down: with HZ at 100 a
    // tick is 10 ms, so a clock reading of 25 ms gives 2.
    jiffies = static_cast<unsigned long>(Platform::MonotonicNs() / (Platform::kNsPerSecond / HZ));
}

// The lowest line that is pending, enabled and has a handler; -1 when none.
int NextLine(CpuState& ioCpu)
{
    const uint32_t pending = ioCpu.chip ? ioCpu.chip->PendingLines() : 0;
    for (unsigned line = 0; line < kIrqLines; ++line)
        if ((pending >> line & 1U) && !ioCpu.lines[line].actions.empty() && ioCpu.lines[line].disableDepth == 0)
            return static_cast<int>(line);
    return -1;
}

void MaskLine(CpuState& ioCpu, unsigned inLine)
{
    if (ioCpu.chip)
        ioCpu.chip->Mask(inLine);
}

void UnmaskLine(CpuState& ioCpu, unsigned inLine)
{
    if (ioCpu.chip)
        ioCpu.chip->Unmask(inLine);
}

// Counts one firing of the line and calls its actions in order of registration; on a shared line
// each of them runs, whatever the earlier ones return.
void RunHandlers(CpuState& ioCpu, unsigned inLine, unsigned& ioRuns)
{
    // The first 10000 firings reach the handlers; the next one raises disableDepth instead, so
    // NextLine passes over the line and the delivery loop can end. One enable_irq undoes that
    // step.
    if (++ioRuns > kStormLimit) {
        printk(KERN_ERR "irq %u: nobody cared, disabled\n", inLine);
        ++ioCpu.lines[inLine].disableDepth;
        MaskLine(ioCpu, inLine);
        return;
    }
    // A handler may free its own line.
    const std::vector<IrqAction> actions = ioCpu.lines[inLine].actions;
    for (const IrqAction& action : actions)
        action.handler(static_cast<int>(inLine), action.devId, nullptr);
}

void RunTasklet(CpuState& ioCpu)
{
    tasklet_struct* tasklet = ioCpu.tasklets.front();
    ioCpu.tasklets.pop_front();
    // Cleared before the call so that the function can schedule its own tasklet again; with the
    // flag still set, tasklet_schedule would return without queueing it.
    tasklet->scheduled = 0;
    tasklet->func(tasklet->data);
}

}  // namespace

// Only the thread's outermost section locks. The mutex is not recursive, so a nested section that
// locked it again would deadlock; it just raises the depth.
CpuSection::CpuSection() : mOuter(tDepth == 0)
{
    if (mOuter) {
        mLock = std::unique_lock<std::mutex>(Cpu().mutex);
        tOuterLock = &mLock;
    }
    ++tDepth;
    UpdateJiffies();
}

CpuSection::~CpuSection()
{
    if (mOuter && !tInInterrupt) {
        // Runs while tDepth is still at least 1 and the mutex is held, so the sections that
        // handlers and tasklets open through the kernel calls count as nested and do not lock.
        DeliverInterrupts();
        TakeSignalHere();
    }
    --tDepth;
    // mLock unlocks only after this body, when the members are destroyed, so the pointer is
    // withdrawn while the CPU is still held.
    if (mOuter)
        tOuterLock = nullptr;
}

bool InInterrupt()
{
    return tInInterrupt;
}

std::unique_lock<std::mutex>* SleepLock()
{
    return tOuterLock;
}

// Loops until no line can be delivered and no tasklet is queued. Lines are looked up afresh after
// each step, so the lowest one goes first and an interrupt raised by a tasklet runs before the
// next tasklet.
void DeliverInterrupts()
{
    // A nested call returns at once: the loop already running on this thread picks up whatever
    // became pending. With interrupts held back, the work waits for a later delivery.
    if (tInInterrupt || tIrqOff > 0)
        return;
    CpuState& cpu = Cpu();
    tInInterrupt = true;
    // The counts last for this whole delivery and start again from zero in the next one, so only
    // firings within a single call add up to the storm limit.
    std::array<unsigned, kIrqLines> runs{};
    for (;;) {
        const int line = NextLine(cpu);
        if (line >= 0) {
            RunHandlers(cpu, static_cast<unsigned>(line), runs[static_cast<unsigned>(line)]);
            continue;
        }
        if (cpu.tasklets.empty())
            break;
        RunTasklet(cpu);
    }
    tInInterrupt = false;
}

bool InObject(const void* inAddress, const void* inObjectBase)
{
    Dl_info info;
    // dladdr finds the loaded object that contains the address. Null, or an address outside any
    // loaded object such as heap memory, gives false.
    return inAddress && dladdr(inAddress, &info) != 0 && info.dli_fbase == inObjectBase;
}

// Picks out the module's actions by where their handler code lies, so other modules' actions on a
// shared line stay. It must run before dlclose, while the addresses can still be resolved.
void ForgetModuleIrqs(const char* inModule, const void* inObjectBase)
{
    CpuState& cpu = Cpu();
    for (unsigned line = 0; line < kIrqLines; ++line) {
        std::vector<IrqAction>& actions = cpu.lines[line].actions;
        const size_t before = actions.size();
        actions.erase(std::remove_if(actions.begin(), actions.end(),
                                     [&](const IrqAction& inAction) {
                                         return InObject(reinterpret_cast<const void*>(inAction.handler), inObjectBase);
                                     }),
                      actions.end());
        if (actions.size() == before)
            continue;
        printk(KERN_WARNING "%s: irq %u left registered at unload, freed\n", inModule, line);
        if (actions.empty())
            MaskLine(cpu, line);
    }
}

// Matches on the address of the tasklet structure itself, not on its function.
void ForgetModuleTasklets(const void* inObjectBase)
{
    std::deque<tasklet_struct*>& tasklets = Cpu().tasklets;
    tasklets.erase(std::remove_if(tasklets.begin(), tasklets.end(),
                                  [&](tasklet_struct* inTasklet) { return InObject(inTasklet, inObjectBase); }),
                   tasklets.end());
}

void ResetInterrupts()
{
    CpuSection cpu;
    CpuState& state = Cpu();
    for (unsigned line = 0; line < kIrqLines; ++line)
        state.lines[line] = IrqLine();
    state.tasklets.clear();
}

}  // namespace Detail

void Install(InterruptChip* inChip)
{
    {
        Detail::CpuSection cpu;
        // The inner scope gives the CPU back before the /proc opener is registered; leaving it
        // also delivers what the new chip already has pending.
        Detail::Cpu().chip = inChip;
    }
    Detail::InstallProcFs();
}

void Uninstall()
{
    // Modules go first because their exit functions may still call free_irq or remove_proc_entry,
    // which need the chip and the /proc entries. The chip is detached last.
    Detail::UnloadAllModules();
    Detail::UninstallProcFs();
    Detail::ResetInterrupts();
    Detail::ResetWaitQueues();
    Detail::CpuSection cpu;
    Detail::Cpu().chip = nullptr;
}

void InterruptsPending()
{
    if (Detail::tInInterrupt || Detail::tIrqOff > 0)
        return;
    // On a thread that already holds the CPU this section is nested and delivers nothing on
    // leaving, hence the explicit call that follows.
    Detail::CpuSection cpu;
    Detail::DeliverInterrupts();
}

}  // namespace Kernel
}  // namespace Board
}  // namespace UC

using UC::Board::Kernel::kIrqLines;
using UC::Board::Kernel::Detail::Cpu;
using UC::Board::Kernel::Detail::CpuSection;
using UC::Board::Kernel::Detail::IrqLine;

extern "C" {

volatile unsigned long jiffies = 0;

int request_irq(unsigned int irq, irq_handler_t handler, unsigned long flags, const char* name, void* dev_id)
{
    CpuSection cpu;
    if (irq >= kIrqLines || !handler)
        return -EINVAL;
    IrqLine& line = Cpu().lines[irq];
    const bool shared = (flags & SA_SHIRQ) != 0;
    // Sharing needs the consent of both sides: the handlers already there and the new one must all
    // carry SA_SHIRQ. An empty line accepts either kind.
    if (!line.actions.empty() && !(shared && line.shared))
        return -EBUSY;
    line.actions.push_back({handler, dev_id, name});
    line.shared = shared;
    // A line that is already pending fires during the registration.
    if (line.actions.size() == 1 && line.disableDepth == 0)
        UC::Board::Kernel::Detail::UnmaskLine(Cpu(), irq);
    return 0;
}

void free_irq(unsigned int irq, void* dev_id)
{
    CpuSection cpu;
    if (irq >= kIrqLines)
        return;
    std::vector<UC::Board::Kernel::Detail::IrqAction>& actions = Cpu().lines[irq].actions;
    // Only the first action with this dev_id goes. The line is masked once its last action is
    // gone, so sharers keep receiving interrupts.
    for (auto it = actions.begin(); it != actions.end(); ++it)
        if (it->devId == dev_id) {
            actions.erase(it);
            if (actions.empty())
                UC::Board::Kernel::Detail::MaskLine(Cpu(), irq);
            return;
        }
    printk(KERN_WARNING "Trying to free free IRQ%u\n", irq);
}

void disable_irq(unsigned int irq)
{
    CpuSection cpu;
    // The range test comes first and guards the index. Calls nest: only the step from 0 to 1 masks
    // the line.
    if (irq < kIrqLines && Cpu().lines[irq].disableDepth++ == 0)
        UC::Board::Kernel::Detail::MaskLine(Cpu(), irq);
}

void enable_irq(unsigned int irq)
{
    CpuSection cpu;
    if (irq >= kIrqLines || Cpu().lines[irq].disableDepth == 0)
        return;
    // Unmasks on the step from 1 to 0, and only if a handler exists; otherwise request_irq unmasks
    // when the first one arrives.
    if (--Cpu().lines[irq].disableDepth == 0 && !Cpu().lines[irq].actions.empty())
        UC::Board::Kernel::Detail::UnmaskLine(Cpu(), irq);
}

unsigned long rz_local_irq_save(void)
{
    // Returns the depth before the increment. Two nested saves return 0 and 1; restoring 1 keeps
    // interrupts held back, and restoring 0 releases them and delivers what is pending.
    return UC::Board::Kernel::Detail::tIrqOff++;
}

void rz_local_irq_restore(unsigned long flags)
{
    UC::Board::Kernel::Detail::tIrqOff = flags;
    if (flags == 0)
        UC::Board::Kernel::InterruptsPending();
}

void tasklet_init(struct tasklet_struct* t, void (*func)(unsigned long), unsigned long data)
{
    t->func = func;
    t->data = data;
    t->scheduled = 0;
}

void tasklet_schedule(struct tasklet_struct* t)
{
    CpuSection cpu;
    // A tasklet is queued at most once, however often it is scheduled before it runs. Outside an
    // interrupt it usually runs as the outermost section is left.
    if (t->scheduled)
        return;
    t->scheduled = 1;
    Cpu().tasklets.push_back(t);
}

void tasklet_kill(struct tasklet_struct* t)
{
    CpuSection cpu;
    auto& tasklets = Cpu().tasklets;
    // Taken out of the queue before the section ends, since leaving the section may run the queued
    // tasklets.
    tasklets.erase(std::remove(tasklets.begin(), tasklets.end(), t), tasklets.end());
    t->scheduled = 0;
}

}  // extern "C"
