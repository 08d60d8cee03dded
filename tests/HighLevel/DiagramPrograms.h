// Programs for the patch page and the template chooser, built in a slot's program object without
// DSP messages and written with the program writer: voices with and without a stored layout, a
// crowded voice, and the six starting programs of the "Templates/" folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Board/Sim/SimPrograms.h"
#include "Generated/KALVEX/ModulesConf.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/GUIConnectionManager.h"
#include "SharedSources/PresetManagerDef.h"
#include "ZantrelLibAudioV2/Common/Connections/ConnectionPortTables.h"

namespace UC {
namespace DiagramPrograms {

using Board::SimPrograms::Build;
using Board::SimPrograms::Cable;
using Board::SimPrograms::Module;
using Board::SimPrograms::StartingProgram;
using Board::SimPrograms::StartingPrograms;
using Board::SimPrograms::Voice;

// Amplifier 1 fed by filter 1, which oscillators 1 (audio) and 2 (FM) feed.
inline Voice FilterVoice()
{
    return Voice{{{22, 0}, {10, 0}, {1, 0}, {2, 0}}, {{10, 0, 22, 0}, {1, 0, 10, 0}, {2, 0, 10, 1}}};
}

// Every cell filled, with cables running backward and across rows, so that gaps and channels crowd.
inline Voice CrowdedVoice()
{
    Voice voice;
    voice.mModules = {{22, 0}, {23, 0}, {24, 0}, {25, 0}, {10, 0}, {11, 0}, {12, 0}, {13, 0}, {1, 0}, {2, 0},
                      {3, 0},  {4, 0},  {5, 0},  {14, 0}, {15, 0}, {16, 0}, {17, 0}, {26, 0}, {27, 0}, {28, 0}};
    for (int32_t amplifier = 22; amplifier <= 25; ++amplifier) {
        voice.mCables.push_back({10 + amplifier - 22, 0, amplifier, 0});
        voice.mCables.push_back({14 + amplifier - 22, 0, amplifier, 1});
        voice.mCables.push_back({26, 0, amplifier, 2});
        voice.mCables.push_back({27, 0, amplifier, 3});
    }
    for (int32_t filter = 10; filter <= 13; ++filter) {
        voice.mCables.push_back({1 + filter - 10, 0, filter, 0});
        voice.mCables.push_back({5, 0, filter, 1});
        voice.mCables.push_back({28, 0, filter, 2});
        voice.mCables.push_back({14, 0, filter, 3});
    }
    for (int32_t oscillator = 1; oscillator <= 5; ++oscillator) {
        voice.mCables.push_back({26, 0, oscillator, 1});
        voice.mCables.push_back({27, 0, oscillator, 2});
        voice.mCables.push_back({15, 0, oscillator, 0});
    }
    return voice;
}

inline void StoreCell(CProgramPreset& ioProgram, int32_t inModule, int32_t inRow, int32_t inColumn)
{
    ioProgram.PlaceModuleInGrid(inModule, inRow, inColumn);
}

// Writes the program of the object to a file of the host, as the program writer lays it out.
inline bool WriteFile(CProgramPreset& ioProgram, const std::string& inHostPath, const char* inName)
{
    const std::string image = Board::SimPrograms::FileBytes(ioProgram, inName);
    std::filesystem::create_directories(std::filesystem::path(inHostPath).parent_path());
    std::ofstream file(inHostPath, std::ios::binary | std::ios::trunc);
    file << image;
    return !image.empty() && file.good();
}

// The six files under inRoot's "/mnt/DataFiles/Templates/", built in the scratch program.
inline bool WriteStartingPrograms(CProgramPreset& ioScratch, const std::string& inRoot)
{
    bool written = true;
    for (const StartingProgram& program : StartingPrograms()) {
        Build(ioScratch, program.mVoice);
        written = WriteFile(ioScratch, inRoot + "/mnt/DataFiles/Templates/" + program.mFile, program.mFile) && written;
    }
    ioScratch.ResetProgram(false);
    return written;
}

}  // namespace DiagramPrograms
}  // namespace UC
