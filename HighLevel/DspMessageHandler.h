// The DSP messages of the hardware test and of the firmware update: handed on by the IO thread's
// DSP dispatch, and the module-feedback channel of the UI thread.
#pragma once

#include <cstdint>

namespace UC {

class DspUpdater;
class HWTest;

class DspMessageHandler
{
public:
    DspMessageHandler(HWTest* inHWTest, DspUpdater* inDspUpdater);
    virtual ~DspMessageHandler();

    // A DSP message with its parser length (the payload length of a long message).
    virtual void ProcessMessage(int inChannel, const uint8_t* inMessage, int inLength);
    void ProcessDspVersion(const uint8_t* inMessage);
    static void ChannelCallback(int inChannel, const uint8_t* inData, uint32_t inLength, void* inContext);

    // The command codes (bit 7 clear) that the IO thread's DSP dispatch hands here.
    static bool IsHandled(uint8_t inCommand);
    // The handler the program created, or null.
    static DspMessageHandler* GetInstance() { return sInstance; }

private:
    static DspMessageHandler* sInstance;
    HWTest* mHWTest;
    DspUpdater* mDspUpdater;
};

}  // namespace UC
