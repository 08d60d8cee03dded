// The scripted I/O driver, EEPROM and backlight files and register bus of the IO-cycle tests.
#include "tests/Support/ScriptedIODriver.h"

#include <errno.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <mutex>

#include "Platform/Host/HostHooks.h"
#include "Platform/Host/VirtualClock.h"
#include "SharedSources/ByteOrder.h"

namespace UC {
namespace TestSupport {

namespace {

// Plays the device side of the IO cycle for tests. The registered device files and the methods of
// ScriptedIODriver work on one shared State. Bytes queued per link leave through reads of the IO
// file in fixed-size records, at once or, after StartTicks, paced by ticks of the virtual clock. A
// write to that file is checked, cut to the take limits and logged together with the bytes taken.
// The State's mutex guards this exchange, and shared ownership lets an open file outlive the
// driver object.
constexpr unsigned long kEepromSetAddress = 0x4004F500;
constexpr unsigned long kPanelLightIntensity = 0x4004F105;
constexpr int kEepromSize = 4096;
constexpr int kEepromMaxRead = 256;

}  // namespace

// Has to be owned by a shared_ptr, as ScheduleTick calls shared_from_this. The register bus sees
// the same object through a plain pointer, which owns nothing.
struct ScriptedIODriver::State : public Platform::Host::RegisterBus, public std::enable_shared_from_this<ScriptedIODriver::State>
{
    mutable std::mutex mutex;
    Platform::CondVar tick;
    bool ticking = false;
    // A flag, not a counter: ticks that pass while nobody reads merge into one, so after three
    // missed ticks one read returns at once and the next one waits.
    bool tickPending = false;
    Platform::Host::EventId tickEvent = 0;
    std::deque<uint8_t> input[kIODriverLinkCount];
    // All four entries are written out because an array element left out would be 0, a limit at
    // which the link takes nothing, and not -1 for no limit.
    int takeLimit[kIODriverLinkCount] = {-1, -1, -1, -1};
    std::vector<IODriverOutputBuffer> writes;
    std::vector<uint8_t> taken[kIODriverLinkCount];
    int reads = 0;
    std::vector<uint8_t> eeprom = std::vector<uint8_t>(kEepromSize, 0xFF);
    int eepromAddress = 0;
    bool eepromIoctlFails = false;
    long backlight = -1;
    std::map<uint32_t, uint32_t> registers;

    uint32_t Read32(uint32_t inPhysical) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = registers.find(inPhysical);
        // A register never written reads as 0, and the lookup does not add it to the map.
        return it == registers.end() ? 0 : it->second;
    }

    void Write32(uint32_t inPhysical, uint32_t inValue) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        registers[inPhysical] = inValue;
    }

    void ScheduleTick()
    {
        // The event holds a weak pointer, so a pending tick does not keep the State alive; if it
        // fires after the last owner has gone, it does nothing and the chain of ticks ends.
        std::weak_ptr<State> weak = shared_from_this();
        tickEvent = Platform::Host::ScheduleEvent(Platform::Host::Now() + kTickPeriod, [weak] {
            std::shared_ptr<State> state = weak.lock();
            if (!state)
                return;
            {
                std::lock_guard<std::mutex> lock(state->mutex);
                state->tickPending = true;
            }
            // The flag is set under the mutex before the wake-up, so a reader either sees it in
            // its check or is already waiting. The lock is released first, so that a woken reader
            // can take it.
            state->tick.NotifyAll();
            // Each tick books the next one period after the time at which it runs and stores the
            // new id for the destructor to cancel.
            state->ScheduleTick();
        });
    }

    // Moves the front of every link's queue into one record. A buffer too small for a whole record
    // is refused before the wait, so it uses up neither a tick nor input.
    ssize_t Read(void* outBuffer, size_t inLength)
    {
        if (inLength < sizeof(IODriverInputBuffer))
            return -EINVAL;
        std::unique_lock<std::mutex> lock(mutex);
        // Checked in a loop because a condition variable can wake without a tick. Before
        // StartTicks ticking is false and the read never waits.
        while (ticking && !tickPending)
            tick.Wait(lock);
        tickPending = false;
        ++reads;
        IODriverInputBuffer record;
        std::memset(&record, 0, sizeof(record));
        for (int link = 0; link < kIODriverLinkCount; ++link) {
            // The FPGA rings of the driver hold at most 511 bytes.
            const size_t room = link < IODRIVER_DSP_LINK ? kIODriverAreaSize : kIODriverAreaSize - 1;
            // What does not fit stays queued for the next read. With 600 bytes on the DSP link,
            // one read returns 511 and the following one 89; an empty queue gives size 0.
            const size_t count = std::min(room, input[link].size());
            std::copy(input[link].begin(), input[link].begin() + static_cast<long>(count), record.Data(link));
            input[link].erase(input[link].begin(), input[link].begin() + static_cast<long>(count));
            record.SetSize(link, static_cast<int>(count));
        }
        std::memcpy(outBuffer, &record, sizeof(record));
        return sizeof(record);
    }

