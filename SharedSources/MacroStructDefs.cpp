// The four macro definitions inside a program's macro chunk.
#include "SharedSources/MacroStructDefs.h"

namespace UC {
namespace MacroStructDefs {
namespace {

// Reads and writes single fields of the macro records directly in the chunk's bytes, without
// copying them to a struct. The public accessors pass a field's byte position to Get or Set, which
// find the record through GetRecordOffset and refuse a null chunk or an unknown kind. The chunk's
// length is not known here, so the caller must supply one that reaches past the last record's
// mask, at least 74 bytes. The records lie 24, 14 and 22 bytes apart, hence a table instead of a
// multiplication.
constexpr int32_t kRecordOffsets[kMacroKindCount] = {8, 32, 46, 68};
constexpr int32_t kControlTypeByte = 0;
constexpr int32_t kAssignedByte = 1;
constexpr int32_t kModuleIndexByte = 2;
constexpr int32_t kTargetMaskByte = 4;

// A result of 0 can be a stored zero or a refused access; callers cannot tell them apart.
uint8_t Get(const uint8_t* inChunk, int32_t inKind, int32_t inByte)
{
    const int32_t offset = GetRecordOffset(inKind);
    return (inChunk != nullptr && offset >= 0) ? inChunk[offset + inByte] : 0;
}

void Set(uint8_t* ioChunk, int32_t inKind, int32_t inByte, uint8_t inValue)
{
    const int32_t offset = GetRecordOffset(inKind);
    if (ioChunk != nullptr && offset >= 0) {
        ioChunk[offset + inByte] = inValue;
    }
}

}  // namespace

int32_t GetRecordOffset(int32_t inKind)
{
    return (inKind >= 0 && inKind < kMacroKindCount) ? kRecordOffsets[inKind] : -1;
}

uint8_t GetControlType(const uint8_t* inChunk, int32_t inKind)
{
    return Get(inChunk, inKind, kControlTypeByte);
}

void SetControlType(uint8_t* ioChunk, int32_t inKind, uint8_t inType)
{
    Set(ioChunk, inKind, kControlTypeByte, inType);
}

uint8_t GetMacroAssigned(const uint8_t* inChunk, int32_t inKind)
{
    return Get(inChunk, inKind, kAssignedByte);
}

void SetMacroAssigned(uint8_t* ioChunk, int32_t inKind, uint8_t inAssigned)
{
    Set(ioChunk, inKind, kAssignedByte, inAssigned);
}

uint8_t GetModuleIndex(const uint8_t* inChunk, int32_t inKind)
{
    return Get(inChunk, inKind, kModuleIndexByte);
}

void SetModuleIndex(uint8_t* ioChunk, int32_t inKind, uint8_t inIndex)
{
    Set(ioChunk, inKind, kModuleIndexByte, inIndex);
}

// Points into the chunk itself, so writes through it change the program, and it is valid only as
// long as the chunk. For kind 2 it is byte 46 + 4 = 50.
uint8_t* GetTargetMask(uint8_t* ioChunk, int32_t inKind)
{
    const int32_t offset = GetRecordOffset(inKind);
    return (ioChunk != nullptr && offset >= 0) ? ioChunk + offset + kTargetMaskByte : nullptr;
}

uint16_t ReadTargetMask(const uint8_t* inChunk, int32_t inKind)
{
    // Built from single bytes, so neither the processor's byte order nor the chunk's alignment
    // matters: bytes 0x34, 0x12 give 0x1234.
    return static_cast<uint16_t>(Get(inChunk, inKind, kTargetMaskByte) |
                                 Get(inChunk, inKind, kTargetMaskByte + 1) << 8);
}

void WriteTargetMask(uint8_t* ioChunk, int32_t inKind, uint16_t inMask)
{
    Set(ioChunk, inKind, kTargetMaskByte, static_cast<uint8_t>(inMask & 0xFF));
    Set(ioChunk, inKind, kTargetMaskByte + 1, static_cast<uint8_t>(inMask >> 8));
}

}  // namespace MacroStructDefs
}  // namespace UC
