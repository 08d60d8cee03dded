// The file calls over the seam that the tests watch.
#include "HighLevel/FileCalls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "Platform/Paths.h"

namespace UC {
namespace FileCalls {

namespace {

// Puts an optional observer in front of the file operations: GoesAhead asks it first, and only
// then does the real call run. ReplaceWhole builds on the same calls to swap a finished file into
// place. The observer and its context are plain shared variables without a lock, so set them
// before other threads use these calls.
Observer sObserver = nullptr;
void* sContext = nullptr;

bool GoesAhead(Kind inKind, const std::string& inPath, const std::string& inTo = std::string())
{
    if (sObserver == nullptr || sObserver(Event{inKind, inPath, inTo}, sContext))
        return true;
    // The caller sees an ordinary I/O failure, so its usual error path runs.
    errno = EIO;
    return false;
}

// "/a/b" gives "/a", "/a" gives "/", and a bare "a" gives the current folder.
std::string FolderOf(const std::string& inPath)
{
    const size_t slash = inPath.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : inPath.substr(0, slash);
}

bool SyncDescriptorOf(const std::string& inPath, int inFlags)
{
    const int descriptor = open(Platform::HostPath(inPath).c_str(), inFlags);
    if (descriptor < 0)
        return false;
    const bool synced = fsync(descriptor) == 0;
    // close stands first so that the descriptor is released even when fsync failed.
    return close(descriptor) == 0 && synced;
}

}  // namespace

void SetObserver(Observer inObserver, void* inContext)
{
    sObserver = inObserver;
    sContext = inContext;
}

FILE* Create(const std::string& inPath)
{
    return GoesAhead(Kind::kCreate, inPath) ? Platform::OpenFile(inPath.c_str(), "wb") : nullptr;
}

bool Write(FILE* inFile, const std::string& inPath, const void* inBytes, size_t inCount)
{
    // An empty file is written with no bytes at all (fwrite takes no null buffer).
    if (inCount == 0)
        return true;
    return GoesAhead(Kind::kWrite, inPath) && std::fwrite(inBytes, 1, inCount, inFile) == inCount;
}

bool Close(FILE* inFile, const std::string& inPath)
{
    // The file is closed whatever the seam says, so no descriptor is lost.
    const bool ahead = GoesAhead(Kind::kClose, inPath);
    // fclose writes out what fwrite left buffered, so a full medium may show up only here; a
    // successful Write alone does not prove the bytes arrived.
    return std::fclose(inFile) == 0 && ahead;
}

bool Rename(const std::string& inFrom, const std::string& inTo)
{
    return GoesAhead(Kind::kRename, inFrom, inTo) &&
           std::rename(Platform::HostPath(inFrom).c_str(), Platform::HostPath(inTo).c_str()) == 0;
}

bool Remove(const std::string& inPath)
{
    return GoesAhead(Kind::kRemove, inPath) && std::remove(Platform::HostPath(inPath).c_str()) == 0;
}

bool FlushFolder(const std::string& inFolder)
{
    return GoesAhead(Kind::kFlushFolder, inFolder) && SyncDescriptorOf(inFolder, O_RDONLY | O_DIRECTORY);
}

bool ReplaceWhole(const std::string& inFrom, const std::string& inTo)
{
    // The bytes are flushed before the rename, so that after a power cut the new name does not
    // stand for unwritten data.
    if (!GoesAhead(Kind::kFlush, inFrom) || !SyncDescriptorOf(inFrom, O_RDONLY) || !Rename(inFrom, inTo))
        return false;
    const std::string folder = FolderOf(inTo);
    const std::string source = FolderOf(inFrom);
    if (!FlushFolder(folder) || (source != folder && !FlushFolder(source)))
        std::perror(("Error can't flush the folder of " + inTo + ": ").c_str());
    return true;
}

}  // namespace FileCalls
}  // namespace UC
