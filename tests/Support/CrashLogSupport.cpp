// The crash-log tests' handler and unpacking.
#include "tests/Support/CrashLogSupport.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "HighLevel/CrashLogGeneration.h"

namespace UC {
namespace TestSupport {

namespace {

void CrashHandler(int, siginfo_t*, void*)
{
    GenerateCrashLog(PrintLogStep, nullptr);
    _exit(255);
}

}  // namespace

void InstallCrashLogHandler()
{
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_sigaction = CrashHandler;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    sigaction(SIGSEGV, &action, nullptr);
}

std::vector<uint8_t> GunzipFile(const std::string& inHostPath)
{
    std::vector<uint8_t> bytes;
    FILE* pipe = popen(("gzip -dc '" + inHostPath + "'").c_str(), "r");
    if (!pipe)
        return bytes;
    uint8_t buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        bytes.insert(bytes.end(), buffer, buffer + n);
    pclose(pipe);
    return bytes;
}

}  // namespace TestSupport
}  // namespace UC
