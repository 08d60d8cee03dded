// Programs for the patch page and the template chooser, built in a slot's program object without
// DSP messages and written with the program writer: voices with and without a stored layout, a
// crowded voice, and the six starting programs of the "Templates/" folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Generated/KALVEX/ModulesConf.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/GUIConnectionManager.h"
#include "SharedSources/PresetManagerDef.h"
#include "ZantrelLibAudioV2/Common/Connections/ConnectionPortTables.h"

namespace UC {
namespace DiagramPrograms {

struct Cable
{
    int32_t mSource;
    int32_t mSourcePort;
    int32_t mDestination;
    int32_t mDestinationPort;
};

struct Module
{
    int32_t mId;
    int16_t mType;
};

struct Voice
{
    std::vector<Module> mModules;
    std::vector<Cable> mCables;
    uint32_t mSynthType = 0;
};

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

// The program of a voice in a slot's object; no DSP message is sent.
inline void Build(CProgramPreset& ioProgram, const Voice& inVoice)
{
    ioProgram.ResetProgram(false);
    for (const Module& module : inVoice.mModules) {
        ioProgram.InitModuleDefaults(module.mId);
        ioProgram.SetModuleType(module.mId, module.mType);
        ioProgram.InitModuleTypeDefaults(module.mId, module.mType);
    }
    ioProgram.RecountVoiceModules();
    GUIConnectionManager& connections = ioProgram.GetConnections();
    for (const Cable& cable : inVoice.mCables) {
        const int32_t tag =
            connections.GetFreeTag(cable.mSource, cable.mSourcePort, cable.mDestination, cable.mDestinationPort);
        connections.ConnectionManager::AddConnection(
            GetOutputSignalType(ModulesConf::GetModuleKind(cable.mSource), cable.mSourcePort), cable.mSource,
            cable.mSourcePort, tag, cable.mDestination, cable.mDestinationPort, 16256, 0, 1);
    }
    connections.RefreshGUIArrays();
    ioProgram.GetProgramInfo().SetSynthType(inVoice.mSynthType);
}

inline void StoreCell(CProgramPreset& ioProgram, int32_t inModule, int32_t inRow, int32_t inColumn)
{
    ioProgram.PlaceModuleInGrid(inModule, inRow, inColumn);
}

// Writes the program of the object to a file of the host, as the program writer lays it out.
inline bool WriteFile(CProgramPreset& ioProgram, const std::string& inHostPath, const char* inName)
{
    ioProgram.GetProgramInfo().SetName(inName);
    std::vector<uint8_t> image(MAX_PROGRAM_SIZE);
    const int32_t size = ioProgram.SerializeProgram(image.data(), static_cast<int32_t>(image.size()));
    std::filesystem::create_directories(std::filesystem::path(inHostPath).parent_path());
    std::ofstream file(inHostPath, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(image.data()), size);
    return size > 0 && file.good();
}

struct StartingProgram
{
    const char* mFile;
    Voice mVoice;
};

// The six starting programs; any valid program serves, each differs from the others.
inline std::vector<StartingProgram> StartingPrograms()
{
    Voice dravik{{{22, 0}, {1, 3}, {10, 3}, {14, 0}}, {{1, 0, 10, 0}, {10, 0, 22, 0}, {14, 0, 22, 1}}, 3};
    return {
        {"kalvex_simple", Voice{{{22, 0}, {1, 0}, {14, 0}}, {{1, 0, 22, 0}, {14, 0, 22, 1}}}},
        {"kalvex_standard", Voice{{{22, 0}, {1, 0}, {2, 0}, {10, 0}, {14, 0}, {15, 0}},
                                  {{1, 0, 10, 0}, {2, 0, 10, 1}, {10, 0, 22, 0}, {14, 0, 22, 1}, {15, 0, 10, 3}}}},
        {"organ", Voice{{{22, 0}, {42, 0}, {14, 0}}, {{42, 0, 22, 0}, {14, 0, 22, 1}}}},
        {"dravik", dravik},
        {"audio_effects1", Voice{{{22, 0}, {10, 0}}, {{10, 0, 22, 0}}}},
        {"audio_effects2", Voice{{{22, 0}, {10, 0}, {11, 0}}, {{10, 0, 11, 0}, {11, 0, 22, 0}}}},
    };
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
