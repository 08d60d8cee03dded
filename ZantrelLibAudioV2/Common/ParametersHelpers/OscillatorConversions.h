// Conversions of the tone sources: 3 Oscillator, 67 WaveTableOsc, 72 ToneWheels.
#pragma once

#include <array>

#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParametersHelpers.h"

namespace UC {
namespace ParametersHelpers {

// This family's rows of the conversion tables; a kind without its row converts to nothing.
inline constexpr std::array<ConversionRow, 0> kOscillatorConversions{};

}  // namespace ParametersHelpers
}  // namespace UC
