// The /proc entries of the modules and the files the device layer opens on them.
#include <fcntl.h>
#include <poll.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Board/Kernel/Kernel.h"
#include "Board/Kernel/KernelInternal.h"
#include "Platform/Host/HostHooks.h"
#include "Platform/Kernel/rz_kernel.h"

namespace UC {
namespace Board {
namespace Kernel {
namespace Detail {

namespace {

// Keeps the /proc entries that modules create and turns each open by a program into a file object
// whose calls go to the module's file operations. The device layer calls the opener by path
// prefix; the open checks permission, then runs the module's own open. Entries are shared between
// the name table and the open files, so an entry outlives its removal while a file is still open.
// Two flags on the entry then tell the file what it may still call. Module operations run inside a
// CPU section, while the optional taps are called outside the one taken for the operation.
constexpr const char* kProcPrefix = "/proc/";
// What poll reports for a file without a poll operation.
constexpr unsigned kDefaultPollMask = POLLIN | POLLOUT | POLLRDNORM | POLLWRNORM;

// The module holds a pointer to the inner entry, and that entry's name points into this object, so
// it is kept by shared_ptr and not copied. An entry can be removed while its module stays loaded,
// which is why the two flags are separate.
struct ProcEntry
{
    std::string name;
    proc_dir_entry entry{};
    bool removed = false;
    bool codeGone = false;  // its module is unloaded: nothing of it may be called
};

// Under the CPU.
struct ProcState
{
    std::map<std::string, std::shared_ptr<ProcEntry>> entries;
    std::vector<std::weak_ptr<ProcEntry>> all;  // including removed entries still open
    std::map<std::string, ProcTap*> taps;
};

ProcState& Proc()
{
    static ProcState sProc;
    return sProc;
}

// A sleep interrupted by a signal reaches the program as EINTR.
long UserResult(long inResult)
{
    return inResult == -ERESTARTSYS ? -EINTR : inResult;
}

int PermissionOp(int inFlags)
{
    // Only the access bits count: O_RDWR | O_NONBLOCK still asks for MAY_READ | MAY_WRITE.
    switch (inFlags & O_ACCMODE) {
    case O_WRONLY:
        return MAY_WRITE;
    case O_RDWR:
        return MAY_READ | MAY_WRITE;
    default:
        return MAY_READ;
    }
}

class ProcFile : public Platform::Host::HostDevice
{
public:
    ProcFile(std::shared_ptr<ProcEntry> inEntry, int inFlags) : mEntry(std::move(inEntry))
    {
        mInode.i_mode = mEntry->entry.mode;
        mFile.private_data = nullptr;
        mFile.f_flags = static_cast<unsigned>(inFlags);
        mFile.f_pos = 0;
    }

    // 0 or -errno: permission, then the module's open.
    int Open()
    {
        const inode_operations* iops = mEntry->entry.proc_iops;
        if (iops && iops->permission) {
            const int refused = iops->permission(&mInode, PermissionOp(static_cast<int>(mFile.f_flags)), nullptr);
            // A negative refusal is passed on as it is; a positive one becomes -EACCES.
            if (refused)
                return refused < 0 ? refused : -EACCES;
        }
        const file_operations* fops = mEntry->entry.proc_fops;
        // An entry without an open operation opens successfully.
        const int opened = fops && fops->open ? fops->open(&mInode, &mFile) : 0;
        // Remembers whether the open succeeded, so that Close calls release only for an open that
        // did.
        mOpen = opened == 0;
        return opened;
    }

    ssize_t Read(void* outBuffer, size_t inLength) override
    {
        const long result = Call(&file_operations::read, -EINVAL, [&](auto inRead) {
            return inRead(&mFile, static_cast<char*>(outBuffer), inLength, &mFile.f_pos);
        });
        // Looked up after Call has returned, so a tap set while the read slept still sees the
        // result.
        if (ProcTap* tap = Tap())
            tap->AfterRead(outBuffer, result);
        return result;
    }

