// The settings tests' board: EEPROM, I/O driver and backlight files, register bus and root.
#include "tests/HighLevel/SettingsBoard.h"

#include <errno.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <mutex>

#include "HighLevel/CGlobalSettings.h"
#include "Platform/Host/HostHooks.h"
#include "Platform/Paths.h"
#include "tests/Support/RuntimeReset.h"
#include "tests/Support/ScriptedIODriver.h"

namespace UC {
namespace TestSupport {

namespace {

// Simulates the devices the settings code talks to, so that a test can run the real I/O manager
// and then inspect what reached them. Opened device files and the board share one state object,
// guarded by its mutex: the files change it when the manager reads, writes or sends ioctls, and
// the board's accessors copy data out of it or alter it. Construction sets up the root directory
// and the devices before the manager starts, and destruction takes the manager down before the
// devices it uses. A restart replaces the manager but keeps the EEPROM image and the recorded
// calls.
constexpr unsigned long kEepromSetAddress = 0x4004F500;
constexpr unsigned long kEepromWriteProtectOff = 0x4004F501;
constexpr unsigned long kEepromWriteProtectOn = 0x4004F502;
constexpr int kEepromSize = 65536;
constexpr int kEepromMaxRead = 256;
constexpr int kEepromPage = 32;

}  // namespace

// Held by shared pointer in the board, the openers and each open file, so it lasts until the last
// of them is gone. The address lives here and not in the file object, so it also carries over from
// one open to the next.
struct SettingsBoard::State
{
    mutable std::mutex mutex;
    std::vector<uint8_t> eeprom = std::vector<uint8_t>(kEepromSize, 0xFF);
    int address = 0;
    bool fails = false;
    std::vector<EepromWrite> writes;
    std::vector<DriverIoctl> ioctls;
};

namespace {

using StatePtr = std::shared_ptr<SettingsBoard::State>;

class EepromFile : public Platform::Host::HostDevice
{
public:
    explicit EepromFile(StatePtr inState) : mState(std::move(inState)) {}

    // Each call is one driver operation; the address stays until the next ioctl. A read asks for
    // the whole record: the 4-byte count, then the data.
    ssize_t Read(void* outBuffer, size_t inLength) override
    {
        // The length must leave room for the count and may carry at most 256 data bytes, so 4 to
        // 260 are accepted.
        if (inLength < 4 || inLength > 4 + kEepromMaxRead)
            return -EINVAL;
        std::lock_guard<std::mutex> lock(mState->mutex);
        uint8_t* out = static_cast<uint8_t*>(outBuffer);
        const uint32_t count = static_cast<uint32_t>(inLength - 4);
        std::memcpy(out, &count, 4);
        // The mask wraps the address at 64 KB: a read of two bytes from 0xFFFF takes byte 0xFFFF
        // and then byte 0.
        for (size_t i = 0; i < count; ++i)
            out[4 + i] = mState->eeprom[(mState->address + i) & 0xFFFF];
        return static_cast<ssize_t>(inLength);
    }

    ssize_t Write(const void* inBuffer, size_t inLength) override
    {
        std::lock_guard<std::mutex> lock(mState->mutex);
        // A write has to start on a 32-byte page. From address 33 nothing is stored or recorded,
        // and the caller sees 0 bytes written.
        if (mState->address % kEepromPage != 0)
            return 0;
        const uint8_t* in = static_cast<const uint8_t*>(inBuffer);
        for (size_t i = 0; i < inLength; ++i)
            mState->eeprom[(mState->address + i) & 0xFFFF] = in[i];
        mState->writes.push_back({mState->address, std::vector<uint8_t>(in, in + inLength)});
        return static_cast<ssize_t>(inLength);
    }

