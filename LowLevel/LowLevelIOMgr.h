// The main program's gate to the kernel drivers: the /proc/IODriver blocks and their framing, the
// per-link hand-off rings from the UI thread, the start-up command ring, the IO-to-UI mailbox, the
// EEPROM records, the backlight and the SoC register pages.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>

#include "HighLevel/DspLinkSender.h"
#include "LowLevel/HeartBeatListener.h"
#include "LowLevel/IODriverBuffers.h"
#include "LowLevel/IOEventMailbox.h"
#include "LowLevel/IOEventSubscriber.h"
#include "LowLevel/IOLink.h"
#include "LowLevel/IOMessageRing.h"
#include "LowLevel/StartUpCommandRing.h"
#include "Platform/Clock.h"
#include "Platform/Registers.h"
#include "SharedSources/EEPROMDataType.h"

namespace UC {

// Framing bytes of the DSP and keyboard-card areas.
constexpr uint8_t kDspFrameByte = 0x80;
constexpr uint8_t kKbdFrameByte = 0x06;
constexpr uint8_t kStartFpgaBytes[2] = {0xC0, 0x01};
// Data bytes a caller may hand over: the two frame bytes must fit a 128-byte ring slot.
constexpr int kMaxFramedMessageLength = 126;
constexpr int kMaxRawMessageLength = 128;

extern IODriverInputBuffer gIODriverInputBuffer;
extern IODriverOutputBuffer gIODriverOutputBuffer;

// The SoC register pages that the FPGA loading and the DSP reset use.
extern Platform::RegisterWindow gRcpcRegisters;
extern Platform::RegisterWindow gGpioGHRegisters;
extern Platform::RegisterWindow gGpioABRegisters;
extern Platform::RegisterWindow gIoconRegisters;

class LowLevelIOMgr : public IOEventSubscriber, public HeartBeatListener
{
public:
    static constexpr uint32_t kMailboxPeriodUs = 60000;
    static constexpr uint32_t kBlockingPostWaitMs = 20;
    // Without a driver tick (a driver file that failed to open) the IO thread waits this long.
    static constexpr Platform::Nanoseconds kTickPeriodNs = 10 * Platform::kNsPerMs;

    LowLevelIOMgr();
    ~LowLevelIOMgr() override;
    LowLevelIOMgr(const LowLevelIOMgr&) = delete;
    LowLevelIOMgr& operator=(const LowLevelIOMgr&) = delete;

    int Subscribe(IOEventCallback inCallback, int inChannel, void* inContext) override;
    int Unsubscribe(int inChannel) override;
    void OnHeartBeat() override;

    void Init();
    int InitDevices();
    int WaitIOEvent();
    void GetInputLink(int inLink, const uint8_t** outData, int* outCount) const;
    int IO_PrepareMessage(int inLink, const uint8_t* inData, int inLength);
    int IO_FlushOutputs();
    int IO_SendMessage(int inLink, const uint8_t* inData, int inLength);
    int SendStartFpga();
    // Uploads and starts the audio FPGA with a reset pulse of the DSPs; mFpgaAuLoaded follows.
    int LoadAudioFpga();
    int UI_PostMessageToIO(int inLink, int inScheduled, const uint8_t* inData, int inLength);
    int UI_PostMessageToIOBlocking(int inLink, int inScheduled, const uint8_t* inData, int inLength);
    // The on-demand threads (DSP update, hardware tests): framed like the UI thread's messages, into
    // one ring per link that the IO thread drains after the UI thread's; -1 when it is full.
    virtual int Worker_PostMessageToIO(int inLink, const uint8_t* inData, int inLength);
    // The first DSP update: the audio FPGA loaded and started, then its start command.
    virtual void LoadAndStartAudioFpga();

    void ReadEEPROM(int inDataType, void* outBuffer, int inWords);
    void WriteEEPROM(int inDataType, const void* inBuffer, int inWords);
    void ReadEEPROMAt(int inAddress, void* outBuffer, int inWords);
    void WriteEEPROMAt(int inAddress, const void* inBuffer, int inWords);
    void SetBacklightIntensity(int inIntensity);
    static Platform::RegisterWindow MapToUser(uint32_t inPhysicalAddress, uint32_t inLength);
    static void FREAD(FILE* inStream, void* outBuffer, size_t* ioCount);
    static void DumpHex(int inIndent, const uint8_t* inData, int inLength);

    IOEventMailbox& GetMailbox() { return mMailbox; }
    IOMessageRing& GetRing(int inLink) { return mRings[inLink]; }
    IOMessageRing& GetWorkerRing(int inLink) { return mWorkerRings[inLink]; }
    StartUpCommandRing& GetStartUpRing() { return mStartUpRing; }
    const IOEventSubscription& GetSubscription(int inChannel) const { return mSubscriptions[inChannel]; }
    bool IsInitialized() const { return mIsInitialized.load(std::memory_order_acquire) != 0; }
    bool IsDspReady() const { return mDspReady.load(std::memory_order_acquire) != 0; }
    void SetDspReady(bool inReady) { mDspReady.store(inReady ? 1 : 0, std::memory_order_release); }
    bool IsFpgaAuLoaded() const { return mFpgaAuLoaded.load(std::memory_order_acquire) != 0; }
    void SetFpgaAuLoaded(bool inLoaded) { mFpgaAuLoaded.store(inLoaded ? 1 : 0, std::memory_order_release); }
    bool IsReady() const { return mReady.load(std::memory_order_acquire) != 0; }
    int GetIODriverFd() const { return mIODriverFd; }

private:
    // The DSP link as the parameter and chunk senders reach it, installed by InitDevices.
    class DspLink : public DspLinkSender
    {
    public:
        explicit DspLink(LowLevelIOMgr& inManager) : mManager(inManager) {}
        void IO_PrepareMessage(const uint8_t* inMessage, int32_t inLength) override;
        int32_t UI_PostMessageToIO(const uint8_t* inMessage, int32_t inLength, bool inScheduled) override;

    private:
        LowLevelIOMgr& mManager;
    };

    int WriteOutputBlock();

    std::atomic<uint8_t> mIsInitialized{0};
    std::atomic<uint8_t> mFpgaAuLoaded{0};
    std::atomic<uint8_t> mDspReady{0};
    IOEventSubscription mSubscriptions[kMaxSubscriptionChannels];
    IOEventMailbox mMailbox;
    IOMessageRing mRings[kIODriverLinkCount];
    IOMessageRing mWorkerRings[kIODriverLinkCount];
    // Several worker threads may post: one at a time keeps each ring single-producer.
    std::mutex mWorkerMutex;
    StartUpCommandRing mStartUpRing;

protected:
    void MapRegisterPages();
    void ClearSubscriptions();

    int mBacklightFd = -1;
    IOLink mEepromLink;

private:
    std::atomic<uint16_t> mHeartBeatCountdown{5};
    std::atomic<uint8_t> mReady{0};
    int mIODriverFd = -1;
    std::mutex mPostMutex;
    Platform::CondVar mPostCondition;
    DspLink mDspLink{*this};
};

// The manager every sender reaches; set by the application object.
extern LowLevelIOMgr* gLowLevelIOMgr;

}  // namespace UC
