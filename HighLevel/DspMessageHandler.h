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
    virtual ~DspMessageHandler() = default;

    // A DSP message with its parser length (the payload length of a long message).
    virtual void ProcessMessage(int inChannel, const uint8_t* inMessage, int inLength);
    void ProcessDspVersion(const uint8_t* inMessage);
    static void ChannelCallback(int inChannel, const uint8_t* inData, uint32_t inLength, void* inContext);

private:
    HWTest* mHWTest;
    DspUpdater* mDspUpdater;
};

}  // namespace UC
