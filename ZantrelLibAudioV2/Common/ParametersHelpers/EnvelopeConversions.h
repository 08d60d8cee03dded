// Conversions of the envelopes: 6 Envelope, 66 Env2D, 16 JoyMixer.
#pragma once

#include <array>

#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParametersHelpers.h"

namespace UC {
namespace ParametersHelpers {

// This family's rows of the conversion tables; a kind without its row converts to nothing.
inline constexpr std::array<ConversionRow, 0> kEnvelopeConversions{};

}  // namespace ParametersHelpers
}  // namespace UC
