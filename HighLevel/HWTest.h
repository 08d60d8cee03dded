// The hardware self-test asked for by the host: the serial link between the DSP and the USB
// controller, the SDRAM, the FPGA reload and a packet round trip through the audio FPGA, each long
// test in a detached thread of its own that ends with one HARDWARE_TEST reply.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>

#include "SharedSources/CFifo.h"

namespace UC {

class LowLevelIOMgr;

enum HWTestCmd : uint8_t
{
    HWTestCmd_USBuCSerialLink = 3,
    HWTestCmd_uCSDRAM = 4,
    HWTestCmd_uCFLASH = 5,
    HWTestCmd_uCE2PROM = 6,
    HWTestCmd_LCD = 7,
    HWTestCmd_LoadFPGA = 8,
    HWTestCmd_FPGA_SSP = 9,
    HWTestCmd_BootDSP = 10,
    HWTestCmd_LPDsp1Fpga = 11,
    HWTestCmd_DSPSDRAM = 12,
    HWTestCmd_DSPFLASH = 13,
    HWTestCmd_LoadLargeKernel = 15,
};

// The 16-byte record of the SDRAM test, little-endian.
struct RamTestResult
{
    uint8_t bytes[16];
};
static_assert(sizeof(RamTestResult) == 16, "the SDRAM test record is 16 bytes");

class HWTest
{
public:
    static constexpr int kTestTypes = 16;
    static constexpr int kKeptBytes = 67;
    static constexpr uint8_t kPass = 0;
    static constexpr uint8_t kFail = 127;
    static constexpr int8_t kCodeLength = -1;
    static constexpr int8_t kCodeData = -2;
    static constexpr int8_t kCodeTimeout = -3;
    static constexpr uint32_t kEchoType = 21;
    static constexpr uint32_t kDspReplyType = 22;
    static constexpr uint32_t kReplyTimeoutUs = 2000000;
    static constexpr uint32_t kRamWords = 0x80000;

    HWTest();
    HWTest(const HWTest&) = delete;
    HWTest& operator=(const HWTest&) = delete;

    void SetLowLevelIOMgr(LowLevelIOMgr* inManager) { mLowLevelIOMgr = inManager; }
    void ProcessTestRequest(const uint8_t* inPayload, int inLength);
    void StartTest(int inType, const uint8_t* inPayload, int inLength);
    void PushDspReply(const uint8_t* inMessage, int inLength);
    bool IsRunning(int inType) const;

    // The thread bodies, run on the calling thread by the tests.
    void HWTest_USBuCSerialLink();
    void HWRamTest();
    void HWTest_LoadFPGA();
    void HWTest_FPGA_SSP();

    // The SDRAM tests over inBuffer[inOffset .. inOffset + inLength) (32-bit words).
    static RamTestResult RamTest_DataBus(uint32_t* ioBuffer, uint32_t inOffset);
    static RamTestResult RamTest_AddressBus(uint32_t* ioBuffer, uint32_t inOffset, uint32_t inLength);
    static RamTestResult RamTest_Device(uint32_t* ioBuffer, uint32_t inOffset, uint32_t inLength);
    static RamTestResult RamTest_RdmPattern(uint32_t* ioBuffer, uint32_t inOffset, uint32_t inLength);
    static RamTestResult RamTest_FullRandom(uint32_t* ioBuffer, uint32_t inOffset, uint32_t inLength);
    static RamTestResult RamTest_Custom(uint32_t* ioBuffer, uint32_t inOffset, uint32_t inData, bool inInvert);
    static uint32_t RamTest_NextData(uint32_t inValue);
    static uint32_t RamTest_NextAddress(uint32_t inValue);

private:
    struct ThreadSlot
    {
        pthread_t thread = pthread_t();
        std::atomic<uint8_t> running{0};
    };

    bool StartThread(int inType, void* (*inBody)(void*), const char* inAnnounce);
    void Finish(int inType);
    void SendReply(const uint8_t* inPayload, int inLength, bool inHardwareRecord);
    void SendOnDsp(const uint8_t* inBytes, int inLength);
    void SendMidiRouting(uint8_t inLast);

    LowLevelIOMgr* mLowLevelIOMgr = nullptr;
    CFifo mEchoFifo;
    CFifo mFpgaFifo;
    ThreadSlot mThreads[kTestTypes];
    uint8_t mSerialRequest[kKeptBytes] = {};
    uint8_t mRamRequest[15] = {};
    uint8_t mFpgaRequest[2] = {};
    uint8_t mSspRequest[2] = {};
};

}  // namespace UC
