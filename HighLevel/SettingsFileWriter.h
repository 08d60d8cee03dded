// Writing a settings or preset file whole: a temporary file beside it, flushed to the medium and
// renamed over the old one; and the removal of temporary files that a cut left behind.
#pragma once

#include <cstddef>
#include <cstdint>

namespace UC {

// false (the old file left as it was) when the temporary file cannot be written or renamed.
bool WriteWholeFile(const char* inPath, const void* inBytes, size_t inCount);

// Removes the writer's temporary files under a folder and its subfolders (at start-up, before
// anything writes); answers how many went.
int32_t RemoveLeftoverTemporaryFiles(const char* inFolder);

}  // namespace UC
