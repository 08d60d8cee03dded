// Replies to the host: the frames' sub-address and the packed reply posted to the USB link.
#pragma once

#include <cstdint>

namespace UC {

// The DeviceId setting as the frames carry it: its low 7 bits, so that no data byte of a frame
// is 0x80 or more whatever the setting holds.
uint8_t HostSubAddress();

// UI thread: a packed message of inCommand with the payload, posted to the USB link. The
// builder's or the post's result (-1 when nothing went out).
int PostHostReply(uint8_t inCommand, const uint8_t* inPayload, int inCount);

}  // namespace UC
