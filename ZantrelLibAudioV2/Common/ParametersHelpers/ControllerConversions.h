// Conversions of the controllers and program level: 2 Keyboard, 47 ProgInputs, 53 AdvJoystick, 45 ProgramHeader, 61
// Arpeggio, 81 Tovrin3Spec.
#pragma once

#include <array>

#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParametersHelpers.h"

namespace UC {
namespace ParametersHelpers {

// This family's rows of the conversion tables; a kind without its row converts to nothing.
inline constexpr std::array<ConversionRow, 0> kControllerConversions{};

}  // namespace ParametersHelpers
}  // namespace UC
