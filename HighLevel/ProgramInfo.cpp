// The header of an empty program.
#include "HighLevel/ProgramInfo.h"

namespace UC {

// Clears the record before the setters run, so fields not set here, such as synth type and
// pattern, stay 0; the 0xFF UID makes HasNoUid true.
void ProgramInfo::MakeDefault(uint8_t inCost)
{
    std::memset(mBytes, 0, sizeof mBytes);
    SetFormat(kProgramFormat);
    SetName("- EMPTY -");
    SetVersion(kProgramVersion);
    SetDesigner("Unknown");
    SetType(14);
    SetProject("Unknown");
    std::memset(mBytes + kFiller, 15, 3);
    SetCost(inCost);
    std::memset(mBytes + kUid, 0xFF, kUidSize);
}

}  // namespace UC
