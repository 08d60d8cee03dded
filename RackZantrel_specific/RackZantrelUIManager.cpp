// The main program's UI manager.
#include "RackZantrel_specific/RackZantrelUIManager.h"

#include "HighLevel/CPresetManager.h"
#include "HighLevel/Controllers/HardControllerManager.h"
#include "HighLevel/DemoPlayer.h"
#include "HighLevel/MidiManager.h"
#include "HighLevel/PageManager.h"
#include "HighLevel/SequencerMgr.h"
#include "LowLevel/UIHWParser.h"
#include "LowLevel/UIHeartBeatManager.h"
#include "SharedSources/ByteOrder.h"

namespace UC {

namespace {

// Turns incoming UI events into calls on the program's managers: controls go to their hardware
// controller, module feedback to the sequencers, and page, demo and preset events to their own
// managers. ProcessEventBatch thins a batch first, with IsMergedInto deciding which older events a
// later one replaces. The handlers keep no state; they decode the event and pass the result on.
// OnUIHeartBeat does the periodic work.
constexpr int kFirstSwitchId = 128;

enum ModuleFeedbackKind
{
    kFeedbackLoopLength = 3,
    kFeedbackPatternChanged = 4,
};

// Whether the older event is superseded by a newer kept one.
bool IsMergedInto(const IOToUIEvent& inOlder, const IOToUIEvent& inNewer)
{
    if (inOlder.type != inNewer.type)
        return false;
    const uint32_t older = GetEventWord(inOlder);
    const uint32_t newer = GetEventWord(inNewer);
    switch (inOlder.type) {
    case kUiEventControl:
        // Ids from 128 up are never merged, since dropping a press or release would change what
        // the user did.
        return GetControlId(older) < kFirstSwitchId && GetControlId(older) == GetControlId(newer);
    case kUiEventMidi:
        if (MidiManager* midi = MidiManager::GetInstance())
            return midi->CanCoalesceMidiEvent(older) && midi->IsSameMidiEventTarget(older, newer);
        return false;
    case kUiEventRedrawPage:
        return true;
    default:
        return false;
    }
}

// Decodes by id range: ids up to 23 carry 12 bits, multiplied by 4, so 4095 becomes 16380; ids 24
// to 126 carry a signed step; from 127 on the value is bits 8 to 11.
int16_t UIControlValue(uint32_t inWord)
{
    const int id = GetControlId(inWord);
    if (id <= 23)
        return static_cast<int16_t>((inWord & 0x0FFF) * 4);
    if (id <= 126)
        return static_cast<int16_t>(GetSignedDelta(inWord));
    return static_cast<int16_t>((inWord >> 8) & 0x0F);
}

}  // namespace

// Needs an *ioCount of at most kBatchSize, the room in kept[]. For controls 5, 9, 5 the indexes 2
// and 1 are kept, and the batch becomes 9, 5 with a count of 2.
void RackZantrelUIManager::ProcessEventBatch(IOToUIEvent* ioEvents, int* ioCount)
{
    // Walk from the newest to the oldest; kept[] holds the indexes kept so far, newest first.
    int kept[kBatchSize];
    int keptCount = 0;
    for (int i = *ioCount - 1; i >= 0; --i) {
        bool merged = false;
        for (int k = 0; k < keptCount && !merged; ++k)
            merged = IsMergedInto(ioEvents[i], ioEvents[kept[k]]);
        if (!merged)
            kept[keptCount++] = i;
    }
    // Reading kept[] backwards restores arrival order. The source index is at least k, so no event
    // is overwritten before it has moved.
    for (int k = 0; k < keptCount; ++k)
        ioEvents[k] = ioEvents[kept[keptCount - 1 - k]];
    *ioCount = keptCount;
}

void RackZantrelUIManager::ProcessControlEvent(IOToUIEvent inEvent)
{
    const uint32_t word = GetEventWord(inEvent);
    HardController* controller = HardControllerManager::GetInstance()->GetHardController(GetControlId(word));
    if (controller)
        controller->UIThreadProcessValue(UIControlValue(word));
}

void RackZantrelUIManager::RefreshPage(IOToUIEvent)
{
    PageManager::GetInstance()->ShowPage();
}

void RackZantrelUIManager::StepDemoPlayer(IOToUIEvent)
{
    DemoPlayer::GetInstance()->Stop(false, false);
}

void RackZantrelUIManager::LoadPresetEvent(IOToUIEvent inEvent)
{
    CPresetManager::LoadPreset(GetLE16(inEvent.data), 1);
}

void RackZantrelUIManager::ProcessModuleFeedbackEvent(IOToUIEvent inEvent)
{
    // The qualified call matters: an unqualified one would come back through this class's override
    // and recurse without end.
    UIManager::ProcessChannel5Event(inEvent);
    // The DSP's arguments are signed bytes.
    const int value = static_cast<int8_t>(inEvent.data[2]);
    const int slot = static_cast<int8_t>(inEvent.data[3]);
    if (inEvent.data[1] == kFeedbackLoopLength) {
        if (slot != CPresetManager::GetCurrentSlot())
            return;
        if (SequencerMgr* sequencer = SequencerMgr::GetCurrentInstance())
            sequencer->SetLoopLength(value);
    } else if (inEvent.data[1] == kFeedbackPatternChanged) {
        // A slot outside 1..4 is dropped.
        if (value < 1 || value > SequencerMgr::kSlotCount)
            return;
        // Feedback counts slots from 1, GetSlotInstance from 0: value 3 commits slot index 2.
        if (SequencerMgr* sequencer = SequencerMgr::GetSlotInstance(value - 1))
            sequencer->CommitPatternChange(0);
    }
}

void RackZantrelUIManager::OnUIHeartBeat()
{
    PageManager::GetInstance()->ProcessRequests();
    DemoPlayer::GetInstance()->ProcessSongRequest();
    UIHeartBeatManager::GetInstance()->DispatchHeartBeat();
    CPresetManager::RetryPendingPreset();
}

}  // namespace UC
