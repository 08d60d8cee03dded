// The simulated board: root directory, clock, SoC, kernel and the module programs together.
#include "Board/Sim/SimBoard.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

#include "Board/Kernel/Kernel.h"
#include "Board/Sim/BoardPrograms.h"
#include "Board/Sim/DataPartition.h"
#include "Board/Sim/ProgramTable.h"
#include "HighLevel/SequenceManager.h"
#include "HighLevel/SettingsFileWriter.h"
#include "Platform/Host/HostHooks.h"
#include "Platform/Host/VirtualClock.h"
#include "Platform/Paths.h"

namespace UC {
namespace Board {

namespace {

// Puts the simulated board together and takes it apart. The constructor resets the host platform,
// prepares the root directory, attaches the peers to the SoC and to one another, and installs the
// kernel and the program handlers. From then on interrupts go from the SoC's bus to the kernel,
// which reads and masks lines through VicChip, while the insmod and rmmod programs reach the same
// kernel calls as the Insmod and Rmmod methods. The destructor withdraws what was registered
// outside the object before the members go away.
constexpr const char* kInsmod = "/mnt/Bin/insmod";
constexpr const char* kRmmod = "/mnt/Bin/rmmod";
constexpr const char* kGzip = "/bin/gzip";
constexpr const char* kIODriverEntry = "IODriver";
constexpr const char* kRootFolders[] = {"mnt/DataFiles", "mnt/Bin", "mnt/Temp"};
constexpr size_t kSysexCommandOffset = 8;
constexpr uint8_t kHardwareTestCommand = 11;

std::string FreshRoot()
{
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. mkdtemp replaces the six X characters in place, so the
    // pattern must be a writable string and afterwards holds the real path.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/rzboard-XXXXXX";
    if (!mkdtemp(&pattern[0]))
        throw std::filesystem::filesystem_error("mkdtemp", std::error_code(errno, std::generic_category()));
    return pattern;
}

int InsmodProgram(const std::vector<std::string>& inArgv)
{
    if (inArgv.size() < 2)
        return 1;
    // The result is 0 or a negative errno, hence the negated value for strerror; the program's
    // caller sees only exit status 0 or 1.
    const int result = Kernel::Insmod(inArgv[1]);
    if (result != 0)
        std::printf("insmod: error inserting '%s': -1 %s\n", inArgv[1].c_str(), std::strerror(-result));
    return result == 0 ? 0 : 1;
}

int RmmodProgram(const std::vector<std::string>& inArgv)
{
    if (inArgv.size() < 2)
        return 1;
    const int result = Kernel::Rmmod(inArgv[1]);
    if (result == -EBUSY)
        std::printf("ERROR: Module %s is in use\n", inArgv[1].c_str());
    else if (result != 0)
        std::printf("ERROR: Module %s does not exist in /proc/modules\n", inArgv[1].c_str());
    return result == 0 ? 0 : 1;
}

// The board's gzip is the host's, on the files of the root: "gzip FILE" replaces FILE with FILE.gz.
int GzipProgram(const std::vector<std::string>& inArgv)
{
    if (inArgv.size() != 2)
        return 1;
    // The argument is a path on the board, so it is mapped into the root before the host's gzip
    // sees it.
    std::string file = Platform::HostPath(inArgv[1]);
    char program[] = "gzip";
    char* argv[] = {program, &file[0], nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program, nullptr, nullptr, argv, environ) != 0)
        return 1;
    int status = 0;
    // A signal can interrupt the wait; without the retry the child would stay unreaped and its
    // status would be read before it was set.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A gzip ended by a signal has no exit status and counts as failure 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

// The interrupt controller as the kernel sees it, through the bus lock.
class CSimBoard::VicChip : public Kernel::InterruptChip
{
public:
    explicit VicChip(CSoc& inSoc) : mSoc(inSoc) {}

    uint32_t PendingLines() override
    {
        CSocBus::Guard guard(mSoc.Bus());
        return mSoc.Vic().Masked();
    }

    void Unmask(unsigned inLine) override
    {
        CSocBus::Guard guard(mSoc.Bus());
        mSoc.Vic().Enable(inLine);
    }

