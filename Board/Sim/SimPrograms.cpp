// The simulator's own programs.
#include "Board/Sim/SimPrograms.h"

#include "Generated/KALVEX/ModulesConf.h"
#include "HighLevel/CProgramPreset_DefaultImage.h"
#include "HighLevel/GUIConnectionManager.h"
#include "HighLevel/PresetFiles.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "SharedSources/ByteOrder.h"
#include "HighLevel/Template/Template.h"
#include "SharedSources/PresetManagerDef.h"
#include "ZantrelLibAudioV2/Common/Connections/ConnectionPortTables.h"

namespace UC {
namespace Board {
namespace SimPrograms {

// Builds voices from small module and cable tables and turns them into program files. Build resets
// the program object, sets up the modules, adds the cables and sets the synth type; FileBytes
// names the result and serializes it. LabelledFile runs both on a scratch object and in between
// adds the effect records, the designer and, for templates, a UID. LibraryProgramFiles only pairs
// paths with functions and indexes, so a file's bytes are made when its function is called.
void Build(CProgramPreset& ioProgram, const Voice& inVoice)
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
        // The tag is asked for inside the loop, after the earlier cables were added, so that it
        // can take them into account.
        const int32_t tag =
            connections.GetFreeTag(cable.mSource, cable.mSourcePort, cable.mDestination, cable.mDestinationPort);
        // The qualified name calls ConnectionManager's own AddConnection even if
        // GUIConnectionManager has one too; the GUI arrays are refreshed once, after the loop.
        connections.ConnectionManager::AddConnection(
            GetOutputSignalType(ModulesConf::GetModuleKind(cable.mSource), cable.mSourcePort), cable.mSource,
            cable.mSourcePort, tag, cable.mDestination, cable.mDestinationPort, 16256, 0, 1);
    }
    connections.RefreshGUIArrays();
    ioProgram.GetProgramInfo().SetSynthType(inVoice.mSynthType);
}

std::string FileBytes(CProgramPreset& ioProgram, const char* inName)
{
    ioProgram.GetProgramInfo().SetName(inName);
    // The buffer starts at the largest program size and is cut to what was written; a result of 0
    // or less gives an empty string.
    std::string image(MAX_PROGRAM_SIZE, '\0');
    const int32_t size =
        ioProgram.SerializeProgram(reinterpret_cast<uint8_t*>(&image[0]), static_cast<int32_t>(image.size()));
    image.resize(size > 0 ? static_cast<size_t>(size) : 0);
    return image;
}

std::vector<StartingProgram> StartingPrograms()
{
    // Modules are {id, type} and cables {source, port, destination, port}: {14, 0, 22, 1} runs
    // from port 0 of module 14 to port 1 of module 22. The closing 3 is the synth type, which the
    // other voices here leave at 0.
    Voice dravik{{{22, 0}, {1, 3}, {10, 3}, {14, 0}}, {{1, 0, 10, 0}, {10, 0, 22, 0}, {14, 0, 22, 1}}, 3};
    // The order counts: TemplatePrograms takes its first voice from index 3, and
    // LibraryProgramFiles uses the position to find an entry again.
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

Voice TV3Voice()
{
    Voice voice;
    for (int32_t id : {1, 2, 10, 11, 14, 15, 30, 53, 59, 69, 79})
        voice.mModules.push_back({id, 0});
    voice.mCables = {{2, 0, 1, 0}, {53, 0, 1, 0}, {53, 0, 2, 0}, {53, 0, 11, 1}, {14, 0, 11, 1}};
    voice.mSynthType = SYNTH_TYPE_TV3;
    return voice;
}

std::vector<TemplateProgram> TemplatePrograms()
{
    constexpr int16_t kRingModulatorKind = 11;
    Voice wexa;
    for (int32_t id : {1, 2, 3, 10, 14, 15, 30, 31, 53, 22})
        wexa.mModules.push_back({id, 0});
    wexa.mCables = {{1, 0, 10, 0}, {10, 0, 22, 0}, {14, 0, 22, 1}};
    wexa.mSynthType = SYNTH_TYPE_WEXA;
    Voice zr46;
    for (int32_t id : {0, 1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14, 15, 16, 17, 22, 23, 44, 45, 53, 54, 57, 58, 59, 78})
        zr46.mModules.push_back({id, 0});
    // The routings that the ZR46 pages and mini panels bind: direct and touch levels, the
    // sub-oscillator paths and depths, the pressure routings.
    zr46.mCables = {{1, 0, 22, 0},  {11, 0, 22, 0}, {4, 0, 23, 0},  {13, 0, 23, 0}, {0, 5, 10, 1},  {0, 5, 11, 1},
                    {0, 5, 12, 1},  {0, 5, 13, 1},  {58, 1, 10, 1}, {58, 1, 11, 1}, {58, 1, 12, 1}, {58, 1, 13, 1},
                    {0, 5, 22, 2},  {0, 5, 23, 2},  {58, 1, 22, 2}, {58, 1, 23, 2}, {53, 0, 44, 0}, {53, 0, 45, 0},
                    {53, 0, 22, 2}, {53, 0, 23, 2}, {58, 1, 53, 2}, {58, 1, 44, 1}, {58, 1, 45, 1}};
    zr46.mSynthType = SYNTH_TYPE_ZR46;
    // Only the ZR46 entry gives a first effect kind; the others keep the default of -1, for which
    // LabelledFile leaves the first effect record alone.
    return {
        {990, "SIM Dravik", StartingPrograms()[3].mVoice},
        {991, "SIM Wexa", wexa},
        {992, "SIM ZR46", zr46, kRingModulatorKind},
        {993, "SIM TV3", TV3Voice()},
    };
}

namespace {

// The first word of the UIDs of the simulator's template programs; the counter is the number.
constexpr uint32_t kSimulatorUIDBase = 0x53494D00u;
constexpr int32_t kEffectKindWord = 11;
constexpr int32_t kEffectBypassWord = 7;

// The file of a voice labelled as the simulator's; a template program (inNumber not -1) gets a UID.
std::string LabelledFile(CProgramPreset& ioScratch, const Voice& inVoice, const char* inName, int32_t inNumber,
                         int16_t inFirstEffectKind = -1)
{
    Build(ioScratch, inVoice);
    // The effect slots as a program made from the default image holds them: empty and bypassed; a
    // first effect given is on.
    SetDefaultEffectSlotRecords(ioScratch);
    if (inFirstEffectKind >= 0) {
        int16_t* effect = ioScratch.GetEffectRecord(0);
        // The kind goes into the high byte and the low byte is kept: kind 11 on a word of 0x0005
        // gives 0x0B05.
        effect[kEffectKindWord] = static_cast<int16_t>((effect[kEffectKindWord] & 0xFF) | inFirstEffectKind << 8);
        effect[kEffectBypassWord] = 0;
    }
    ProgramInfo& info = ioScratch.GetProgramInfo();
    info.SetDesigner(kDesigner);
    info.SetProject(kDesigner);
    // Starting programs pass -1 and skip this. Template 990 gets the base word and, at the
    // counter's offset, the bytes DE 03 00 00.
    if (inNumber >= 0) {
        SetLE32(info.mBytes + kProgramInfoUID, kSimulatorUIDBase);
        SetLE32(info.mBytes + kProgramInfoUID + kPresetUIDCounterOffset, static_cast<uint32_t>(inNumber));
    }
    std::string bytes = FileBytes(ioScratch, inName);
    ioScratch.ResetProgram(false);
    return bytes;
}

std::string StartingProgramBytes(CProgramPreset& ioScratch, size_t inIndex)
{
    // The entry is copied because the table is a temporary that ends with this statement. inIndex
    // must be below the table's size, as the indexes from LibraryProgramFiles are.
    const StartingProgram program = StartingPrograms()[inIndex];
    return LabelledFile(ioScratch, program.mVoice, program.mFile, -1);
}

std::string TemplateProgramBytes(CProgramPreset& ioScratch, size_t inIndex)
{
    const TemplateProgram program = TemplatePrograms()[inIndex];
    return LabelledFile(ioScratch, program.mVoice, program.mName, program.mNumber, program.mFirstEffectKind);
}

}  // namespace

std::vector<ProgramFile> LibraryProgramFiles()
{
    std::vector<ProgramFile> files;
    const std::vector<StartingProgram> starting = StartingPrograms();
    for (size_t i = 0; i < starting.size(); ++i)
        files.push_back({std::string("/mnt/DataFiles/Templates/") + starting[i].mFile, &StartingProgramBytes, i});
    // Indexes start again at 0 for the templates, because each one belongs to the table that its
    // function reads.
    const std::vector<TemplateProgram> templates = TemplatePrograms();
    for (size_t i = 0; i < templates.size(); ++i)
        files.push_back({ProgramFilePath(templates[i].mNumber), &TemplateProgramBytes, i});
    return files;
}

}  // namespace SimPrograms
}  // namespace Board
}  // namespace UC
