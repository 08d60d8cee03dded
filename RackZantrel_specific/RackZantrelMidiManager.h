// The main program's MIDI manager: here its table of MIDI listeners on the UI thread.
#pragma once

#include <cstdint>

#include "HighLevel/MidiManager.h"

namespace UC {

class MidiListener;

class RackZantrelMidiManager : public MidiManager
{
public:
    static constexpr int32_t kMaxMidiListeners = 2;

    void AddMidiListener(MidiListener* inMidiListener);
    void RemoveMidiListener(MidiListener* inMidiListener);
    // Every listener hears the message first, in registration order.
    void UIThreadProcessMIDIEvent(uint32_t inMessage);

    int32_t GetMidiListenerCount() const { return mMidiListenerCount; }

private:
    MidiListener* mMidiListeners[kMaxMidiListeners] = {};
    int32_t mMidiListenerCount = 0;
};

}  // namespace UC
