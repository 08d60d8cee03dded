// The main program's side of the keyboard card as the threads' loops use it. The card protocol
// comes with the keyboard-card work; until then no card message goes on to the UI thread.
#pragma once

#include "LowLevel/IOToUIEvent.h"

namespace UC {

class KeyboardCardInterface
{
public:
    // True when /mnt/Bin/KeyboardUserBin.hex opens for reading.
    static bool IsUpdateFilePresent();
    // IO thread: whether a card message (not a key event) goes on to the UI thread.
    static bool ProcessKeyboardMessage(IOToUIEvent& ioEvent);
    // UI thread: hands a card event to the registered listener.
    static void NotifyListener(const IOToUIEvent& inEvent);
};

}  // namespace UC
