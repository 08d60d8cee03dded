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
    return Board::SimPrograms::TV3Voice();
}

inline void Build(CProgramPreset& ioProgram)
{
    DiagramPrograms::Build(ioProgram, Voice());
    ioProgram.SetModuleWord(79, 7, 0);
    ioProgram.SetModuleWord(79, 8, 0);
}

}  // namespace TV3Programs
}  // namespace UC
