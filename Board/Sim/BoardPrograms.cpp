// The simulated board's own outside programs.
#include "Board/Sim/BoardPrograms.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>

#if RZ_HAVE_ZLIB
#include <zlib.h>
#endif

#include "Board/Sim/ProgramTable.h"
#include "Platform/Host/HostHooks.h"
#include "Platform/Host/VirtualClock.h"
#include "Platform/Paths.h"

namespace UC {
namespace Board {
namespace BoardPrograms {

namespace {

namespace fs = std::filesystem;

// Performs the firmware's outside programs inside the simulator process. Install stores the USB
// line writer, enters minigzip and ls in the program table and sets an exec handler that answers
// for the copier; Uninstall takes them out again. Arguments arrive as firmware paths and become
// host paths through Platform::HostPath before a file is touched. The writer is the one piece of
// shared state and is read and changed under its mutex. The copier's answer does not go out during
// the call but as an event on the virtual clock.
constexpr const char* kMinigzip = "/mnt/Bin/minigzip";
constexpr const char* kList = "/bin/ls";
constexpr const char* kCopier = "/mnt/Bin/copier";
constexpr const char* kAckFile = "/mnt/Bin/AckSysexFile.tmp";
constexpr const char* kAckErrFile = "/mnt/Bin/AckErrSysexFile.tmp";
constexpr Platform::Nanoseconds kCopierAnswerDelay = 100 * Platform::kNsPerMs;

// outGood tells whether the file could be opened, which the empty vector alone cannot: an empty
// file gives no bytes and true, a missing one no bytes and false.
std::vector<uint8_t> ReadAll(const std::string& inHostPath, bool* outGood)
{
    std::ifstream in(inHostPath, std::ios::binary);
    *outGood = static_cast<bool>(in);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteAll(const std::string& inHostPath, const std::vector<uint8_t>& inBytes)
{
    std::ofstream out(inHostPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(inBytes.data()), static_cast<std::streamsize>(inBytes.size()));
    // The flush comes before the test so that an error in writing the buffered bytes still shows
    // in the result.
    return static_cast<bool>(out.flush());
}

#if RZ_HAVE_ZLIB
// Collects the whole unpacked content in memory and writes it last, so input that turns out to be
// damaged leaves an existing output file as it was.
bool Unpack(const std::string& inFrom, const std::string& inTo)
{
    gzFile in = gzopen(inFrom.c_str(), "rb");
    if (!in)
        return false;
    // The buffer size has to be set before gzdirect, which already looks at the input and
    // allocates the buffers.
    gzbuffer(in, 8192);
    // A plain file passes through gzread unchanged: only gzip data is taken.
    const bool compressed = gzdirect(in) == 0;
    std::vector<uint8_t> bytes;
    char buffer[8192];
    int n = 0;
    while ((n = gzread(in, buffer, sizeof(buffer))) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    int error = Z_OK;
    // gzread also returns 0 when the file stops in the middle of a gzip stream; the error code
    // tells that case from a proper end. It must be fetched before gzclose, which frees the
    // handle.
    gzerror(in, &error);
    gzclose(in);
    return compressed && n == 0 && error == Z_OK && WriteAll(inTo, bytes);
}

// Reads the source before opening the target, so a missing source does not leave an empty archive
// behind.
bool Pack(const std::string& inFrom, const std::string& inTo)
{
    bool good = false;
    const std::vector<uint8_t> bytes = ReadAll(inFrom, &good);
    gzFile out = good ? gzopen(inTo.c_str(), "wb") : nullptr;
    if (!out)
        return false;
    // gzwrite returns 0 for a failure and would do so for zero bytes too, so an empty source skips
    // the call and still packs into a valid empty archive.
    const bool written = bytes.empty() || gzwrite(out, bytes.data(), static_cast<unsigned>(bytes.size())) > 0;
    // gzclose stands first in the condition so that the handle is closed even after a failed
    // write; it also writes out the remaining data, so its result counts.
    return gzclose(out) == Z_OK && written;
}
bool HasGzipSupport() { return true; }
#else
bool HasGzipSupport() { return false; }

bool Unpack(const std::string&, const std::string&)
{
    std::printf("minigzip: built without zlib\n");
    return false;
}

// Goes through the stub above so that packing prints the same message and fails in the same way.
bool Pack(const std::string& inFrom, const std::string& inTo)
{
    return Unpack(inFrom, inTo);
}
#endif

// Builds the ten-character mode column: a directory with mode 0755 gives "drwxr-xr-x". The 'l' of
// a link appears only when the caller passes a status taken without following links, as EntryLine
// does.
std::string ModeText(const fs::file_status& inStatus)
{
    const fs::perms p = inStatus.permissions();
    std::string text = fs::is_directory(inStatus) ? "d" : fs::is_symlink(inStatus) ? "l" : "-";
    const fs::perms bits[] = {fs::perms::owner_read, fs::perms::owner_write, fs::perms::owner_exec,
                              fs::perms::group_read, fs::perms::group_write, fs::perms::group_exec,
                              fs::perms::others_read, fs::perms::others_write, fs::perms::others_exec};
    const char letters[] = "rwxrwxrwx";
    for (int i = 0; i < 9; ++i)
        text += (p & bits[i]) != fs::perms::none ? letters[i] : '-';
    return text;
}

// Describes a link itself, not its target, because of lstat. An entry that has vanished since the
// folder was read gives an empty string and so drops out of the listing.
std::string EntryLine(const fs::path& inPath, const std::string& inName)
{
    struct stat info;
    if (lstat(inPath.c_str(), &info) != 0)
        return std::string();
    char date[32];
    std::tm when;
    const time_t mtime = info.st_mtime;
    // UTC keeps the printed time independent of the time zone of the machine running the board.
    gmtime_r(&mtime, &when);
    std::strftime(date, sizeof(date), "%b %e %H:%M", &when);
    char line[512];
    std::snprintf(line, sizeof(line), "%s %2lu root root %8lld %s %s\n", ModeText(fs::symlink_status(inPath)).c_str(),
                  static_cast<unsigned long>(info.st_nlink), static_cast<long long>(info.st_size), date, inName.c_str());
    return line;
}

struct Installed
{
    std::mutex mutex;
    LineWriter usbLine;
};

// Built at the first call, which the language makes safe between threads, so there is no
// dependence on the order of static initialisation.
Installed& State()
{
    static Installed sState;
    return sState;
}

}  // namespace

int Minigzip(const std::vector<std::string>& inArgv)
{
    // The program's own name counts as the first argument: {"minigzip", "-o", "a.gz", "a"} has
    // four entries and unpacks from index 2 to index 3, while three entries pack from index 1 to
    // index 2.
    const bool unpack = inArgv.size() == 4 && inArgv[1] == "-o";
    if (!unpack && inArgv.size() != 3) {
        std::printf("minigzip: -o IN OUT, or IN OUT\n");
        return 1;
    }
    const std::string from = Platform::HostPath(inArgv[unpack ? 2 : 1]);
    const std::string to = Platform::HostPath(inArgv[unpack ? 3 : 2]);
    const bool done = unpack ? Unpack(from, to) : Pack(from, to);
    if (!done)
        std::printf("minigzip: %s failed\n", unpack ? "unpacking" : "packing");
    return done ? 0 : 1;
}

bool HasGzip()
{
    return HasGzipSupport();
}

bool GzipFile(const std::string& inFrom, const std::string& inTo)
{
    return Pack(inFrom, inTo);
}

int List(const std::vector<std::string>& inArgv)
{
    // The last argument is the path and the ones before it are not looked at, so "ls -la -- /mnt"
    // lists /mnt.
    std::string target = inArgv.empty() ? "/" : inArgv.back();
    const fs::path path = Platform::HostPath(target);
    std::error_code error;
    std::ostringstream out;
    // This test follows links, so a link to a folder lists the folder's content. The test further
    // down does not, so a link whose target is gone still gets its line.
    if (fs::is_directory(path, error)) {
        out << "total 0\n" << EntryLine(path, ".") << EntryLine(path / "..", "..");
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(path, error))
            names.push_back(entry.path().filename().string());
        // The iterator gives names in no fixed order and leaves out "." and "..", hence the sort
        // here and the two separate lines above.
        std::sort(names.begin(), names.end());
        for (const std::string& name : names)
            out << EntryLine(path / name, name);
    } else if (fs::exists(fs::symlink_status(path, error))) {
        out << EntryLine(path, target);
    } else {
        std::fprintf(stderr, "ls: cannot access '%s': No such file or directory\n", target.c_str());
        return 2;
    }
    // A path set here receives the listing instead of stdout. It is a firmware path and is
    // converted like the others.
    const std::string& output = Platform::Host::ProgramOutputPath();
    if (output.empty()) {
        std::fputs(out.str().c_str(), stdout);
        return 0;
    }
    const std::string text = out.str();
    return WriteAll(Platform::HostPath(output), std::vector<uint8_t>(text.begin(), text.end())) ? 0 : 2;
}

int Copier(const std::vector<std::string>& inArgv, const LineWriter& inUsbLine)
{
    bool installed = false;
    if (inArgv.size() == 3) {
        bool read = false;
        const std::vector<uint8_t> image = ReadAll(Platform::HostPath(inArgv[2]), &read);
        const std::string target = Platform::HostPath(inArgv[1]);
        // The image is written beside the target and then renamed over it, so the target holds
        // either the old content or the complete new one. A failure at any step leaves installed
        // false and selects the error file below.
        installed = read && WriteAll(target + ".tmp", image) && std::rename((target + ".tmp").c_str(), target.c_str()) == 0;
    }
    bool good = false;
    const std::vector<uint8_t> answer = ReadAll(Platform::HostPath(installed ? kAckFile : kAckErrFile), &good);
    // The copier answers once it has installed the file, after what the instrument still sends.
    if (good && inUsbLine)
        Platform::Host::ScheduleEvent(Platform::Host::Now() + kCopierAnswerDelay, [inUsbLine, answer] { inUsbLine(answer); });
    // A failed installation is reported through the choice of answer, not through this status.
    return 0;
}

void Install(LineWriter inUsbLine)
{
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        State().usbLine = std::move(inUsbLine);
    }
    Programs::Add(kMinigzip, Minigzip);
    Programs::Add(kList, List);
    Platform::Host::SetExecHandler([](const std::vector<std::string>& inArgv) {
        // -1 tells the caller that this handler does not take the program; a handled copier
        // returns 0.
        if (inArgv.empty() || inArgv[0] != kCopier)
            return -1;
        LineWriter line;
        {
            // The writer is copied under the lock and used after it is released, so the file work
            // in Copier does not hold up Install or Uninstall.
            std::lock_guard<std::mutex> lock(State().mutex);
            line = State().usbLine;
        }
        return Copier(inArgv, line);
    });
}

void Uninstall()
{
    // The handler goes first so that no new copier run starts from here. An answer already
    // scheduled keeps its own copy of the writer and is not cancelled.
    Platform::Host::SetExecHandler(nullptr);
    Programs::Remove(kMinigzip);
    Programs::Remove(kList);
    std::lock_guard<std::mutex> lock(State().mutex);
    State().usbLine = nullptr;
}

}  // namespace BoardPrograms
}  // namespace Board
}  // namespace UC
