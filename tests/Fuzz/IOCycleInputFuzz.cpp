// IO cycles of the main program over input records of any bytes on the four links (the scripted
// driver hands them over as the driver would): every event that reaches the UI thread has a known
// type and a length within its record, and the mailbox never holds more than it may.
#include <cstring>
#include <memory>
#include <vector>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* inData, size_t inSize)
{
    TestSupport::IOCycleBoard* board = &TestSupport::IOCycleBoard::Instance();
    Fuzz::FuzzInput input(inData, inSize);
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
            }
        }
        FUZZ_CHECK(total < int(IOEventMailbox::kSlots));
        board->Drain();
    }
    return 0;
}
