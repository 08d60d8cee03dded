// The MIDI manager singleton: the main program registers its own subclass at start-up.
#include "HighLevel/MidiManager.h"

namespace UC {

MidiManager* MidiManager::sInstance = nullptr;

}  // namespace UC
