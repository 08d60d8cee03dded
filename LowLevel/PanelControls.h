// The front panel's navigation controls by the ids the panel micro-controller gives them: every
// page, popup and controller names them from here.
#pragma once

#include <cstdint>

namespace UC {
namespace PanelControl {

constexpr int32_t kMainEncoder = 64;
constexpr int32_t kExit = 189;
constexpr int32_t kEnter = 190;
constexpr int32_t kUp = 204;
constexpr int32_t kDown = 205;
constexpr int32_t kLeft = 206;
constexpr int32_t kRight = 207;
// The main encoder's push, a second Enter.
constexpr int32_t kEncoderPush = 220;

}  // namespace PanelControl
}  // namespace UC
