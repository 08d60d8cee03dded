// The session rzboard runs when it is given no script.
#pragma once

namespace UC {
namespace Board {

// The instrument boots: the library of a fresh root, the modules the boot scripts load for the
// main program, rackzantrel to its first multi, and the LCD written to kBootScreenshot.
extern const char* const kBootScript;
constexpr const char* kBootScreenshot = "rzboard-boot.png";

}  // namespace Board
}  // namespace UC
