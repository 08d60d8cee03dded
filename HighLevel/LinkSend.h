// One message onto a driver link from either thread: into this cycle's output on the IO thread,
// into the link's ring (immediate) on the UI thread.
#pragma once

#include <cstdint>

namespace UC {

// The I/O manager's result (0, or -1 when the area or the ring is full or there is no manager).
int SendOnLink(int inLink, const uint8_t* inData, int inLength, bool inFromIOThread);

}  // namespace UC
