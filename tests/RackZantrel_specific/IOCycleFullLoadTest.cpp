// Cycles at full load: every input area full, every output link at its cap. What reaches the UI
// thread (each event record whole, in order, and where the mailbox refuses) and the bytes each link
// is given are pinned by a digest, so that a faster cycle is seen to deliver exactly the same.
#include <cstdio>
#include <cstring>
#include <string>

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/LedMgr.h"
#include "HighLevel/SequencerMgr.h"
#include "LowLevel/CDSPParser.h"
#include "SharedSources/SysexMessage.h"
#include "tests/RackZantrel_specific/IOCycleFixture.h"
#include "tests/Support/FullLoadCycle.h"

using namespace UC;

namespace {

class IOCycleFullLoadTest : public IOCycleFixture
{
};

// FNV-1a over the bytes.
void Digest(uint64_t& ioHash, const void* inBytes, size_t inCount)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(inBytes);
    for (size_t i = 0; i < inCount; ++i)
        ioHash = (ioHash ^ bytes[i]) * 0x100000001B3ull;
}

}  // namespace

TEST_F(IOCycleFullLoadTest, EventsBytesAndRefusalsOfFullCycles)
{
    uint64_t events = 0xCBF29CE484222325ull;
    uint64_t written = 0xCBF29CE484222325ull;
    std::vector<size_t> eventCounts;
    for (size_t cycle = 0; cycle < 3; ++cycle) {
        TestSupport::QueueFullInputs(*mDriver);
        TestSupport::PostCappedOutputs(*mLowLevel);
        mIO->RunCycle();
        const std::vector<IOToUIEvent> taken = TakeEvents();
        eventCounts.push_back(taken.size());
        for (const IOToUIEvent& event : taken)
            Digest(events, &event, sizeof(event));
        for (int link = 0; link < kIODriverLinkCount; ++link) {
            const std::vector<uint8_t> area = Written(cycle, link);
            const uint32_t size = static_cast<uint32_t>(area.size());
            Digest(written, &size, sizeof(size));
            Digest(written, area.data(), area.size());
        }
    }
    // The mailbox keeps one slot free: 63 events a cycle, the rest refused.
    EXPECT_EQ((std::vector<size_t>{63, 63, 63}), eventCounts);
    EXPECT_EQ(512u, Written(0, IODRIVER_USB_LINK).size());
    EXPECT_EQ(110u, Written(0, IODRIVER_UIHW_LINK).size());
    EXPECT_EQ(255u, Written(0, IODRIVER_DSP_LINK).size());
    EXPECT_EQ(96u, Written(0, IODRIVER_KBD_LINK).size());
    EXPECT_EQ(9678977119418262982ull, events);
    EXPECT_EQ(6781420584435299767ull, written);
}

// MIDI words are routed an area at a time: what reaches the UI thread keeps the order of the bytes
// across the routing's batches (more words than one batch holds), with host messages and card
// messages between them and control changes, after which the routing hands back what it has done.
TEST_F(IOCycleFullLoadTest, MidiWordsHostAndCardMessagesKeepTheirOrder)
{
    CGlobalSettings::SetSystemParameter(kSystemKindGlobal, 1, 1);
    CGlobalSettings::SetSystemParameter(kSystemKindMidi, 1, 1);  // local control on
    CGlobalSettings::SetSystemParameter(kSystemKindMidi, 2, 1);  // global channel 1
    SysexMessage host;
    const uint8_t payload[] = {1, 2, 3, 4};
    BuildSysexMessage(host, 15, payload, sizeof(payload), 1, true);
    auto run = [this, &host](int inNoteOns) {
        std::vector<uint8_t> usb;
        for (int i = 0; i < inNoteOns; ++i)
            usb.insert(usb.end(), {0x90, static_cast<uint8_t>(i), 0x40});
        usb.insert(usb.end(), {0xB0, 0x40, 0x7F});
        usb.insert(usb.end(), host.bytes, host.bytes + host.length);
        usb.insert(usb.end(), {0x90, 0x50, 0x40, 0xB0, 0x40, 0x00, 0x80, 0x50, 0x00});
        std::vector<uint8_t> card;
        for (int i = 0; i < 2; ++i)
            card.insert(card.end(), {0x23, 0x90, static_cast<uint8_t>(0x30 + i), 0x40, 0x12, 0x04, 0x05, 0x23, 0xB0,
                                     0x40, static_cast<uint8_t>(0x7F * (1 - i))});
        mDriver->QueueInput(IODRIVER_USB_LINK, usb);
        mDriver->QueueInput(IODRIVER_KBD_LINK, card);
        mIO->RunCycle();
        std::vector<std::string> seen;
        for (const IOToUIEvent& event : TakeEvents()) {
            char text[32];
            std::snprintf(text, sizeof(text), "%u:%08X", event.type, GetEventWord(event));
            seen.push_back(text);
        }
        return seen;
    };
    // Without a listener only the hold pedal's changes and the host message go on.
    EXPECT_EQ((std::vector<std::string>{"0:B1407F00", "1:0302010F", "0:B1400000", "0:B1407F00", "0:B1400000"}), run(70));
    mMidi->AddMidiListener(&mListener);
    EXPECT_EQ((std::vector<std::string>{"0:91004000", "0:91014000", "0:91024000", "0:B1407F00", "1:0302010F", "0:91504000",
                                        "0:B1400000", "0:81500000", "0:91304000", "0:B1407F00", "0:91314000", "0:B1400000"}),
              run(3));
}

// A full area of the current slot's play positions, the step LEDs showing the pattern before: they
// end as after each position in turn, the pattern's with one step lit the other way.
TEST_F(IOCycleFullLoadTest, AnAreaOfPlayPositionsLeavesTheStepLedsAsEachPositionInTurnWould)
{
    const uint8_t slot = static_cast<uint8_t>(CPresetManager::GetCurrentSlot());
    const std::vector<uint8_t> area = TestSupport::FullPlayPositionArea(slot);
    auto stepLeds = [] {
        std::vector<bool> leds;
        for (int step = 0; step < 16; ++step)
            leds.push_back(LedMgr::GetInstance()->GetLed(SequencerMgr::kFirstStepLed + step));
        return leds;
    };
    // A stop shows the pattern on the step LEDs.
    IOToUIEvent stop{};
    stop.length = kDspMessageHeaderSize;
    const uint8_t stopBytes[] = {CommandCode_MODULE_FEEDBACK, 1, 0xFF, slot};
    std::memcpy(stop.data, stopBytes, sizeof stopBytes);
    mIO->ProcessDspMessage(stop);
    const std::vector<bool> pattern = stepLeds();
    TestSupport::QueueFullInputs(*mDriver, &area);
    mIO->RunCycle();
    const std::vector<bool> cycled = stepLeds();
    int differing = 0;
    for (size_t step = 0; step < pattern.size(); ++step)
        differing += pattern[step] != cycled[step] ? 1 : 0;
    EXPECT_EQ(1, differing);
    mIO->ProcessDspMessage(stop);
}
