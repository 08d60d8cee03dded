// Whole-file writes of the settings files.
#include "HighLevel/SettingsFileWriter.h"

#include <cstdio>
#include <string>

#include "Platform/Paths.h"

namespace UC {

bool WriteWholeFile(const char* inPath, const void* inBytes, size_t inCount)
{
    const std::string target = Platform::HostPath(inPath);
    const std::string temporary = target + ".tmp";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return false;
    // An empty file is written with no bytes at all (fwrite takes no null buffer).
    const bool written = inCount == 0 || std::fwrite(inBytes, 1, inCount, file) == inCount;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace UC
