// Conversions of the time-based effects: 24 Chorus, 28 Delay, 29 Reverb, 40 AnalogDualPhaser, 76 Wurvel.
#pragma once

#include <array>

#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParametersHelpers.h"

namespace UC {
namespace ParametersHelpers {

// This family's rows of the conversion tables; a kind without its row converts to nothing.
inline constexpr std::array<ConversionRow, 0> kTimeEffectConversions{};

}  // namespace ParametersHelpers
}  // namespace UC
