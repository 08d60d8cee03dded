// The update program's low-level I/O.
#include "FwUpgrader/FWUdtLowLevelIOMgr.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/select.h>
#include <termios.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Drivers/AudioGate/AudioGateRecord.h"
#include "Drivers/IODriver/IODriverRecords.h"
#include "LowLevel/CFPGAManager.h"
#include "LowLevel/CSynthException.h"
#include "LowLevel/HeartBeatThread.h"
#include "LowLevel/ReportAssert.h"
#include "Platform/Device.h"
#include "SharedSources/ByteOrder.h"
#include "SharedSources/SharedTools.h"

namespace UC {

namespace {

constexpr int kLinkFlags = O_RDWR;
// O_NOCTTY keeps a serial device from becoming the controlling terminal of the process, where a
// hang-up or control character on the line could raise a signal.
constexpr int kTtyFlags = O_RDWR | O_NOCTTY;
constexpr int kVersionBytes = 16;
constexpr unsigned kPanelControlFlags = 0x800018B2;  // CRTSCTS, B115200, CLOCAL, CREAD, CS8
constexpr unsigned kUsbControlFlags = 0x800008B9;    // CRTSCTS, B1200, CLOCAL, CREAD, CS8
constexpr uint8_t kDspFrame = 0x80;
constexpr uint8_t kFpgaFrame = 0x40;
constexpr int kStartDelayMs = 100;

// One row per driver: the file to open, the ioctl that is issued before the read of the version
// text, and the module name used in the version table and in the error message.
struct DriverVersion
{
    const char* device;
    unsigned long request;
    unsigned long argument;
    const char* module;
};

constexpr DriverVersion kDriverVersions[kDriverVersionEntries] = {
    {"/proc/hwtimer", 0x8004F009, 0xF00B, "HwTimer.ko"},
    {"/proc/PanelLight", 0xF108, 0, "PanelLight.ko"},
    {"/proc/UsbLinkWatch", 0xF103, 0, "UsbLinkWatch.ko"},
    {"/proc/EEPROM", 0xF503, 0, "Eeprom.ko"},
    {"/proc/AudioGate", 0xF103, 0, "AudioGate.ko"},
};

// At most inRoom - 1 characters and the terminating zero.
void CopyBounded(char* outText, size_t inRoom, const char* inText)
{
    // The room must be at least 1, as inRoom - 1 would wrap at 0. With a room of 8, "AudioGate.ko"
    // becomes "AudioGa" and the zero.
    const size_t length = strnlen(inText, inRoom - 1);
    std::memcpy(outText, inText, length);
    outText[length] = '\0';
}

struct termios RawSettings(unsigned inControlFlags)
{
    struct termios settings;
    // Zeroing leaves the local and output flags empty: no echo, no line buffering, no signal
    // characters and no newline translation, so binary messages pass unchanged. IGNPAR then drops
    // bytes that arrive with a framing or parity error.
    std::memset(&settings, 0, sizeof(settings));
    settings.c_iflag = IGNPAR;
    settings.c_cflag = inControlFlags;
    return settings;
}

}  // namespace

int ReadDriverVersion(const char* inDevice, unsigned long inRequest, unsigned long inArgument, char* outVersion,
                      int inRoom)
{
    // The extra byte leaves room for the terminating zero after a full read of 16 bytes.
    char buffer[kVersionBytes + 1] = {};
    const int fd = Platform::DevOpen(inDevice, kLinkFlags);
    Platform::DevIoctl(fd, inRequest, inArgument);
    const ssize_t count = Platform::DevRead(fd, buffer, kVersionBytes);
    if (fd >= 0)
        Platform::DevClose(fd);
    // A failed read and an empty one both become 0, which also yields an empty version text.
    // InitDevices takes 0 as the sign of a driver it cannot list.
    const int read = count > 0 ? static_cast<int>(count) : 0;
    buffer[read] = 0;
    std::snprintf(outVersion, static_cast<size_t>(inRoom), "%s", buffer);
    return read;
}

FWUdtLowLevelIOMgr::~FWUdtLowLevelIOMgr()
{
    // The registration is cleared only when it still points here, so a sender registered later
    // stays in place.
    if (GetLinkSender() == this)
        SetLinkSender(nullptr);
    for (IOLink* link : {&mUsbLink, &mFpgaLink, &mPanelLink})
        if (link->GetFd() >= 0)
            Platform::DevClose(link->GetFd());
}

// Lists the drivers, then opens the links, maps the registers, registers as the sender and raises
// the initialised flag, in that order. The table needs room for kDriverVersionEntries rows.
int FWUdtLowLevelIOMgr::InitDevices(VersionLogEntry* outTable, int* outFilled)
{
    ClearSubscriptions();
    int filled = 0;
    for (const DriverVersion& driver : kDriverVersions) {
        char version[kVersionBytes + 1];
        if (ReadDriverVersion(driver.device, driver.request, driver.argument, version, sizeof(version)) == 0) {
            std::printf("Error in reading driver %s\n", driver.module);
            continue;
        }
        // Entries are packed without gaps: if the second driver gives no version, the third goes
        // into entry 1 and the count ends at 4 when the others answer.
        VersionLogEntry& entry = outTable[filled++];
        std::memset(&entry, 0, sizeof(entry));
        CopyBounded(entry.name, sizeof(entry.name), driver.module);
        CopyBounded(entry.version, sizeof(entry.version), version);
        std::printf("%s:%s\n", entry.name, entry.version);
    }
    if (outFilled)
        *outFilled = filled;
    OpenSerialLinks();
    mEepromLink.Open("/proc/EEPROM", kLinkFlags);
    mFpgaLink.Open("/proc/AudioGate", kLinkFlags);
    mBacklightFd = Platform::DevOpen("/proc/PanelLight", kLinkFlags);
    MapRegisterPages();
    SetLinkSender(this);
    // The flag goes up last, with release order, so a thread that sees it in SendData or
    // WaitIOEvent also sees the opened links. If an earlier step throws, it stays false and both
    // calls refuse to work.
    mUpdateInitialized.store(true, std::memory_order_release);
    return 0;
}

void FWUdtLowLevelIOMgr::OpenSerialLinks()
{
    struct termios panel = RawSettings(kPanelControlFlags);
    mPanelLink.OpenTty("/dev/ttyAM1", kTtyFlags, panel);
    HeartBeatThread::AddListener(this);
    struct termios usb = RawSettings(kUsbControlFlags);
    mUsbLink.OpenTty("/dev/ttyAM0", kTtyFlags, usb);
}

int FWUdtLowLevelIOMgr::WaitIOEvent(int inDevices)
{
    // The IO thread catches this exception in its Run loop, pauses and tries again, so starting it
    // before the devices are ready does not end it.
    if (!IsUpdateInitialized())
        UC_THROW("LowLevelIOMgr::WaitIOEvent : UNITIALIZED");
    return SelectIOEvent(inDevices);
}

int FWUdtLowLevelIOMgr::SelectIOEvent(int inDevices)
{
    struct Device
    {
        int bit;
        IOLink* link;
    };
    const Device devices[] = {{kDeviceUsb, &mUsbLink}, {kDeviceAudioFpga, &mFpgaLink}, {kDevicePanel, &mPanelLink}};
    for (;;) {
        // The set and the timeout are built anew on each turn because select overwrites the set
        // and, on Linux, may also lower the timeout. After an interrupting signal the full 200 ms
        // therefore starts again.
        fd_set readSet;
        FD_ZERO(&readSet);
        // Select takes the highest descriptor plus one. If no asked device is open, this stays -1,
        // the count becomes 0 and the call just waits out the timeout, which keeps the caller's
        // loop from spinning.
        int highest = -1;
        for (const Device& device : devices)
            if ((inDevices & device.bit) && device.link->GetFd() >= 0) {
                FD_SET(device.link->GetFd(), &readSet);
                highest = std::max(highest, device.link->GetFd());
            }
        struct timeval timeout = {0, kSelectTimeoutUs};
        const int result = Platform::DevSelect(highest + 1, &readSet, nullptr, nullptr, &timeout);
        if (result < 0 && errno == EINTR)
            continue;
        if (result < 0) {
            const char* name = errno == EBADF ? "EBADF" : errno == EINVAL ? "EINVAL" : "????";
            UC_THROW_FORMAT("LowLevelIOMgr::WaitIOEvent : select error \"%s\"", name);
        }
        // The answer uses the same bits as the request: for a mask of 13 with input on USB and
        // panel it is 1 + 8 = 9. After a timeout it stays 0.
        int ready = 0;
        for (const Device& device : devices)
            if (result > 0 && (inDevices & device.bit) && device.link->GetFd() >= 0 &&
                FD_ISSET(device.link->GetFd(), &readSet))
                ready |= device.bit;
        return ready;
    }
}

void FWUdtLowLevelIOMgr::SendFramed(uint8_t inFrame, const uint8_t* inData, int inLength, const char* inTooLong)
{
    // The limit of 124 keeps the length within its one-byte field and the message within the
    // buffer below, which adds two header bytes. The exception means that nothing of the message
    // was sent.
    if (inLength < 0 || inLength > kMaxDspMessageByteSize) {
        ReportAssert("inLength <= MAX_DSP_MESSAGE_BYTE_SIZE", __FILE__, __LINE__);
        UC_THROW(inTooLong);
    }
    uint8_t framed[kMaxDspMessageByteSize + 2];
    // The frame is one byte of frame type, one byte of payload length and the payload: three
    // payload bytes to the DSPs go out as 0x80, 0x03 and the three bytes, five in all.
    framed[0] = inFrame;
    framed[1] = static_cast<uint8_t>(inLength);
    if (inLength > 0)
        std::memcpy(framed + 2, inData, static_cast<size_t>(inLength));
    // A DSP payload of more than 4 bytes is marked by the top bit of its first byte: 0x2E goes out
    // as 0xAE at length 5 but unchanged at length 4. The change is made in the copy, so the
    // caller's buffer keeps its value.
    if (inFrame == kDspFrame && inLength > 4)
        framed[2] |= 0x80;
    // Until LoadAndStartAudioFpga has opened the link, DSP messages are dropped without an error
    // to the sender. Frames for the audio FPGA itself are not held back.
    if (inFrame == kDspFrame && !IsDspLinkOpen())
        return;
    WriteFpgaLink(framed, static_cast<size_t>(inLength + 2));
}

void FWUdtLowLevelIOMgr::SendData(int inType, const uint8_t* inData, int inLength)
{
    if (!IsUpdateInitialized()) {
        ReportAssert("mIsInitialized", __FILE__, __LINE__);
        UC_THROW("LowLevelIOMgr::SendData 'UNITIALIZED'");
    }
    // A negative length counts as 0 for the USB, panel and raw types. The framed types get the
    // original value, so that SendFramed can reject it.
    const size_t length = inLength > 0 ? static_cast<size_t>(inLength) : 0;
    switch (inType) {
    case kDataToDsp:
        return SendFramed(kDspFrame, inData, inLength, "LowLevelIOMgr::SendData 'TOO MANY DATA TO DSP'");
    case kDataToAudioFpga:
        return SendFramed(kFpgaFrame, inData, inLength, "LowLevelIOMgr::SendData 'TOO MANY DATA TO DSP'");
    case kDataToUsb:
        return WriteUsbLink(inData, length);
    case kDataToPanel:
        return WritePanelLink(inData, length);
    case kDataToAudioFpgaRaw:
        if (inLength > kMaxDspMessageByteSize) {
            ReportAssert("inLength <= MAX_DSP_MESSAGE_BYTE_SIZE", __FILE__, __LINE__);
            UC_THROW("LowLevelIOMgr::SendData 'TOO MANY DEBUG DATA'");
        }
        return WriteFpgaLink(inData, length);
    default:
        UC_THROW("LowLevelIOMgr::SendData 'INVALID DATA TYPE'");
    }
}

void FWUdtLowLevelIOMgr::LoadAndStartAudioFpga()
{
    // The image must be loaded and running before the DSP reset is pulsed and the start bytes are
    // sent. InitDevices must have completed as well, or SendData throws after the link has already
    // been opened.
    CFPGAManager::UploadAudioFpga();
    CFPGAManager::RunAudioFpga();
    // DSP messages go out only to a configured audio FPGA: a load that throws leaves the link shut.
    mDspLinkOpen.store(true, std::memory_order_release);
    CFPGAManager::AssertDspReset();
    CFPGAManager::ReleaseDspReset();
    // The raw type sends these bytes as they are, without the frame type and length that
    // SendFramed would put in front.
    SendData(kDataToAudioFpgaRaw, kStartFpgaBytes, sizeof(kStartFpgaBytes));
    SleepMs(kStartDelayMs);
}

void FWUdtLowLevelIOMgr::Close()
{
    mUsbLink.Close();
    mFpgaLink.Close();
    mPanelLink.Close();
    mEepromLink.Close();
}

void FWUdtLowLevelIOMgr::ReadFpgaLink(uint8_t* outRecord, size_t* ioLength)
{
    mFpgaLink.Read(outRecord, ioLength);
}

void FWUdtLowLevelIOMgr::WriteFpgaLink(const uint8_t* inData, size_t inLength)
{
    // A full record is written whatever the length. Zeroing it first means that everything outside
    // the first channel's length and data goes out as 0. Input longer than the channel is cut to
    // AUDIOGATE_CHANNEL_BYTES.
    uint8_t record[AUDIOGATE_OUTPUT_SIZE] = {};
    const size_t count = std::min<size_t>(inLength, AUDIOGATE_CHANNEL_BYTES);
    SetLE32(record + AUDIOGATE_OUTPUT_LENGTH(0), static_cast<uint32_t>(count));
    if (count > 0)
        std::memcpy(record + AUDIOGATE_OUTPUT_BUFFER(0), inData, count);
    mFpgaLink.Write(record, sizeof(record));
}

void FWUdtLowLevelIOMgr::ReadUsbLink(uint8_t* outBuffer, size_t* ioLength)
{
    mUsbLink.Read(outBuffer, ioLength);
}

void FWUdtLowLevelIOMgr::WriteUsbLink(const uint8_t* inData, size_t inLength)
{
    mUsbLink.Write(inData, inLength);
}

void FWUdtLowLevelIOMgr::ReadPanelLink(uint8_t* outBuffer, size_t* ioLength)
{
    mPanelLink.Read(outBuffer, ioLength);
}

void FWUdtLowLevelIOMgr::WritePanelLink(const uint8_t* inData, size_t inLength)
{
    mPanelLink.Write(inData, inLength);
}

// Driver links of the shared code onto the data types: USB 2, panel 3, DSPs 0.
int FWUdtLowLevelIOMgr::SendOnDriverLink(int inLink, const uint8_t* inData, int inLength)
{
    // The driver link is the index, and -1 marks a link that has no data type here.
    static constexpr int kTypeOfLink[IODRIVER_LINK_COUNT] = {kDataToUsb, kDataToPanel, kDataToDsp, -1};
    // The range test must come before the table lookup. A result of -1 means the link is not
    // served, while errors of SendData arrive as exceptions; 0 is also returned for a DSP message
    // dropped while its link is shut.
    if (inLink < 0 || inLink >= IODRIVER_LINK_COUNT || kTypeOfLink[inLink] < 0)
        return -1;
    SendData(kTypeOfLink[inLink], inData, inLength);
    return 0;
}

int FWUdtLowLevelIOMgr::Worker_PostMessageToIO(int inLink, const uint8_t* inData, int inLength)
{
    return SendOnDriverLink(inLink, inData, inLength);
}

int FWUdtLowLevelIOMgr::Send(int inLink, const uint8_t* inData, int inLength, bool inFromIOThread)
{
    (void)inFromIOThread;
    // The sending thread makes no difference here, because the write takes place within the call
    // whichever thread makes it.
    return SendOnDriverLink(inLink, inData, inLength);
}

int FWUdtLowLevelIOMgr::SendBlocking(int inLink, const uint8_t* inData, int inLength)
{
    // No extra wait is needed to make this blocking: SendData writes to the device before it
    // returns.
    return SendOnDriverLink(inLink, inData, inLength);
}

}  // namespace UC
