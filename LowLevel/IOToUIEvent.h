// The event record from the IO thread to the UI thread and its types.
#pragma once

#include <cstdint>
#include <cstring>

namespace UC {

enum IOToUIEventType : uint32_t
{
    kUiEventMidi = 0,
    kUiEventSysex = 1,
    kUiEventControl = 2,
    kUiEventModuleFeedback = 4,
    kUiEventDspMessage = 5,
    kUiEventRedrawPage = 17,
    kUiEventSongEnd = 19,
    kUiEventKbdCard = 30,
    kUiEventLoadPreset = 31,
};

constexpr int kIOToUIEventDataSize = 128;

struct IOToUIEvent
{
    uint32_t type;
    uint32_t length;
    uint8_t data[kIOToUIEventDataSize];
};
static_assert(sizeof(IOToUIEvent) == 136, "IOToUIEvent crosses threads in fixed 136-byte slots");

// The bytes of a record in use: the header alone, and the header with a 32-bit word.
constexpr uint32_t kIOToUIEventHeaderSize = 8;
constexpr uint32_t kIOToUIWordEventSize = kIOToUIEventHeaderSize + 4;

// The 32-bit word at the start of an event's data (MIDI words, control words), in the processor's
// order, as the threads exchange them.
inline uint32_t GetEventWord(const IOToUIEvent& inEvent)
{
    uint32_t word;
    std::memcpy(&word, inEvent.data, sizeof(word));
    return word;
}

inline void SetEventWord(IOToUIEvent& ioEvent, uint32_t inWord)
{
    std::memcpy(ioEvent.data, &inWord, sizeof(inWord));
}

}  // namespace UC
