// A small board for the settings tests: /proc/EEPROM as the EEPROM module serves it (address by
// ioctl, page-aligned writes, reads of the whole record: count and at most 256 bytes), /proc/IODriver
// that keeps its ioctls, the scripted driver's backlight and registers, a temporary root and the
// I/O manager.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "LowLevel/LowLevelIOMgr.h"

namespace UC {
namespace TestSupport {

class ScriptedIODriver;

class SettingsBoard
{
public:
    struct EepromWrite
    {
        int address;
        std::vector<uint8_t> bytes;
    };
    struct DriverIoctl
    {
        unsigned long request;
        std::vector<uint8_t> midiSettings;  // the 18 bytes behind IODRIVER_IOCTL_MIDI_CHANNELS
    };

    // inKeyboardModel creates /mnt/Bin/Keyboard.conf.
    explicit SettingsBoard(bool inKeyboardModel = true);
    ~SettingsBoard();
    SettingsBoard(const SettingsBoard&) = delete;
    SettingsBoard& operator=(const SettingsBoard&) = delete;

    LowLevelIOMgr& Manager() { return *mManager; }
    const std::string& Root() const { return mRoot; }
    std::string HostFile(const std::string& inFirmwarePath) const;
    void WriteFile(const std::string& inFirmwarePath, const std::string& inContent) const;
    bool FileExists(const std::string& inFirmwarePath) const;

    // The EEPROM image: 64 KB, 0xFF when blank.
    void FillEeprom(uint8_t inValue);
    uint16_t EepromWord(int inAddress) const;
    void SetEepromWord(int inAddress, uint16_t inValue);
    std::vector<uint8_t> EepromBytes(int inAddress, int inCount) const;
    std::vector<EepromWrite> EepromWrites() const;
    void ClearEepromWrites();
    void SetEepromFails(bool inFails);

    std::vector<DriverIoctl> DriverIoctls() const;
    long LastBacklight() const;

    // The keyboard-card and USB bytes queued so far: this cycle's output area and the UI ring.
    std::vector<uint8_t> OutputArea(int inLink) const;
    std::vector<std::vector<uint8_t>> RingMessages(int inLink);
    void ClearOutputs();

    // A fresh program start in the same process: the store cleared, the manager given again.
    void Restart();

    struct State;

private:
    std::unique_ptr<ScriptedIODriver> mDriver;
    std::shared_ptr<State> mState;
    std::unique_ptr<LowLevelIOMgr> mManager;
    std::string mRoot;
};

}  // namespace TestSupport
}  // namespace UC
