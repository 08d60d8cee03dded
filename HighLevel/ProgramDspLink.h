// The program's messages onto the DSP link: posted from the UI thread, or appended to this IO
// cycle's output from the IO thread. Without a link the message is dropped (-1).
#pragma once

#include <cstdint>

namespace UC {

int32_t UI_PostProgramMessage(const uint8_t* inMessage, int32_t inLength, bool inScheduled);
int32_t IO_PrepareProgramMessage(const uint8_t* inMessage, int32_t inLength);

}  // namespace UC
