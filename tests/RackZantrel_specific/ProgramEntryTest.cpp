// The program entry: the FPGA image names from the command line, and the segmentation-fault
// report of a crashing process.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

#include "HighLevel/CMicroCtlApp.h"
#include "LowLevel/CFPGAManager.h"
#include "RackZantrel_specific/RackZantrelMain.h"

#if defined(__SANITIZE_THREAD__)
// The fault report prints and takes its back trace inside the handler, as the board's does: the
// thread sanitizer is told not to count those calls as faults of the program.
extern "C" const char* __tsan_default_options()
{
    return "report_signal_unsafe=0";
}
#endif

namespace UC {
namespace {

struct NamesCase
{
    std::vector<std::string> arguments;
    std::string ui;
    std::string audio;
    const char* console;  // a line the console must show, or ""
};

const NamesCase kNamesCases[] = {
    {{}, "FpgaUi.bin", "AudioGate.bin", ""},
    {{"fpgaui=rev2"}, "FpgaUi_rev2.bin", "AudioGate.bin", ""},
    {{"fpgaau=x", "fpgaau=y"}, "FpgaUi.bin", "AudioGate_x_y.bin", ""},
    {{"foo=1"}, "FpgaUi.bin", "AudioGate.bin", "INVALID ARGUMENT"},
    {{"fpgaui"}, "FpgaUi_.bin", "AudioGate.bin", ""},
    {{"fpgaui=a", "bar", "fpgaau=b"}, "FpgaUi_a.bin", "AudioGate_b.bin", "INVALID ARGUMENT"},
    // 49 characters fill the audio name to 63 with ".bin"; one more append is refused, the name stays.
    {{"fpgaau=" + std::string(49, 'v'), "fpgaau=w"}, "FpgaUi.bin", "AudioGate_" + std::string(49, 'v') + ".bin",
     "FPGA IMAGE NAME TOO LONG"},
    // A value longer than 52 characters is cut to 52, which still fits the UI name.
    {{"fpgaui=" + std::string(60, 'u')}, "FpgaUi_" + std::string(52, 'u') + ".bin", "AudioGate.bin", ""},
};

TEST(ProgramEntryTest, CommandLineBuildsTheImageNames)
{
    for (const NamesCase& c : kNamesCases) {
        std::vector<std::string> arguments = {"rackzantrel"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(&argument[0]);
        testing::internal::CaptureStdout();
        BuildFpgaImageNames(static_cast<int>(argv.size()), argv.data());
        const std::string console = testing::internal::GetCapturedStdout();
        const std::string first = c.arguments.empty() ? "" : c.arguments[0];
        EXPECT_EQ(c.ui, gUiFpgaImageName) << first;
        EXPECT_EQ(c.audio, gAudioFpgaImageName) << first;
        if (*c.console)
            EXPECT_NE(std::string::npos, console.find(c.console)) << first;
        else
            EXPECT_EQ("", console) << first;
    }
}

// The report goes to the console (stdout): the death test reads it on stderr.
void CrashWith(void (*inFault)())
{
    dup2(STDERR_FILENO, STDOUT_FILENO);
    ASSERT_EQ(1, InstallSignalHandlers());
    inFault();
}

// An address of the first page, which is never mapped.
void WriteUnmapped()
{
    // Read through a volatile so the compiler takes the address as unknown (no bounds warning).
    volatile uintptr_t address = 64;
    *reinterpret_cast<volatile int*>(address) = 1;
}

// A page mapped without access.
void WriteProtected()
{
    void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    *static_cast<volatile int*>(page) = 1;
}

void RaiseSegv()
{
    std::raise(SIGSEGV);
}

TEST(ProgramEntryDeathTest, ASegmentationFaultIsReportedAndEndsTheProcessWithStatus255)
{
    EXPECT_EXIT(CrashWith(&WriteUnmapped), testing::ExitedWithCode(255),
                "Segmentation Fault!\ninfo.si_signo = 11\ninfo.si_errno = 0\ninfo.si_code  = 1 \\(SEGV_MAPERR\\)\n"
                "info.si_addr  = .*\nreg\\[00\\]       = 0x.*reg\\[15\\]       = 0x.*\nSTACK TRACE \\([0-9]+ FRAMES "
                "FOUND\\):\n0x.*END OF STACK TRACE");
    EXPECT_EXIT(CrashWith(&WriteProtected), testing::ExitedWithCode(255), "info.si_code  = 2 \\(SEGV_ACCERR\\)\n");
    // A code other than 1 or 2 has an empty name.
    EXPECT_EXIT(CrashWith(&RaiseSegv), testing::ExitedWithCode(255), "info.si_code  = -?[0-9]+ \\(\\)\n");
}

}  // namespace
}  // namespace UC
