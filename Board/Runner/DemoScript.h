// The session rzboard runs when it is given no script.
#pragma once

namespace UC {
namespace Board {

// The hardware timer module: loaded, programmed for 100000 us, read (once after three
// expiries), refused removal while open, and loaded again with fresh state.
extern const char* const kDemoScript;

}  // namespace Board
}  // namespace UC
