// A program of the TV3 template: the modules its panel and pages address and the five modulation
// connections, every module of model 0 with its default words, synth type 7; the LFO depth 79:8 at
// 0 routed by 79:7 to VCO-1.
#pragma once

#include "HighLevel/Template/Template.h"
#include "tests/HighLevel/DiagramPrograms.h"

namespace UC {
namespace TV3Programs {

inline DiagramPrograms::Voice Voice()
{
    DiagramPrograms::Voice voice;
    for (int32_t id : {1, 2, 10, 11, 14, 15, 30, 53, 59, 69, 79})
        voice.mModules.push_back({id, 0});
    voice.mCables = {{2, 0, 1, 0}, {53, 0, 1, 0}, {53, 0, 2, 0}, {53, 0, 11, 1}, {14, 0, 11, 1}};
    voice.mSynthType = SYNTH_TYPE_TV3;
    return voice;
}

inline void Build(CProgramPreset& ioProgram)
{
    DiagramPrograms::Build(ioProgram, Voice());
    ioProgram.SetModuleWord(79, 7, 0);
    ioProgram.SetModuleWord(79, 8, 0);
}

}  // namespace TV3Programs
}  // namespace UC
