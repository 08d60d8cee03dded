// The texts of the preset header records as the pages show them: a fixed-width field that a file
// may fill without a terminating zero is copied bounded by its field, and a program number that
// comes from a file names a header only from 0 to 999.
#pragma once

#include <cstddef>
#include <cstdint>

namespace UC {

// Room for the longest header text (14 bytes) and its terminator.
constexpr size_t kHeaderTextSize = 16;
// What stands for the name of a slot without a program.
extern const char* const kNoProgramName;

// At most inFieldSize bytes of the field, up to its first zero, terminated in outText.
void CopyHeaderText(char* outText, size_t inTextSize, const uint8_t* inField, size_t inFieldSize);
// The field takes at most inFieldSize - 1 characters of the text and is zero-padded.
void WriteHeaderText(uint8_t* ioField, size_t inFieldSize, const char* inText);
// The name of program inNumber from the header table, or kNoProgramName for a number outside 0..999.
void CopyProgramName(char* outText, size_t inTextSize, int32_t inNumber);

}  // namespace UC
