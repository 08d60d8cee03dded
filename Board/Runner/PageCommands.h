// The runner's commands that act on the running main program's pages, from its UI thread: a module
// added as the module adder adds it, a module's product connection page opened as a popup, the
// slot's connection list filled, the value popup's text printed, and a segmentation fault.
#pragma once

namespace UC {
namespace Board {

class CScriptRunner;

// In the program's process, before its threads start: the calls the commands post run at the UI
// thread's next heart beat from then on.
void RegisterUiThreadCalls();

// "module add ID TYPE", "connpage MODULE [OUTPUT-MASK]", "connections fill COUNT", "valuepopup",
// "dialogs" (each open dialog of the plane stack, the page first: "dialog N: NAME at (X, Y) W x H"),
// "segfault" (the UI thread writes into a page that allows no access).
void AddPageCommands(CScriptRunner& ioRunner);

}  // namespace Board
}  // namespace UC
