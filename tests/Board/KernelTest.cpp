// The in-process kernel through a probe module.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>

#include <atomic>
#include <cerrno>
#include <string>

#include "Board/Kernel/Kernel.h"
#include "Board/Sim/BackgroundRead.h"
#include "Board/Sim/SimBoard.h"
#include "Platform/Device.h"
#include "Platform/Host/VirtualClock.h"
#include "Platform/Shell.h"
#include "Platform/Thread.h"
#include "tests/Board/KernelProbe/KernelProbeIoctl.h"

using namespace UC;
using UC::Board::CBackgroundRead;

namespace {

// Checks the simulated kernel from the user's side, with the probe module loaded and its file open
// before each test. A test usually has the probe request a line by ioctl, raises that line over
// the bus or through the probe, and then reads or polls the file. The letters read back show which
// kernel steps ran and in what order, while return values, errno, the registers and the kernel log
// show the rest. Tests that unload the module must close the file first, because an open file
// holds a reference to it.
constexpr unsigned kLine = 30;
constexpr uint32_t kVicEnable = 0xFFFFF010;
constexpr uint32_t kVicSoftInt = 0xFFFFF018;

class KernelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, so the tests can rely on a loaded module and a
        // valid mFd.
        ASSERT_EQ(0, mBoard.Insmod("KernelProbe"));
        mFd = Platform::DevOpen("/proc/kprobe", O_RDONLY);
        ASSERT_GE(mFd, 0);
    }

    void TearDown() override { CloseProbe(); }

    // Resets mFd so that TearDown does not close a second time after a test has closed the file
    // itself.
    void CloseProbe()
    {
        if (mFd >= 0)
            Platform::DevClose(mFd);
        mFd = -1;
    }

    int Ioctl(unsigned long inRequest, unsigned long inArgument = 0) { return Platform::DevIoctl(mFd, inRequest, inArgument); }

    // Raised from outside the kernel, as a peer's model would.
    void RaiseSoftware(unsigned inLine) { mBoard.Soc().Bus().Write32(kVicSoftInt, 1U << inLine); }
    uint32_t Register(uint32_t inPhysical) { return mBoard.Soc().Bus().Read32(inPhysical); }

    // A member, so each test gets its own board, destroyed after TearDown has closed the file.
    Board::CSimBoard mBoard;
    int mFd = -1;
};

}  // namespace

TEST_F(KernelTest, EntriesAreReachedOnlyWhileTheirModuleIsLoaded)
{
    errno = 0;
    EXPECT_EQ(-1, Platform::DevOpen("/proc/nothing", O_RDONLY));
    EXPECT_EQ(ENOENT, errno);
    CloseProbe();
    ASSERT_EQ(0, mBoard.Rmmod("KernelProbe"));
    errno = 0;
    EXPECT_EQ(-1, Platform::DevOpen("/proc/kprobe", O_RDONLY));
    EXPECT_EQ(ENOENT, errno);
}

TEST_F(KernelTest, PermissionIsAskedWithTheOpenMode)
{
    struct Case
    {
        int flags;
        int op;
        bool opens;
    };
    // The op is a permission mask, not the open flags: O_RDONLY is 0 but asks for 4, O_RDWR is 2
    // but asks for 4 | 2 = 6.
    const Case cases[] = {
        {O_RDONLY, 4, true},
        {O_WRONLY, 2, false},
        {O_RDWR, 6, false},
    };
    for (const Case& c : cases) {
        errno = 0;
        const int fd = Platform::DevOpen("/proc/kprobe", c.flags);
        EXPECT_EQ(c.opens, fd >= 0) << c.flags;
        EXPECT_EQ(c.opens ? 0 : EACCES, errno) << c.flags;
        // Asked through the descriptor from SetUp, which works even when the open above was
        // refused.
        EXPECT_EQ(c.op, Ioctl(PROBE_LAST_OP)) << c.flags;
        if (fd >= 0)
            Platform::DevClose(fd);
    }
}

