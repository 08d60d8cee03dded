// The keyboard event list's layout.
#include "ZantrelLibAudioV2/Common/Kernel/KeyboardEventList.h"

#include <cstring>

#include "SharedSources/ByteOrder.h"

namespace UC {

// Builds an empty event list or copies one from raw bytes, then reads event fields from those
// bytes by offset. Event i starts at byte 12 + 16 * i, so event 31 fills bytes 508 to 523.
static_assert(KeyboardEventList::kHeaderSize + MAX_KBEVENT_MEMORY * KeyboardEventList::kEventSize ==
                  KeyboardEventList::kSize,
              "a keyboard event list is 524 bytes");

namespace {

constexpr int kNextByte = 1;
constexpr int kPreviousByte = 2;
constexpr int kIndexByte = 15;
constexpr int kVoiceWordByte = 8;

}  // namespace

KeyboardEventList::KeyboardEventList()
{
    // Byte 0 stays 0 after this, so the free list starts at event 0.
    std::memset(mBytes, 0, sizeof mBytes);
    mBytes[1] = kNoEvent;
    mBytes[2] = kNoEvent;
    for (int i = 0; i < MAX_KBEVENT_MEMORY; ++i) {
        uint8_t* event = mBytes + kHeaderSize + i * kEventSize;
        event[kIndexByte] = static_cast<uint8_t>(i);
        event[kNextByte] = i + 1 < MAX_KBEVENT_MEMORY ? static_cast<uint8_t>(i + 1) : kNoEvent;
        event[kPreviousByte] = i > 0 ? static_cast<uint8_t>(i - 1) : kNoEvent;
    }
}

KeyboardEventList::KeyboardEventList(const uint8_t* inBytes)
{
    std::memcpy(mBytes, inBytes, sizeof mBytes);
}

uint8_t KeyboardEventList::EventByte(int inEvent, int inByte) const
{
    if (inEvent < 0 || inEvent >= MAX_KBEVENT_MEMORY)
        return 0;
    return mBytes[kHeaderSize + inEvent * kEventSize + inByte];
}

uint8_t KeyboardEventList::Next(int inEvent) const
{
    // EventByte answers 0 for a bad index, which would read as a link to event 0; testing here
    // keeps a step from kNoEvent at kNoEvent.
    return inEvent >= 0 && inEvent < MAX_KBEVENT_MEMORY ? EventByte(inEvent, kNextByte) : kNoEvent;
}

uint8_t KeyboardEventList::Previous(int inEvent) const
{
    return inEvent >= 0 && inEvent < MAX_KBEVENT_MEMORY ? EventByte(inEvent, kPreviousByte) : kNoEvent;
}

uint32_t KeyboardEventList::VoiceWord(int inEvent) const
{
    // The 0 answered here decodes as no voices and processing unit -1.
    if (inEvent < 0 || inEvent >= MAX_KBEVENT_MEMORY)
        return 0;
    return GetLE32(mBytes + kHeaderSize + inEvent * kEventSize + kVoiceWordByte);
}

}  // namespace UC
