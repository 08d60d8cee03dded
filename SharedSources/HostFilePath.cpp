// Confinement of the host's paths.
#include "SharedSources/HostFilePath.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "Platform/Paths.h"

namespace UC {

namespace {

// Decides whether a path from the host may be used. ReadHostPathField extracts the text, and
// ConfineHostPath normalises it, matches it against the folders listed here, refuses parent
// components and finally asks the file system where links lead. The earlier tests look only at the
// text; StaysInFolder needs the real directories. Other code should use the path that
// ConfineHostPath returns, since that is the form it checked.
constexpr const char* kHostFolders[] = {"/mnt/DataFiles", "/mnt/Bin", "/mnt/Temp"};

// Compares whole components, so a name such as "..x" or "a..b" is allowed.
bool HasParentComponent(const std::string& inPath)
{
    size_t start = 0;
    while (start <= inPath.size()) {
        size_t end = inPath.find('/', start);
        if (end == std::string::npos)
            end = inPath.size();
        if (inPath.compare(start, end - start, "..") == 0 && end - start == 2)
            return true;
        start = end + 1;
    }
    return false;
}

// The folder of the three that holds the path, or null.
const char* FolderOf(const std::string& inPath)
{
    for (const char* folder : kHostFolders) {
        const size_t length = std::strlen(folder);
        // The character after the prefix must be a slash: "/mnt/Binary" begins with "/mnt/Bin" but
        // has 'a' at index 8 and does not match.
        if (inPath.compare(0, length, folder) == 0 && (inPath.size() == length || inPath[length] == '/'))
            return folder;
    }
    return nullptr;
}

// An empty result means that the path could not be resolved; StaysInFolder treats this as a
// refusal.
std::string RealPath(const std::string& inHostPath)
{
    char resolved[PATH_MAX];
    return realpath(inHostPath.c_str(), resolved) ? std::string(resolved) : std::string();
}

bool IsWithin(const std::string& inPath, const std::string& inFolder)
{
    return inPath == inFolder || (inPath.compare(0, inFolder.size(), inFolder) == 0 && inPath[inFolder.size()] == '/');
}

// The longest part of the path that exists, resolved, must stay in the resolved folder.
bool StaysInFolder(const std::string& inPath, const char* inFolder)
{
    // The folder is resolved as well, so that the comparison still holds when the folder itself is
    // reached through a link.
    const std::string folder = RealPath(Platform::HostPath(inFolder));
    if (folder.empty())
        return false;
    std::string existing = Platform::HostPath(inPath);
    struct stat info;
    // Cuts components from the end until something exists, which lets a file still to be created
    // pass: for "a/b" below "/mnt/Temp" with no "a", the folder itself is checked. lstat also
    // finds a link whose target is missing; RealPath then fails on it and the path is refused,
    // where stat would have skipped the link.
    while (lstat(existing.c_str(), &info) != 0) {
        const size_t slash = existing.find_last_of('/');
        if (slash == std::string::npos || slash == 0)
            return false;
        existing.erase(slash);
    }
    const std::string resolved = RealPath(existing);
    return !resolved.empty() && IsWithin(resolved, folder);
}

}  // namespace

// All 64 bytes of the field must be readable. The text has at most 63 characters, bytes after the
// first zero are ignored, and outPath is left unchanged on failure.
bool ReadHostPathField(const uint8_t* inField, std::string* outPath)
{
    const void* end = std::memchr(inField, 0, kHostPathFieldSize);
    if (!end)
        return false;
    outPath->assign(reinterpret_cast<const char*>(inField), static_cast<const uint8_t*>(end) - inField);
    return true;
}

// Keeps ".." components, which ConfineHostPath refuses later. An empty path becomes "/", which
// lies in none of the folders.
std::string NormaliseHostPath(const std::string& inPath)
{
    std::string normalised;
    size_t start = 0;
    while (start <= inPath.size()) {
        size_t end = inPath.find('/', start);
        if (end == std::string::npos)
            end = inPath.size();
        const std::string part = inPath.substr(start, end - start);
        if (start == 0 && part.empty())
            normalised = "/";
        else if (!part.empty() && part != ".")
            normalised += (normalised.empty() || normalised.back() == '/' ? "" : "/") + part;
        start = end + 1;
    }
    return normalised;
}

bool ConfineHostPath(const std::string& inPath, std::string* outPath)
{
    const std::string path = NormaliseHostPath(inPath);
    const char* folder = FolderOf(path);
    // The folder test must come first because StaysInFolder needs a non-null folder. outPath is
    // written only on success.
    if (!folder || HasParentComponent(path) || !StaysInFolder(path, folder))
        return false;
    *outPath = path;
    return true;
}

// Compares exact text, so "/mnt/Bin/" gives false until it has been normalised.
bool IsHostFolder(const std::string& inPath)
{
    for (const char* folder : kHostFolders)
        if (inPath == folder)
            return true;
    return false;
}

}  // namespace UC