    void Mask(unsigned inLine) override
    {
        CSocBus::Guard guard(mSoc.Bus());
        mSoc.Vic().Disable(inLine);
    }

private:
    CSoc& mSoc;
};

CSimBoard::CSimBoard() : CSimBoard(Options()) {}

CSimBoard::CSimBoard(const Options& inOptions) : mRoot(inOptions.root), mChip(new VicChip(mSoc))
{
    Platform::Host::Reset();
    if (mRoot.empty()) {
        mRoot = FreshRoot();
        mOwnsRoot = true;
    }
    for (const char* folder : kRootFolders)
        std::filesystem::create_directories(std::filesystem::path(mRoot) / folder);
    Platform::SetRoot(mRoot);
    // Only a fresh root gets its missing bank files here; for a root given by the caller this step
    // is left out.
    if (mOwnsRoot)
        DataPartition::WriteMissingBankFiles();
    Platform::Host::ClearRecordedPrograms();
    Kernel::ClearLog();
    // The first function tells whether an interrupt is pending, with 0 from Masked() meaning none;
    // the second passes the signal on to the kernel.
    mSoc.Bus().SetInterruptSignal([this] { return mSoc.Vic().Masked() != 0; }, [] { Kernel::InterruptsPending(); });
    mUsbController.Attach(mSoc.Uart(0));
    mPanel.Attach(mSoc.Uart(1));
    mUsbTty.reset(new CSerialTty("/dev/ttyAM0", mUsbController, mSoc.Uart(0)));
    mPanelTty.reset(new CSerialTty("/dev/ttyAM1", mPanel, mSoc.Uart(1)));
    mSoc.Install();
    mEeprom.LoadImage(mRoot + "/" + kEepromImage);
    mEeprom.Attach(mSoc);
    mAudioFpga.Attach(mSoc);
    mUiFpga.Attach(mSoc, mAudioFpga.Config());
    mDsp.Attach(mAudioFpga);
    // The USB controller sends the hardware test's messages from the DSPs back to the processor, as
    // while the test's routing is on; the routing messages themselves only set that routing.
    mDsp.SetSerialLink([this](const uint8_t* inBytes, size_t inLength) {
        // The command byte is at index 8, so a message needs at least 9 bytes to be examined;
        // shorter ones and other commands are not sent on.
        if (inLength > kSysexCommandOffset && inBytes[kSysexCommandOffset] == kHardwareTestCommand)
            mUsbController.Send(std::vector<uint8_t>(inBytes, inBytes + inLength));
    });
    mKeyboardCard.Attach(mAudioFpga);
    mDsp.SetCycleSource([this] { return mIOCycles.WritingCycle(); });
    Kernel::SetProcTap(kIODriverEntry, &mIOCycles);
    mUsbConnect.Attach(mSoc);
    mPwm.Attach(mSoc);
    Kernel::Install(mChip.get());
    Programs::Add(kInsmod, InsmodProgram);
    Programs::Add(kRmmod, RmmodProgram);
    Programs::Add(kGzip, GzipProgram);
    // What the copier writes to the USB controller reaches the peer as the instrument's bytes.
    BoardPrograms::Install([this](const std::vector<uint8_t>& inBytes) {
        for (uint8_t byte : inBytes)
            mUsbController.OnByteFromInstrument(byte);
    });
}

CSimBoard::~CSimBoard()
{
    BoardPrograms::Uninstall();
    Programs::Remove(kInsmod);
    Programs::Remove(kRmmod);
    Programs::Remove(kGzip);
    // The ttys go while the peers and UARTs still exist, because destroying one that is open
    // attaches its peer to its UART.
    mUsbTty.reset();
    mPanelTty.reset();
    Kernel::SetProcTap(kIODriverEntry, nullptr);
    mDsp.SetCycleSource(nullptr);
    Kernel::Uninstall();
    mSoc.Uninstall();
    mSoc.Bus().SetInterruptSignal(nullptr, nullptr);
    Platform::Host::Reset();
    if (mOwnsRoot) {
        std::error_code ignored;
        // The error_code overload reports a failed removal without throwing, which matters in a
        // destructor. A root given by the caller stays on disk.
        std::filesystem::remove_all(mRoot, ignored);
    }
}

int CSimBoard::Insmod(const std::string& inModule)
{
    return Kernel::Insmod(inModule);
}

int CSimBoard::Rmmod(const std::string& inModule)
{
    return Kernel::Rmmod(inModule);
}

}  // namespace Board
}  // namespace UC
