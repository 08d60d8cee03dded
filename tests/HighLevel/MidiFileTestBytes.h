// Hand-made Standard MIDI files for the tests: a header chunk, track chunks with their lengths
// worked out, and the short forms of a few events.
#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace MidiFileBytes {

using Bytes = std::vector<uint8_t>;

inline void Append(Bytes& ioBytes, const Bytes& inMore)
{
    ioBytes.insert(ioBytes.end(), inMore.begin(), inMore.end());
}

inline Bytes Be32(uint32_t inValue)
{
    return {uint8_t(inValue >> 24), uint8_t(inValue >> 16), uint8_t(inValue >> 8), uint8_t(inValue)};
}

inline Bytes Header(uint16_t inFormat, uint16_t inTracks, uint16_t inDivision)
{
    Bytes bytes = {'M', 'T', 'h', 'd', 0, 0, 0, 6};
    Append(bytes, {uint8_t(inFormat >> 8), uint8_t(inFormat), uint8_t(inTracks >> 8), uint8_t(inTracks),
                   uint8_t(inDivision >> 8), uint8_t(inDivision)});
    return bytes;
}

// A track chunk whose length is that of its events.
inline Bytes Track(const Bytes& inEvents)
{
    Bytes bytes = {'M', 'T', 'r', 'k'};
    Append(bytes, Be32(static_cast<uint32_t>(inEvents.size())));
    Append(bytes, inEvents);
    return bytes;
}

inline Bytes Concat(std::initializer_list<Bytes> inParts)
{
    Bytes bytes;
    for (const Bytes& part : inParts)
        Append(bytes, part);
    return bytes;
}

// A delta time as a variable-length quantity.
inline Bytes Delta(uint32_t inTicks)
{
    Bytes bytes = {uint8_t(inTicks & 0x7F)};
    while ((inTicks >>= 7) != 0)
        bytes.insert(bytes.begin(), uint8_t(0x80 | (inTicks & 0x7F)));
    return bytes;
}

inline Bytes Tempo(uint32_t inDelta, uint32_t inMicroseconds)
{
    return Concat({Delta(inDelta), {0xFF, 0x51, 3, uint8_t(inMicroseconds >> 16), uint8_t(inMicroseconds >> 8), uint8_t(inMicroseconds)}});
}

inline Bytes EndOfTrack()
{
    return {0, 0xFF, 0x2F, 0};
}

// The bytes as an open stream ("rb" semantics); the caller closes it.
inline FILE* Stream(const Bytes& inBytes)
{
    FILE* file = std::tmpfile();
    if (file == nullptr)
        return nullptr;
    if (!inBytes.empty())
        std::fwrite(inBytes.data(), 1, inBytes.size(), file);
    std::rewind(file);
    return file;
}

inline bool WriteFile(const std::string& inPath, const Bytes& inBytes)
{
    FILE* file = std::fopen(inPath.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = inBytes.empty() || std::fwrite(inBytes.data(), 1, inBytes.size(), file) == inBytes.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace MidiFileBytes
