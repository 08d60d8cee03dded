// The demo player's stop.
#include "HighLevel/DemoPlayer.h"

#include <cstdint>

#include "LowLevel/IODriverBuffers.h"
#include "LowLevel/LowLevelIOMgr.h"
#include "SharedSources/CommandCode.h"

namespace UC {

DemoPlayer* DemoPlayer::GetInstance()
{
    static DemoPlayer* sInstance = new DemoPlayer();
    return sInstance;
}

void DemoPlayer::Stop(bool inSendToDsp, bool inFromIOThread)
{
    mPlaying = false;
    if (!inSendToDsp || !gLowLevelIOMgr)
        return;
    const uint8_t songModeStop[4] = {CommandCode_SONG_MODE, 0, 0, 0};
    const uint8_t panic[4] = {CommandCode_PANIC, 0, 0, 0};
    for (const uint8_t* message : {songModeStop, panic}) {
        if (inFromIOThread)
            gLowLevelIOMgr->IO_PrepareMessage(IODRIVER_DSP_LINK, message, 4);
        else
            gLowLevelIOMgr->UI_PostMessageToIO(IODRIVER_DSP_LINK, 0, message, 4);
    }
}

bool DemoPlayer::LoadPreview()
{
    return false;
}

void DemoPlayer::Start()
{
    mPlaying = true;
}

}  // namespace UC
