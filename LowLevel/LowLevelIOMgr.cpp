// The low-level I/O manager: driver blocks, link framing, hand-off rings, EEPROM, backlight and
// register pages.
#include "LowLevel/LowLevelIOMgr.h"

#include <fcntl.h>

#include <cstring>

#include "HighLevel/CDebug2Dialog.h"
#include "HighLevel/CGlobalSettings.h"
#include "LowLevel/CFPGAManager.h"
#include "LowLevel/CSynthException.h"
#include "LowLevel/HeartBeatThread.h"
#include "LowLevel/IOManager.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/TimeTrace.h"
#include "Platform/Device.h"
#include "SharedSources/ByteOrder.h"
#include "SharedSources/SharedTools.h"

namespace UC {

// Carries messages between the program's threads and the kernel driver, and reaches the EEPROM,
// the backlight and the register pages. Outgoing messages are either posted to a ring per link,
// one set for the UI thread and one for the workers, or appended to the shared output block, which
// a flush writes to the driver in one piece. Incoming data arrives as a whole block in WaitIOEvent
// and is then looked at link by link through GetInputLink. InitDevices has to run first:
// subscribing, unsubscribing and waiting throw until it has set the initialized flag.
IODriverInputBuffer gIODriverInputBuffer;
IODriverOutputBuffer gIODriverOutputBuffer;
Platform::RegisterWindow gRcpcRegisters(0xFFFE2000, 0x1000);
Platform::RegisterWindow gGpioGHRegisters(0xFFFDC000, 0x1000);
Platform::RegisterWindow gGpioABRegisters(0xFFFDF000, 0x1000);
Platform::RegisterWindow gIoconRegisters(0xFFFE5000, 0x1000);
LowLevelIOMgr* gLowLevelIOMgr = nullptr;

namespace {

constexpr int kIODriverOpenFlags = O_RDWR | O_EXCL;
constexpr unsigned long kEepromIoctlSetAddress = 0x4004F500;
constexpr unsigned long kPanelLightIoctlIntensity = 0x4004F105;
constexpr int kEepromMaxBytes = 256;
constexpr int kEepromCountSize = 4;
constexpr uint32_t kRegisterPageSize = 0x1000;
constexpr uint32_t kIoconDspResetOffset = 8;
constexpr uint32_t kIoconDspResetBit = 1u << 2;
constexpr uint32_t kPortADirectionOffset = 8;
constexpr uint32_t kPortADspResetBit = 1u << 6;

// Guards the arrays indexed by link, both the rings and the areas of the output block, so it has
// to come before such an access.
bool IsLink(int inLink)
{
    return inLink >= 0 && inLink < kIODriverLinkCount;
}

bool IsFramedLink(int inLink)
{
    return inLink == IODRIVER_DSP_LINK || inLink == IODRIVER_KBD_LINK;
}

// Bytes 3 to 0 of a message for the trace lines; missing bytes read as 0.
uint8_t TraceByte(const uint8_t* inData, int inLength, int inIndex)
{
    // The length is tested before the access, so a message of 0 bytes, or one with a negative
    // length, is traced as zeros without its pointer being read.
    return inIndex < inLength ? inData[inIndex] : 0;
}

// The message as it goes into a link area: {0x80, length, data} on the DSP link with the long-message
// bit on the command of a message longer than 4 bytes, {0x06, length, data} on the keyboard-card link,
// the data alone on the others. Returns the framed length.
int FrameMessage(int inLink, const uint8_t* inData, int inLength, uint8_t* outFramed)
{
    // A five-byte DSP message 12 01 02 03 04 becomes 80 05 92 01 02 03 04 and returns 7; with four
    // bytes the command would stay 12. outFramed needs room for the data and the two frame bytes.
    int offset = 0;
    if (IsFramedLink(inLink)) {
        outFramed[0] = inLink == IODRIVER_DSP_LINK ? kDspFrameByte : kKbdFrameByte;
        outFramed[1] = static_cast<uint8_t>(inLength);
        offset = 2;
    }
    // An empty message may come with a null pointer, which memcpy must not be given even for 0
    // bytes.
    if (inLength > 0)
        std::memcpy(outFramed + offset, inData, static_cast<size_t>(inLength));
    // Has to follow the copy, which would overwrite the bit. It is set in the framed bytes, so the
    // caller's message stays unchanged.
    if (inLink == IODRIVER_DSP_LINK && inLength > 4)
        outFramed[offset] |= 0x80;
    return offset + inLength;
}

// The message framed for its link into a ring slot; -1 when it does not fit one.
int PostFramed(IOMessageRing& ioRing, int inLink, uint8_t inType, const uint8_t* inData, int inLength)
{
    // Framed links allow 126 bytes because the frame adds 2, and 126 + 2 fills the 128-byte slot;
    // a raw message may use all 128.
    const int maxLength = IsFramedLink(inLink) ? kMaxFramedMessageLength : kMaxRawMessageLength;
    // The length is refused before anything is copied, as the local buffer below has just the size
    // of one slot.
    if (!UC_ASSERT((inLength >= 0) && (inLength <= maxLength)))
        return -1;
    uint8_t framed[kIOMessageDataSize];
    const int framedLength = FrameMessage(inLink, inData, inLength, framed);
    return ioRing.Post(framed, inType, framedLength);
}

}  // namespace

// Brings the tables, the mailbox and the rings to their empty state without opening a device; that
// is left to InitDevices.
LowLevelIOMgr::LowLevelIOMgr()
{
    std::memset(mSubscriptions, 0, sizeof(mSubscriptions));
    mMailbox.Init();
    for (IOMessageRing& ring : mRings)
        ring.Reset();
    for (IOMessageRing& ring : mWorkerRings)
        ring.Reset();
    mStartUpRing.Reset();
}

LowLevelIOMgr::~LowLevelIOMgr()
{
    // The sender is withdrawn only if it is still this object's own, so one installed later by
    // someone else stays in place.
    if (GetDspLinkSender() == &mDspLink)
        SetDspLinkSender(nullptr);
    // The heartbeat must not call an object that is gone. OnHeartBeat may already have removed the
    // listener, if the settling beats were over.
    HeartBeatThread::RemoveListener(this);
    // The descriptors start at -1 and a failed open leaves them negative, so just those that were
    // really opened are closed.
    if (mIODriverFd >= 0)
        Platform::DevClose(mIODriverFd);
    if (mBacklightFd >= 0)
        Platform::DevClose(mBacklightFd);
    if (mEepromLink.GetFd() >= 0)
        Platform::DevClose(mEepromLink.GetFd());
}

void LowLevelIOMgr::Init()
{
    InitDevices();
}

// A driver that fails to open does not stop the start-up: its negative descriptor is kept and the
// result is still 0. A register page that cannot be mapped does, because MapToUser throws; the DSP
// sender is then not installed and the initialized flag stays 0.
int LowLevelIOMgr::InitDevices()
{
    mMailbox.SetPeriod(kMailboxPeriodUs);
    ClearSubscriptions();
    HeartBeatThread::AddListener(this);
    mIODriverFd = Platform::DevOpen("/proc/IODriver", kIODriverOpenFlags);
    std::printf("OPEN IODriver: fd = %d\n", mIODriverFd);
    mEepromLink.Open("/proc/EEPROM", kIODriverOpenFlags);
    mBacklightFd = Platform::DevOpen("/proc/PanelLight", kIODriverOpenFlags);
    MapRegisterPages();
    SetDspLinkSender(&mDspLink);
    // Stored last and with release order: a thread that sees 1 through IsInitialized also sees the
    // descriptors and register windows set above.
    mIsInitialized.store(1, std::memory_order_release);
    return 0;
}

void LowLevelIOMgr::DspLink::IO_PrepareMessage(const uint8_t* inMessage, int32_t inLength)
{
    mManager.IO_PrepareMessage(IODRIVER_DSP_LINK, inMessage, inLength);
}

// Adds the DSP link number and turns the flag into the 0 or 1 that the manager's method takes, so
// senders need to know neither links nor rings.
int32_t LowLevelIOMgr::DspLink::UI_PostMessageToIO(const uint8_t* inMessage, int32_t inLength, bool inScheduled)
{
    return mManager.UI_PostMessageToIO(IODRIVER_DSP_LINK, inScheduled ? 1 : 0, inMessage, inLength);
}

// All four pages are mapped before the first register is touched, and MapToUser throws on failure,
// so the bit changes at the end work on mapped windows.
void LowLevelIOMgr::MapRegisterPages()
{
    gRcpcRegisters = MapToUser(0xFFFE2000, kRegisterPageSize);
    gGpioGHRegisters = MapToUser(0xFFFDC000, kRegisterPageSize);
    gGpioABRegisters = MapToUser(0xFFFDF000, kRegisterPageSize);
    gIoconRegisters = MapToUser(0xFFFE5000, kRegisterPageSize);
    // This bit is cleared before port A's line is switched to output below; keep that order.
    gIoconRegisters.ClearBits(kIoconDspResetOffset, kIoconDspResetBit);
    // The DSP reset line becomes an output.
    gGpioABRegisters.SetBits(kPortADirectionOffset, kPortADspResetBit);
}

void LowLevelIOMgr::ClearSubscriptions()
{
    std::memset(mSubscriptions, 0, sizeof(mSubscriptions));
}

// A channel has one subscriber at a time. A channel out of range is answered with -1, while a
// taken channel or a call before InitDevices throws; to replace a callback, call Unsubscribe
// first.
int LowLevelIOMgr::Subscribe(IOEventCallback inCallback, int inChannel, void* inContext)
{
    if (!IsInitialized())
        UC_THROW("LowLevelIOMgr::Subscribe : UNITIALIZED");
    if (inChannel < 0 || inChannel >= kMaxSubscriptionChannels)
        return -1;
    if (mSubscriptions[inChannel].callback)
        UC_THROW("LowLevelIOMgr::Subscribe : ALREADY SUBSCRIBED");
    mSubscriptions[inChannel] = {inCallback, inContext};
    return 0;
}

// Clearing a channel that is free or out of range does nothing and still returns 0, so it can be
// called twice.
int LowLevelIOMgr::Unsubscribe(int inChannel)
{
    if (!IsInitialized())
        UC_THROW("LowLevelIOMgr::Subscribe : UNITIALIZED");
    if (inChannel >= 0 && inChannel < kMaxSubscriptionChannels)
        mSubscriptions[inChannel] = {nullptr, nullptr};
    return 0;
}

// Called on heartbeats from InitDevices on. The countdown starts at 5, and until SettlingBeatsDone
// answers true the manager stays not ready; then it stops listening and IsReady turns true.
void LowLevelIOMgr::OnHeartBeat()
{
    if (!SettlingBeatsDone(mHeartBeatCountdown))
        return;
    HeartBeatThread::RemoveListener(this);
    mReady.store(1, std::memory_order_release);
}

// Fills the global input block with one read and returns the read's result, negative on failure.
// The block is overwritten by the next call, so data taken from GetInputLink has to be used before
// that.
int LowLevelIOMgr::WaitIOEvent()
{
    if (!IsInitialized())
        UC_THROW("LowLevelIOMgr::WaitIOEvent : UNITIALIZED");
    const ssize_t result = Platform::DevRead(mIODriverFd, gIODriverInputBuffer.bytes, sizeof(gIODriverInputBuffer));
    if (result < 0) {
        std::printf("IODRIVER READ RETURNED WITH STATUS %d\n", static_cast<int>(result));
        // No tick to wait for: wait one tick period rather than spin on the failing read.
        Platform::SleepForNs(kTickPeriodNs);
        // Without this the sizes of the last good block would remain, and its messages would be
        // handled a second time.
        for (int link = 0; link < kIODriverLinkCount; ++link)
            gIODriverInputBuffer.SetSize(link, 0);
    }
    return static_cast<int>(result);
}

void LowLevelIOMgr::GetInputLink(int inLink, const uint8_t** outData, int* outCount) const
{
    *outData = gIODriverInputBuffer.Data(inLink);
    // A negative size counts as 0 and one above the area size is cut to it, so a caller can loop
    // over the count without a check of its own.
    const int count = gIODriverInputBuffer.Size(inLink);
    // The driver's sizes come from outside: never past the area.
    *outCount = count < 0 ? 0 : (count > kIODriverAreaSize ? kIODriverAreaSize : count);
}

// Appends the framed message behind what the link's area already holds; nothing is written to the
// driver until a flush. With 10 bytes used, a 5-byte DSP message needs 10 + 5 + 2 = 17, and on an
// unframed link 15. A message that does not fit is refused whole and the area stays as it was.
int LowLevelIOMgr::IO_PrepareMessage(int inLink, const uint8_t* inData, int inLength)
{
    if (gTraceIO)
        std::printf("++UC IO_PrepareMessage: L %d - D 0x%02x%02x%02x%02x - S %d\n", inLink,
                    TraceByte(inData, inLength, 3), TraceByte(inData, inLength, 2), TraceByte(inData, inLength, 1),
                    TraceByte(inData, inLength, 0), inLength);
    if (!IsLink(inLink) || inLength < 0)
        return -1;
    const int used = gIODriverOutputBuffer.Size(inLink);
    const int needed = used + inLength + (IsFramedLink(inLink) ? 2 : 0);
    if (needed > kIODriverAreaSize) {
        TimeTrace::AddRecordIfEnabled(kTimeTraceInpEvent, 3, 0);
        if (gTraceIO) {
            if (inLink == IODRIVER_DSP_LINK)
                std::printf("++UC IO_PrepareMessage: OVERFLOW ON DSP LINK. SIZE: USED %d, REQ %d\n", used, inLength);
            else if (inLink == IODRIVER_KBD_LINK)
                std::printf("++UC IO_PrepareMessage: OVERFLOW ON KEYBOARD LINK. SIZE: USED %d, REQ %d\n", used, inLength);
            else
                std::printf("++UC IO_PrepareMessage: OVERFLOW ON LINK %d. SIZE: USED %d, REQ %d\n", inLink, used,
                            inLength);
        }
        return -1;
    }
    FrameMessage(inLink, inData, inLength, gIODriverOutputBuffer.Data(inLink) + used);
    // The new size makes the bytes part of the block; the next message for this link is placed
    // behind them.
    gIODriverOutputBuffer.SetSize(inLink, needed);
    return 0;
}

// Writes the complete block, sizes and areas of every link together, however few of them hold
// data.
int LowLevelIOMgr::WriteOutputBlock()
{
    return static_cast<int>(Platform::DevWrite(mIODriverFd, gIODriverOutputBuffer.bytes, sizeof(gIODriverOutputBuffer)));
}

// Empties the DSP area while the DSPs are not ready, so messages prepared for them until then are
// dropped, not held back. If no link has data left, the driver is not called and the result is 0.
int LowLevelIOMgr::IO_FlushOutputs()
{
    // Nothing reaches the DSPs before start-up has made them ready.
    if (!IsDspReady())
        gIODriverOutputBuffer.SetSize(IODRIVER_DSP_LINK, 0);
    bool empty = true;
    for (int link = 0; link < kIODriverLinkCount; ++link)
        empty = empty && gIODriverOutputBuffer.Size(link) == 0;
    if (empty)
        return 0;
    return WriteOutputBlock();
}

// The flush takes along whatever was prepared earlier for the other links, so this also sends
// messages that were still waiting in the block.
int LowLevelIOMgr::IO_SendMessage(int inLink, const uint8_t* inData, int inLength)
{
    if (gTraceIO)
        std::printf("++UC IO_SendMessage: L %d - D 0x%02x%02x%02x%02x - S %d\n", inLink, TraceByte(inData, inLength, 3),
                    TraceByte(inData, inLength, 2), TraceByte(inData, inLength, 1), TraceByte(inData, inLength, 0),
                    inLength);
    if (IO_PrepareMessage(inLink, inData, inLength) != 0)
        return -1;
    return IO_FlushOutputs();
}

// Sends the two start bytes raw, without the DSP frame, from the start of the DSP area; the area
// has to be empty, or its content would be overwritten. It calls WriteOutputBlock directly because
// IO_FlushOutputs would empty the DSP area while the DSPs are not ready.
int LowLevelIOMgr::SendStartFpga()
{
    UC_ASSERT(mFpgaAuLoaded == true);
    UC_ASSERT_TEXT(gIODriverOutputBuffer.Size(IODRIVER_USB_LINK) == 0,
                   "gIODriverOutputBuffer.size[IODRIVER_USB_LINK] == 0");
    UC_ASSERT_TEXT(gIODriverOutputBuffer.Size(IODRIVER_UIHW_LINK) == 0,
                   "gIODriverOutputBuffer.size[IODRIVER_UIHW_LINK] == 0");
    UC_ASSERT_TEXT(gIODriverOutputBuffer.Size(IODRIVER_DSP_LINK) == 0,
                   "gIODriverOutputBuffer.size[IODRIVER_DSP_LINK] == 0");
    std::memcpy(gIODriverOutputBuffer.Data(IODRIVER_DSP_LINK), kStartFpgaBytes, sizeof(kStartFpgaBytes));
    if (gTraceIO)
        std::printf("++UC [%04d] IO_THREAD: -> SEND START_FPGA\n\n    0x%02x 0x%02x\n\n", gIOCycle.load(), kStartFpgaBytes[0],
                    kStartFpgaBytes[1]);
    gIODriverOutputBuffer.SetSize(IODRIVER_DSP_LINK, sizeof(kStartFpgaBytes));
    const int result = WriteOutputBlock();
    if (gTraceIO)
        std::printf("IODRIVER WRTE RETURNED WITH STATUS %d\n", result);
    // Takes the start bytes out of the block again, so the next flush does not repeat them and the
    // next DSP message starts at the front of the area.
    gIODriverOutputBuffer.SetSize(IODRIVER_DSP_LINK, 0);
    return result;
}

int LowLevelIOMgr::LoadAudioFpga()
{
    const int result = CFPGAManager::LoadAndRunAudioFpga();
    // The flag follows the latest attempt: a failed load clears it even if an earlier one had
    // succeeded.
    SetFpgaAuLoaded(result == 0);
    return result;
}

int LowLevelIOMgr::UI_PostMessageToIO(int inLink, int inScheduled, const uint8_t* inData, int inLength)
{
    if (gTraceIO)
        std::printf("++UC UI_PostMessageToIO: L %d - SCH %d - D 0x%02x%02x%02x%02x - S %d\n", inLink, inScheduled,
                    TraceByte(inData, inLength, 3), TraceByte(inData, inLength, 2), TraceByte(inData, inLength, 1),
                    TraceByte(inData, inLength, 0), inLength);
    if (!IsLink(inLink))
        return -1;
    // The link number and the scheduled flag share the type byte, so the flag travels beside the
    // message and its data stays unchanged.
    const uint8_t type = static_cast<uint8_t>(inLink | (inScheduled ? kIOMessageScheduledFlag : 0));
    return PostFramed(mRings[inLink], inLink, type, inData, inLength);
}

// Workers have rings of their own, so they never write into the UI thread's. The lock is held over
// the whole post, as two workers may choose the same link.
int LowLevelIOMgr::Worker_PostMessageToIO(int inLink, const uint8_t* inData, int inLength)
{
    if (!IsLink(inLink))
        return -1;
    std::lock_guard<std::mutex> lock(mWorkerMutex);
    return PostFramed(mWorkerRings[inLink], inLink, static_cast<uint8_t>(inLink), inData, inLength);
}

void LowLevelIOMgr::LoadAndStartAudioFpga()
{
    CFPGAManager::LoadAndRunAudioFpga();
    // Goes through the worker ring and is therefore framed, unlike in SendStartFpga: the slot
    // holds 80 02 C0 01.
    Worker_PostMessageToIO(IODRIVER_DSP_LINK, kStartFpgaBytes, sizeof(kStartFpgaBytes));
}

// Waits until the ring has at least two free slots, so one is still free after the post. There is
// no limit to the waiting: the ring has to be drained by another thread, and the thread that
// drains it must not call this.
int LowLevelIOMgr::UI_PostMessageToIOBlocking(int inLink, int inScheduled, const uint8_t* inData, int inLength)
{
    if (inLink < IODRIVER_USB_LINK || inLink > IODRIVER_DSP_LINK)
        return -1;
    // Nobody signals the condition: each wait ends by its time-out, then the ring is looked at again.
    while (mRings[inLink].FreeSlots() < 2)
        TimedWaitMs(kBlockingPostWaitMs, mPostMutex, mPostCondition);
    UI_PostMessageToIO(inLink, inScheduled, inData, inLength);
    return 0;
}

// Looks up the address of the record type and leaves the rest to ReadEEPROMAt. A type out of range
// is asserted and outBuffer stays untouched, with no exception for the caller to notice.
void LowLevelIOMgr::ReadEEPROM(int inDataType, void* outBuffer, int inWords)
{
    if (!UC_ASSERT((inDataType >= 0) && (inDataType < kEEPROM_data_type_number)))
        return;
    ReadEEPROMAt(kEEPROMRecords[inDataType].address, outBuffer, inWords);
}

void LowLevelIOMgr::WriteEEPROM(int inDataType, const void* inBuffer, int inWords)
{
    if (!UC_ASSERT((inDataType >= 0) && (inDataType < kEEPROM_data_type_number)))
        return;
    WriteEEPROMAt(kEEPROMRecords[inDataType].address, inBuffer, inWords);
}

// The address is set by a call of its own, then the record is read as a 4-byte little-endian count
// followed by the data. For 8 words, bytes is 16, the read asks for 20 and the count must be 16.
// outBuffer needs room for 2 * inWords bytes.
void LowLevelIOMgr::ReadEEPROMAt(int inAddress, void* outBuffer, int inWords)
{
    if (Platform::DevIoctl(mEepromLink.GetFd(), kEepromIoctlSetAddress, static_cast<unsigned long>(inAddress)) == -1)
        UC_THROW("EEPROM:Read global settings failed");
    const int bytes = 2 * inWords;
    // Zeroed, so that if the read delivers nothing the count is 0 and does not match a request for
    // one word or more.
    uint8_t record[kEepromCountSize + kEepromMaxBytes] = {};
    // The read asks for the whole record, count and data; the driver holds at most 256 data
    // bytes: a longer request is refused as a mismatch.
    if (bytes >= 0 && bytes <= kEepromMaxBytes)
        Platform::DevRead(mEepromLink.GetFd(), record, static_cast<size_t>(kEepromCountSize + bytes));
    if (bytes < 0 || bytes > kEepromMaxBytes || GetLE32(record) != static_cast<uint32_t>(bytes))
        UC_THROW("EEPROM:READ failed mismatch length");
    // Copied only after the count has matched: when this method throws, outBuffer still has its
    // old content.
    std::memcpy(outBuffer, record + kEepromCountSize, static_cast<size_t>(bytes));
}

// Unlike the read, the data goes out without a count in front, so the driver has to report exactly
// 2 * inWords bytes written; a short or failed write throws.
void LowLevelIOMgr::WriteEEPROMAt(int inAddress, const void* inBuffer, int inWords)
{
    if (Platform::DevIoctl(mEepromLink.GetFd(), kEepromIoctlSetAddress, static_cast<unsigned long>(inAddress)) == -1)
        UC_THROW("EEPROM:Write global settings failed");
    const int bytes = 2 * inWords;
    const int written = static_cast<int>(Platform::DevWrite(mEepromLink.GetFd(), inBuffer, static_cast<size_t>(bytes)));
    if (written != bytes) {
        std::printf("Write EEPROM: expected= %d\twritten=%d\n", bytes, written);
        UC_THROW("EEPROM:WRITE failed mismatch length");
    }
}

void LowLevelIOMgr::SetBacklightIntensity(int inIntensity)
{
    if (gDebugDumpEnabled)
        std::printf("Set Backlight Intensity to %d\n", inIntensity);
    // The driver is given ten times the caller's value, so 7 is sent as 70.
    Platform::DevIoctl(mBacklightFd, kPanelLightIoctlIntensity, static_cast<unsigned long>(inIntensity * 10));
}

// Rounds the address down to its page, for example 0xFFFDC010 to 0xFFFDC000, so register offsets
// count from the page start. On failure it throws, where LowLevelIO_MapToUser asserts and returns
// the window.
Platform::RegisterWindow LowLevelIOMgr::MapToUser(uint32_t inPhysicalAddress, uint32_t inLength)
{
    Platform::RegisterWindow window(inPhysicalAddress & ~(kRegisterPageSize - 1), inLength);
    if (!window.Map())
        UC_THROW("LowLevelIOMgrTARGET_SPACENAME::MapToUser : OPEN FAILURE");
    return window;
}

// On entry ioCount holds the bytes wanted, on return the bytes read. With 100 wanted and 60 left
// in the file, the first pass gets 60, the next gets 0 and ioCount becomes 60. A short count is
// therefore no error, and the caller has to compare it.
void LowLevelIOMgr::FREAD(FILE* inStream, void* outBuffer, size_t* ioCount)
{
    uint8_t* buffer = static_cast<uint8_t*>(outBuffer);
    size_t done = 0;
    while (done < *ioCount) {
        const size_t got = std::fread(buffer + done, 1, *ioCount - done, inStream);
        if (got == 0) {
            // fread returns 0 both at the end of the file and on an error, and only ferror tells
            // them apart. On an error ioCount keeps the wanted count.
            if (std::ferror(inStream))
                UC_THROW("LowLevelIOMgr::FREAD 'fread error'");
            break;
        }
        done += got;
    }
    *ioCount = done;
}

void LowLevelIOMgr::DumpHex(int inIndent, const uint8_t* inData, int inLength)
{
    WriteHexDump(stdout, {"\n%s[%02d] ", inIndent, false}, inData, inLength);
}

}  // namespace UC
