// The 64-byte program header: the record after the magic of a program file and the record of the
// program header file.
#pragma once

#include <cstdint>
#include <cstring>

#include "SharedSources/ByteOrder.h"

namespace UC {

// Gives typed access to a program header kept as 64 raw bytes, so the record in memory is the
// record on disk. Accessors read and write at fixed offsets, multi-byte numbers go through the
// little-endian helpers, and texts go through one bounded writer. Nothing is validated on reading,
// so a record filled from a file has to be bounded before its texts and type are used.
constexpr int32_t kProgramNameSize = 14;
constexpr int32_t kProgramDesignerSize = 12;
constexpr int32_t kProgramProjectSize = 12;
constexpr uint8_t kProgramFormat = 2;
constexpr uint8_t kProgramOldFormat = 32;
constexpr uint32_t kProgramVersion = 7;  // the current chunk version of the sequencer settings

struct ProgramInfo
{
    enum : int32_t {
        kFormat = 0,
        kName = 1,
        kVersion = 15,
        kDesigner = 19,
        kType = 31,
        kSynthType = 32,
        kProject = 36,
        kMidiMapping = 48,
        kFiller = 49,
        kCost = 52,
        kSequencerOnOff = 53,
        kPatternId = 54,
        kPatternBank = 55,
        kUid = 56,
        kUidSize = 8,
    };

    // The fields tile the record without gaps: the name takes bytes 1 to 14, the version 15 to 18,
    // the designer 19 to 30, and the UID ends at byte 63. Moving or widening one field shifts the
    // layout of stored files.
    uint8_t mBytes[64];

    uint8_t GetFormat() const { return mBytes[kFormat]; }
    void SetFormat(uint8_t inFormat) { mBytes[kFormat] = inFormat; }
    // Points into the record and ends within the field only if its last byte is zero, as SetName
    // leaves it.
    const char* GetName() const { return reinterpret_cast<const char*>(mBytes + kName); }
    // The version starts at odd offset 15, so it is read through the byte helper and not through a
    // uint32_t pointer.
    uint32_t GetVersion() const { return GetLE32(mBytes + kVersion); }
    void SetVersion(uint32_t inVersion) { SetLE32(mBytes + kVersion, inVersion); }
    const char* GetDesigner() const { return reinterpret_cast<const char*>(mBytes + kDesigner); }
    uint8_t GetType() const { return mBytes[kType]; }
    void SetType(uint8_t inType) { mBytes[kType] = inType; }
    uint32_t GetSynthType() const { return GetLE32(mBytes + kSynthType); }
    void SetSynthType(uint32_t inSynthType) { SetLE32(mBytes + kSynthType, inSynthType); }
    const char* GetProject() const { return reinterpret_cast<const char*>(mBytes + kProject); }
    uint8_t GetMidiMapping() const { return mBytes[kMidiMapping]; }
    void SetMidiMapping(uint8_t inNumber) { mBytes[kMidiMapping] = inNumber; }
    uint8_t GetCost() const { return mBytes[kCost]; }
    void SetCost(uint8_t inCost) { mBytes[kCost] = inCost; }
    uint8_t GetSequencerOnOff() const { return mBytes[kSequencerOnOff]; }
    void SetSequencerOnOff(uint8_t inValue) { mBytes[kSequencerOnOff] = inValue; }
    // Pattern and bank are signed views of a byte: 0xFF reads as -1, and storing -1 writes 0xFF.
    int8_t GetPatternId() const { return static_cast<int8_t>(mBytes[kPatternId]); }
    void SetPatternId(int8_t inId) { mBytes[kPatternId] = static_cast<uint8_t>(inId); }
    int8_t GetPatternBank() const { return static_cast<int8_t>(mBytes[kPatternBank]); }
    void SetPatternBank(int8_t inBank) { mBytes[kPatternBank] = static_cast<uint8_t>(inBank); }
    const uint8_t* GetUid() const { return mBytes + kUid; }
    uint8_t* GetUid() { return mBytes + kUid; }
    // A UID whose second 32-bit word is all ones names no preset.
    bool HasNoUid() const { return GetLE32(mBytes + kUid + 4) == 0xFFFFFFFFu; }

    // Text fields: at most size - 1 characters, NUL-padded.
    void SetName(const char* inName) { SetText(kName, kProgramNameSize, inName); }
    void SetDesigner(const char* inName) { SetText(kDesigner, kProgramDesignerSize, inName); }
    void SetProject(const char* inName) { SetText(kProject, kProgramProjectSize, inName); }

    // The header of an empty program with the given cost byte.
    void MakeDefault(uint8_t inCost);

private:
    // Zeroes the whole field, then copies at most inSize - 1 characters, so a 20-character name
    // keeps 13 and byte 14 stays zero. A null text leaves the field empty. The text must not point
    // into the same field, since it would be cleared before the copy.
    void SetText(int32_t inOffset, int32_t inSize, const char* inText)
    {
        std::memset(mBytes + inOffset, 0, static_cast<size_t>(inSize));
        if (inText != nullptr)
            std::memcpy(mBytes + inOffset, inText, strnlen(inText, static_cast<size_t>(inSize - 1)));
    }
};
// Guards against an added member or virtual function, which would break the match with the stored
// record.
static_assert(sizeof(ProgramInfo) == 64, "a program header is 64 bytes");

}  // namespace UC
