// The host's side of the system-exclusive protocol.
#include "Board/Peers/HostProtocol.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace UC {
namespace Board {
namespace HostProtocol {

namespace {

// Builds the frames a host sends to the instrument and turns received frames into a line of text.
// FileTransferRecord and ChunkPayload lay out payloads, which BuildMessage then packs into 7-bit
// bytes with a checksum. Decode undoes that packing and checks it, and Describe prints a decoded
// payload in a layout chosen by its command code. The name tables serve lookups in both
// directions, and nothing is kept between calls.
struct Named
{
    int code;
    const char* name;
};

// The commands of the host link.
constexpr Named kCommands[] = {
    {9, "MIDI_ROUTING"}, {10, "SET_DEVICE_ID"}, {11, "HARDWARE_TEST"}, {12, "SET_PARAMETER"},
    {13, "SET_CONNECTION_AMOUNT"}, {14, "SET_CONNECTION_MAPPING"}, {15, "ADD_CONNECTION"},
    {16, "REMOVE_CONNECTION"}, {17, "REPLACE_CONNECTION"}, {19, "MAPPED_VALUE"}, {20, "DISABLE_PROG"},
    {21, "ENABLE_PROG"}, {22, "PRESET_CHUNK"}, {30, "FILE_TRANSFERT"}, {31, "BINARY_CHUNK"},
    {32, "MANAGE_PRESETS"}, {40, "VERSION_UC"}, {41, "VERSION_DSP"}, {42, "GET_FACTORY_INFO"},
    {46, "DSP_FLASH_CHUNK"}, {47, "START_DSP_UPDATE"}, {48, "STOP_DSP_UPDATE"}, {55, "GET_HW_SHORTCUTS_STATE"},
    {61, "REBOOT_IN_NEW_MODE"}, {62, "FW_UPDATE_INFO"}, {65, "GET_CRASH_LOG"}, {70, "ADD_MODULE"},
    {71, "NATIVE_PRESET_CHUNK"}, {72, "NATIVE_ADD_MODULE"}, {84, "SET_NATIVE_PARAM"},
};

constexpr const char* kFileCommands[] = {"GetDirTree", "MkDir", "RmDir", "AddFile", "RmFile", "GetFile",
                                         "SendStart", "Error", "ReadyToReceive", "LastChunkReceived", "ProcessingAck"};
constexpr int kFileCommandCount = sizeof(kFileCommands) / sizeof(kFileCommands[0]);
constexpr uint8_t kManufacturer[3] = {0x00, 0x3A, 0x7E};
// Bytes before the checksum: start, three manufacturer bytes, target, sub-address, a zero, the raw
// payload count and the command. The checksum is therefore at index 9 and packed data starts at
// 10.
constexpr int kHeader = 9;

// Base 0 takes decimal, hex and octal, so "0x1F" gives 31 and "010" gives 8. Empty text, trailing
// characters and values outside 0 to 127 give -1.
int Number(const std::string& inText)
{
    char* end = nullptr;
    const long value = std::strtol(inText.c_str(), &end, 0);
    return !inText.empty() && end && *end == 0 && value >= 0 && value < 128 ? static_cast<int>(value) : -1;
}

uint32_t LE32(const uint8_t* inBytes)
{
    return uint32_t(inBytes[0]) | uint32_t(inBytes[1]) << 8 | uint32_t(inBytes[2]) << 16 | uint32_t(inBytes[3]) << 24;
}

// Stops at the first zero or at inRoom, so a field filled to its last byte needs no terminator.
std::string Text(const uint8_t* inBytes, size_t inRoom)
{
    return std::string(reinterpret_cast<const char*>(inBytes), strnlen(reinterpret_cast<const char*>(inBytes), inRoom));
}

std::string DescribeFileRecord(const Bytes& inPayload)
{
    // This one check covers the fixed offsets below, the highest being 70, the last byte of the
    // count.
    if (inPayload.size() < kFileRecordSize)
        return " (short record)";
    const uint8_t cmd = inPayload[0];
    std::string line = " " + std::string(cmd < kFileCommandCount ? kFileCommands[cmd] : "?") + " token " +
                       std::to_string(inPayload[1]);
    // Record layout: command at 0, token at 1, text at 2 to 65, code at 66, count at 67 to 70 with
    // the low byte first.
    const std::string text = Text(&inPayload[2], 64);
    if (cmd == 7)
        line += " code " + std::to_string(inPayload[66]) + " '" + text + "'";
    if (cmd == 6 || cmd == 7)
        line += " count " + std::to_string(LE32(&inPayload[67]));
    return line;
}

std::string DescribeChunk(const Bytes& inPayload)
{
    // Five bytes precede the data: the token and a four-byte id. A 98-byte payload is thus shown
    // as 93 bytes.
    if (inPayload.size() < 5)
        return " (short chunk)";
    std::string line = " token " + std::to_string(inPayload[0]) + " id " + std::to_string(LE32(&inPayload[1])) + ": " +
                       std::to_string(inPayload.size() - 5) + " bytes";
    return line;
}

}  // namespace

int CommandByName(const std::string& inName)
{
    // Names are tried first; other text must be a number, which need not be in the table.
    for (const Named& command : kCommands)
        if (inName == command.name)
            return command.code;
    return Number(inName);
}

std::string CommandName(int inCode)
{
    for (const Named& command : kCommands)
        if (inCode == command.code)
            return command.name;
    return "command " + std::to_string(inCode);
}

int FileCommandByName(const std::string& inName)
{
    for (int i = 0; i < kFileCommandCount; ++i)
        if (inName == kFileCommands[i])
            return i;
    return Number(inName);
}

Bytes BuildMessage(uint8_t inCommand, const Bytes& inPayload, uint8_t inSubAddress)
{
    Bytes message = {0xF0, kManufacturer[0], kManufacturer[1], kManufacturer[2], 1, inSubAddress, 0,
                     static_cast<uint8_t>(inPayload.size()), inCommand};
    unsigned sum = 0;
    for (uint8_t byte : inPayload)
        sum += byte;
    // The sum runs over the raw bytes, not the packed ones, and keeps 7 bits so that it stays a
    // valid data byte.
    message.push_back(static_cast<uint8_t>(sum & 0x7F));
    // Seven raw bytes become eight: each one's upper seven bits, then a byte collecting the lowest
    // bits, bit i from byte i. For 0x81, 0x02 this sends 0x40, 0x01, five zeros and 0x01. A short
    // last group is padded with zeros, so the receiver needs the count to drop the padding.
    for (size_t group = 0; group < inPayload.size(); group += 7) {
        uint8_t low = 0;
        for (size_t i = 0; i < 7; ++i) {
            const uint8_t raw = group + i < inPayload.size() ? inPayload[group + i] : 0;
            message.push_back(static_cast<uint8_t>(raw >> 1));
            low = static_cast<uint8_t>(low | (raw & 1) << i);
        }
        message.push_back(low);
    }
    message.push_back(0xF7);
    return message;
}

Bytes FileTransferRecord(uint8_t inFileCommand, uint8_t inToken, const std::string& inPath, uint32_t inCount)
{
    Bytes record(kFileRecordSize, 0);
    record[0] = inFileCommand;
    record[1] = inToken;
    // A longer path is cut at 64 bytes; a shorter one keeps the record's zero fill behind it.
    std::memcpy(&record[2], inPath.data(), inPath.size() < 64 ? inPath.size() : 64);
    for (int i = 0; i < 4; ++i)
        record[67 + i] = static_cast<uint8_t>(inCount >> (8 * i));
    return record;
}

Bytes ChunkPayload(uint8_t inToken, uint32_t inId, const Bytes& inData)
{
    Bytes payload = {inToken};
    // The id goes low byte first whatever the machine's own order: 258 becomes 02 01 00 00.
    for (int i = 0; i < 4; ++i)
        payload.push_back(static_cast<uint8_t>(inId >> (8 * i)));
    payload.insert(payload.end(), inData.begin(), inData.end());
    return payload;
}

Decoded Decode(const Bytes& inMessage)
{
    Decoded decoded;
    // The size test must come first, as it guards the indexed reads and back().
    if (inMessage.size() < kHeader + 1 || inMessage[0] != 0xF0 || inMessage.back() != 0xF7 ||
        std::memcmp(&inMessage[1], kManufacturer, 3) != 0)
        return decoded;
    decoded.subAddress = inMessage[5];
    decoded.command = inMessage[8];
    const size_t count = inMessage[7];
    // Accepts the ten-byte form, where the end byte directly follows the command. BuildMessage
    // sends a zero checksum even for an empty payload, so its eleven bytes take the general path
    // below.
    if (count == 0 && inMessage.size() == kHeader + 1) {
        decoded.valid = true;
        return decoded;
    }
    // Eleven is the header, checksum and end byte. The subtraction wraps for a ten-byte message,
    // but the size test on the next line rejects that before the value is used. A count of 8 needs
    // two groups, so 16 packed bytes.
    const size_t packed = inMessage.size() - 11;
    if (inMessage.size() < 11 || packed != 8 * ((count + 6) / 7))
        return decoded;
    unsigned sum = 0;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* group = &inMessage[10 + (i / 7) * 8];
        // Puts the low bit back from the group's eighth byte: 0x40 with bit 0 set gives 0x81
        // again.
        const uint8_t raw = static_cast<uint8_t>(group[i % 7] << 1 | ((group[7] >> (i % 7)) & 1));
        decoded.payload.push_back(raw);
        sum += raw;
    }
    // On a checksum mismatch the fields and payload stay filled in, so callers must test valid
    // first.
    decoded.valid = (sum & 0x7F) == inMessage[9];
    return decoded;
}

std::string Describe(const Bytes& inMessage)
{
    const Decoded decoded = Decode(inMessage);
    if (!decoded.valid)
        return "";
    std::string line = CommandName(decoded.command);
    if (decoded.command == 30)
        return line + DescribeFileRecord(decoded.payload);
    if (decoded.command == 31)
        return line + DescribeChunk(decoded.payload);
    line += ":";
    char hex[4];
    for (uint8_t byte : decoded.payload) {
        std::snprintf(hex, sizeof(hex), " %02x", byte);
        line += hex;
    }
    return line;
}

}  // namespace HostProtocol
}  // namespace Board
}  // namespace UC