TEST_F(KernelTest, InterruptRunsItsHandlerThenTheTaskletWhichWakesTheReader)
{
    ASSERT_EQ(0, Ioctl(PROBE_REQUEST_IRQ, kLine));
    EXPECT_EQ(1U << kLine, Register(kVicEnable) & 1U << kLine);
    CBackgroundRead read(mFd, 16);
    // Nothing has set the wait flag yet, so the read must be asleep; the raise below then has to
    // wake it.
    EXPECT_FALSE(read.Returned());
    RaiseSoftware(kLine);
    ASSERT_EQ(2, read.Join());
    EXPECT_EQ("HT", std::string(read.Bytes().begin(), read.Bytes().end()));
    // Zero because the handler cleared the bit.
    EXPECT_EQ(0U, Register(kVicSoftInt));
}

TEST_F(KernelTest, InterruptRaisedWhileHeldBackRunsAtTheRestore)
{
    ASSERT_EQ(0, Ioctl(PROBE_REQUEST_IRQ, kLine));
    // Handler and tasklet both run inside this ioctl, so the later read finds the flag set and
    // returns without sleeping.
    ASSERT_EQ(0, Ioctl(PROBE_HELD_RAISE, kLine));
    CBackgroundRead read(mFd, 16);
    ASSERT_TRUE(read.Returned());
    EXPECT_EQ("SHT", std::string(read.Bytes().begin(), read.Bytes().end()));
}

TEST_F(KernelTest, LineAlreadyPendingFiresDuringItsRegistration)
{
    // No handler exists yet, so the bit simply stays pending until the request enables the line.
    // There is no S in the trace, as the raise bypasses the probe.
    RaiseSoftware(kLine);
    ASSERT_EQ(0, Ioctl(PROBE_REQUEST_IRQ, kLine));
    CBackgroundRead read(mFd, 16);
    ASSERT_TRUE(read.Returned());
    EXPECT_EQ("HT", std::string(read.Bytes().begin(), read.Bytes().end()));
}

TEST_F(KernelTest, WakeUpMakesTheFileReadableForPoll)
{
    ASSERT_EQ(0, Ioctl(PROBE_REQUEST_IRQ, kLine));
    struct pollfd now = {mFd, POLLIN, 0};
    EXPECT_EQ(0, Platform::DevPoll(&now, 1, 0));

    struct Poller
    {
        struct pollfd fd;
        // Written by the polling thread and read here while it runs. -1 means the poll has not
        // returned, distinct from its results 0 and 1.
        std::atomic<int> ready{-1};
    } poller{{mFd, POLLIN, 0}};
    pthread_t thread;
    ASSERT_EQ(0, Platform::StartThread(
                     &thread,
                     [](void* inPoller) -> void* {
                         Poller* p = static_cast<Poller*>(inPoller);
                         p->ready = Platform::DevPoll(&p->fd, 1, -1);
                         return nullptr;
                     },
                     &poller, {}));
    // Lets the poller reach its wait first; otherwise the -1 below could just mean that the thread
    // had not started.
    ASSERT_TRUE(Platform::Host::WaitQuiescent());
    EXPECT_EQ(-1, poller.ready.load());
    RaiseSoftware(kLine);
    // Joined before fd.revents is read, since that field is not atomic.
    Platform::JoinThread(thread, nullptr);
    EXPECT_EQ(1, poller.ready.load());
    EXPECT_TRUE(poller.fd.revents & POLLIN);
}

TEST_F(KernelTest, SignalEndsAnInterruptibleSleepWithEintr)
{
    // No line is requested, so only the signal can end this sleep. The probe's -ERESTARTSYS must
    // reach the caller as EINTR.
    CBackgroundRead read(mFd, 16);
    ASSERT_FALSE(read.Returned());
    read.Interrupt();
    EXPECT_EQ(-1, read.Join());
    EXPECT_EQ(EINTR, read.Error());
    // The signal was taken: the next sleep is a sleep again.
    CBackgroundRead next(mFd, 16);
    EXPECT_FALSE(next.Returned());
}

TEST_F(KernelTest, UnreachableUserBufferGivesEfault)
{
    ASSERT_EQ(0, Ioctl(PROBE_REQUEST_IRQ, kLine));
    // Sets the wait flag, so the read gets as far as copying to the null buffer instead of
    // sleeping.
    RaiseSoftware(kLine);
    errno = 0;
    EXPECT_EQ(-1, Platform::DevRead(mFd, nullptr, 16));
    EXPECT_EQ(EFAULT, errno);
}

