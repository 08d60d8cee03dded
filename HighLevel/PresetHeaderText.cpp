// Bounded copies of the preset header texts.
#include "HighLevel/PresetHeaderText.h"

#include <cstring>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/PresetHeaderRecords.h"

namespace UC {

// Moves text between fixed-width record fields, which may lack a terminator, and C strings. Reads
// are bounded by both the field and the destination, writes leave a zero in the last byte, and a
// program without a header shows this placeholder through the same copy.
const char* const kNoProgramName = " -------";

void CopyHeaderText(char* outText, size_t inTextSize, const uint8_t* inField, size_t inFieldSize)
{
    if (outText == nullptr || inTextSize == 0)
        return;
    size_t length = 0;
    if (inField != nullptr) {
        // A full 14-byte name into 16 bytes gives room 14 and the terminator at index 14; into 8
        // bytes it gives 7. The size check above keeps inTextSize - 1 from wrapping.
        const size_t room = inFieldSize < inTextSize - 1 ? inFieldSize : inTextSize - 1;
        length = strnlen(reinterpret_cast<const char*>(inField), room);
        std::memcpy(outText, inField, length);
    }
    outText[length] = '\0';
}

void WriteHeaderText(uint8_t* ioField, size_t inFieldSize, const char* inText)
{
    if (ioField == nullptr || inFieldSize == 0)
        return;
    // Clearing first removes the tail of a longer old text; a null text leaves the field blank.
    std::memset(ioField, 0, inFieldSize);
    if (inText != nullptr)
        std::memcpy(ioField, inText, strnlen(inText, inFieldSize - 1));
}

void CopyProgramName(char* outText, size_t inTextSize, int32_t inNumber)
{
    const uint8_t* header = CPresetManager::GetProgramInfo(inNumber);
    if (header == nullptr) {
        CopyHeaderText(outText, inTextSize, reinterpret_cast<const uint8_t*>(kNoProgramName), std::strlen(kNoProgramName));
        return;
    }
    CopyHeaderText(outText, inTextSize, header + kProgramInfoName, kProgramInfoNameSize);
}

}  // namespace UC
