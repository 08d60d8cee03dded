// The platform on the board: plain libc calls, the real clock, /dev/mem mappings.
#include <errno.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Platform/Clock.h"
#include "Platform/Device.h"
#include "Platform/Paths.h"
#include "Platform/Registers.h"
#include "Platform/Shell.h"
#include "Platform/Thread.h"

namespace UC {
namespace Platform {

namespace {

// Passes file, clock, thread, process and register calls on to the kernel and libc. Times are
// nanosecond counts in one integer, and sleeps and timed waits run on the monotonic clock, so
// setting the wall clock does not shift them. Programs are either run in a child and waited for,
// or take over this process. A register window must be mapped before it has any effect: until then
// reads give 0 and writes are dropped.
Nanoseconds ClockNs(clockid_t inClock)
{
    struct timespec now;
    clock_gettime(inClock, &now);
    return static_cast<Nanoseconds>(now.tv_sec) * kNsPerSecond + static_cast<Nanoseconds>(now.tv_nsec);
}

// Root hands out a reference to this string, so a later SetRoot also changes what earlier callers
// see.
std::string sRoot = "/";

}  // namespace

const std::string& Root() { return sRoot; }
void SetRoot(const std::string& inRoot) { sRoot = inRoot; }
// A null path becomes an empty string, since std::string cannot be built from null; the root is
// not put in front.
std::string HostPath(const char* inPath) { return inPath ? inPath : ""; }
FILE* OpenFile(const char* inPath, const char* inMode) { return std::fopen(inPath, inMode); }

// A device stays with this process: closed when the file transfer hands the process over to the
// copier, kept open when that fails (FD_CLOEXEC set apart, since the board's kernel predates O_CLOEXEC).
int DevOpen(const char* inPath, int inFlags)
{
    const int fd = ::open(inPath, inFlags);
    if (fd >= 0)
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    return fd;
}
int DevClose(int inFd) { return ::close(inFd); }
ssize_t DevRead(int inFd, void* outBuffer, size_t inLength) { return ::read(inFd, outBuffer, inLength); }
ssize_t DevWrite(int inFd, const void* inBuffer, size_t inLength) { return ::write(inFd, inBuffer, inLength); }
int DevIoctl(int inFd, unsigned long inRequest, unsigned long inArgument) { return ::ioctl(inFd, inRequest, inArgument); }
int DevPoll(struct pollfd* ioFds, nfds_t inCount, int inTimeoutMs) { return ::poll(ioFds, inCount, inTimeoutMs); }
int DevSelect(int inNfds, fd_set* ioRead, fd_set* ioWrite, fd_set* ioExcept, struct timeval* ioTimeout)
{
    return ::select(inNfds, ioRead, ioWrite, ioExcept, ioTimeout);
}
void* DevMmap(void* inAddress, size_t inLength, int inProt, int inFlags, int inFd, off_t inOffset)
{
    return ::mmap(inAddress, inLength, inProt, inFlags, inFd, inOffset);
}
int DevMunmap(void* inAddress, size_t inLength) { return ::munmap(inAddress, inLength); }

Nanoseconds MonotonicNs() { return ClockNs(CLOCK_MONOTONIC); }
Nanoseconds WallClockNs() { return ClockNs(CLOCK_REALTIME); }

void SleepUntilNs(Nanoseconds inDeadline)
{
    struct timespec when;
    when.tv_sec = static_cast<time_t>(inDeadline / kNsPerSecond);
    when.tv_nsec = static_cast<long>(inDeadline % kNsPerSecond);
    // The deadline is absolute, so restarting after a signal does not lengthen the sleep; one
    // already past returns at once.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &when, nullptr) == EINTR) {
    }
}

void SleepForNs(Nanoseconds inDuration) { SleepUntilNs(MonotonicNs() + inDuration); }
void YieldThread() { sched_yield(); }

struct CondVar::Impl
{
    std::condition_variable cv;
};

CondVar::CondVar() : mImpl(new Impl) {}
CondVar::~CondVar() = default;
void CondVar::Wait(std::unique_lock<std::mutex>& ioLock) { mImpl->cv.wait(ioLock); }

// False means the deadline passed. True can also be a spurious wake-up, so the caller must check
// its condition again.
bool CondVar::WaitUntil(std::unique_lock<std::mutex>& ioLock, Nanoseconds inDeadline)
{
    // Zero stands for no deadline, not for one long past.
    if (inDeadline == 0) {
        mImpl->cv.wait(ioLock);
        return true;
    }
    const Nanoseconds now = MonotonicNs();
    // A past deadline returns without ever releasing the lock.
    if (inDeadline <= now)
        return false;
    return mImpl->cv.wait_for(ioLock, std::chrono::nanoseconds(inDeadline - now)) == std::cv_status::no_timeout;
}

void CondVar::NotifyOne() { mImpl->cv.notify_one(); }
void CondVar::NotifyAll() { mImpl->cv.notify_all(); }

// The result is 0 or a pthread error number; errno is not the channel here.
int StartThread(pthread_t* outThread, void* (*inEntry)(void*), void* inArgument, const ThreadAttributes& inAttributes)
{
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    if (inAttributes.detached)
        pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    if (inAttributes.realTime) {
        struct sched_param param;
        std::memset(&param, 0, sizeof(param));
        param.sched_priority = inAttributes.priority;
        // Without this the new thread would inherit its creator's scheduling, and the policy and
        // priority set below would be ignored.
        pthread_attr_setinheritsched(&attr, PTHREAD_EXPLICIT_SCHED);
        pthread_attr_setschedpolicy(&attr, SCHED_FIFO);
        pthread_attr_setschedparam(&attr, &param);
    }
    pthread_t thread;
    int result = pthread_create(&thread, &attr, inEntry, inArgument);
    // A process without the right to real-time scheduling gets EPERM. Inheriting again makes the
    // attributes' FIFO policy void, so the second try starts the thread with its creator's policy.
    if (result == EPERM && inAttributes.realTime) {
        std::printf("%s: real-time scheduling refused, default policy used\n", inAttributes.name);
        pthread_attr_setinheritsched(&attr, PTHREAD_INHERIT_SCHED);
        result = pthread_create(&thread, &attr, inEntry, inArgument);
    }
    pthread_attr_destroy(&attr);
    if (result == 0 && outThread)
        *outThread = thread;
    return result;
}

int JoinThread(pthread_t inThread, void** outResult) { return pthread_join(inThread, outResult); }

namespace {

// Runs the program with its output sent to inOutputFd when that is not -1.
int RunWithOutput(const std::vector<std::string>& inArgv, int inOutputFd)
{
    if (inArgv.empty())
        return -1;
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        // Only standard output is redirected; standard error stays shared with the parent.
        if (inOutputFd >= 0)
            dup2(inOutputFd, STDOUT_FILENO);
        std::vector<char*> argv;
        for (const std::string& arg : inArgv)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit keeps the child from flushing its copy of the
        // parent's stdio buffers or running destructors; 127 is the shell's code for a command not
        // found.
        _exit(127);
    }
    int status = 0;
    // A signal can interrupt the wait, and giving up then would leave the child unreaped.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // An exit with 3 returns 3; a child killed by a signal returns -1, the same as a failed fork.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int RunProgram(const std::vector<std::string>& inArgv)
{
    return RunWithOutput(inArgv, -1);
}

int RunProgramToFile(const std::vector<std::string>& inArgv, const char* inOutputPath)
{
    // The file is created or emptied before the program starts, so it exists even if the program
    // cannot be run.
    const int fd = open(inOutputPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return -1;
    const int status = RunWithOutput(inArgv, fd);
    close(fd);
    return status;
}

// Returns the raw wait status, unlike RunProgram: a command that exits with 1 gives 256 here.
int RunShell(const char* inCommandLine) { return std::system(inCommandLine); }

// Returns only on failure, since success replaces the whole process.
int ExecProgram(const std::vector<std::string>& inArgv)
{
    if (inArgv.empty())
        return -1;
    std::vector<char*> argv;
    for (const std::string& arg : inArgv)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    return -1;
}

// Any thread may end the program while the others run: the console is flushed and no static
// destructor runs under their feet.
void ExitProgram(int inStatus)
{
    std::fflush(stdout);
    // Only the low eight bits reach the parent, so -1 arrives as 255.
    _exit(inStatus & 0xFF);
}

uint32_t RegisterWindow::Read32(uint32_t inOffset) const
{
    if (!mMapped || inOffset >= mSize)
        return 0;
    // Offsets are in bytes and the window is read in 32-bit words: offset 0x10 is word 4, and
    // offset 6 falls back to word 1.
    return mMapped[inOffset / 4];
}

void RegisterWindow::Write32(uint32_t inOffset, uint32_t inValue) const
{
    if (!mMapped || inOffset >= mSize)
        return;
    mMapped[inOffset / 4] = inValue;
}

bool RegisterWindow::Map()
{
    const int fd = ::open("/dev/mem", O_RDWR | O_SYNC);
    if (fd < 0)
        return false;
    // mmap accepts only page-aligned offsets, so the mapping starts at the 4 KB page below the
    // base. A base of 0x40001234 with size 0x100 gives page 0x40001000 and a span of 0x334 bytes.
    const uint32_t pageBase = mBase & ~0xFFFU;
    const uint32_t span = (mBase - pageBase) + mSize;
    // The mapping outlives the descriptor, which can be closed right away.
    void* page = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_SHARED, fd, static_cast<off_t>(pageBase));
    ::close(fd);
    if (page == MAP_FAILED)
        return false;
    // Steps back up to the real base, so that offset 0 is the window's first register.
    mMapped = reinterpret_cast<volatile uint32_t*>(static_cast<uint8_t*>(page) + (mBase - pageBase));
    return true;
}

void RegisterWindow::Unmap()
{
    if (!mMapped)
        return;
    // munmap needs the page start and span that Map used, so both are worked out again from the
    // base. Clearing the pointer afterwards makes a second call harmless.
    const uint32_t pageBase = mBase & ~0xFFFU;
    ::munmap(const_cast<uint8_t*>(reinterpret_cast<volatile uint8_t*>(mMapped)) - (mBase - pageBase), (mBase - pageBase) + mSize);
    mMapped = nullptr;
}

}  // namespace Platform
}  // namespace UC