    // Returns 0 on success and not the byte count; how much was taken is told per link by the
    // written counts in the caller's record.
    ssize_t Write(const void* inBuffer, size_t inLength)
    {
        if (inLength < sizeof(IODriverOutputBuffer))
            return -EINVAL;
        IODriverOutputBuffer record;
        std::memcpy(&record, inBuffer, sizeof(record));
        // All sizes are checked before any link is handled, so a refused record leaves no bytes in
        // taken and no entry in the log.
        for (int link = 0; link < kIODriverLinkCount; ++link)
            if (record.Size(link) < 0 || record.Size(link) > kIODriverAreaSize)
                return -EINVAL;
        std::lock_guard<std::mutex> lock(mutex);
        for (int link = 0; link < kIODriverLinkCount; ++link) {
            const int size = record.Size(link);
            if (size == 0)
                continue;
            // A limit cuts the write short without an error: with size 100 and limit 40, the first
            // 40 bytes are taken and 40 is stored as written. The other 60 are not kept here for
            // later, so sending them again is up to the caller.
            const int count = takeLimit[link] < 0 ? size : std::min(size, takeLimit[link]);
            taken[link].insert(taken[link].end(), record.Data(link), record.Data(link) + count);
            record.SetWritten(link, count);
        }
        // The driver stores its counts back into the caller's record, as the real one does.
        std::memcpy(const_cast<uint8_t*>(static_cast<const uint8_t*>(inBuffer)) + IODriverOutputBuffer::kWrittenOffset,
                    record.bytes + IODriverOutputBuffer::kWrittenOffset, 8);
        // Logged after the counts are set, so Writes shows both the size offered and the part
        // taken.
        writes.push_back(record);
        return 0;
    }
};

namespace {

class IODriverFile : public Platform::Host::HostDevice
{
public:
    explicit IODriverFile(std::shared_ptr<ScriptedIODriver::State> inState) : mState(std::move(inState)) {}
    ssize_t Read(void* outBuffer, size_t inLength) override { return mState->Read(outBuffer, inLength); }
    ssize_t Write(const void* inBuffer, size_t inLength) override { return mState->Write(inBuffer, inLength); }

private:
    std::shared_ptr<ScriptedIODriver::State> mState;
};

class EepromFile : public Platform::Host::HostDevice
{
public:
    explicit EepromFile(std::shared_ptr<ScriptedIODriver::State> inState) : mState(std::move(inState)) {}

    // inLength is the record's: the 4-byte count and the data.
    ssize_t Read(void* outBuffer, size_t inLength) override
    {
        // The length has to leave room for the count and may ask for up to 256 data bytes, so 4 to
        // 260 is accepted; 4 returns a count of 0 and no data.
        if (inLength < 4 || inLength > 4 + kEepromMaxRead)
            return -EINVAL;
        std::lock_guard<std::mutex> lock(mState->mutex);
        uint8_t* out = static_cast<uint8_t*>(outBuffer);
        const size_t count = inLength - 4;
        SetLE32(out, static_cast<uint32_t>(count));
        // The address wraps at the end of the memory and is not moved on by a read: from 4090, ten
        // bytes come from 4090 to 4095 and then 0 to 3, and a second read returns the same ten.
        for (size_t i = 0; i < count; ++i)
            out[4 + i] = mState->eeprom[(mState->eepromAddress + i) % kEepromSize];
        return static_cast<ssize_t>(inLength);
    }

    // Unlike a read, a write has no count in front: the first byte already goes to the set
    // address, which stays where it was afterwards.
    ssize_t Write(const void* inBuffer, size_t inLength) override
    {
        std::lock_guard<std::mutex> lock(mState->mutex);
        const uint8_t* in = static_cast<const uint8_t*>(inBuffer);
        for (size_t i = 0; i < inLength; ++i)
            mState->eeprom[(mState->eepromAddress + i) % kEepromSize] = in[i];
        return static_cast<ssize_t>(inLength);
    }

    long Ioctl(unsigned long inRequest, unsigned long inArgument) override
    {
        std::lock_guard<std::mutex> lock(mState->mutex);
        // The switched-on failure looks to the caller like an unknown request, and the address set
        // before stays in force.
        if (inRequest != kEepromSetAddress || mState->eepromIoctlFails)
            return -ENOTTY;
        mState->eepromAddress = static_cast<int>(inArgument);
        return 0;
    }

private:
    std::shared_ptr<ScriptedIODriver::State> mState;
};

// The level is reached by ioctl alone: a read reports end of file and a write is refused.
class PanelLightFile : public Platform::Host::HostDevice
{
public:
    explicit PanelLightFile(std::shared_ptr<ScriptedIODriver::State> inState) : mState(std::move(inState)) {}
    ssize_t Read(void*, size_t) override { return 0; }
    ssize_t Write(const void*, size_t) override { return -EPERM; }

