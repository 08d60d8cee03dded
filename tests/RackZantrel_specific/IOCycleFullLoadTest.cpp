// Cycles at full load: every input area full, every output link at its cap. What reaches the UI
// thread (each event record whole, in order, and where the mailbox refuses) and the bytes each link
// is given are pinned by a digest, so that a faster cycle is seen to deliver exactly the same.
#include <cstring>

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
