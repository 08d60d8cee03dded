// The keyboard event list that each DSP keeps per program for its sounding notes: a 12-byte header
// and 32 events of 16 bytes, joined into a free list and a list of notes in use. The main program
// receives it in the DSP information images and reads it; it never builds one for the DSPs.
#pragma once

#include <cstdint>

namespace UC {

constexpr int MAX_KBEVENT_MEMORY = 32;

class KeyboardEventList
{
public:
    static constexpr int kSize = 524;
    static constexpr int kHeaderSize = 12;
    static constexpr int kEventSize = 16;
    static constexpr uint8_t kNoEvent = 127;
    static constexpr int kMaxVoicesPerEvent = 4;

    // The empty list: every event free, linked in index order.
    KeyboardEventList();
    // A list as a DSP sent it (kSize bytes).
    explicit KeyboardEventList(const uint8_t* inBytes);

    const uint8_t* Bytes() const { return mBytes; }

    uint8_t FirstFree() const { return mBytes[0] & 0x7F; }
    uint8_t FirstUsed() const { return mBytes[1] & 0x7F; }
    uint8_t LastUsed() const { return mBytes[2] & 0x7F; }
    uint8_t UsedCount() const { return mBytes[3]; }
    uint8_t NotesOn() const { return mBytes[4]; }
    uint8_t TriggerCount() const { return mBytes[5]; }
    uint8_t Program() const { return mBytes[6]; }
    // No note in use: the list in use is empty and counts none.
    bool HoldsNoNotes() const { return FirstUsed() == kNoEvent && LastUsed() == kNoEvent && UsedCount() == 0; }

    // Event fields; inEvent 0..31 (others answer 0 and kNoEvent for the links).
    uint8_t State(int inEvent) const { return EventByte(inEvent, 0) & 0x03; }
    bool IsActive(int inEvent) const { return (EventByte(inEvent, 0) & 0x04) != 0; }
    bool IsTriggered(int inEvent) const { return (EventByte(inEvent, 0) & 0x08) != 0; }
    bool IsArpeggio(int inEvent) const { return (EventByte(inEvent, 0) & 0x10) != 0; }
    uint8_t Next(int inEvent) const;
    uint8_t Previous(int inEvent) const;
    uint8_t Note(int inEvent) const { return EventByte(inEvent, 3); }
    uint8_t Count(int inEvent) const { return EventByte(inEvent, 7); }
    uint8_t Index(int inEvent) const { return EventByte(inEvent, 15); }
    uint32_t VoiceWord(int inEvent) const;
    // From the voice word: the number of voices, the processing unit (0-based), voice i of 0..3.
    static int VoiceCount(uint32_t inVoiceWord) { return static_cast<int>(inVoiceWord >> 28); }
    static int ProcessingUnit(uint32_t inVoiceWord) { return static_cast<int>((inVoiceWord >> 24) & 0x0F) - 1; }
    static int Voice(uint32_t inVoiceWord, int inIndex) { return static_cast<int>((inVoiceWord >> (6 * inIndex)) & 0x3F); }

private:
    uint8_t EventByte(int inEvent, int inByte) const;

    uint8_t mBytes[kSize];
};

}  // namespace UC
