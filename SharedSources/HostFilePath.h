// Paths that the host sends: read from their fixed field and confined to the three folders the
// host may reach, "/mnt/DataFiles/", "/mnt/Bin/" and "/mnt/Temp/".
#pragma once

#include <cstdint>
#include <string>

namespace UC {

constexpr int kHostPathFieldSize = 64;

// The path of a 64-byte field; false when the field holds no terminating zero (never a cut prefix).
bool ReadHostPathField(const uint8_t* inField, std::string* outPath);

// Repeated slashes folded into one and "." components and a final slash dropped, so that
// "/mnt/Bin//x" and "/mnt/Bin/./x" are "/mnt/Bin/x".
std::string NormaliseHostPath(const std::string& inPath);

// True, with the normalised path, when the path names one of the three folders or a place below
// them, has no ".." component, and no symbolic link on the way leads out of its folder.
bool ConfineHostPath(const std::string& inPath, std::string* outPath);

// True for a normalised path that is one of the three folders themselves: the host may list them,
// but not replace or remove them.
bool IsHostFolder(const std::string& inPath);

}  // namespace UC
