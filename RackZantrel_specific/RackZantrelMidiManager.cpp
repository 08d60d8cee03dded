// The main program's MIDI manager: here its table of MIDI listeners on the UI thread.
#include "RackZantrel_specific/RackZantrelMidiManager.h"

#include <cstddef>

#include "HighLevel/CMicroCtlApp.h"
#include "LowLevel/MidiListener.h"

namespace UC {

void RackZantrelMidiManager::AddMidiListener(MidiListener* inMidiListener)
{
    if (!UC_ASSERT(inMidiListener != NULL) || !UC_ASSERT(mMidiListenerCount < kMaxMidiListeners)) {
        return;
    }
    mMidiListeners[mMidiListenerCount++] = inMidiListener;
}

void RackZantrelMidiManager::RemoveMidiListener(MidiListener* inMidiListener)
{
    if (!UC_ASSERT(inMidiListener != NULL)) {
        return;
    }
    for (int32_t i = 0; i < mMidiListenerCount; ++i) {
        if (mMidiListeners[i] == inMidiListener) {
            for (int32_t j = i + 1; j < mMidiListenerCount; ++j) {
                mMidiListeners[j - 1] = mMidiListeners[j];
            }
            mMidiListeners[--mMidiListenerCount] = nullptr;
            return;
        }
    }
}

void RackZantrelMidiManager::UIThreadProcessMIDIEvent(uint32_t inMessage)
{
    for (int32_t i = 0; i < mMidiListenerCount; ++i) {
        mMidiListeners[i]->OnMidiEvent(inMessage);
    }
}

}  // namespace UC