    ssize_t Write(const void* inBuffer, size_t inLength) override
    {
        // Fetched once, so BeforeWrite and AfterWrite go to the same tap even if SetProcTap
        // changes it while the write runs.
        ProcTap* tap = Tap();
        if (tap)
            tap->BeforeWrite(inBuffer, inLength);
        const long result = Call(&file_operations::write, -EINVAL, [&](auto inWrite) {
            return inWrite(&mFile, static_cast<const char*>(inBuffer), inLength, &mFile.f_pos);
        });
        if (tap)
            tap->AfterWrite();
        return result;
    }

    long Ioctl(unsigned long inRequest, unsigned long inArgument) override
    {
        const long result = Call(&file_operations::ioctl, -ENOTTY, [&](auto inIoctl) {
            return inIoctl(&mInode, &mFile, static_cast<unsigned>(inRequest), inArgument);
        });
        if (ProcTap* tap = Tap())
            tap->AfterIoctl(inRequest, inArgument, result);
        return result;
    }

    unsigned PollMask() override
    {
        CpuSection cpu;
        const file_operations* fops = Operations();
        // A removed entry reports error and hang-up, so a program waiting in poll wakes up instead
        // of waiting for data that cannot come.
        if (!fops)
            return POLLERR | POLLHUP;
        if (!fops->poll)
            return kDefaultPollMask;
        poll_table table{0};
        return fops->poll(&mFile, &table);
    }

    void Close() override
    {
        CpuSection cpu;
        // Tests codeGone alone: after a plain removal the module is still loaded and must get its
        // release. Once its code is unmapped, the call is skipped.
        const file_operations* fops = mEntry->codeGone ? nullptr : mEntry->entry.proc_fops;
        if (mOpen && fops && fops->release)
            fops->release(&mInode, &mFile);
        // A second Close then does not release again.
        mOpen = false;
    }

private:
    ProcTap* Tap() const
    {
        CpuSection cpu;
        auto it = Proc().taps.find(mEntry->name);
        return it == Proc().taps.end() ? nullptr : it->second;
    }

    // One operation of the module on the CPU: -EIO once the entry is gone, inMissing when the
    // module has no such operation.
    template <typename Operation, typename Invoke>
    long Call(Operation file_operations::*inOperation, long inMissing, Invoke inInvoke)
    {
        // Held from the check of the entry through the operation itself, so the entry is tested
        // under the same section that runs the module's code.
        CpuSection cpu;
        const file_operations* fops = Operations();
        if (!fops)
            return -EIO;
        if (!(fops->*inOperation))
            return inMissing;
        return UserResult(inInvoke(fops->*inOperation));
    }

    // The operations while the entry stands; null once it is removed.
    const file_operations* Operations() const { return mEntry->removed || mEntry->codeGone ? nullptr : mEntry->entry.proc_fops; }

