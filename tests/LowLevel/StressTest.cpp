// The lock-free hand-offs under load: a producer thread and a consumer thread on each ring, several
// producers on the mailbox. Meant for the thread-sanitizer build; every message arrives once, in order.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "LowLevel/IOEventMailbox.h"
#include "LowLevel/IOMessageRing.h"
#include "LowLevel/StartUpCommandRing.h"

using namespace UC;

namespace {

// Sends numbered messages from producer threads to one consumer and checks that none is lost,
// repeated, reordered or torn. The count is far above what the queues hold, so they wrap many
// times. A producer that is refused yields and tries the same number again, and the consumer
// yields when it finds nothing. The contents follow from the number, so the consumer can work out
// what each message must look like.
constexpr uint32_t kMessages = 20000;

}  // namespace

TEST(RingStressTest, EveryMessageArrivesOnceInOrderAcrossThreads)
{
    IOMessageRing ring;
    std::thread producer([&ring] {
        for (uint32_t i = 0; i < kMessages;) {
            uint8_t data[kIOMessageDataSize];
            // Lengths run from 5 to 124, so at least one pattern byte always follows the four
            // bytes of the number.
            const int length = 5 + static_cast<int>(i % 120);
            // The pattern goes in first and the number over its start; the other way round the
            // number would be lost.
            std::memset(data, static_cast<int>(i & 0xFF), static_cast<size_t>(length));
            std::memcpy(data, &i, sizeof(i));
            if (ring.Post(data, static_cast<uint8_t>(2 | (i & 1 ? kIOMessageScheduledFlag : 0)), length) == 0)
                ++i;
            else
                std::this_thread::yield();
        }
    });
    // Used by this thread alone, as the target of the moves.
    IOMessageRing scheduled;
    uint32_t expected = 0;
    bool intact = true;
    while (expected < kMessages) {
        int link = 0;
        int length = 0;
        bool isScheduled = false;
        const uint8_t* data = nullptr;
        // The data pointer leads into the ring, so everything is checked before the message is
        // moved or popped and its slot can be filled again.
        if (ring.PeekData(&link, &data, &length, &isScheduled) != 0) {
            std::this_thread::yield();
            continue;
        }
        uint32_t index;
        std::memcpy(&index, data, sizeof(index));
        // Message 300, for example, must be 65 bytes long, end in 44 and carry no scheduled flag,
        // because it is even.
        intact = intact && index == expected && length == 5 + static_cast<int>(expected % 120) && link == 2 &&
                 isScheduled == ((expected & 1) != 0) && data[length - 1] == static_cast<uint8_t>(expected & 0xFF);
        if (isScheduled) {
            ASSERT_EQ(1, IOMessageRing::MoveFront(scheduled, ring));
            // Emptied at once, so the target has room for each move.
            scheduled.Pop();
        } else {
            ASSERT_EQ(0, ring.Pop());
        }
        ++expected;
    }
    producer.join();
    EXPECT_TRUE(intact);
    EXPECT_TRUE(ring.IsEmpty());
}

TEST(RingStressTest, StartUpCommandsCrossWhole)
{
    StartUpCommandRing ring;
    std::thread producer([&ring] {
        for (uint32_t i = 0; i < kMessages;) {
            StartUpCommand command;
            // All bytes of a command are equal, so one put together from two different posts would
            // show.
            for (uint8_t& byte : command.bytes)
                byte = static_cast<uint8_t>(i);
            if (ring.Post(command) == 0)
                ++i;
            else
                std::this_thread::yield();
        }
    });
    uint32_t received = 0;
    bool intact = true;
    while (received < kMessages) {
        StartUpCommand command;
        if (ring.Fetch(&command) != 0) {
            std::this_thread::yield();
            continue;
        }
        for (uint8_t byte : command.bytes)
            intact = intact && byte == static_cast<uint8_t>(received);
        ++received;
    }
    producer.join();
    EXPECT_TRUE(intact);
}

TEST(MailboxStressTest, SeveralProducersOneReaderNothingLostOrTorn)
{
    IOEventMailbox mailbox;
    mailbox.Init();
    constexpr int kProducers = 3;
    // 20000 / 3 gives 6666 each, so the reader waits for 19998 events and not for kMessages.
    constexpr uint32_t kPerProducer = kMessages / kProducers;
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p)
        producers.emplace_back([&mailbox, p] {
            for (uint32_t i = 0; i < kPerProducer;) {
                IOToUIEvent event{};
                // The type carries the producer and the length the running number; the mailbox
                // passes both on unchanged.
                event.type = static_cast<uint32_t>(p);
                event.length = i;
                std::memset(event.data, static_cast<int>(i & 0xFF), sizeof(event.data));
                if (mailbox.Post(event) == 0)
                    ++i;
                else
                    std::this_thread::yield();
            }
        });
    // Order is promised within one producer, not between them, so each has its own expected
    // number.
    uint32_t next[kProducers] = {};
    uint32_t total = 0;
    bool intact = true;
    while (total < kPerProducer * kProducers) {
        IOToUIEvent events[IOEventMailbox::kMaxEventsPerTick];
        const int count = mailbox.Read(events);
        if (count == 0)
            std::this_thread::yield();
        for (int i = 0; i < count; ++i) {
            const IOToUIEvent& event = events[i];
            const uint32_t p = event.type;
            // The range of p is tested first, which keeps a damaged type from indexing next.
            intact = intact && p < kProducers && event.length == next[p] &&
                     event.data[0] == static_cast<uint8_t>(next[p]) && event.data[127] == static_cast<uint8_t>(next[p]);
            if (p < kProducers)
                ++next[p];
            // Damaged events count too, so the loop still ends and the failure shows in intact.
            ++total;
        }
    }
    for (std::thread& producer : producers)
        producer.join();
    EXPECT_TRUE(intact);
}
