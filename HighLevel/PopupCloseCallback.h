// How a modal popup reports its end to its owner: the close code (0 done, 6 left), the user value
// given to the popup, and the owner's context.
#pragma once

#include <cstdint>

namespace UC {

using PopupCloseCallback = void (*)(int32_t inCode, int32_t inUserValue, void* inContext);

constexpr int32_t kPopupDone = 0;
constexpr int32_t kPopupLeft = 6;

}  // namespace UC
