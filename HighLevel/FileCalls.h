// The file calls of the whole-file writer and of every rename into place, over one seam: a test
// watches each call and may make it fail (as EIO would) or cut the power there (that call and
// every later one does nothing).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace UC {
namespace FileCalls {

enum class Kind : uint8_t
{
    kCreate,
    kWrite,
    kFlush,
    kClose,
    kRename,
    kRemove,
    kFlushFolder,
};

// One call with its firmware paths (inTo only for a rename).
struct Event
{
    Kind mKind;
    std::string mPath;
    std::string mTo;
};

// Answers whether the call goes ahead; a call held back fails with EIO and changes nothing.
using Observer = bool (*)(const Event& inEvent, void* inContext);
void SetObserver(Observer inObserver, void* inContext);

FILE* Create(const std::string& inPath);
bool Write(FILE* inFile, const std::string& inPath, const void* inBytes, size_t inCount);
bool Close(FILE* inFile, const std::string& inPath);
bool Rename(const std::string& inFrom, const std::string& inTo);
bool Remove(const std::string& inPath);
// The folder's entries reach the medium: a rename done before it survives a power cut.
bool FlushFolder(const std::string& inFolder);

// Puts the closed file inFrom in place of inTo: its bytes flushed to the medium, the rename, then
// the folder flushed (both folders when the file changes folder). false when the flush or the
// rename failed, and then nothing has moved; a folder that cannot be flushed after the rename is
// only reported, the file being in place.
bool ReplaceWhole(const std::string& inFrom, const std::string& inTo);

}  // namespace FileCalls
}  // namespace UC
