// Whole-file writes of the settings and preset files, and the start-up removal of their leftovers.
#include "HighLevel/SettingsFileWriter.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "Platform/Paths.h"

namespace UC {

namespace {

constexpr const char* kTemporarySuffix = ".tmp";

bool EndsWithTemporarySuffix(const std::string& inName)
{
    const std::string suffix = kTemporarySuffix;
    return inName.size() > suffix.size() && inName.compare(inName.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

bool WriteWholeFile(const char* inPath, const void* inBytes, size_t inCount)
{
    const std::string target = Platform::HostPath(inPath);
    const std::string temporary = target + kTemporarySuffix;
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return false;
    // An empty file is written with no bytes at all (fwrite takes no null buffer).
    const bool written = inCount == 0 || std::fwrite(inBytes, 1, inCount, file) == inCount;
    // The data reaches the medium before the rename can: a power cut never commits a rename of
    // a file whose bytes are not there.
    const bool flushed = written && std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    const bool closed = std::fclose(file) == 0;
    if (!flushed || !closed || std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

int32_t RemoveLeftoverTemporaryFiles(const char* inFolder)
{
    std::error_code error;
    std::vector<std::filesystem::path> leftovers;
    std::filesystem::recursive_directory_iterator entry(Platform::HostPath(inFolder), error);
    for (; !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error))
        if (entry->is_regular_file(error) && EndsWithTemporarySuffix(entry->path().filename().string()))
            leftovers.push_back(entry->path());
    int32_t removed = 0;
    for (const std::filesystem::path& path : leftovers) {
        std::printf("Removing the leftover %s\n", path.filename().c_str());
        removed += std::filesystem::remove(path, error) ? 1 : 0;
    }
    return removed;
}

}  // namespace UC