TEST_F(KernelTest, IoctlResultsFollowTheSystemCallConvention)
{
    struct Case
    {
        unsigned long request;
        long argument;
        int result;
        int error;  // -1: errno untouched
    };
    // Results from -4095 to -1 are errors: -22 comes back as -1 with errno 22. -4096 lies just
    // outside and is returned as it is, like a positive value. Request 99 reaches the probe's
    // default branch.
    const Case cases[] = {
        {PROBE_ECHO, 0, 0, -1},
        {PROBE_ECHO, 0x12345678, 0x12345678, -1},
        {PROBE_ECHO, -22, -1, EINVAL},
        {PROBE_ECHO, -4095, -1, 4095},
        {PROBE_ECHO, -4096, -4096, -1},
        {99, 0, -1, ENOTTY},
    };
    for (const Case& c : cases) {
        // A value outside the error range, so an untouched errno can be told from one that was
        // set.
        errno = 12345;
        EXPECT_EQ(c.result, Ioctl(c.request, static_cast<unsigned long>(c.argument))) << c.argument;
        EXPECT_EQ(c.error == -1 ? 12345 : c.error, errno) << c.argument;
    }
}

TEST_F(KernelTest, HandlerThatNeverAcknowledgesIsSwitchedOff)
{
    const unsigned line = kLine - 1;
    ASSERT_EQ(0, Ioctl(PROBE_REQUEST_DEAF, line));
    RaiseSoftware(line);
    EXPECT_NE(std::string::npos, Board::Kernel::LogText().find("<3>irq 29: nobody cared, disabled\n"));
    EXPECT_EQ(0U, Register(kVicEnable) & 1U << line);
}

TEST_F(KernelTest, RmmodIsRefusedWhileAFileIsOpen)
{
    // The one reference is the open made in SetUp.
    EXPECT_EQ(1, Board::Kernel::ModuleReferences("KernelProbe"));
    EXPECT_EQ(-EBUSY, mBoard.Rmmod("KernelProbe"));
    EXPECT_TRUE(Board::Kernel::IsLoaded("KernelProbe"));
    EXPECT_NE(std::string::npos, Board::Kernel::LogText().find("<4>rmmod: KernelProbe is in use\n"));
    CloseProbe();
    EXPECT_EQ(0, Board::Kernel::ModuleReferences("KernelProbe"));
    EXPECT_EQ(0, mBoard.Rmmod("KernelProbe"));
    EXPECT_FALSE(Board::Kernel::IsLoaded("KernelProbe"));
    EXPECT_EQ(-ENOENT, mBoard.Rmmod("KernelProbe"));
}

TEST_F(KernelTest, EachInsmodStartsFromFreshStatics)
{
    const int second = Platform::DevOpen("/proc/kprobe", O_RDONLY);
    // SetUp's open and this one. After the reload the count is 1; statics that survived would give
    // 3.
    EXPECT_EQ(2, Ioctl(PROBE_OPENS));
    Platform::DevClose(second);
    CloseProbe();
    ASSERT_EQ(0, mBoard.Rmmod("KernelProbe"));
    ASSERT_EQ(0, mBoard.Insmod("KernelProbe"));
    mFd = Platform::DevOpen("/proc/kprobe", O_RDONLY);
    EXPECT_EQ(1, Ioctl(PROBE_OPENS));
}

TEST_F(KernelTest, ModulesLoadAndUnloadThroughTheBoardPrograms)
{
    // The board programs report failure as exit status 1, whereas the direct Insmod call at the
    // end returns the negative error itself.
    EXPECT_EQ(1, Platform::RunProgram({"/mnt/Bin/insmod", "/mnt/Bin/KernelProbe.ko"}));  // loaded already
    EXPECT_EQ(1, Platform::RunProgram({"/mnt/Bin/rmmod", "KernelProbe"}));               // in use
    CloseProbe();
    EXPECT_EQ(0, Platform::RunShell("/mnt/Bin/rmmod KernelProbe"));
    EXPECT_FALSE(Board::Kernel::IsLoaded("KernelProbe"));
    EXPECT_EQ(0, Platform::RunProgram({"/mnt/Bin/insmod", "/mnt/Bin/KernelProbe.ko"}));
    EXPECT_TRUE(Board::Kernel::IsLoaded("KernelProbe"));
    EXPECT_EQ(1, Platform::RunProgram({"/mnt/Bin/insmod", "/mnt/Bin/NoSuchModule.ko"}));
    EXPECT_EQ(-ENOENT, Board::Kernel::Insmod("NoSuchModule"));
}
