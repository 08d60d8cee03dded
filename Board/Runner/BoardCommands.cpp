// The runner's commands for modules and device files.
#include "Board/Runner/BoardCommands.h"

#include <fcntl.h>

#include <cerrno>
#include <filesystem>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "Board/Runner/PngWriter.h"
#include "Board/Runner/RecordDecoders.h"
#include "Board/Runner/ScriptRunner.h"
#include "Board/Sim/BackgroundRead.h"
#include "Board/Sim/SimBoard.h"
#include "Platform/Device.h"
#include "Platform/Shell.h"

namespace UC {
namespace Board {

namespace {

// Gives scripts commands to load modules, work on device files and save the screen, and prints the
// outcome of each through the runner. One session object, shared by the commands, maps each opened
// path to its descriptor, and ioctl, read and write look the path up there. Reads run in the
// background and print when they finish, so the script can go on meanwhile. At the end a finisher
// drops the remaining reads and closes what is still open.
constexpr size_t kDefaultReadLength = 4096;

// The error number is passed in, not taken from errno, because a background read reports its error
// long after the call that failed.
std::string ErrorText(long inResult, int inErrno)
{
    return std::to_string(inResult) + " (" + std::strerror(inErrno) + ")";
}

// A result as the libc call gave it, read right after the call.
std::string Result(long inResult)
{
    return inResult < 0 ? ErrorText(inResult, errno) : std::to_string(inResult);
}

std::string Joined(const CScriptRunner::Arguments& inWords)
{
    std::string line;
    for (const std::string& word : inWords)
        line += (line.empty() ? "" : " ") + word;
    return line;
}

// The device files the script opened and the reads it left running.
class CDeviceSession
{
public:
    CDeviceSession(CScriptRunner& ioRunner, CSimBoard& ioBoard) : mRunner(ioRunner), mBoard(ioBoard) {}

    void Module(const char* inProgram, const CScriptRunner::Arguments& inArgs)
    {
        // Loading names a file and unloading names a module: for the argument "panel", insmod gets
        // "panel.ko" and rmmod gets "panel".
        const std::string argument = std::string(inProgram) == "insmod" ? inArgs[0] + ".ko" : inArgs[0];
        const int status = Platform::RunProgram({std::string("/mnt/Bin/") + inProgram, argument});
        mRunner.Print(std::string(inProgram) + " " + argument + ": exit status " + std::to_string(status));
    }

    void Open(const CScriptRunner::Arguments& inArgs)
    {
        const std::string& path = inArgs[0];
        const std::string mode = inArgs.size() > 1 ? inArgs[1] : "rw";
        // Any word other than "r" or "w" opens the file for both reading and writing, not just
        // "rw".
        const int flags = mode == "r" ? O_RDONLY : mode == "w" ? O_WRONLY : O_RDWR;
        // The map holds one descriptor per path. A second open would replace the first entry and
        // leave its descriptor with nobody to close it.
        if (mFds.count(path)) {
            mRunner.Print("open " + path + ": open already");
            return;
        }
        const int fd = Platform::DevOpen(path.c_str(), flags);
        mRunner.Print("open " + path + ": " + Result(fd));
        if (fd >= 0)
            mFds[path] = fd;
    }

    void Close(const CScriptRunner::Arguments& inArgs)
    {
        // The entry is removed before the close, so the path can be opened again whatever the
        // close returns.
        const int fd = Take(inArgs[0]);
        mRunner.Print("close " + inArgs[0] + ": " + (fd < 0 ? std::string("not open") : Result(Platform::DevClose(fd))));
    }

    void Ioctl(const CScriptRunner::Arguments& inArgs)
    {
        long long request = 0;
        long long argument = 0;
        // The argument stays 0 when the script gives none. If either number fails to parse, no
        // ioctl is made.
        if (!ParseNumber(inArgs[1], &request) || (inArgs.size() > 2 && !ParseNumber(inArgs[2], &argument))) {
            mRunner.Print("ioctl: not a number in '" + Joined(inArgs) + "'");
            return;
        }
        const int result = Platform::DevIoctl(Fd(inArgs[0]), static_cast<unsigned long>(request), static_cast<unsigned long>(argument));
        mRunner.Print("ioctl " + Joined(inArgs) + ": " + Result(result));
    }

    // Every ioctl of /proc/IODriver so far, with the record it took.
    void IoctlLog()
    {
        for (const CIOCycleRecorder::IoctlCall& call : mBoard.IOCycles().IoctlCalls())
            mRunner.Print(CIOCycleRecorder::FormatIoctlCall(call));
    }

    void Read(const CScriptRunner::Arguments& inArgs)
    {
        long long length = kDefaultReadLength;
        if (inArgs.size() > 1 && (!ParseNumber(inArgs[1], &length) || length < 0)) {
            mRunner.Print("read: bad length '" + inArgs[1] + "'");
            return;
        }
        // The callback runs after this method has returned, so it holds its own copy of the path.
        // The runner is captured by reference and must outlive the read.
        const std::string path = inArgs[0];
        CScriptRunner& runner = mRunner;
        mReaders.push_back(std::make_unique<CBackgroundRead>(
            Fd(path), static_cast<size_t>(length), [path, &runner](const CBackgroundRead& inRead) {
                // The error comes from the read object, since errno belongs to a thread and later
                // calls may change it.
                const std::string text = inRead.Result() < 0
                                             ? ErrorText(inRead.Result(), inRead.Error())
                                             : std::to_string(inRead.Result()) + ": " + DescribeRead(path, inRead.Bytes().data(), inRead.Bytes().size());
                runner.Print("read " + path + " -> " + text);
            }));
    }