    long Ioctl(unsigned long inRequest, unsigned long inArgument) override
    {
        if (inRequest != kPanelLightIntensity)
            return -ENOTTY;
        std::lock_guard<std::mutex> lock(mState->mutex);
        mState->backlight = static_cast<long>(inArgument);
        return 0;
    }

private:
    std::shared_ptr<ScriptedIODriver::State> mState;
};

// Every open makes a new file object over the same State, whatever the path and flags. The EEPROM
// address is therefore shared by all open files, not kept per file.
template <typename File>
Platform::Host::DeviceOpener OpenerOf(const std::shared_ptr<ScriptedIODriver::State>& inState)
{
    return [inState](const std::string&, int, int*) { return std::make_shared<File>(inState); };
}

}  // namespace

ScriptedIODriver::ScriptedIODriver() : mState(std::make_shared<State>())
{
    Platform::Host::RegisterDevices("/proc/IODriver", OpenerOf<IODriverFile>(mState));
    Platform::Host::RegisterDevices("/proc/EEPROM", OpenerOf<EepromFile>(mState));
    Platform::Host::RegisterDevices("/proc/PanelLight", OpenerOf<PanelLightFile>(mState));
    // The bus gets a plain pointer, so the destructor has to clear it before it gives up its share
    // of the State.
    Platform::Host::SetRegisterBus(mState.get());
}

ScriptedIODriver::~ScriptedIODriver()
{
    // An id of 0 means that no tick was ever scheduled.
    if (mState->tickEvent)
        Platform::Host::CancelEvent(mState->tickEvent);
    Platform::Host::UnregisterDevices("/proc/IODriver");
    Platform::Host::UnregisterDevices("/proc/EEPROM");
    Platform::Host::UnregisterDevices("/proc/PanelLight");
    Platform::Host::SetRegisterBus(nullptr);
}

// The first tick comes one period after this call. To be called once: a second call would start
// another chain of ticks beside the first, with one stored id for both.
void ScriptedIODriver::StartTicks()
{
    {
        std::lock_guard<std::mutex> lock(mState->mutex);
        mState->ticking = true;
    }
    // Called after the lock is released, as ScheduleTick does not need it.
    mState->ScheduleTick();
}

void ScriptedIODriver::QueueInput(int inLink, const std::vector<uint8_t>& inBytes)
{
    std::lock_guard<std::mutex> lock(mState->mutex);
    mState->input[inLink].insert(mState->input[inLink].end(), inBytes.begin(), inBytes.end());
}

void ScriptedIODriver::SetTakeLimit(int inLink, int inLimit)
{
    std::lock_guard<std::mutex> lock(mState->mutex);
    mState->takeLimit[inLink] = inLimit;
}

std::vector<IODriverOutputBuffer> ScriptedIODriver::Writes() const
{
    std::lock_guard<std::mutex> lock(mState->mutex);
    return mState->writes;
}

std::vector<uint8_t> ScriptedIODriver::TakenBytes(int inLink) const
{
    std::lock_guard<std::mutex> lock(mState->mutex);
    return mState->taken[inLink];
}

int ScriptedIODriver::ReadCount() const
{
    std::lock_guard<std::mutex> lock(mState->mutex);
    return mState->reads;
}

// Empties the log and the taken bytes, which otherwise grow with every write. Queued input, take
// limits and the read count stay.
void ScriptedIODriver::ClearWrites()
{
    std::lock_guard<std::mutex> lock(mState->mutex);
    mState->writes.clear();
    for (auto& bytes : mState->taken)
        bytes.clear();
}

// The reference is handed out without the lock, so use it while no other thread reads or writes
// the EEPROM file. Keep the size at 4096, as the file wraps its addresses there.
std::vector<uint8_t>& ScriptedIODriver::Eeprom()
{
    return mState->eeprom;
}

long ScriptedIODriver::LastBacklightArgument() const
{
    std::lock_guard<std::mutex> lock(mState->mutex);
    return mState->backlight;
}

void ScriptedIODriver::SetEepromIoctlFails(bool inFails)
{
    std::lock_guard<std::mutex> lock(mState->mutex);
    mState->eepromIoctlFails = inFails;
}

uint32_t ScriptedIODriver::Register(uint32_t inPhysical) const
{
    // Read32 takes the mutex itself; locking here too would deadlock, as std::mutex is not
    // recursive.
    return mState->Read32(inPhysical);
}

}  // namespace TestSupport
}  // namespace UC