    long Ioctl(unsigned long inRequest, unsigned long inArgument) override
    {
        std::lock_guard<std::mutex> lock(mState->mutex);
        // The failure switch acts on ioctls alone, before the address can change; Read and Write
        // do not look at it.
        if (mState->fails)
            return -EIO;
        if (inRequest == kEepromSetAddress) {
            mState->address = static_cast<int>(inArgument & 0xFFFF);
            return 0;
        }
        // Both write-protect requests succeed without changing the state; an unknown request gets
        // -ENOTTY.
        return inRequest == kEepromWriteProtectOff || inRequest == kEepromWriteProtectOn ? 0 : -ENOTTY;
    }

private:
    StatePtr mState;
};

class IODriverFile : public Platform::Host::HostDevice
{
public:
    explicit IODriverFile(StatePtr inState) : mState(std::move(inState)) {}
    ssize_t Read(void*, size_t) override { return 0; }
    ssize_t Write(const void*, size_t inLength) override { return static_cast<ssize_t>(inLength); }

    long Ioctl(unsigned long inRequest, unsigned long inArgument) override
    {
        SettingsBoard::DriverIoctl call{inRequest, {}};
        // For this request the argument is a pointer to the caller's 18 bytes. They are copied
        // now, since the pointer need not stay valid after the call; other requests are recorded
        // without a payload.
        if (inRequest == IODRIVER_IOCTL_MIDI_CHANNELS) {
            const uint8_t* settings = reinterpret_cast<const uint8_t*>(inArgument);
            call.midiSettings.assign(settings, settings + 18);
        }
        std::lock_guard<std::mutex> lock(mState->mutex);
        mState->ioctls.push_back(call);
        return 0;
    }

private:
    StatePtr mState;
};

template <typename File>
Platform::Host::DeviceOpener OpenerOf(const StatePtr& inState)
{
    // Each open gets a new file object over the same state. The captured pointer keeps that state
    // alive while the opener is registered.
    return [inState](const std::string&, int, int*) { return std::make_shared<File>(inState); };
}

}  // namespace

SettingsBoard::SettingsBoard(bool inKeyboardModel) : mState(std::make_shared<State>())
{
    ResetRuntimeGlobals();
    // The scripted driver serves the backlight file and the register bus; the EEPROM and the I/O
    // driver files are replaced by the ones here.
    mDriver.reset(new ScriptedIODriver());
    // mkdtemp replaces the X characters in place, so this has to be a writable array. If it fails,
    // mRoot stays empty and the destructor has nothing to delete.
    char root[] = "/tmp/rz-settings-XXXXXX";
    if (mkdtemp(root))
        mRoot = root;
    Platform::SetRoot(mRoot);
    std::error_code error;
    std::filesystem::create_directories(mRoot + "/mnt/Bin", error);
    std::filesystem::create_directories(mRoot + "/mnt/DataFiles/KeyboardSettings", error);
    if (inKeyboardModel)
        WriteFile("/mnt/Bin/Keyboard.conf", "Keyboard model\n");
    // These registrations come after the scripted driver is created, so that they replace its
    // files for the two paths.
    Platform::Host::RegisterDevices("/proc/IODriver", OpenerOf<IODriverFile>(mState));
    Platform::Host::RegisterDevices("/proc/EEPROM", OpenerOf<EepromFile>(mState));
    Restart();
}

SettingsBoard::~SettingsBoard()
{
    // The global pointer is cleared before the manager it points to is destroyed.
    gLowLevelIOMgr = nullptr;
    CGlobalSettings::ClearForNewRun();
    mManager.reset();
    Platform::Host::UnregisterDevices("/proc/IODriver");
    Platform::Host::UnregisterDevices("/proc/EEPROM");
    mDriver.reset();
    std::error_code error;
    if (!mRoot.empty())
        std::filesystem::remove_all(mRoot, error);
}

void SettingsBoard::Restart()
{
    gLowLevelIOMgr = nullptr;
    mManager.reset(new LowLevelIOMgr());
    // Whatever Init prints is captured and dropped to keep it out of the test log.
    testing::internal::CaptureStdout();
    mManager->Init();
    testing::internal::GetCapturedStdout();
    gLowLevelIOMgr = mManager.get();
    // The store is emptied before it is given the new manager, so no setting held in memory
    // survives the restart; only the EEPROM image carries values over.
    CGlobalSettings::ClearForNewRun();
    CGlobalSettings::SetLowLevelIOMgr(mManager.get());
    // Output queued during the start is discarded, so a test sees only what it causes itself.
    ClearOutputs();
}

std::string SettingsBoard::HostFile(const std::string& inFirmwarePath) const
{
    return Platform::HostPath(inFirmwarePath);
}

void SettingsBoard::WriteFile(const std::string& inFirmwarePath, const std::string& inContent) const
{
    std::ofstream file(HostFile(inFirmwarePath), std::ios::binary | std::ios::trunc);
    file << inContent;
}

bool SettingsBoard::FileExists(const std::string& inFirmwarePath) const
{
    struct stat info;
    return ::stat(HostFile(inFirmwarePath).c_str(), &info) == 0;
}

void SettingsBoard::FillEeprom(uint8_t inValue)
{
    std::lock_guard<std::mutex> lock(mState->mutex);
    std::fill(mState->eeprom.begin(), mState->eeprom.end(), inValue);
}

uint16_t SettingsBoard::EepromWord(int inAddress) const
{
    std::lock_guard<std::mutex> lock(mState->mutex);
    // Words are stored low byte first: bytes 0x86, 0x25 read as 0x2586.
    return static_cast<uint16_t>(mState->eeprom[inAddress] | (mState->eeprom[inAddress + 1] << 8));
}

void SettingsBoard::SetEepromWord(int inAddress, uint16_t inValue)
{
    std::lock_guard<std::mutex> lock(mState->mutex);
    mState->eeprom[inAddress] = static_cast<uint8_t>(inValue);
    mState->eeprom[inAddress + 1] = static_cast<uint8_t>(inValue >> 8);
}

std::vector<uint8_t> SettingsBoard::EepromBytes(int inAddress, int inCount) const
{
    std::lock_guard<std::mutex> lock(mState->mutex);
    // Unlike a device read this does not wrap, so the range has to end within the 64 KB image.
    return std::vector<uint8_t>(mState->eeprom.begin() + inAddress, mState->eeprom.begin() + inAddress + inCount);
}

std::vector<SettingsBoard::EepromWrite> SettingsBoard::EepromWrites() const
{
    std::lock_guard<std::mutex> lock(mState->mutex);
    return mState->writes;
}

void SettingsBoard::ClearEepromWrites()
{
    std::lock_guard<std::mutex> lock(mState->mutex);
    mState->writes.clear();
}

void SettingsBoard::SetEepromFails(bool inFails)
{
    std::lock_guard<std::mutex> lock(mState->mutex);
    mState->fails = inFails;
}

std::vector<SettingsBoard::DriverIoctl> SettingsBoard::DriverIoctls() const
{
    std::lock_guard<std::mutex> lock(mState->mutex);
    return mState->ioctls;
}

long SettingsBoard::LastBacklight() const
{
    return mDriver->LastBacklightArgument();
}

std::vector<uint8_t> SettingsBoard::OutputArea(int inLink) const
{
    return std::vector<uint8_t>(gIODriverOutputBuffer.Data(inLink),
                                gIODriverOutputBuffer.Data(inLink) + gIODriverOutputBuffer.Size(inLink));
}

std::vector<std::vector<uint8_t>> SettingsBoard::RingMessages(int inLink)
{
    std::vector<std::vector<uint8_t>> messages;
    int link = 0;
    const uint8_t* data = nullptr;
    int length = 0;
    bool scheduled = false;
    while (mManager->GetRing(inLink).PeekData(&link, &data, &length, &scheduled) == 0) {
        // The bytes are copied before Pop releases the entry. The loop leaves the ring empty, so a
        // second call returns only newer messages.
        messages.emplace_back(data, data + length);
        mManager->GetRing(inLink).Pop();
    }
    return messages;
}

void SettingsBoard::ClearOutputs()
{
    for (int link = 0; link < kIODriverLinkCount; ++link) {
        gIODriverOutputBuffer.SetSize(link, 0);
        // Called for its draining effect; the returned messages are dropped.
        RingMessages(link);
    }
}

}  // namespace TestSupport
}  // namespace UC
