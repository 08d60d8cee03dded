// Start-up notices from the main or UI thread to the IO thread: 32 slots of 8 bytes, one producer,
// one consumer, no lock; a post needs 2 free slots.
#pragma once

#include <atomic>
#include <cstdint>

namespace UC {

constexpr int kStartUpCommandSize = 8;
// First byte of the notice that the audio FPGA is loaded.
constexpr uint8_t kStartUpCommandFpgaAuLoaded = 1;

struct StartUpCommand
{
    uint8_t bytes[kStartUpCommandSize];
};
static_assert(sizeof(StartUpCommand) == 8, "start-up commands are 8-byte records");

class StartUpCommandRing
{
public:
    static constexpr uint32_t kSlots = 32;

    StartUpCommandRing() { Reset(); }

    void Reset();
    int Post(const StartUpCommand& inCommand);
    int Fetch(StartUpCommand* outCommand);

private:
    StartUpCommand mSlots[kSlots];
    std::atomic<uint32_t> mWriteIndex{0};
    std::atomic<uint32_t> mReadIndex{0};
};

}  // namespace UC
