// Puts the runtime's process-wide state back to its start values between tests.
#pragma once

namespace UC {

class CDialog;

namespace TestSupport {

// The virtual clock, the driver blocks, the cycle's globals, the heartbeat tables, the settings and
// preset state the loops read, and the trace switches. No program thread may run.
void ResetRuntimeGlobals();

// The pages live for the whole run. A modal popup that an earlier test left open (a page shown
// without an owner name opens its prompt) closes with the planes under it, and with it the modal
// lock that stops page changes; full access is off and the patch page out of reach again; every
// page, its sub-dialogs and each template's rack drop the focus they kept, and with it the
// background slots of their focus frames, of which there are only seven.
void ReleaseLeftoverPages();

// The pages that earlier tests showed are not remembered for this test's group buttons: each shows
// its first page, as after a start. The parameter model has to be built.
void ResetGroupPages();

// A dialog, its sub-dialogs and the tabs it does not show leave edit mode and drop their focus and
// the focus frames' background slots, sub-dialogs first, as their frames lie over the owner's.
void ReleaseFocusOfTree(CDialog& ioDialog);

}  // namespace TestSupport
}  // namespace UC
