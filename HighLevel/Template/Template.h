// Template interface: the synth-type numbering that programs and the generated tables share.
#pragma once

#include <cstdint>

namespace UC {

// The template id of a program (ProgramInfo bytes 32..35).
using SynthType = uint32_t;

enum : SynthType {
    SYNTH_TYPE_KALVEX = 0,
    SYNTH_TYPE_WEXA = 1,
    SYNTH_TYPE_ZR46 = 2,
    SYNTH_TYPE_DRAVIK = 3,
    SYNTH_TYPE_KQW = 4,
    SYNTH_TYPE_NADREL = 5,
    SYNTH_TYPE_TV3 = 7,
};

constexpr int32_t NUM_SYNTH_TYPE = 8;
constexpr int32_t MAX_SYNTH_TYPES = NUM_SYNTH_TYPE;

}  // namespace UC
