// The preset manager's files under "/mnt/DataFiles/" and its two header tables as byte records.
#pragma once

#include <cstdint>
#include <string>

#include "HighLevel/CProgramPreset.h"

namespace UC {

constexpr const char* kDataFilesRoot = "/mnt/DataFiles/";
constexpr char kMultiMagic[13] = "MULTI KALVEX";

// The preset files are named by a letter and their number ("P400", "M100") in their folders.
constexpr char kProgramFileLetter = 'P';
constexpr char kMultiFileLetter = 'M';

std::string ProgramFilePath(int32_t inProgramNumber);
std::string MultiFilePath(int32_t inMultiIndex);
std::string ProgramsFolder();
std::string MultisFolder();
std::string DataFilePath(const char* inName);

// Record n of the program header table (0..1004) and record i of the multi header table (0..255);
// null outside.
uint8_t* ProgramHeaderRecord(int32_t inIndex);
uint8_t* MultiHeaderRecord(int32_t inIndex);

// Cuts the text fields of a record read from disk to their fields and refuses type and synth
// type values that name no table entry.
void SanitizeProgramInfo(uint8_t* ioRecord);
void SanitizeMultiInfo(uint8_t* ioRecord);

// The header record of a program or multi file (any name) as its file holds it; false when the
// file is missing, short or of the other kind.
bool ReadPresetFileRecord(const std::string& inPath, bool inIsMulti, uint8_t* outRecord);

// The whole file, or false when it cannot be read.
bool ReadWholeFile(const std::string& inPath, std::string* outBytes);

}  // namespace UC
