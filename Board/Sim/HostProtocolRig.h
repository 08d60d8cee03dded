// The main program's host-link part on the simulated board: its I/O manager over MainIODriver,
// the IO thread, the UI thread and the MIDI manager, without the pages, so that a test can play
// the host against the protocol in its own process. The settings come from the board's EEPROM.
#pragma once

#include <memory>

namespace UC {

class ControlAssignmentMap;
class LowLevelIOMgr;
class RackZantrelIOManager;
class RackZantrelMidiManager;
class RackZantrelUIManager;

namespace Board {

class CSimBoard;

class CHostProtocolRig
{
public:
    explicit CHostProtocolRig(CSimBoard& ioBoard);
    ~CHostProtocolRig();
    CHostProtocolRig(const CHostProtocolRig&) = delete;
    CHostProtocolRig& operator=(const CHostProtocolRig&) = delete;

    // Loads the modules the main program needs and starts its IO and UI threads; false when a
    // module or a thread could not be started.
    bool Start();
    void Stop();
    bool IsRunning() const { return mRunning; }

    RackZantrelMidiManager& Midi() { return *mMidi; }
    LowLevelIOMgr& LowLevel() { return *mLowLevel; }

private:
    CSimBoard& mBoard;
    bool mRunning = false;
    std::unique_ptr<LowLevelIOMgr> mLowLevel;
    std::unique_ptr<RackZantrelUIManager> mUI;
    std::unique_ptr<RackZantrelMidiManager> mMidi;
    std::unique_ptr<ControlAssignmentMap> mMap;
    std::unique_ptr<RackZantrelIOManager> mIO;
};

}  // namespace Board
}  // namespace UC
