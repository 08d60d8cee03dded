// The messages of the keyboard-card configuration and update protocol: 'Z', type, length,
// subtype, payload toward the card; type, subtype, data in the card's replies.
#pragma once

#include <cstdint>

namespace UC {

enum KbdMsgType : uint8_t
{
    KBD_MSG_TYPE_CFG = 1,
    KBD_MSG_TYPE_UPD = 2,
};

enum KbdMsgSubtype : uint8_t
{
    KBD_MSG_TYPE_CFG_SUB_VELOCITY = 1,
    KBD_MSG_TYPE_CFG_SUB_AFTERTOUCH = 2,
    KBD_MSG_TYPE_CFG_SUB_CALIBRATION = 3,
    KBD_MSG_TYPE_CFG_SUB_GET_HW_CTRL = 4,
    KBD_MSG_TYPE_CFG_SUB_DELTA_T = 5,
    KBD_MSG_TYPE_UPD_SUB_START = 1,
    KBD_MSG_TYPE_UPD_SUB_DATA = 2,
    KBD_MSG_TYPE_UPD_SUB_END = 3,
    KBD_MSG_TYPE_UPD_SUB_ACK = 4,
    KBD_MSG_TYPE_UPD_SUB_NACK = 5,
    JUMP_TO_USER = 6,
};

constexpr uint8_t kKbdMsgMarker = 'Z';
constexpr int kKbdMsgHeaderSize = 4;
// The longest payload is one line of the firmware file.
constexpr int kKbdUpdateLineMax = 99;
constexpr int kKbdMsgMaxPayload = kKbdUpdateLineMax;
constexpr int kKbdRawControllerBytes = 6;
constexpr int kKbdDeltaTBytes = 2;
// The length of the key-time event that goes on to the UI thread.
constexpr uint32_t kKbdDeltaTEventLength = 10;

struct KbdCardMessage
{
    uint8_t bytes[kKbdMsgHeaderSize + kKbdMsgMaxPayload];
    int length;
};
static_assert(sizeof(KbdCardMessage::bytes) + 2 <= 128, "a framed card message fits one ring slot");

// The message with inCount payload bytes: its length, or -1 (nothing built) beyond the payload room.
int BuildKbdCardMessage(KbdMsgType inType, KbdMsgSubtype inSubtype, const uint8_t* inPayload, int inCount,
                        KbdCardMessage& outMessage);

// A card reply as the keyboard-link parser hands it over: type, subtype, then the data.
struct KbdCardReply
{
    uint8_t type;
    uint8_t subtype;
    const uint8_t* data;
    int dataLength;
};

// false when the body is too short to carry a type and a subtype.
bool DecodeKbdCardReply(const uint8_t* inBody, int inLength, KbdCardReply& outReply);

}  // namespace UC
