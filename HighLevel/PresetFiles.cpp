// The preset manager's file names, header tables and the bounding of header records from disk.
#include "HighLevel/PresetFiles.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "Platform/Paths.h"
#include "SharedSources/PresetManagerDef.h"

namespace UC {
namespace {

// Builds the paths of the preset files, keeps the program and multi header records in two static
// tables that start zeroed, and puts records read from disk within bounds. The record functions
// return pointers straight into these tables, so a write through one is seen by each later caller.
// The sanitizers change a record in place and belong before its texts are read as C strings.
uint8_t sProgramHeaderTable[CPresetManager::kProgramHeaderRecords][kProgramInfoSize];
uint8_t sMultiHeaderTable[CPresetManager::kMultiHeaderRecords][kMultiInfoSize];

// Zeroes the last byte of the field: a 14-byte name at offset 1 loses byte 14 and keeps at most 13
// characters.
void CutField(uint8_t* ioRecord, int32_t inOffset, int32_t inSize)
{
    ioRecord[inOffset + inSize - 1] = 0;
}

}  // namespace

std::string ProgramFilePath(int32_t inProgramNumber)
{
    // The string on the left makes the letter append as a character, so 400 ends in "/P400". The
    // number is not range-checked.
    return ProgramsFolder() + "/" + kProgramFileLetter + std::to_string(inProgramNumber);
}

std::string MultiFilePath(int32_t inMultiIndex)
{
    return MultisFolder() + "/" + kMultiFileLetter + std::to_string(inMultiIndex);
}

std::string ProgramsFolder()
{
    return std::string(kDataFilesRoot) + "/Programs";
}

std::string MultisFolder()
{
    return std::string(kDataFilesRoot) + "/Multis";
}

std::string DataFilePath(const char* inName)
{
    return std::string(kDataFilesRoot) + inName;
}

uint8_t* ProgramHeaderRecord(int32_t inIndex)
{
    return (inIndex >= 0 && inIndex < CPresetManager::kProgramHeaderRecords) ? sProgramHeaderTable[inIndex] : nullptr;
}

uint8_t* MultiHeaderRecord(int32_t inIndex)
{
    return (inIndex >= 0 && inIndex < CPresetManager::kMultiHeaderRecords) ? sMultiHeaderTable[inIndex] : nullptr;
}

void SanitizeProgramInfo(uint8_t* ioRecord)
{
    CutField(ioRecord, kProgramInfoName, kProgramInfoNameSize);
    CutField(ioRecord, kProgramInfoDesigner, kProgramInfoDesignerSize);
    CutField(ioRecord, kProgramInfoProject, kProgramInfoProjectSize);
    if (ioRecord[kProgramInfoType] >= MAX_PROGRAM_TYPE_NUMBER)
        ioRecord[kProgramInfoType] = kEmptyProgramType;
    // Compared unsigned, so a stored 0xFFFFFFFF counts as too large and not as -1.
    if (GetLE32(ioRecord + kProgramInfoSynthType) >= static_cast<uint32_t>(_SYNTH_NUMBER_))
        SetLE32(ioRecord + kProgramInfoSynthType, 0);
}

void SanitizeMultiInfo(uint8_t* ioRecord)
{
    CutField(ioRecord, kMultiInfoName, kMultiInfoNameSize);
    CutField(ioRecord, kMultiInfoDesigner, kMultiInfoDesignerSize);
    CutField(ioRecord, kMultiInfoProject, kMultiInfoProjectSize);
    // A negative slot number of another value, such as -7, becomes -1, the single mark of an empty
    // slot.
    for (int32_t slot = 0; slot < 4; ++slot)
        if (CPresetManager::GetMultiSlotProgram(ioRecord, slot) < 0)
            CPresetManager::SetMultiSlotProgram(ioRecord, slot, -1);
}

// A file that does not open leaves outBytes untouched; an empty one gives true and an empty
// string.
bool ReadWholeFile(const std::string& inPath, std::string* outBytes)
{
    std::ifstream file(Platform::HostPath(inPath), std::ios::binary);
    if (!file)
        return false;
    outBytes->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

}  // namespace UC
