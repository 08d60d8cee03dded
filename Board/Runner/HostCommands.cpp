// The runner's host commands.
#include "Board/Runner/HostCommands.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "Board/Peers/HostProtocol.h"
#include "Board/Runner/ScriptRunner.h"
#include "Board/Sim/BoardPrograms.h"
#include "Board/Sim/SimBoard.h"

namespace UC {
namespace Board {

namespace {

using Args = CScriptRunner::Arguments;
using HostProtocol::Bytes;

// Command bytes for Send(). kAddFile goes inside a kFileTransfer record and is not a command of
// its own.
constexpr uint8_t kFileTransfer = 30;
constexpr uint8_t kBinaryChunk = 31;
constexpr uint8_t kManagePresets = 32;
constexpr uint8_t kAddFile = 3;

// One session serves all the host commands. The methods that talk to the device check their
// arguments, build a payload and hand it to Send(); a bad argument prints a line and sends
// nothing. The session holds only references, so the runner and the board must outlive the
// registered handlers.
class CHostSession
{
public:
    CHostSession(CScriptRunner& ioRunner, CSimBoard& ioBoard) : mRunner(ioRunner), mBoard(ioBoard) {}

    // sysex NAME|NUMBER FIELD...: the payload packed; sysex raw BYTE...: the bytes as they are.
    void Sysex(const Args& inArgs)
    {
        Bytes bytes;
        // The fields are parsed before the name is looked up, so a bad field is reported first
        // even if the name is unknown too. Fields() has printed its own line by then.
        if (!Fields(inArgs, 1, &bytes))
            return;
        if (inArgs[0] == "raw") {
            // Raw bytes bypass SendCommand() and its framing. The w: and l: fields work here too:
            // "sysex raw w:258" sends the two bytes 2 and 1.
            mBoard.UsbController().Send(bytes);
            mRunner.Print("host sends " + std::to_string(bytes.size()) + " raw bytes");
            return;
        }
        const int command = HostProtocol::CommandByName(inArgs[0]);
        // Tested while still an int: the cast to a byte below would turn -1 into command 255.
        if (command < 0)
            return mRunner.Print("sysex: no command '" + inArgs[0] + "'");
        Send(static_cast<uint8_t>(command), bytes);
    }

    // ft CMD TOKEN PATH [COUNT]
    void FileTransfer(const Args& inArgs)
    {
        const int cmd = HostProtocol::FileCommandByName(inArgs[0]);
        long long token = 0;
        // Stays 0 when COUNT is left out, and the record is built with that 0.
        long long count = 0;
        // The ranges are checked before the casts below, which would wrap silently: token 256
        // would go out as 0.
        if (cmd < 0 || !ParseNumber(inArgs[1], &token) || token < 0 || token > 255 ||
            (inArgs.size() > 3 && (!ParseNumber(inArgs[3], &count) || count < 0 || count > 0xFFFFFFFFLL)))
            return mRunner.Print("ft: CMD TOKEN PATH [COUNT]");
        Send(kFileTransfer, HostProtocol::FileTransferRecord(uint8_t(cmd), uint8_t(token), inArgs[2], uint32_t(count)));
    }

    // chunk TOKEN ID FILE: the ID-th 93-byte piece of the local file.
    void Chunk(const Args& inArgs)
    {
        long long token = 0;
        long long id = 0;
        if (!ParseNumber(inArgs[0], &token) || token < 0 || token > 255 || !ParseNumber(inArgs[1], &id) || id < 0)
            return mRunner.Print("chunk: TOKEN ID FILE");
        // Success is reported apart from the bytes, because an empty file is readable and yields
        // no bytes either.
        bool read = false;
        const Bytes file = ReadFile(Local(inArgs[2]), &read);
        if (!read)
            return mRunner.Print("chunk: cannot read " + inArgs[2]);
        // An id past the end of the file gives an empty piece, which is still sent with its token
        // and id.
        Send(kBinaryChunk, HostProtocol::ChunkPayload(uint8_t(token), uint32_t(id), Piece(file, size_t(id))));
    }

    // Works on local files only and sends nothing; the printed line keeps the names as typed, not
    // the resolved paths.
    void Gzip(const Args& inArgs)
    {
        const bool packed = BoardPrograms::GzipFile(Local(inArgs[0]), Local(inArgs[1]));
        mRunner.Print("gzip " + inArgs[0] + " -> " + inArgs[1] + (packed ? "" : ": failed"));
    }

