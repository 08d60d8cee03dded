// Readable forms of the records that the runner reads from device files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace UC {
namespace Board {

// The record read from inPath as text: a known record by its fields, a version text as text,
// anything else in hexadecimal.
std::string DescribeRead(const std::string& inPath, const uint8_t* inBytes, size_t inCount);

}  // namespace Board
}  // namespace UC
