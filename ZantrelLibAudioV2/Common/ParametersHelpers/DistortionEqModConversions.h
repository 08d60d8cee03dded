// Conversions of the distortion, equaliser and modulation effects: 23 BitCrusher, 32 Distortion, 34 ParamEQ, 11
// RingModFx, 13 RingMod, 14 VarShift.
#pragma once

#include <array>

#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParametersHelpers.h"

namespace UC {
namespace ParametersHelpers {

// This family's rows of the conversion tables; a kind without its row converts to nothing.
inline constexpr std::array<ConversionRow, 0> kDistortionEqModConversions{};

}  // namespace ParametersHelpers
}  // namespace UC
