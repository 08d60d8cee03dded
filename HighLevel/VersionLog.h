// The component version log /mnt/Bin/VF.log: a count, then one "name version" line per installed
// component. Each program merges its own entries into it at start.
#pragma once

#include <cstdint>

namespace UC {

constexpr int kVersionNameSize = 64;
constexpr int kVersionTextSize = 16;
// Entries kept when reading (the host can write the file; more are ignored).
constexpr int kMaxVersionLogEntries = 64;
constexpr const char* kVersionLogFolder = "/mnt/Bin/";
constexpr const char* kVersionLogName = "VF.log";

struct VersionLogEntry
{
    char name[kVersionNameSize];     // at most 63 characters
    char version[kVersionTextSize];  // at most 15 characters
};
static_assert(sizeof(VersionLogEntry) == 80, "a version log entry is 80 bytes");

// An entry from a name and a version, cut to their fields.
VersionLogEntry MakeVersionLogEntry(const char* inName, const char* inVersion);
// Merges inCount entries: a stored name gets the new version, a new name is appended.
void WriteVersionLog(const VersionLogEntry* inEntries, int inCount);
// Reads the stored entries (at most inRoom); the number read. Bounded counts and tokens.
int ReadVersionLog(VersionLogEntry* outEntries, int inRoom);

}  // namespace UC
