// One message of the queues to the on-demand threads, copied by value in and out.
#pragma once

#include <cstdint>

namespace UC {

constexpr int kFifoMessageDataSize = 128;

struct FifoMessage
{
    uint32_t type;
    uint32_t length;
    uint8_t data[kFifoMessageDataSize];
};
static_assert(sizeof(FifoMessage) == 136, "FifoMessage crosses threads in fixed 136-byte slots");

}  // namespace UC
