// Replies to the host.
#include "HighLevel/HostReply.h"

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/LinkSend.h"
#include "LowLevel/IODriverBuffers.h"
#include "SharedSources/SysexMessage.h"

namespace UC {

namespace {


}  // namespace

// Wraps a payload in a message stamped with the masked device id and queues it on the USB link.
uint8_t HostSubAddress()
{
    // A setting of 130 goes out as 2.
    return static_cast<uint8_t>(CGlobalSettings::GetDeviceId() & 0x7F);
}

int PostHostReply(uint8_t inCommand, const uint8_t* inPayload, int inCount)
{
    SysexMessage message;
    // A nonzero builder result returns before anything is posted.
    if (BuildSysexMessage(message, inCommand, inPayload, inCount, HostSubAddress(), true) != 0)
        return -1;
    return SendOnLink(IODRIVER_USB_LINK, message.bytes, static_cast<int>(message.length), false);
}

}  // namespace UC
