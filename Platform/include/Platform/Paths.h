// Resolution of the firmware's absolute paths (/mnt/...) against the root of the file system.
#pragma once

#include <cstdio>
#include <string>

namespace UC {
namespace Platform {

// The directory that stands for "/": "/" on the board, $RZ_ROOT (or what SetRoot chose) on the host.
const std::string& Root();
void SetRoot(const std::string& inRoot);

// inPath as the machine's file system sees it. Relative paths pass unchanged.
std::string HostPath(const char* inPath);
inline std::string HostPath(const std::string& inPath) { return HostPath(inPath.c_str()); }

// fopen of a firmware path.
FILE* OpenFile(const char* inPath, const char* inMode);

}  // namespace Platform
}  // namespace UC
