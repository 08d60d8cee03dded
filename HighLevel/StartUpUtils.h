// The start-up state machine stepped by the IO thread: the keyboard card's user start or firmware
// update, the DSPs let through, the kernel settings sent to every part, the first preset asked for.
#pragma once

#include <atomic>
#include <cstdint>

namespace UC {

enum StartUpState : int32_t
{
    kSuUploadAndRunAudioFpga = 0,
    kSuSendStartAudioGate = 1,
    kSuStartKeyboardCardNormalUserMode = 2,
    kSuWaitForStartKeyboardCardNormalUserModeAck = 3,
    kSuStartKeyboardCardUpdate = 4,
    kSuWaitForStartKeyboardCardUpdateAck = 5,
    kSuSendKeyboardCardUpdateData = 6,
    kSuWaitForKeyboardCardUpdateDataAck = 7,
    kSuSendEndKeyboardCardUpdate = 8,
    kSuWaitForEndKeyboardCardUpdateAck = 9,
    kSuSetDspReady = 10,
    kSuSendKernelSettingsToEveryone = 11,
    kSuLoadDefaultPreset = 12,
    kSuStartUpDone = 13,
};

extern std::atomic<int32_t> sStateVar;

class StartUpUtils
{
public:
    // One step of states 2 to 12: the new state.
    static int32_t Step();
    static int32_t SendKernelSettingsToEveryone();
};

}  // namespace UC
