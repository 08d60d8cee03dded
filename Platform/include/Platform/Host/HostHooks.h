// What the simulated board plugs into the host implementation of the platform: device files,
// the register bus, outside programs and the end of a program.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace UC {
namespace Platform {
namespace Host {

// One open device file. Results are >= 0 or -errno.
class HostDevice
{
public:
    virtual ~HostDevice() = default;
    virtual ssize_t Read(void* outBuffer, size_t inLength) = 0;
    virtual ssize_t Write(const void* inBuffer, size_t inLength) = 0;
    virtual long Ioctl(unsigned long inRequest, unsigned long inArgument) { (void)inRequest; (void)inArgument; return -25; }
    // The poll mask (POLLIN, POLLOUT, ...) as it is now; must not block.
    virtual unsigned PollMask() { return 0; }
    virtual void* Mmap(size_t inLength, off_t inOffset) { (void)inLength; (void)inOffset; return nullptr; }
    virtual void Close() {}
};

// Opens the device at inPath: the device, or null with *outErrno set.
using DeviceOpener = std::function<std::shared_ptr<HostDevice>(const std::string& inPath, int inFlags, int* outErrno)>;
// Paths that start with inPrefix are opened by inOpener (the longest prefix wins).
void RegisterDevices(const std::string& inPrefix, DeviceOpener inOpener);
void UnregisterDevices(const std::string& inPrefix);
// A device whose poll mask may have changed: wakes DevPoll and DevSelect.
void NotifyDeviceReadiness();

// The physical register bus of the system-on-chip.
class RegisterBus
{
public:
    virtual ~RegisterBus() = default;
    virtual uint32_t Read32(uint32_t inPhysical) = 0;
    virtual void Write32(uint32_t inPhysical, uint32_t inValue) = 0;
};
void SetRegisterBus(RegisterBus* inBus);
RegisterBus* GetRegisterBus();

// Outside programs: the handler runs (or records) inArgv and gives the exit status.
using ProgramHandler = std::function<int(const std::vector<std::string>& inArgv)>;
void SetProgramHandler(ProgramHandler inHandler);
// The output file (a firmware path) of the program a handler runs for RunProgramToFile; empty
// for RunProgram: the handler then prints on the console.
const std::string& ProgramOutputPath();
// Replacing the process: the handler performs or records it, and its result is what ExecProgram
// answers (0: the process counts as replaced; -1 as a failed execl).
void SetExecHandler(ProgramHandler inHandler);
// The end of a program: the handler must not return (it may throw or end the thread);
// without one the process exits.
using ExitHandler = std::function<void(int inStatus)>;
void SetExitHandler(ExitHandler inHandler);

// Every outside program asked for, in order (one line per call: the arguments joined by blanks).
std::vector<std::string> RecordedPrograms();
void ClearRecordedPrograms();

}  // namespace Host
}  // namespace Platform
}  // namespace UC
