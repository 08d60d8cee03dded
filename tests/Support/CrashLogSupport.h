// What the crash-log tests share: the fault handler as the program installs it, and the unpacking
// of a compressed log with the machine's gzip.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace UC {
namespace TestSupport {

// A SIGSEGV handler that writes the crash log and ends the process with status 255.
void InstallCrashLogHandler();
// The unpacked bytes of a gzip file of the machine (empty when it cannot be read).
std::vector<uint8_t> GunzipFile(const std::string& inHostPath);

}  // namespace TestSupport
}  // namespace UC
