// The update program's low-level I/O: the serial devices of the USB controller and the panel, the
// audio FPGA's /proc file, EEPROM and backlight, each written at once under its link's lock by
// whichever thread sends (no driver tick, no output rings).
#pragma once

#include <atomic>
#include <cstdint>

#include "HighLevel/LinkSend.h"
#include "HighLevel/VersionLog.h"
#include "LowLevel/LowLevelIOMgr.h"

namespace UC {

// Data types of SendData.
enum FWUdtDataType : int
{
    kDataToDsp = 0,
    kDataToAudioFpga = 1,
    kDataToUsb = 2,
    kDataToPanel = 3,
    kDataToAudioFpgaRaw = 4,
};

// Device bits of WaitIOEvent, asked and ready.
constexpr int kDeviceUsb = 1;
constexpr int kDeviceMainDriver = 2;
constexpr int kDeviceAudioFpga = 4;
constexpr int kDevicePanel = 8;

constexpr int kMaxDspMessageByteSize = 124;  // MAX_DSP_MESSAGE_BYTE_SIZE
constexpr int kDriverVersionEntries = 5;
constexpr int kSelectTimeoutUs = 200000;

class FWUdtLowLevelIOMgr : public LowLevelIOMgr, public LinkSender
{
public:
    FWUdtLowLevelIOMgr() = default;
    ~FWUdtLowLevelIOMgr() override;

    // Fills entries 0 to 4 of the table (driver module names and versions); their count in *outFilled.
    int InitDevices(VersionLogEntry* outTable, int* outFilled);
    // Ready device bits among inDevices, 0 after 200 ms without input.
    int WaitIOEvent(int inDevices);
    void SendData(int inType, const uint8_t* inData, int inLength);
    void LoadAndStartAudioFpga() override;
    void Close();

    virtual void ReadFpgaLink(uint8_t* outRecord, size_t* ioLength);
    virtual void WriteFpgaLink(const uint8_t* inData, size_t inLength);
    virtual void ReadUsbLink(uint8_t* outBuffer, size_t* ioLength);
    virtual void WriteUsbLink(const uint8_t* inData, size_t inLength);
    virtual void ReadPanelLink(uint8_t* outBuffer, size_t* ioLength);
    virtual void WritePanelLink(const uint8_t* inData, size_t inLength);

    // The shared code's senders (settings, MIDI manager, file transfer, DSP updater, hardware test).
    int Worker_PostMessageToIO(int inLink, const uint8_t* inData, int inLength) override;
    int Send(int inLink, const uint8_t* inData, int inLength, bool inFromIOThread) override;
    int SendBlocking(int inLink, const uint8_t* inData, int inLength) override;

    bool IsUpdateInitialized() const { return mUpdateInitialized.load(std::memory_order_acquire); }
    bool IsDspLinkOpen() const { return mDspLinkOpen.load(std::memory_order_acquire); }

private:
    int SelectIOEvent(int inDevices);
    int SendOnDriverLink(int inLink, const uint8_t* inData, int inLength);
    void SendFramed(uint8_t inFrame, const uint8_t* inData, int inLength, const char* inTooLong);
    void OpenSerialLinks();

    std::atomic<bool> mUpdateInitialized{false};
    std::atomic<bool> mDspLinkOpen{false};
    IOLink mUsbLink;
    IOLink mFpgaLink;
    IOLink mPanelLink;
};

// Reads one driver's version: the number of bytes read (0 when none), the text in outVersion.
int ReadDriverVersion(const char* inDevice, unsigned long inRequest, unsigned long inArgument, char* outVersion,
                      int inRoom);

}  // namespace UC
