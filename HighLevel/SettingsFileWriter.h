// Writing a settings file whole: a temporary file beside it, renamed over the old one.
#pragma once

#include <cstddef>

namespace UC {

// false (the old file left as it was) when the temporary file cannot be written or renamed.
bool WriteWholeFile(const char* inPath, const void* inBytes, size_t inCount);

}  // namespace UC
