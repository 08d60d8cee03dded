// What the crash-log tests share: the fault handler as the program installs it, the unpacking
// of a compressed log with the machine's gzip, and the log's records and their layout.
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

// One record of a log file: its header's fields and its data.
struct LogRecord
{
    uint8_t type;
    uint8_t subType;
    uint16_t words;
    uint32_t bytes;
    std::vector<uint8_t> data;
};
// The records of a log file, up to the first that does not fit.
std::vector<LogRecord> ParseLogRecords(const std::vector<uint8_t>& inFile);
// The (type, sub-type, data bytes) of a crash log's records, in order, for programs with
// inConnections[slot] connections.
std::vector<std::vector<uint32_t>> CrashLogLayout(const std::vector<uint32_t>& inConnections = {0, 0, 0, 0});

}  // namespace TestSupport
}  // namespace UC