    // The words are joined by single spaces and a newline is added: "hostfile a.txt hello world"
    // writes 11 characters and reports 12 bytes. With no text the file holds just the newline.
    void HostFile(const Args& inArgs)
    {
        std::string text;
        for (size_t i = 1; i < inArgs.size(); ++i)
            text += (i > 1 ? " " : "") + inArgs[i];
        // An output stream does not create missing folders, so they are made first; for a relative
        // name this includes the "host" folder itself.
        std::filesystem::create_directories(std::filesystem::path(Local(inArgs[0])).parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the line is printed.
        std::ofstream(Local(inArgs[0]), std::ios::binary) << text << "\n";
        mRunner.Print("host file " + inArgs[0] + ": " + std::to_string(text.size() + 1) + " bytes");
    }

    // upload FILE PATH [TOKEN]: the local file gzipped, announced and sent in chunks.
    void Upload(const Args& inArgs)
    {
        long long token = 1;
        if (inArgs.size() > 2 && (!ParseNumber(inArgs[2], &token) || token < 0 || token > 255))
            return mRunner.Print("upload: FILE PATH [TOKEN]");
        // The packed copy is written beside the source and stays there after the upload.
        const std::string packed = Local(inArgs[0]) + ".gz";
        bool read = BoardPrograms::GzipFile(Local(inArgs[0]), packed);
        // The file is read only if packing worked; read then tells whether the packed file could
        // be opened, so one test covers both failures.
        const Bytes file = read ? ReadFile(packed, &read) : Bytes();
        if (!read)
            return mRunner.Print("upload: cannot pack " + inArgs[0]);
        // Rounded up, so that a last partial piece counts. With 93-byte pieces a packed file of
        // 200 bytes gives (200 + 92) / 93 = 3 chunks of 93, 93 and 14 bytes, while 186 bytes give
        // exactly 2.
        const uint32_t count = uint32_t((file.size() + HostProtocol::kChunkData - 1) / HostProtocol::kChunkData);
        // The announcement goes first and carries the chunk count; the ids that follow run from 0
        // to count - 1 under the same token. The loop looks at no answer between chunks.
        Send(kFileTransfer, HostProtocol::FileTransferRecord(kAddFile, uint8_t(token), inArgs[1], count));
        for (uint32_t id = 0; id < count; ++id)
            Send(kBinaryChunk, HostProtocol::ChunkPayload(uint8_t(token), id, Piece(file, id)));
    }

    // presets SUB FLAGS FIELD...: MANAGE_PRESETS with its 16-bit sub-command.
    void Presets(const Args& inArgs)
    {
        long long sub = 0;
        long long flags = 0;
        Bytes payload;
        if (!ParseNumber(inArgs[0], &sub) || sub < 0 || sub > 0xFFFF || !ParseNumber(inArgs[1], &flags) || flags < 0 ||
            flags > 255)
            return mRunner.Print("presets: SUB FLAGS FIELD...");
        // The sub-command goes low byte first: 258 becomes 2, 1, and the flags byte follows.
        // Fields() then appends to these three bytes.
        payload = {uint8_t(sub), uint8_t(sub >> 8), uint8_t(flags)};
        if (Fields(inArgs, 2, &payload))
            Send(kManagePresets, payload);
    }

    // With a file name the bytes are written unchanged; without one they are printed as text, line
    // by line.
    void Fetched(const Args& inArgs)
    {
        const Bytes file = mBoard.UsbController().FetchedFile();
        if (!inArgs.empty()) {
            std::ofstream(Local(inArgs[0]), std::ios::binary)
                .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
            return mRunner.Print("fetched " + std::to_string(file.size()) + " bytes into " + inArgs[0]);
        }
        mRunner.Print("fetched " + std::to_string(file.size()) + " bytes:");
        std::string line;
        for (uint8_t byte : file) {
            if (byte == '\n') {
                mRunner.Print("  " + line);
                line.clear();
            } else {
                // Bytes outside printable ASCII show as a dot, so a tab, a carriage return and
                // each byte of a UTF-8 letter are one dot each.
                line += byte >= 0x20 && byte < 0x7F ? char(byte) : '.';
            }
        }
        // Prints a last line that has no newline; a file that ends in one leaves nothing here, so
        // no blank line is added.
        if (!line.empty())
            mRunner.Print("  " + line);
    }

private:
    // Fields: a byte, or w:N (16 bits) and l:N (32 bits), little-endian.
    bool Fields(const Args& inArgs, size_t inFirst, Bytes* ioBytes)
    {
        for (size_t i = inFirst; i < inArgs.size(); ++i) {
            const std::string& arg = inArgs[i];
            // compare() looks at no more than the characters present, so a one-digit argument
            // simply fails to match and counts as a byte.
            const int width = arg.compare(0, 2, "w:") == 0 ? 2 : arg.compare(0, 2, "l:") == 0 ? 4 : 1;
            long long value = 0;
            const long long limit = width == 1 ? 0xFF : width == 2 ? 0xFFFF : 0xFFFFFFFFLL;
            if (!ParseNumber(width == 1 ? arg : arg.substr(2), &value) || value < 0 || value > limit) {
                mRunner.Print("not a field: '" + arg + "'");
                // Bytes of the earlier fields are already in ioBytes, so a caller must drop it on
                // false.
                return false;
            }
            // Lowest byte first: w:4660, which is 0x1234, appends 0x34 and 0x12; l:1 appends 1, 0,
            // 0, 0.
            for (int b = 0; b < width; ++b)
                ioBytes->push_back(uint8_t(value >> (8 * b)));
        }
        return true;
    }

    // The common way out for framed commands. The message is built here just to describe it in the
    // printed line; SendCommand() gets the command and payload themselves.
    void Send(uint8_t inCommand, const Bytes& inPayload)
    {
        mBoard.UsbController().SendCommand(inCommand, inPayload);
        std::string line = "host sends " + HostProtocol::Describe(HostProtocol::BuildMessage(inCommand, inPayload));
        mRunner.Print(line);
    }

    // Local files: absolute paths as they are, others under the board root's "host" folder.
    std::string Local(const std::string& inPath) const
    {
        return !inPath.empty() && inPath[0] == '/' ? inPath : mBoard.Root() + "/host/" + inPath;
    }

    // inPath as Local() gave it.
    static Bytes ReadFile(const std::string& inPath, bool* outRead)
    {
        // outRead tells whether the file could be opened. Binary mode keeps every byte as it is,
        // which packed files need.
        std::ifstream in(inPath, std::ios::binary);
        *outRead = static_cast<bool>(in);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    static Bytes Piece(const Bytes& inFile, size_t inId)
    {
        const size_t begin = inId * HostProtocol::kChunkData;
        // Must come before the range is built: past the end, begin would lie behind end. For a
        // file of 200 bytes and 93-byte pieces, id 2 gives bytes 186 to 199 and id 3 starts at
        // 279, so it is empty.
        if (begin >= inFile.size())
            return Bytes();
        const size_t end = std::min(inFile.size(), begin + HostProtocol::kChunkData);
        return Bytes(inFile.begin() + long(begin), inFile.begin() + long(end));
    }

    CScriptRunner& mRunner;
    CSimBoard& mBoard;
};

}  // namespace

void AddHostCommands(CScriptRunner& ioRunner, CSimBoard& ioBoard)
{
    // Each handler copies this pointer, so the session lives as long as the last of them.
    auto session = std::make_shared<CHostSession>(ioRunner, ioBoard);
    // The two numbers are the least and the most arguments. The handlers index inArgs up to the
    // least without a test of their own, so change both together.
    ioRunner.AddCommand({"sysex", "NAME|NUMBER|raw FIELD...", 1, 4096, [session](const Args& a) { session->Sysex(a); }});
    ioRunner.AddCommand({"ft", "GetDirTree|MkDir|RmDir|AddFile|RmFile|GetFile TOKEN PATH [COUNT]", 3, 4,
                         [session](const Args& a) { session->FileTransfer(a); }});
    ioRunner.AddCommand({"chunk", "TOKEN ID FILE", 3, 3, [session](const Args& a) { session->Chunk(a); }});
    ioRunner.AddCommand({"gzip", "FILE OUT", 2, 2, [session](const Args& a) { session->Gzip(a); }});
    ioRunner.AddCommand({"hostfile", "FILE TEXT...", 1, 256, [session](const Args& a) { session->HostFile(a); }});
    ioRunner.AddCommand({"upload", "FILE PATH [TOKEN]", 2, 3, [session](const Args& a) { session->Upload(a); }});
    ioRunner.AddCommand({"presets", "SUB FLAGS FIELD...", 2, 64, [session](const Args& a) { session->Presets(a); }});
    ioRunner.AddCommand({"fetched", "[FILE]", 0, 1, [session](const Args& a) { session->Fetched(a); }});
}

}  // namespace Board
}  // namespace UC
