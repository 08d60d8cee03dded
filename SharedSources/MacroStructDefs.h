// The four macro definitions inside a program's macro chunk: how each front-panel section drives its macro.
#pragma once

#include <cstdint>

namespace UC {

// Record layout: control type, assigned, module index, a spare byte, the 16-bit target mask and the
// per-target words. Kinds 0 oscillator, 1 filter, 2 LFO, 3 envelope; other kinds give 0 or do nothing.
namespace MacroStructDefs {

constexpr int32_t kMacroKindCount = 4;

// Byte offset of a kind's record in the chunk, -1 for another kind.
int32_t GetRecordOffset(int32_t inKind);

uint8_t GetControlType(const uint8_t* inChunk, int32_t inKind);
void SetControlType(uint8_t* ioChunk, int32_t inKind, uint8_t inType);
uint8_t GetMacroAssigned(const uint8_t* inChunk, int32_t inKind);
void SetMacroAssigned(uint8_t* ioChunk, int32_t inKind, uint8_t inAssigned);
uint8_t GetModuleIndex(const uint8_t* inChunk, int32_t inKind);
void SetModuleIndex(uint8_t* ioChunk, int32_t inKind, uint8_t inIndex);
// The address of the record's target mask (two little-endian bytes), null for another kind.
uint8_t* GetTargetMask(uint8_t* ioChunk, int32_t inKind);
uint16_t ReadTargetMask(const uint8_t* inChunk, int32_t inKind);
void WriteTargetMask(uint8_t* ioChunk, int32_t inKind, uint16_t inMask);

}  // namespace MacroStructDefs
}  // namespace UC
