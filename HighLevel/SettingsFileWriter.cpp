// Whole-file writes of the settings and preset files, and the start-up removal of their leftovers.
#include "HighLevel/SettingsFileWriter.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "HighLevel/FileCalls.h"
#include "Platform/Paths.h"

namespace UC {

namespace {

constexpr const char* kTemporarySuffix = ".tmp";

bool EndsWith(const std::string& inName, const std::string& inSuffix)
{
    return inName.size() > inSuffix.size() && inName.compare(inName.size() - inSuffix.size(), inSuffix.size(), inSuffix) == 0;
}

// A preset file's name: its letter and a number.
bool IsPresetFileName(const std::string& inName)
{
    return inName.size() >= 2 && (inName[0] == 'P' || inName[0] == 'M') &&
           inName.find_first_not_of("0123456789", 1) == std::string::npos;
}

// The writer's temporary file of a file it keeps there: beside that file, or named like the
// files it makes anew (presets, tables, demo caches). Another ".tmp" file is someone else's.
bool IsWritersTemporaryFile(const std::filesystem::path& inPath)
{
    const std::string name = inPath.filename().string();
    if (!EndsWith(name, kTemporarySuffix))
        return false;
    const std::string target = name.substr(0, name.size() - std::string(kTemporarySuffix).size());
    std::error_code error;
    return std::filesystem::is_regular_file(inPath.parent_path() / target, error) || IsPresetFileName(target) ||
           EndsWith(target, ".kvx") || EndsWith(target, ".dat");
}

}  // namespace

bool WriteWholeFile(const char* inPath, const void* inBytes, size_t inCount)
{
    const std::string target = inPath;
    const std::string temporary = target + kTemporarySuffix;
    FILE* file = FileCalls::Create(temporary);
    if (!file)
        return false;
    const bool written = FileCalls::Write(file, temporary, inBytes, inCount);
    // The data reaches the medium before the rename can: a power cut never commits a rename of
    // a file whose bytes are not there.
    if (!FileCalls::Close(file, temporary) || !written || !FileCalls::ReplaceWhole(temporary, target)) {
        FileCalls::Remove(temporary);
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
        if (entry->is_regular_file(error) && IsWritersTemporaryFile(entry->path()))
            leftovers.push_back(entry->path());
    int32_t removed = 0;
    for (const std::filesystem::path& path : leftovers) {
        std::printf("Removing the leftover %s\n", path.filename().c_str());
        removed += std::filesystem::remove(path, error) ? 1 : 0;
    }
    return removed;
}

}  // namespace UC
