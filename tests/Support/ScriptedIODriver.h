// A scripted stand-in for the I/O driver's /proc/IODriver, with the small /proc/EEPROM and
// /proc/PanelLight files and a register bus, for unit tests of the IO cycle on the virtual clock.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "LowLevel/IODriverBuffers.h"
#include "Platform/Clock.h"

namespace UC {
namespace TestSupport {

class ScriptedIODriver
{
public:
    static constexpr Platform::Nanoseconds kTickPeriod = 10 * Platform::kNsPerMs;

    // Registers the device files and the register bus; reads return at once until StartTicks.
    ScriptedIODriver();
    ~ScriptedIODriver();
    ScriptedIODriver(const ScriptedIODriver&) = delete;
    ScriptedIODriver& operator=(const ScriptedIODriver&) = delete;

    // From now on a read blocks until the next 10 ms tick of virtual time.
    void StartTicks();
    // Bytes that the next read returns on a link (appended to what waits already).
    void QueueInput(int inLink, const std::vector<uint8_t>& inBytes);
    // Each later write takes at most this many bytes of the link's area (-1: all).
    void SetTakeLimit(int inLink, int inLimit);

    // Every accepted write, with the written counts the driver stored.
    std::vector<IODriverOutputBuffer> Writes() const;
    // The bytes the driver took on a link, in order, over all writes.
    std::vector<uint8_t> TakenBytes(int inLink) const;
    int ReadCount() const;
    void ClearWrites();

    // The EEPROM's memory and the last backlight request.
    std::vector<uint8_t>& Eeprom();
    long LastBacklightArgument() const;
    void SetEepromIoctlFails(bool inFails);
    uint32_t Register(uint32_t inPhysical) const;

    struct State;

private:
    std::shared_ptr<State> mState;
};

}  // namespace TestSupport
}  // namespace UC
