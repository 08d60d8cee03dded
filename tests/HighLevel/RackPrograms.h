// Programs of the product's own template for the rack page: modules of every family (the low byte
// of the type word), in an order other than their ids, cut to a given number of voice modules.
#pragma once

#include <cstdint>
#include <vector>

#include "tests/HighLevel/DiagramPrograms.h"

namespace UC {
namespace RackPrograms {

// The modules, added in this order: outputs, oscillators and filters of each family, an envelope of
// the product and one of ZR46, an LFO, a mini mixer, the Wexa ring modulator, the frequency shifter,
// a tone-wheel organ, a CV modulator, a joystick mixer and two more envelopes.
inline std::vector<DiagramPrograms::Module> FamilyModules()
{
    return {{22, 0}, {7, 0},  {2, 1},  {3, 2},  {4, 3},  {5, 7},  {6, 5},  {10, 0}, {11, 1}, {12, 2},
            {13, 7}, {14, 0}, {15, 2}, {26, 0}, {30, 0}, {34, 1}, {35, 4}, {42, 0}, {44, 0}, {36, 0},
            {16, 0}, {17, 0}};
}

// The first inCount family modules, without cables.
inline DiagramPrograms::Voice FamiliesVoice(int32_t inCount)
{
    DiagramPrograms::Voice voice;
    const std::vector<DiagramPrograms::Module> modules = FamilyModules();
    for (int32_t i = 0; i < inCount && i < static_cast<int32_t>(modules.size()); ++i)
        voice.mModules.push_back(modules[static_cast<size_t>(i)]);
    return voice;
}

// The voice in the program object with every module in a stored cell of its own, row by row, so
// that the synth diagram finds each one.
inline void Build(CProgramPreset& ioProgram, const DiagramPrograms::Voice& inVoice)
{
    DiagramPrograms::Build(ioProgram, inVoice);
    int32_t cell = 0;
    for (const DiagramPrograms::Module& module : inVoice.mModules) {
        DiagramPrograms::StoreCell(ioProgram, module.mId, cell / 6, cell % 6);
        ++cell;
    }
}

}  // namespace RackPrograms
}  // namespace UC