    void Write(const CScriptRunner::Arguments& inArgs)
    {
        std::vector<uint8_t> bytes;
        // Word 0 is the path. Every value is checked before anything is written, so one bad value,
        // such as 256, stops the whole write. With no values the write has length 0.
        for (size_t i = 1; i < inArgs.size(); ++i) {
            long long value = 0;
            if (!ParseNumber(inArgs[i], &value) || value < 0 || value > 0xFF) {
                mRunner.Print("write: not a byte: '" + inArgs[i] + "'");
                return;
            }
            bytes.push_back(static_cast<uint8_t>(value));
        }
        const ssize_t result = Platform::DevWrite(Fd(inArgs[0]), bytes.data(), bytes.size());
        mRunner.Print("write " + inArgs[0] + " (" + std::to_string(bytes.size()) + " bytes): " + Result(result));
    }

    void Screenshot(const CScriptRunner::Arguments& inArgs)
    {
        std::string error;
        // The absolute path is printed because a relative name depends on the runner's working
        // directory.
        if (WritePng(mBoard.Soc().FrameBuffer(), inArgs[0], &error))
            mRunner.Print("screenshot " + std::filesystem::absolute(inArgs[0]).string());
        else
            mRunner.Print("screenshot: " + error);
    }

    // Reads still blocked get a signal; then every file is closed.
    void Finish()
    {
        // The readers work on descriptors from mFds, so they must go before those are closed;
        // otherwise a read could be left on a closed or reused number.
        mReaders.clear();
        for (auto& entry : mFds)
            Platform::DevClose(entry.second);
        // Emptying the map keeps a second call from closing the same descriptors again.
        mFds.clear();
    }

private:
    int Fd(const std::string& inPath) const
    {
        // A path that is not open gives -1. Ioctl, Read and Write pass that on to the device call,
        // and the script sees the result as printed.
        auto it = mFds.find(inPath);
        return it == mFds.end() ? -1 : it->second;
    }

    int Take(const std::string& inPath)
    {
        const int fd = Fd(inPath);
        mFds.erase(inPath);
        return fd;
    }

    CScriptRunner& mRunner;
    CSimBoard& mBoard;
    std::map<std::string, int> mFds;
    std::vector<std::unique_ptr<CBackgroundRead>> mReaders;
};

}  // namespace

void AddBoardCommands(CScriptRunner& ioRunner, CSimBoard& ioBoard)
{
    // Each command and the finisher hold a share of the session, which keeps it alive after this
    // function returns. It refers to the runner and the board without owning them, so both must
    // outlast it.
    auto session = std::make_shared<CDeviceSession>(ioRunner, ioBoard);
    using Args = CScriptRunner::Arguments;
    // The two numbers after the usage text are the fewest and the most arguments. The session's
    // methods index the required arguments without checking the count, so a lower minimum here
    // would let them read past the end.
    ioRunner.AddCommand({"insmod", "NAME", 1, 1, [session](const Args& inArgs) { session->Module("insmod", inArgs); }});
    ioRunner.AddCommand({"rmmod", "NAME", 1, 1, [session](const Args& inArgs) { session->Module("rmmod", inArgs); }});
    ioRunner.AddCommand({"open", "PATH [r|w|rw]", 1, 2, [session](const Args& inArgs) { session->Open(inArgs); }});
    ioRunner.AddCommand({"close", "PATH", 1, 1, [session](const Args& inArgs) { session->Close(inArgs); }});
    ioRunner.AddCommand({"ioctl", "PATH REQUEST [ARGUMENT]", 2, 3, [session](const Args& inArgs) { session->Ioctl(inArgs); }});
    ioRunner.AddCommand({"ioctls", "", 0, 0, [session](const Args&) { session->IoctlLog(); }});
    ioRunner.AddCommand({"read", "PATH [LENGTH]", 1, 2, [session](const Args& inArgs) { session->Read(inArgs); }});
    // The maximum is the path plus 4096 byte values.
    ioRunner.AddCommand({"write", "PATH BYTE...", 1, 1 + 4096, [session](const Args& inArgs) { session->Write(inArgs); }});
    ioRunner.AddCommand({"screenshot", "FILE.png", 1, 1, [session](const Args& inArgs) { session->Screenshot(inArgs); }});
    CScriptRunner* runner = &ioRunner;
    ioRunner.AddCommand({"print", "TEXT...", 0, 64, [runner](const Args& inArgs) { runner->Print(Joined(inArgs)); }});
    // The command does nothing itself; closing files is left to the finisher.
    ioRunner.AddCommand({"end", "", 0, 0, [](const Args&) {}});
    ioRunner.AddFinisher([session] { session->Finish(); });
}

}  // namespace Board
}  // namespace UC
