// Building and decoding keyboard-card messages.
#include "HighLevel/KbdCardMessage.h"

#include <cstring>

namespace UC {

// Builds messages for the keyboard card and splits its replies, whose bodies start at the type,
// with no marker or length byte.
int BuildKbdCardMessage(KbdMsgType inType, KbdMsgSubtype inSubtype, const uint8_t* inPayload, int inCount,
                        KbdCardMessage& outMessage)
{
    if (inCount < 0 || inCount > kKbdMsgMaxPayload || (inCount > 0 && !inPayload))
        return -1;
    outMessage.bytes[0] = kKbdMsgMarker;
    outMessage.bytes[1] = inType;
    // Counts the subtype as well as the payload: 30 payload bytes give 31.
    outMessage.bytes[2] = static_cast<uint8_t>(1 + inCount);
    outMessage.bytes[3] = inSubtype;
    if (inCount > 0)
        std::memcpy(outMessage.bytes + kKbdMsgHeaderSize, inPayload, static_cast<size_t>(inCount));
    outMessage.length = kKbdMsgHeaderSize + inCount;
    return outMessage.length;
}

bool DecodeKbdCardReply(const uint8_t* inBody, int inLength, KbdCardReply& outReply)
{
    if (!inBody || inLength < 2)
        return false;
    outReply.type = inBody[0];
    outReply.subtype = inBody[1];
    // Points into inBody without copying, so the reply lasts no longer than that buffer.
    outReply.data = inBody + 2;
    outReply.dataLength = inLength - 2;
    return true;
}

}  // namespace UC
