// The host application's side of the system-exclusive protocol, as the USB controller peer
// speaks it: messages built from a command and its payload, and the instrument's replies decoded
// into one line of text. Written from the protocol's description, independent of the firmware's
// own packer, so that the two check each other.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace UC {
namespace Board {
namespace HostProtocol {

using Bytes = std::vector<uint8_t>;

constexpr int kChunkData = 93;
constexpr int kFileRecordSize = 71;

// The command code of a name ("FILE_TRANSFERT", "MANAGE_PRESETS", ...) or a number; -1 for none.
int CommandByName(const std::string& inName);
std::string CommandName(int inCode);
// FTCmd by name ("GetDirTree", "AddFile", ...) or number; -1 for none.
int FileCommandByName(const std::string& inName);

// The instrument's DeviceId as it stands after a settings reset: the sub-address it listens to.
constexpr uint8_t kDefaultDeviceId = 1;

// A packed message to the instrument (target 1).
Bytes BuildMessage(uint8_t inCommand, const Bytes& inPayload, uint8_t inSubAddress = kDefaultDeviceId);
Bytes FileTransferRecord(uint8_t inFileCommand, uint8_t inToken, const std::string& inPath, uint32_t inCount);
Bytes ChunkPayload(uint8_t inToken, uint32_t inId, const Bytes& inData);

struct Decoded
{
    bool valid = false;          // our frame, length and checksum agree
    uint8_t subAddress = 0;
    uint8_t command = 0;
    Bytes payload;
};
Decoded Decode(const Bytes& inMessage);
// One line: "FILE_TRANSFERT ReadyToReceive token 7", "BINARY_CHUNK token 7 id 0: 93 bytes", ...
std::string Describe(const Bytes& inMessage);

}  // namespace HostProtocol
}  // namespace Board
}  // namespace UC
