// The MIDI manager singleton: the main program registers its own subclass at start-up.
#pragma once

namespace UC {

class MidiManager
{
public:
    virtual ~MidiManager() = default;

    static MidiManager* GetInstance() { return sInstance; }
    static void SetInstance(MidiManager* inManager) { sInstance = inManager; }

private:
    static MidiManager* sInstance;
};

}  // namespace UC
