// The hand-on of the DSPs' test, version and update messages.
#include "HighLevel/DspMessageHandler.h"

#include <cstdio>

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/DspUpdater.h"
#include "HighLevel/HWTest.h"
#include "LowLevel/LowLevelIOMgr.h"
#include "SharedSources/CommandCode.h"
#include "SharedSources/SysexMessage.h"

namespace UC {

// Sorts messages from the DSPs by command code and passes each kind to the object that deals with
// it. ChannelCallback turns a plain callback with a context pointer into a call of ProcessMessage,
// which feeds the hardware test, the updater or the version reply. A null test or updater drops
// its messages, and nothing here deletes either object, so both must outlive the handler.
DspMessageHandler::DspMessageHandler(HWTest* inHWTest, DspUpdater* inDspUpdater) : mHWTest(inHWTest), mDspUpdater(inDspUpdater)
{
}

void DspMessageHandler::ProcessMessage(int inChannel, const uint8_t* inMessage, int inLength)
{
    (void)inChannel;
    // The top bit is masked off, so a code with 0x80 set takes the same case as the bare code.
    switch (inMessage[0] & 0x7F) {
    case CommandCode_HARDWARE_TEST:
        std::printf("CommandCode_HARDWARE_TEST received from DSP\n");
        [[fallthrough]];
    case HWTestCmd_LoadFPGA:
        if (mHWTest)
            mHWTest->PushDspReply(inMessage, inLength);
        break;
    case CommandCode_VERSION_DSP:
        ProcessDspVersion(inMessage);
        break;
    case CommandCode_DSP_FLASH_CHUNK:
    case CommandCode_START_DSP_UPDATE:
    case CommandCode_STOP_DSP_UPDATE:
        // The parser length leaves out the four header bytes; ProcessDspReply expects them counted
        // and takes them off again.
        if (mDspUpdater)
            mDspUpdater->ProcessDspReply(inMessage, inLength + 4);
        break;
    default:
        break;
    }
}

void DspMessageHandler::ProcessDspVersion(const uint8_t* inMessage)
{
    std::printf("DSP_VERSION: Build=0x%02x Minor=0x%02x Major=0x%02x\n", inMessage[4], inMessage[5], inMessage[6]);
    const uint8_t reply[4] = {inMessage[4], inMessage[5], inMessage[6], 0};
    // Called on the IO thread and on the UI thread: the reply takes the workers' ring, which any
    // thread may use.
    SysexMessage message;
    const uint8_t deviceId = CGlobalSettings::GetDeviceId();
    // A negative result means no message was built, so nothing is posted.
    if (gLowLevelIOMgr && BuildSysexMessage(message, CommandCode_VERSION_DSP, reply, sizeof(reply), deviceId, true) >= 0)
        gLowLevelIOMgr->Worker_PostMessageToIO(IODRIVER_USB_LINK, message.bytes, static_cast<int>(message.Size()));
}

void DspMessageHandler::ChannelCallback(int inChannel, const uint8_t* inData, uint32_t inLength, void* inContext)
{
    if (inContext)
        static_cast<DspMessageHandler*>(inContext)->ProcessMessage(inChannel, inData, static_cast<int>(inLength));
}

}  // namespace UC
