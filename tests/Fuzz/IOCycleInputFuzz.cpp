// IO cycles of the main program over input records of any bytes on the four links (the scripted
// driver hands them over as the driver would), MIDI routed to the slots under the settings and the
// multi the input's first bytes give: every event that reaches the UI thread has a known type and a
// length within its record, a MIDI event is a routed channel message, and the mailbox never holds
// more than it may.
#include <cstring>
#include <memory>
#include <vector>

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "tests/Fuzz/FuzzCheck.h"
#include "tests/Fuzz/FuzzInput.h"
#include "tests/Support/IOCycleBoard.h"

using namespace UC;

namespace {

bool KnownType(uint32_t inType)
{
    switch (inType) {
    case kUiEventMidi:
    case kUiEventSysex:
    case kUiEventControl:
    case kUiEventModuleFeedback:
    case kUiEventDspMessage:
    case kUiEventKbdCard:
        return true;
    default:
        return false;
    }
}

// The first byte: bit 0 multi mode, bit 1 local control, bits 3 to 7 the global channel (0..31). In
// multi mode the zones chunk and the slices' control channels follow, a byte a word; the four slots
// hold programs.
void SetRouting(Fuzz::FuzzInput& ioInput)
{
    const uint8_t settings = ioInput.Byte();
    *CGlobalSettings::GetSystemParameterAddress(kSystemKindMidi, CPresetManager::kMidiLocalControlIndex) = settings >> 1 & 1;
    *CGlobalSettings::GetSystemParameterAddress(kSystemKindMidi, CPresetManager::kMidiGlobalChannelIndex) = settings >> 3;
    CPresetManager::sCurrentMode = settings & 1;
    if ((settings & 1) == 0)
        return;
    CurrentMultiRecord& multi = CPresetManager::GetCurrentMulti();
    for (int16_t& word : multi.mZonesChunk)
        word = ioInput.Byte();
    for (int32_t slot = 0; slot < TOTAL_SLICE_NUMBER; ++slot) {
        CPresetManager::SetMultiSlotProgram(multi.mMultiInfo, slot, slot);
        multi.mMultiChunk[MultiSliceWord(slot, kSliceCtrlMidiChan)] = ioInput.Byte();
    }
}

// A routed MIDI event: type 8 to 14, the slot mask, the data, the channel in the low byte.
bool RoutedChannelMessage(const IOToUIEvent& inEvent)
{
    const uint32_t word = GetEventWord(inEvent);
    return word >> 28 >= 0x8 && word >> 28 <= 0xE && (word & 0xFF) < 16 && inEvent.length == 4;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* inData, size_t inSize)
{
    TestSupport::IOCycleBoard* board = &TestSupport::IOCycleBoard::Instance();
    Fuzz::FuzzInput input(inData, inSize);
    SetRouting(input);
    for (int cycle = 0; cycle < 4 && !input.Empty(); ++cycle) {
        for (int link = 0; link < kIODriverLinkCount; ++link) {
            const size_t count = input.Le16() % (kIODriverAreaSize + 1);
            const std::vector<uint8_t> bytes = input.Bytes(count);
            if (!bytes.empty())
                board->driver->QueueInput(link, bytes);
        }
        board->io->RunCycle();
        IOToUIEvent events[IOEventMailbox::kMaxEventsPerTick];
        int total = 0;
        for (int count; (count = board->lowLevel->GetMailbox().Read(events)) > 0;) {
            total += count;
            for (int i = 0; i < count; ++i) {
                FUZZ_CHECK(KnownType(events[i].type));
                FUZZ_CHECK(events[i].length <= kIOToUIEventDataSize);
                FUZZ_CHECK(events[i].type != kUiEventMidi || RoutedChannelMessage(events[i]));
            }
        }
        FUZZ_CHECK(total < int(IOEventMailbox::kSlots));
        board->Drain();
    }
    return 0;
}
