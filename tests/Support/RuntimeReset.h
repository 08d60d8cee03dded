// Puts the runtime's process-wide state back to its start values between tests.
#pragma once

namespace UC {
namespace TestSupport {

// The virtual clock, the driver blocks, the cycle's globals, the heartbeat tables, the settings and
// preset state the loops read, and the trace switches. No program thread may run.
void ResetRuntimeGlobals();

// The pages live for the whole run. A modal popup that an earlier test left open (a page shown
// without an owner name opens its prompt) closes with the planes under it, and with it the modal
// lock that stops page changes; the focus a page kept is dropped, and with it the background slot
// of its focus frame, of which there are only seven.
void ReleaseLeftoverPages();

}  // namespace TestSupport
}  // namespace UC
