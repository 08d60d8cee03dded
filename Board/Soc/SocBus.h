// The physical register bus: a table of address ranges, each served by one peripheral.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "Board/Soc/Peripheral.h"
#include "Platform/Host/HostHooks.h"

namespace UC {
namespace Board {

class CSocBus : public Platform::Host::RegisterBus
{
public:
    // Holds the bus; reentrant within a thread. Peripherals' timed events and the peers' pin
    // changes take it too.
    class Guard
    {
    public:
        explicit Guard(CSocBus& inBus);
        ~Guard();
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        CSocBus& mBus;
    };

    // inPeripheral serves [inBase, inBase + inSize).
    void Map(uint32_t inBase, uint32_t inSize, CPeripheral& inPeripheral);
    uint32_t Read32(uint32_t inPhysical) override;
    void Write32(uint32_t inPhysical, uint32_t inValue) override;
    // Accesses outside every range (they read 0 and write nothing).
    unsigned UnmappedAccesses() const { return mUnmapped; }

    // inPending tells (under the lock) whether an interrupt is pending and enabled; inRaise is
    // then called after the release, so that the kernel's handlers may use the bus themselves.
    void SetInterruptSignal(std::function<bool()> inPending, std::function<void()> inRaise);

private:
    struct Range
    {
        uint32_t base;
        uint32_t size;
        CPeripheral* peripheral;
    };
    const Range* Find(uint32_t inPhysical) const;

    std::recursive_mutex mMutex;
    std::vector<Range> mRanges;
    std::atomic<unsigned> mUnmapped{0};
    std::function<bool()> mPending;
    std::function<void()> mRaise;
};

}  // namespace Board
}  // namespace UC
