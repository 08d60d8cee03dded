// The front panel's controls by the ids the panel micro-controller gives them: every page, popup
// and controller names them from here.
#pragma once

#include <cstdint>

namespace UC {
namespace PanelControl {

// Pots 0 to 20 (an analog value 0 to 4095) and the expression pedal.
constexpr int32_t kFirstPot = 0;
constexpr int32_t kLastPot = 20;
constexpr int32_t kExpressionPedal = 23;

constexpr int32_t kMainEncoder = 64;
// The section selectors OSC, FILTER, LFO, ENV; the assignable encoders 1 to 8; the sequencer's
// step encoders 1 to 16; the main parameter of the OSC, FILTER and LFO sections.
constexpr int32_t kFirstSectionSelector = 65;
constexpr int32_t kFirstAssignableEncoder = 69;
constexpr int32_t kFirstStepEncoder = 77;
constexpr int32_t kFirstSectionEncoder = 94;
constexpr int32_t kSectionSelectors = 4;
constexpr int32_t kAssignableEncoders = 8;
constexpr int32_t kStepEncoders = 16;
constexpr int32_t kSectionEncoders = 3;

// The seven soft keys under the menu bar's places 0 to 6, and EXIT at its place 7.
constexpr int32_t kFirstSoftKey = 160;
constexpr int32_t kSoftKeys = 7;
constexpr int32_t kMenuExit = 167;
// The page-group buttons: group N is kFirstGroupButton + N.
constexpr int32_t kFirstGroupButton = 168;
constexpr int32_t kGroupButtons = 8;
// The numeric keys 0 to 9, then the two keys the preset chooser takes as previous and next preset.
constexpr int32_t kFirstNumericKey = 176;
constexpr int32_t kNumericKeys = 12;
constexpr int32_t kSave = 188;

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