    std::shared_ptr<ProcEntry> mEntry;
    inode mInode{};
    file mFile{};
    bool mOpen = false;
};

std::shared_ptr<Platform::Host::HostDevice> OpenProc(const std::string& inPath, int inFlags, int* outErrno)
{
    CpuSection cpu;
    // Strips the prefix: "/proc/abc" looks up "abc". What follows is used whole, so a name with a
    // slash matches only an entry created under that same name.
    const std::string name = inPath.substr(std::string(kProcPrefix).size());
    auto it = Proc().entries.find(name);
    if (it == Proc().entries.end()) {
        *outErrno = ENOENT;
        return nullptr;
    }
    auto file = std::make_shared<ProcFile>(it->second, inFlags);
    const int opened = file->Open();
    // The module's negative error becomes a positive errno, with -ERESTARTSYS turned into EINTR.
    // The file object is dropped here and its release is not called.
    if (opened != 0) {
        *outErrno = -static_cast<int>(UserResult(opened));
        return nullptr;
    }
    return file;
}

void Remove(std::map<std::string, std::shared_ptr<ProcEntry>>::iterator inEntry)
{
    // Marked before the erase, which may free the entry if no open file holds it. Open files see
    // the flag and answer -EIO from then on.
    inEntry->second->removed = true;
    Proc().entries.erase(inEntry);
}

}  // namespace

void ForgetModuleEntries(const char* inModule, const void* inObjectBase)
{
    ProcState& proc = Proc();
    for (auto it = proc.entries.begin(); it != proc.entries.end();) {
        // Taken first because Remove erases the element and makes its iterator invalid.
        auto next = std::next(it);
        if (InObject(it->second->entry.proc_fops, inObjectBase)) {
            printk(KERN_WARNING "%s: /proc/%s left at unload, removed\n", inModule, it->first.c_str());
            Remove(it);
        }
        it = next;
    }
    // This second pass also reaches entries that were removed earlier but are still open, which
    // the name table no longer lists. Without it their Close would call into unmapped code.
    for (auto& weak : proc.all)
        if (auto entry = weak.lock())
            if (InObject(entry->entry.proc_fops, inObjectBase) || InObject(entry->entry.proc_iops, inObjectBase))
                entry->codeGone = true;
}

void InstallProcFs()
{
    Platform::Host::RegisterDevices(kProcPrefix, OpenProc);
}

void UninstallProcFs()
{
    // New opens are cut off first; files still open are then marked so that they no longer call a
    // module.
    Platform::Host::UnregisterDevices(kProcPrefix);
    CpuSection cpu;
    for (auto& weak : Proc().all)
        if (auto entry = weak.lock())
            entry->codeGone = true;
    Proc().entries.clear();
    Proc().all.clear();
}

}  // namespace Detail

void SetProcTap(const std::string& inName, ProcTap* inTap)
{
    // Taps are kept by name, apart from the entries, so one can be set before the module creates
    // its file and stays set across a reload. The pointer is not owned: the caller clears it
    // before destroying the tap.
    Detail::CpuSection cpu;
    if (inTap)
        Detail::Proc().taps[inName] = inTap;
    else
        Detail::Proc().taps.erase(inName);
}

}  // namespace Kernel
}  // namespace Board
}  // namespace UC

namespace Detail = UC::Board::Kernel::Detail;

extern "C" {

struct proc_dir_entry* create_proc_entry(const char* name, unsigned int mode, struct proc_dir_entry* parent)
{
    Detail::CpuSection cpu;
    // Only /proc itself holds entries here.
    if (!name || !*name || parent)
        return nullptr;
    Detail::ProcState& proc = Detail::Proc();
    // A name in use gives null and leaves the existing entry untouched; a removed name is free
    // again, even while old files on it are open.
    if (proc.entries.count(name))
        return nullptr;
    auto entry = std::make_shared<Detail::ProcEntry>();
    entry->name = name;
    entry->entry.name = entry->name.c_str();
    // Without file type bits the entry becomes a regular file: 0644 is stored as 0100644.
    entry->entry.mode = (mode & 0170000) ? mode : (mode | S_IFREG);
    proc.entries[name] = entry;
    // Drops the records of entries that no longer exist, so the list does not grow with each load
    // and unload.
    proc.all.erase(std::remove_if(proc.all.begin(), proc.all.end(),
                                  [](const std::weak_ptr<Detail::ProcEntry>& inWeak) { return inWeak.expired(); }),
                   proc.all.end());
    proc.all.push_back(entry);
    // The caller fills in the operations through this pointer. It stays valid until the entry is
    // removed and its last open file is gone.
    return &entry->entry;
}

void remove_proc_entry(const char* name, struct proc_dir_entry* parent)
{
    Detail::CpuSection cpu;
    if (!name || parent)
        return;
    auto it = Detail::Proc().entries.find(name);
    // An unknown name is ignored without a message, so removing an entry twice does no harm.
    if (it != Detail::Proc().entries.end())
        Detail::Remove(it);
}

}  // extern "C"
