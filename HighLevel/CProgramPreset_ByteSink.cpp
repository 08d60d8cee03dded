// Reading a whole file.
#include "HighLevel/CProgramPreset_ByteSink.h"

#include <cstdio>

#include "Platform/Paths.h"

namespace UC {

// Reads the file with a single read from its start; a longer file is cut at inCapacity without
// notice, so a full count may mean more remains.
int32_t ReadFileBytes(const char* inPath, uint8_t* outBuffer, int32_t inCapacity)
{
    FILE* file = Platform::OpenFile(inPath, "rb");
    if (file == nullptr)
        return -1;
    const size_t count = std::fread(outBuffer, 1, static_cast<size_t>(inCapacity), file);
    std::fclose(file);
    return static_cast<int32_t>(count);
}

}  // namespace UC
