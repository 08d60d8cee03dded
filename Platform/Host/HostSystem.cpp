// The host's root directory, register bus, outside programs and program end.
#include <cstdlib>
#include <mutex>

#include "Platform/Host/HostHooks.h"
#include "Platform/Host/LockedState.h"
#include "Platform/Paths.h"
#include "Platform/Registers.h"
#include "Platform/Shell.h"

namespace UC {
namespace Platform {

namespace {

// Stands in for the machine around the program: file paths are moved under a root directory,
// register accesses go to an installed bus, and program runs, execs and exits go to installed
// handlers. One mutex-guarded state holds all of these. Each run, exec or exit is first recorded
// as a line of text, then its handler is copied out under the mutex and called after release, so a
// handler may use these functions itself without deadlock.
struct SystemState
{
    std::mutex mutex;
    std::string root;
    bool rootSet = false;
    Host::RegisterBus* bus = nullptr;
    Host::ProgramHandler program;
    Host::ProgramHandler exec;
    Host::ExitHandler exit;
    std::vector<std::string> recorded;
};

SystemState& System()
{
    static SystemState sState;
    return sState;
}

// Joins without quoting, so {"a b"} and {"a", "b"} both give "a b".
std::string Joined(const std::vector<std::string>& inArgv)
{
    std::string line;
    for (const std::string& arg : inArgv)
        line += (line.empty() ? "" : " ") + arg;
    return line;
}

void Record(const std::string& inLine)
{
    SystemState& state = System();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.recorded.push_back(inLine);
}

}  // namespace

// The environment is consulted at most once, and not at all if SetRoot came first. An empty
// RZ_ROOT counts as unset.
const std::string& Root()
{
    SystemState& state = System();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!state.rootSet) {
        const char* env = std::getenv("RZ_ROOT");
        state.root = env && *env ? env : "/tmp/rz-root";
        state.rootSet = true;
    }
    return state.root;
}

void SetRoot(const std::string& inRoot)
{
    SystemState& state = System();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.root = inRoot;
    state.rootSet = true;
}

// Only absolute paths move: with root "/tmp/r/", "/etc/x" becomes "/tmp/r/etc/x", while "etc/x"
// comes back unchanged and null gives "". A root of "/" is stripped to nothing, leaving the path
// as it was.
std::string HostPath(const char* inPath)
{
    if (!inPath || inPath[0] != '/')
        return inPath ? inPath : "";
    std::string root = Root();
    while (!root.empty() && root.back() == '/')
        root.pop_back();
    return root + inPath;
}

FILE* OpenFile(const char* inPath, const char* inMode)
{
    return std::fopen(HostPath(inPath).c_str(), inMode);
}

// An unmapped window, a missing bus or an offset at or past mSize reads as 0; Write32 drops the
// write in the same cases.
uint32_t RegisterWindow::Read32(uint32_t inOffset) const
{
    Host::RegisterBus* bus = Host::GetRegisterBus();
    if (!mHost || !bus || inOffset >= mSize)
        return 0;
    return bus->Read32(mBase + inOffset);
}

void RegisterWindow::Write32(uint32_t inOffset, uint32_t inValue) const
{
    Host::RegisterBus* bus = Host::GetRegisterBus();
    if (!mHost || !bus || inOffset >= mSize)
        return;
    bus->Write32(mBase + inOffset, inValue);
}

// Keeps only the fact that a bus was present. Accesses fetch the bus anew, so one installed later
// takes over without another Map.
bool RegisterWindow::Map()
{
    mHost = Host::GetRegisterBus() != nullptr;
    return mHost;
}

void RegisterWindow::Unmap()
{
    mHost = false;
}

int RunProgram(const std::vector<std::string>& inArgv)
{
    Record(Joined(inArgv));
    const Host::ProgramHandler handler = Host::ReadLocked(System(), &SystemState::program);
    return handler ? handler(inArgv) : 0;
}

namespace {

thread_local std::string tProgramOutput;

}  // namespace

int RunProgramToFile(const std::vector<std::string>& inArgv, const char* inOutputPath)
{
    Record(Joined(inArgv) + " > " + (inOutputPath ? inOutputPath : ""));
    const Host::ProgramHandler handler = Host::ReadLocked(System(), &SystemState::program);
    // Set before the handler runs, since ProgramOutputPath is how it learns the destination. Being
    // per thread, parallel runs don't mix their paths.
    tProgramOutput = inOutputPath ? inOutputPath : "";
    const int status = handler ? handler(inArgv) : 0;
    tProgramOutput.clear();
    return status;
}

// The whole command line stays one argument after "-c", so the handler receives three entries.
int RunShell(const char* inCommandLine)
{
    return RunProgram({"/bin/sh", "-c", inCommandLine ? inCommandLine : ""});
}

int ExecProgram(const std::vector<std::string>& inArgv)
{
    Record("exec " + Joined(inArgv));
    const Host::ProgramHandler handler = Host::ReadLocked(System(), &SystemState::exec);
    // With no handler the result is -1, as for a failed exec, whereas RunProgram reports 0.
    return handler ? handler(inArgv) : -1;
}

void ExitProgram(int inStatus)
{
    Record("exit " + std::to_string(inStatus));
    const Host::ExitHandler handler = Host::ReadLocked(System(), &SystemState::exit);
    // Flushed first because the handler may not return. If it does, std::exit still ends the
    // process.
    std::fflush(stdout);
    if (handler)
        handler(inStatus);
    std::exit(inStatus);
}

namespace Host {

// The bus is held as a plain pointer and never deleted here, so it must outlive its use; null
// removes it.
void SetRegisterBus(RegisterBus* inBus)
{
    WriteLocked(System(), &SystemState::bus, inBus);
}

RegisterBus* GetRegisterBus()
{
    return ReadLocked(System(), &SystemState::bus);
}

void SetProgramHandler(ProgramHandler inHandler)
{
    WriteLocked(System(), &SystemState::program, std::move(inHandler));
}

void SetExecHandler(ProgramHandler inHandler)
{
    WriteLocked(System(), &SystemState::exec, std::move(inHandler));
}

void SetExitHandler(ExitHandler inHandler)
{
    WriteLocked(System(), &SystemState::exit, std::move(inHandler));
}

const std::string& ProgramOutputPath()
{
    return tProgramOutput;
}

// Returns a copy taken under the mutex, unaffected by later runs or clearing.
std::vector<std::string> RecordedPrograms()
{
    return ReadLocked(System(), &SystemState::recorded);
}

void ClearRecordedPrograms()
{
    SystemState& state = System();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.recorded.clear();
}

}  // namespace Host
}  // namespace Platform
}  // namespace UC
