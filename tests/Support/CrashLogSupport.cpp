// The crash-log tests' handler and unpacking.
#include "tests/Support/CrashLogSupport.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "HighLevel/CrashLogGeneration.h"
#include "SharedSources/ByteOrder.h"

namespace UC {
namespace TestSupport {

namespace {

void CrashHandler(int, siginfo_t*, void*)
{
    GenerateCrashLog(PrintLogStep, nullptr);
    // _exit ends the process at once, without exit handlers or stdio flushing, which must not be
    // run from inside a signal handler.
    _exit(255);
}

}  // namespace

void InstallCrashLogHandler()
{
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_sigaction = CrashHandler;
    // SA_SIGINFO is needed because the handler has the three-argument form.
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
    // Reading goes on until fread gives 0, so the unpacked size need not be known beforehand.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        bytes.insert(bytes.end(), buffer, buffer + n);
    pclose(pipe);
    return bytes;
}

std::vector<LogRecord> ParseLogRecords(const std::vector<uint8_t>& inFile)
{
    std::vector<LogRecord> records;
    size_t at = 0;
    // A record needs its whole 8-byte header fields before they are read; fewer bytes left at the
    // end are ignored.
    while (at + kLogRecordHeaderSize <= inFile.size()) {
        LogRecord record;
        record.type = inFile[at];
        record.subType = inFile[at + 1];
        record.words = GetLE16(&inFile[at + 2]);
        record.bytes = GetLE32(&inFile[at + 4]);
        at += kLogRecordHeaderSize;
        // The byte count covers the data alone. A record whose data is cut short is dropped and
        // ends the parsing, while the ones before it are kept.
        if (at + record.bytes > inFile.size())
            break;
        record.data.assign(inFile.begin() + at, inFile.begin() + at + record.bytes);
        at += record.bytes;
        records.push_back(record);
    }
    return records;
}

std::vector<std::vector<uint32_t>> CrashLogLayout(const std::vector<uint32_t>& inConnections)
{
    std::vector<std::vector<uint32_t>> layout = {{1, 0, 28}, {1, 1, 28}, {1, 2, 28}, {1, 3, 28}, {2, 1, 104}, {2, 2, 80}};
    for (uint32_t type = 3; type <= 6; ++type) {
        layout.push_back({type, 1, 64});
        layout.push_back({type, 2, 3572});
        layout.push_back({type, 3, 28});
        // The count and a zero word, then 8 words per connection.
        const size_t slot = type - 3;
        // Types 3 to 6 use slots 0 to 3, and a missing slot counts as no connections. Three
        // connections give 4 + 16 * 3 = 52 bytes.
        layout.push_back({type, 4, 4 + 16 * (slot < inConnections.size() ? inConnections[slot] : 0)});
    }
    return layout;
}

}  // namespace TestSupport
}  // namespace UC
