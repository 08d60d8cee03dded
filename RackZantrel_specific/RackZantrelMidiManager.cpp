// The main program's MIDI manager: the merge rules of MIDI events and the MIDI listeners of the UI thread.
#include "RackZantrel_specific/RackZantrelMidiManager.h"

#include <cstddef>

#include "HighLevel/CGlobalSettings.h"
#include "LowLevel/MidiListener.h"
#include "LowLevel/ReportAssert.h"

namespace UC {

namespace {

constexpr uint32_t kControlChangeType = 0xB;
constexpr uint8_t kUnmergeableControllers[] = {6, 38, 98, 99, 100, 101, 127};

uint32_t MessageType(uint32_t inEvent)
{
    return inEvent >> 28;
}

uint8_t Controller(uint32_t inEvent)
{
    return static_cast<uint8_t>(inEvent >> 16);
}

}  // namespace

void RackZantrelMidiManager::ProcessDspUpdateCommand(const uint8_t*, int)
{
}

void RackZantrelMidiManager::ProcessFileTransferCommand(const uint8_t* inPayload, int inLength, uint8_t inCommand)
{
    mChunkMerger.ProcessFileTransferCommand(inPayload, inLength, inCommand);
}

void RackZantrelMidiManager::ProcessGetFactoryInfo(const uint8_t* inPayload, int inLength)
{
    if (inLength == kFactoryInfoSize)
        CGlobalSettings::SetFactoryInfo(inPayload);
}

bool RackZantrelMidiManager::CanCoalesceMidiEvent(uint32_t inEvent)
{
    if (MessageType(inEvent) != kControlChangeType)
        return true;
    for (uint8_t controller : kUnmergeableControllers)
        if (Controller(inEvent) == controller)
            return false;
    return true;
}

bool RackZantrelMidiManager::IsSameMidiEventTarget(uint32_t inEventA, uint32_t inEventB)
{
    if (MessageType(inEventA) != MessageType(inEventB))
        return false;
    return MessageType(inEventA) != kControlChangeType || Controller(inEventA) == Controller(inEventB);
}

void RackZantrelMidiManager::AddMidiListener(MidiListener* inMidiListener)
{
    if (!UC_ASSERT(inMidiListener != NULL) || !UC_ASSERT(mMidiListenerCount < kMaxMidiListeners)) {
        return;
    }
    mMidiListeners[mMidiListenerCount++] = inMidiListener;
}

void RackZantrelMidiManager::RemoveMidiListener(MidiListener* inMidiListener)
{
    if (!UC_ASSERT(inMidiListener != NULL)) {
        return;
    }
    for (int32_t i = 0; i < mMidiListenerCount; ++i) {
        if (mMidiListeners[i] == inMidiListener) {
            for (int32_t j = i + 1; j < mMidiListenerCount; ++j) {
                mMidiListeners[j - 1] = mMidiListeners[j];
            }
            mMidiListeners[--mMidiListenerCount] = nullptr;
            return;
        }
    }
}

void RackZantrelMidiManager::UIThreadProcessMIDIEvent(uint32_t inEvent)
{
    for (int32_t i = 0; i < mMidiListenerCount; ++i) {
        mMidiListeners[i]->OnMidiEvent(inEvent);
    }
}

}  // namespace UC
