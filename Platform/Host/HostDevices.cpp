// The host's device layer: device files opened by the simulated board's openers, descriptors
// from a small table (kept below FD_SETSIZE so that select works on them).
#include <errno.h>
#include <poll.h>

#include <algorithm>
#include <map>
#include <mutex>

#include "Platform/Clock.h"
#include "Platform/Device.h"
#include "Platform/Host/HostHooks.h"

namespace UC {
namespace Platform {
namespace Host {

namespace {

// Plays the part of the kernel's device calls inside the process. An open picks an opener by path
// prefix, and the device it returns is stored under a free number; later calls look that number up
// under the table lock, then read, write or control the device with the lock released. Polling
// scans the devices and sleeps until a readiness notice arrives, and select is translated into a
// poll. Devices must therefore announce each change that could make them ready, after making it.
constexpr int kFirstFd = 900;
// The range 900 to 1023 allows 124 devices open at once.
constexpr int kLastFd = 1023;

struct DeviceTable
{
    std::mutex mutex;
    std::map<std::string, DeviceOpener> openers;
    // Ownership is shared with calls in progress, so a device closed by one thread lives until
    // another thread's read on it returns.
    std::map<int, std::shared_ptr<HostDevice>> open;
    // Readiness of any device changed; DevPoll and DevSelect wait on it.
    std::mutex readyMutex;
    CondVar ready;
    // Counts notices, so that DevPoll can tell whether one arrived while it was scanning.
    uint64_t readyGeneration = 0;
};

DeviceTable& Table()
{
    // Built on first use, so registration works even from another file's static initialiser.
    static DeviceTable sTable;
    return sTable;
}

std::shared_ptr<HostDevice> Find(int inFd)
{
    DeviceTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto it = table.open.find(inFd);
    return it == table.open.end() ? nullptr : it->second;
}

// libc convention: a negative errno becomes -1 with errno set.
template <typename T>
T SysResult(T inResult)
{
    // Only Linux's errno range is translated: -5 sets errno to 5 and returns -1, while -5000
    // passes through as a plain value.
    if (inResult < 0 && inResult >= -4095) {
        errno = static_cast<int>(-inResult);
        return -1;
    }
    return inResult;
}

}  // namespace

void RegisterDevices(const std::string& inPrefix, DeviceOpener inOpener)
{
    DeviceTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    // Registering a prefix again replaces its opener.
    table.openers[inPrefix] = std::move(inOpener);
}

void UnregisterDevices(const std::string& inPrefix)
{
    DeviceTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    // Devices already open under the prefix stay open.
    table.openers.erase(inPrefix);
}

void NotifyDeviceReadiness()
{
    DeviceTable& table = Table();
    {
        // Counting under the lock means a poller sees either the new count before it sleeps or the
        // notification after.
        std::lock_guard<std::mutex> lock(table.readyMutex);
        ++table.readyGeneration;
    }
    table.ready.NotifyAll();
}

}  // namespace Host

using Host::Table;

int DevOpen(const char* inPath, int inFlags)
{
    Host::DeviceTable& table = Table();
    Host::DeviceOpener opener;
    {
        std::lock_guard<std::mutex> lock(table.mutex);
        size_t best = 0;
        // The longest matching prefix wins: with "/dev/tty" and "/dev/ttyS" registered,
        // "/dev/ttyS1" goes to the second.
        for (const auto& entry : table.openers)
            if (entry.first.size() > best && std::string(inPath).compare(0, entry.first.size(), entry.first) == 0) {
                best = entry.first.size();
                opener = entry.second;
            }
    }
    if (!opener) {
        errno = ENOENT;
        return -1;
    }
    // The error reported when an opener returns null without setting one.
    int error = ENOENT;
    // The opener runs on a copy and outside the lock, so it may use the table itself.
    std::shared_ptr<Host::HostDevice> device = opener(inPath, inFlags, &error);
    if (!device) {
        errno = error;
        return -1;
    }
    std::lock_guard<std::mutex> lock(table.mutex);
    // The lowest free number is taken, so a closed number is soon reused.
    for (int fd = Host::kFirstFd; fd <= Host::kLastFd; ++fd)
        if (table.open.find(fd) == table.open.end()) {
            table.open[fd] = device;
            return fd;
        }
    // With every number in use, the device just opened has to be closed again.
    device->Close();
    errno = EMFILE;
    return -1;
}

int DevClose(int inFd)
{
    std::shared_ptr<Host::HostDevice> device;
    {
        Host::DeviceTable& table = Table();
        std::lock_guard<std::mutex> lock(table.mutex);
        auto it = table.open.find(inFd);
        if (it == table.open.end()) {
            errno = EBADF;
            return -1;
        }
        device = it->second;
        // Removing the entry first gives a second close EBADF, and lets Close run without the
        // table lock.
        table.open.erase(it);
    }
    device->Close();
    return 0;
}

ssize_t DevRead(int inFd, void* outBuffer, size_t inLength)
{
    std::shared_ptr<Host::HostDevice> device = Host::Find(inFd);
    if (!device) {
        errno = EBADF;
        return -1;
    }
    return Host::SysResult(device->Read(outBuffer, inLength));
}

ssize_t DevWrite(int inFd, const void* inBuffer, size_t inLength)
{
    std::shared_ptr<Host::HostDevice> device = Host::Find(inFd);
    if (!device) {
        errno = EBADF;
        return -1;
    }
    return Host::SysResult(device->Write(inBuffer, inLength));
}

int DevIoctl(int inFd, unsigned long inRequest, unsigned long inArgument)
{
    std::shared_ptr<Host::HostDevice> device = Host::Find(inFd);
    if (!device) {
        errno = EBADF;
        return -1;
    }
    // The driver's result passes through as a 32-bit value (-4095..-1 become -1 with errno).
    return static_cast<int>(Host::SysResult(device->Ioctl(inRequest, inArgument)));
}

namespace {

// Fills revents; the number of ready descriptors.
int PollOnce(struct pollfd* ioFds, nfds_t inCount)
{
    int ready = 0;
    for (nfds_t i = 0; i < inCount; ++i) {
        ioFds[i].revents = 0;
        // As with poll, a negative descriptor is skipped and reports nothing.
        if (ioFds[i].fd < 0)
            continue;
        std::shared_ptr<Host::HostDevice> device = Host::Find(ioFds[i].fd);
        if (!device) {
            // An unknown descriptor counts as ready, so a poll on it returns instead of sleeping.
            ioFds[i].revents = POLLNVAL;
        } else {
            // Errors and hang-ups are reported even when not asked for.
            ioFds[i].revents = static_cast<short>(device->PollMask() & (ioFds[i].events | POLLERR | POLLHUP));
        }
        if (ioFds[i].revents)
            ++ready;
    }
    return ready;
}

}  // namespace

int DevPoll(struct pollfd* ioFds, nfds_t inCount, int inTimeoutMs)
{
    Host::DeviceTable& table = Table();
    const Nanoseconds deadline = inTimeoutMs < 0 ? 0 : MonotonicNs() + static_cast<Nanoseconds>(inTimeoutMs) * kNsPerMs;
    std::unique_lock<std::mutex> lock(table.readyMutex);
    for (;;) {
        // The count is taken before the scan. If a notice lands during the scan the counts differ
        // below, and the loop scans again instead of sleeping through it.
        const uint64_t generation = table.readyGeneration;
        // The scan calls into devices, which may send notices themselves and need this lock.
        lock.unlock();
        const int ready = PollOnce(ioFds, inCount);
        lock.lock();
        if (ready > 0 || inTimeoutMs == 0)
            return ready;
        if (generation != table.readyGeneration)
            continue;
        if (inTimeoutMs < 0) {
            // Any wake-up, spurious ones included, leads back to a fresh scan; the deadline is
            // fixed above, so repeats do not extend it.
            table.ready.Wait(lock);
        } else if (!table.ready.WaitUntil(lock, deadline)) {
            lock.unlock();
            // One last scan catches a device that became ready just as time ran out; 0 means a
            // timeout.
            return PollOnce(ioFds, inCount);
        }
    }
}

int DevSelect(int inNfds, fd_set* ioRead, fd_set* ioWrite, fd_set* ioExcept, struct timeval* ioTimeout)
{
    struct pollfd fds[Host::kLastFd - Host::kFirstFd + 1];
    nfds_t count = 0;
    // Descriptors outside the table's range are not polled, and their bits come back cleared.
    for (int fd = Host::kFirstFd; fd < inNfds && fd <= Host::kLastFd; ++fd) {
        short events = 0;
        if (ioRead && FD_ISSET(fd, ioRead))
            events |= POLLIN;
        if (ioWrite && FD_ISSET(fd, ioWrite))
            events |= POLLOUT;
        if (ioExcept && FD_ISSET(fd, ioExcept))
            events |= POLLPRI;
        if (events)
            fds[count++] = {fd, events, 0};
    }
    // No timeout means wait forever. 1 s and 500000 µs give 1500 ms; less than 1 ms rounds down to
    // 0, a single scan.
    const int timeoutMs = ioTimeout ? static_cast<int>(ioTimeout->tv_sec * 1000 + ioTimeout->tv_usec / 1000) : -1;
    const int ready = DevPoll(fds, count, timeoutMs);
    if (ready < 0)
        return ready;
    // The sets are both input and output, so they are cleared only once the poll list has been
    // built from them.
    if (ioRead)
        FD_ZERO(ioRead);
    if (ioWrite)
        FD_ZERO(ioWrite);
    if (ioExcept)
        FD_ZERO(ioExcept);
    int bits = 0;
    for (nfds_t i = 0; i < count; ++i) {
        // A hang-up or error counts as readable, so a waiting reader wakes and learns of it from
        // its read.
        if (ioRead && (fds[i].revents & (POLLIN | POLLHUP | POLLERR))) {
            FD_SET(fds[i].fd, ioRead);
            ++bits;
        }
        if (ioWrite && (fds[i].revents & POLLOUT)) {
            FD_SET(fds[i].fd, ioWrite);
            ++bits;
        }
        if (ioExcept && (fds[i].revents & POLLPRI)) {
            FD_SET(fds[i].fd, ioExcept);
            ++bits;
        }
    }
    // Counts bits, as select does: a descriptor both readable and writable adds 2.
    return bits;
}

void* DevMmap(void* inAddress, size_t inLength, int inProt, int inFlags, int inFd, off_t inOffset)
{
    (void)inAddress;
    (void)inProt;
    (void)inFlags;
    std::shared_ptr<Host::HostDevice> device = Host::Find(inFd);
    // The device chooses the address; the requested address, protection and flags have no effect.
    void* mapped = device ? device->Mmap(inLength, inOffset) : nullptr;
    if (!mapped) {
        errno = device ? ENODEV : EBADF;
        // This is the value of MAP_FAILED, which callers of mmap test for.
        return reinterpret_cast<void*>(-1);
    }
    return mapped;
}

// Releases nothing and does not tell the device; it just reports success.
int DevMunmap(void* inAddress, size_t inLength)
{
    (void)inAddress;
    (void)inLength;
    return 0;
}

}  // namespace Platform
}  // namespace UC
