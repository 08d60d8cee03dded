// Ten subscription channels of {callback, context}: the base of the UI manager and of the low-level
// I/O manager.
#pragma once

#include <cstdint>

namespace UC {

using IOEventCallback = void (*)(int inChannel, const uint8_t* inData, uint32_t inLength, void* inContext);

constexpr int kMaxSubscriptionChannels = 10;

struct IOEventSubscription
{
    IOEventCallback callback;
    void* context;
};

class IOEventSubscriber
{
public:
    virtual int Subscribe(IOEventCallback inCallback, int inChannel, void* inContext) = 0;
    virtual int Unsubscribe(int inChannel) = 0;
    // After the two operations: the slot order the subclasses keep.
    virtual ~IOEventSubscriber() = default;
};

}  // namespace UC
