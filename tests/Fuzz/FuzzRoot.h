// A temporary root for the targets that read files: made once per process, with the folders the
// firmware expects under /mnt.
#pragma once

#include <string>

namespace UC {
namespace Fuzz {

// The root's host path; Platform::SetRoot points at it.
const std::string& FuzzRoot();
// Writes inSize bytes to the firmware path inPath (under the root), replacing the file.
void WriteRootFile(const char* inPath, const void* inData, size_t inSize);
// The bytes of the file at the firmware path inPath; empty when it does not open.
std::string ReadRootFile(const char* inPath);

}  // namespace Fuzz
}  // namespace UC
