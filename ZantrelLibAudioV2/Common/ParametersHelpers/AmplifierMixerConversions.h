// Conversions of the amplifier, mixers and global settings: 7 Vca, 9 MiniMixer, 48 FXMixer, 55 GlobalKernelLevels, 64
// GlobalKernelSettings.
#pragma once

#include <array>

#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParametersHelpers.h"

namespace UC {
namespace ParametersHelpers {

// This family's rows of the conversion tables; a kind without its row converts to nothing.
inline constexpr std::array<ConversionRow, 0> kAmplifierMixerConversions{};

}  // namespace ParametersHelpers
}  // namespace UC
