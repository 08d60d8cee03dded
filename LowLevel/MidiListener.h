// Receiver of the MIDI channel messages that reach the UI thread (status in bits 24-31, data in 16-23 and 8-15).
#pragma once

#include <cstdint>

namespace UC {

class MidiListener
{
public:
    virtual ~MidiListener() = default;
    virtual void OnMidiEvent(uint32_t inMessage) = 0;
};

}  // namespace UC
