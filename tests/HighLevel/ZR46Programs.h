// ZR46 programs for the template's pages: the default program with the template's own connections
// (every routing that the ZR46 pages and mini panels bind), synth type 2, brought up as a preset load
// does it; and the same without one of those connections.
#pragma once

#include <cstdint>
#include <string>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/Template/Template.h"
#include "HighLevel/Template/TemplateManager.h"

namespace ZR46Programs {

struct Link
{
    int8_t source, output, destination, input;
    bool operator==(const Link& o) const
    {
        return source == o.source && output == o.output && destination == o.destination && input == o.input;
    }
};

// The direct levels, the touch leaders and followers, the touch levels, the sub-oscillator paths and
// depths and the pressure routings of a ZR46 program.
constexpr Link kConnections[] = {
    {1, 0, 22, 0},  {11, 0, 22, 0}, {4, 0, 23, 0},  {13, 0, 23, 0}, {0, 5, 10, 1},  {0, 5, 11, 1},
    {0, 5, 12, 1},  {0, 5, 13, 1},  {58, 1, 10, 1}, {58, 1, 11, 1}, {58, 1, 12, 1}, {58, 1, 13, 1},
    {0, 5, 22, 2},  {0, 5, 23, 2},  {58, 1, 22, 2}, {58, 1, 23, 2}, {53, 0, 44, 0}, {53, 0, 45, 0},
    {53, 0, 22, 2}, {53, 0, 23, 2}, {58, 1, 53, 2}, {58, 1, 44, 1}, {58, 1, 45, 1},
};
constexpr Link kNone{-1, -1, -1, -1};
// The sine level of channel II, the connection the second fixture lacks.
constexpr Link kSineLevelII{4, 0, 23, 0};

// The voice and program modules of the ZR46 program module table.
constexpr int8_t kVoiceModules[] = {1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14, 15, 16, 17, 22, 23, 44, 45};
constexpr int8_t kProgramModules[] = {0, 53, 54, 57, 58, 59, 78};
constexpr int32_t kRingModulatorKind = 11;

// Slot inSlot (1..4) holds the ZR46 module table (the keyboard included), the ring modulator in effect
// unit 1 and the template's connections (less inWithout); the load steps come after.
inline void Build(int32_t inSlot, const Link& inWithout = kNone)
{
    UC::CProgramPreset& program = *UC::CPresetManager::GetProgram(inSlot);
    program.ResetProgram(false);
    program.RecountVoiceModules();
    for (int32_t id = 1; id < 52; ++id)
        if (program.IsModulePresent(id))
            program.RemoveModule(id);
    int32_t cell = 0;
    for (int8_t id : kVoiceModules) {
        program.AddModule(id, 0, cell / 6, cell % 6);
        ++cell;
    }
    for (int8_t id : kProgramModules)
        if (program.GetModuleType(id) == -1)
            program.SetModuleType(id, 0);
    int16_t* effect = program.GetEffectRecord(0);
    effect[11] = static_cast<int16_t>((effect[11] & 0xFF) | kRingModulatorKind << 8);
    program.GetConnections().Reset();
    for (const Link& link : kConnections)
        if (!(link == inWithout))
            program.GetConnections().CreateConnection(link.source, link.output, 0, link.destination, link.input, 0, 0,
                                                      1);
    program.GetProgramInfo().SetSynthType(UC::SYNTH_TYPE_ZR46);
}

// A load of all four slots as the preset manager runs it: slots 1..4 whose bit is set in inZR46Slots
// (bit 0 for slot 1) take the ZR46 program, the others the default program of the product.
inline void Load(uint32_t inZR46Slots, const Link& inWithout = kNone)
{
    for (int32_t slot = 0; slot < 4; ++slot) {
        UC::CPresetManager::PrepareSlotTemplate(slot);
        if (inZR46Slots & (1u << slot)) {
            Build(slot + 1, inWithout);
        } else {
            UC::CPresetManager::GetProgram(slot + 1)->ResetProgram(false);
            UC::CPresetManager::GetProgram(slot + 1)->GetProgramInfo().SetSynthType(0);
        }
        UC::CPresetManager::SetSlotTemplateFromProgram(slot);
    }
    UC::CPresetManager::PostLoad(false);
}

}  // namespace ZR46Programs
