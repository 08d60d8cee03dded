// Conversions of the multi and keyboard zones: 10 ZonesConfig, 46 Multi.
#pragma once

#include <array>

#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParametersHelpers.h"

namespace UC {
namespace ParametersHelpers {

// This family's rows of the conversion tables; a kind without its row converts to nothing.
inline constexpr std::array<ConversionRow, 0> kMultiZonesConversions{};

}  // namespace ParametersHelpers
}  // namespace UC
