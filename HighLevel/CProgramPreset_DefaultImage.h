// The built-in default program image: what an empty program is, and the base over which every
// program file is read; and the writer of default program files.
#pragma once

#include <cstdint>

#include "HighLevel/ProgramInfo.h"

namespace UC {

constexpr int32_t kDefaultProgramImageSize = 1403;           // with the voice modules
constexpr int32_t kDefaultProgramImageSizeNoVoice = 1315;    // without them

// Writes the image into outBuffer; the default header is built in ioHeader (or in a local record when
// null) and copied into the image. Answers the image size; 0 when it does not fit below inMaxSize.
int32_t MakeDefaultProgramImage(uint8_t* outBuffer, int32_t inMaxSize, ProgramInfo* ioHeader,
                                bool inWithVoiceModules);

class CProgramPreset;

// The three effect-slot records of the image (no effect, kind 22, bypassed) into a program's slots.
void SetDefaultEffectSlotRecords(CProgramPreset& ioProgram);

// Writes the default program file of a program number; ioHeaderRecord (the program's record of the
// header table, or null) becomes the empty-program header. 0, or -1 when the file cannot be written.
int32_t WriteDefaultProgramFile(int32_t inProgramNumber, ProgramInfo* ioHeaderRecord = nullptr);

}  // namespace UC
