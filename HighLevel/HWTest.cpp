// The hardware self-test: requests, the test threads and their replies.
#include "HighLevel/HWTest.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "HighLevel/CGlobalSettings.h"
#include "LowLevel/CFPGAManager.h"
#include "LowLevel/CSynthException.h"
#include "LowLevel/LowLevelIOMgr.h"
#include "Platform/Thread.h"
#include "SharedSources/ByteOrder.h"
#include "SharedSources/CommandCode.h"
#include "SharedSources/SysexMessage.h"

namespace UC {

namespace {

// Runs hardware tests on request, with one running flag per test type. ProcessTestRequest reads
// the type from the first byte, and StartTest either logs, forwards and finishes at once or copies
// the request into a member buffer and starts a detached thread. The link tests send packets to
// the DSP and wait on a FIFO that ProcessTestRequest or PushDspReply fills from the receiving
// side. Each thread body calls Finish before SendReply, so a host that has the result can request
// the same type again. The threads work on this object without being joined, so it must outlive
// them.
constexpr int kMidiKind = 1;

// The request types that only log a line.
struct LoggedType
{
    uint8_t type;
    const char* line;
};

constexpr LoggedType kLoggedTypes[] = {
    {HWTestCmd_uCFLASH, "HWTestCmd_uCFLASH NOT IMPLEMENTED will badly reduce flash lifetime"},
    {HWTestCmd_uCE2PROM, "HWTestCmd_uCE2PROM NOT IMPLEMENTED will badly reduce EEPROM lifetime"},
    {HWTestCmd_LCD, "HWTestCmd_LCD NOT IMPLEMENTED not really usefull..."},
    {HWTestCmd_BootDSP, "HWTestCmd_BootDSP NOT IMPLEMENTED !!"},
    {HWTestCmd_LPDsp1Fpga, "HWTestCmd_LPDsp1Fpga: Forward to DSP"},
    {HWTestCmd_DSPSDRAM, "HWTestCmd_DSPSDRAM: Forward to DSP"},
    {HWTestCmd_DSPFLASH, "HWTestCmd_DSPFLASH: Forward to DSP"},
    {14, "HWTest: test type 14 has no action"},
    {HWTestCmd_LoadLargeKernel, "HWTestCmd_LoadLargeKernel ALREADY DONE we are on linux !!"},
};

// A range check, so it depends on the DSP test types staying next to each other in the command
// enum.
bool IsForwarded(int inType)
{
    return inType >= HWTestCmd_LPDsp1Fpga && inType <= HWTestCmd_DSPFLASH;
}

// Zero is a pass and anything else, negative codes included, is a failure.
uint8_t Status(int inCode)
{
    return inCode == 0 ? HWTest::kPass : HWTest::kFail;
}

// Layout of the record: type, status, a byte left at 0, the option bit, then three little-endian
// words. An address of 0x104 is stored from byte 4 as 04 01 00 00.
RamTestResult Record(uint8_t inStatus, uint8_t inBit, uint32_t inAddress, uint32_t inExpected, uint32_t inRead)
{
    RamTestResult result{};
    result.bytes[0] = HWTestCmd_uCSDRAM;
    result.bytes[1] = inStatus;
    result.bytes[3] = inBit;
    SetLE32(result.bytes + 4, inAddress);
    SetLE32(result.bytes + 8, inExpected);
    SetLE32(result.bytes + 12, inRead);
    return result;
}

// The buffer's addresses as the record carries them: the word offset in bytes.
uint32_t Address(uint32_t inWord)
{
    return 4 * inWord;
}

// A thread takes a plain function with a void pointer, so this turns a member function into one;
// inTest is the HWTest that StartThread passes as its argument.
template <void (HWTest::*Body)()>
void* RunBody(void* inTest)
{
    (static_cast<HWTest*>(inTest)->*Body)();
    return nullptr;
}

}  // namespace

HWTest::HWTest()
{
    mEchoFifo.Initialize();
    mFpgaFifo.Initialize();
}

// The range is checked before the array is indexed, so an unknown type simply counts as not
// running. The acquire load pairs with the release store in Finish.
bool HWTest::IsRunning(int inType) const
{
    return inType >= 0 && inType < kTestTypes && mThreads[inType].running.load(std::memory_order_acquire) != 0;
}

void HWTest::ProcessTestRequest(const uint8_t* inPayload, int inLength)
{
    if (inLength < 1)
        return;
    // Taken from an unsigned byte, the type cannot be negative, so the upper bound is the only
    // check needed.
    const int type = inPayload[0];
    if (type >= kTestTypes)
        return;
    if (!IsRunning(type)) {
        std::printf("TestHeader->test_type = %d\n", type);
        StartTest(type, inPayload, inLength);
        return;
    }
    // While the serial link test runs, a message of its own type with 1 in the second byte is a
    // packet coming back, not a new request. It is handed to the waiting thread through mEchoFifo.
    if (type == HWTestCmd_USBuCSerialLink) {
        if (inLength >= 2 && inPayload[1] == 1) {
            FifoMessage echo{};
            echo.type = kEchoType;
            echo.length = kKeptBytes;
            // A short echo leaves the rest of the message at zero, and a longer one is cut at
            // kKeptBytes.
            std::memcpy(echo.data, inPayload, static_cast<size_t>(inLength < kKeptBytes ? inLength : kKeptBytes));
            mEchoFifo.Write(echo);
        }
        return;
    }
    std::printf("Requested Test Already in Progress: TestHeader->test_type = %d\n", type);
}

void HWTest::StartTest(int inType, const uint8_t* inPayload, int inLength)
{
    if (inType < 0 || inType >= kTestTypes)
        return;
    // Set before the thread is created: set afterwards, it could overwrite the 0 that a quick test
    // had already stored through Finish, and the type would stay blocked.
    mThreads[inType].running.store(1, std::memory_order_release);
    // The thread may still run after the caller's payload is gone, so the request is copied.
    // Missing bytes read as 0: a serial link request of two bytes gives a count of 0, hence no
    // trips and a pass.
    auto keep = [inPayload, inLength](uint8_t* outBytes, int inSize) {
        std::memset(outBytes, 0, static_cast<size_t>(inSize));
        std::memcpy(outBytes, inPayload, static_cast<size_t>(inLength < inSize ? inLength : inSize));
    };
    switch (inType) {
    case HWTestCmd_USBuCSerialLink:
        // An echo with no test running has nothing to answer.
        if (inLength >= 2 && inPayload[1] == 1) {
            Finish(inType);
            return;
        }
        keep(mSerialRequest, kKeptBytes);
        StartThread(inType, &RunBody<&HWTest::HWTest_USBuCSerialLink>, "TestType= HWTestCmd_USBuCSerialLink -> Creating new test Thread");
        return;
    case HWTestCmd_uCSDRAM:
        keep(mRamRequest, sizeof(mRamRequest));
        StartThread(inType, &RunBody<&HWTest::HWRamTest>, "TestType= HWTestCmd_uCSDRAM -> Creating new test Thread");
        return;
    case HWTestCmd_LoadFPGA:
        keep(mFpgaRequest, sizeof(mFpgaRequest));
        StartThread(inType, &RunBody<&HWTest::HWTest_LoadFPGA>, "TestType= HWTestCmd_LoadFPGA -> Creating new test Thread");
        return;
    case HWTestCmd_FPGA_SSP:
        keep(mSspRequest, sizeof(mSspRequest));
        StartThread(inType, &RunBody<&HWTest::HWTest_FPGA_SSP>, "TestType= HWTestCmd_FPGA_SSP -> Creating new test Thread");
        return;
    default:
        break;
    }
    // Types that get here have no thread: they log their line, go to the DSP if forwarded, and are
    // finished before this call returns.
    for (const LoggedType& logged : kLoggedTypes)
        if (logged.type == inType)
            std::printf("%s\n", logged.line);
    if (IsForwarded(inType))
        SendOnDsp(inPayload, inLength);
    Finish(inType);
}

// Returns false when the thread could not be created. Nothing joins the detached thread, so the
// running flag is the sign that a test has ended.
bool HWTest::StartThread(int inType, void* (*inBody)(void*), const char* inAnnounce)
{
    std::printf("%s\n", inAnnounce);
    Platform::ThreadAttributes attributes;
    attributes.detached = true;
    attributes.name = "HWTest";
    if (Platform::StartThread(&mThreads[inType].thread, inBody, this, attributes) == 0)
        return true;
    std::printf("HWTest : can't create\n");
    // A test that never ran must not block the next request of its type.
    Finish(inType);
    return false;
}

// The release store makes the test's earlier writes visible to whoever then sees the flag at 0 in
// IsRunning, before the request buffer is filled again.
void HWTest::Finish(int inType)
{
    mThreads[inType].running.store(0, std::memory_order_release);
}

void HWTest::PushDspReply(const uint8_t* inMessage, int inLength)
{
    if (inLength < 1)
        return;
    // The top bit is ignored, so a type byte matches with or without it.
    if ((inMessage[0] & 0x7F) == HWTestCmd_LoadFPGA) {
        // A long reply carries the echoed bytes after its 4-byte header, inLength of them.
        FifoMessage reply{};
        reply.type = kDspReplyType;
        // inLength leaves out the 4-byte header: for a length of 24, bytes 4 to 27 of the message
        // are copied. Longer replies are cut to fit the FIFO message.
        const int length = inLength > kFifoMessageDataSize - 4 ? kFifoMessageDataSize - 4 : inLength;
        reply.length = static_cast<uint32_t>(length);
        std::memcpy(reply.data, inMessage + 4, static_cast<size_t>(length));
        // HWTest_FPGA_SSP is the reader waiting on this FIFO.
        mFpgaFifo.Write(reply);
    } else if ((inMessage[0] & 0x7F) == CommandCode_HARDWARE_TEST) {
        std::printf("CommandCode_HARDWARE_TEST pushed into fifo\n");
    }
}

// Without an IO manager the reply is dropped. inLength matters for the general form only; the
// hardware record is built without it.
void HWTest::SendReply(const uint8_t* inPayload, int inLength, bool inHardwareRecord)
{
    if (!mLowLevelIOMgr)
        return;
    SysexMessage message;
    const uint8_t deviceId = CGlobalSettings::GetDeviceId();
    const int built = inHardwareRecord ? BuildHardwareTestSysex(message, inPayload, deviceId)
                                       : BuildSysexMessage(message, CommandCode_HARDWARE_TEST, inPayload, inLength, deviceId, true);
    // A negative result means the message could not be built, and then nothing is posted.
    if (built >= 0)
        mLowLevelIOMgr->Worker_PostMessageToIO(IODRIVER_USB_LINK, message.bytes, static_cast<int>(message.Size()));
}

// With no IO manager the bytes are dropped without an error; a link test notices it when its wait
// for the answer runs out.
void HWTest::SendOnDsp(const uint8_t* inBytes, int inLength)
{
    if (mLowLevelIOMgr)
        mLowLevelIOMgr->Worker_PostMessageToIO(IODRIVER_DSP_LINK, inBytes, inLength);
}

// inLast is the value of the last byte, not a flag for a final call: the serial link test sends 1
// before its trips and 0 after them. The three settings are read anew on each call, so the closing
// message carries their current values.
void HWTest::SendMidiRouting(uint8_t inLast)
{
    const uint8_t routing[7] = {0,
                                static_cast<uint8_t>(CGlobalSettings::GetSystemParameter(kMidiKind, 7)),
                                static_cast<uint8_t>(CGlobalSettings::GetSystemParameter(kMidiKind, 8)),
                                static_cast<uint8_t>(CGlobalSettings::GetSystemParameter(kMidiKind, 6)),
                                1,
                                1,
                                inLast};
    SysexMessage message;
    const uint8_t deviceId = CGlobalSettings::GetDeviceId();
    if (BuildMidiRoutingSysexForUsb(message, routing, deviceId) >= 0)
        SendOnDsp(message.bytes, static_cast<int>(message.Size()));
}

// Sends up to the requested number of random packets one at a time, waits for the echo of each and
// stops at the first error.
void HWTest::HWTest_USBuCSerialLink()
{
    SendMidiRouting(1);
    // A fixed seed repeats the same packets on each run, as long as no other thread draws from
    // rand meanwhile.
    std::srand(1);
    const int count = mSerialRequest[2];
    std::printf("HWTest_USBuCSerialLink: About to send %d sysex\n", count);
    int code = 0;
    for (int trip = 0; trip < count && code == 0; ++trip) {
        // The 1 in the second byte is what makes ProcessTestRequest take the returning packet as
        // an echo.
        uint8_t payload[kKeptBytes] = {HWTestCmd_USBuCSerialLink, 1};
        // Lengths run from 0 to 63, so with the three leading bytes kKeptBytes must be at least
        // 66. The whole buffer is sent whatever the length; the tail stays zero.
        const int length = std::rand() & 63;
        payload[2] = static_cast<uint8_t>(length);
        for (int i = 0; i < length; ++i)
            payload[3 + i] = static_cast<uint8_t>(std::rand());
        SysexMessage message;
        const uint8_t deviceId = CGlobalSettings::GetDeviceId();
        // A packet that cannot be built is not reported here: no echo comes, and the wait below
        // ends in a timeout.
        if (BuildSysexMessage(message, CommandCode_HARDWARE_TEST, payload, kKeptBytes, deviceId, true) >= 0)
            SendOnDsp(message.bytes, static_cast<int>(message.Size()));
        FifoMessage echo{};
        if (mEchoFifo.TimedRead(&echo, kReplyTimeoutUs) != 0) {
            std::printf("HWTest_USBuCSerialLinkFifo_TIMEOUT\n");
            code = kCodeTimeout;
        } else if (echo.data[2] != length) {
            // Length is checked before content, so the comparison that follows covers the same
            // number of bytes on both sides.
            code = kCodeLength;
        } else if (std::memcmp(echo.data + 3, payload + 3, static_cast<size_t>(length)) != 0) {
            code = kCodeData;
        } else {
            std::printf("HWTst_USBuCSerialLink: \t PASSED\n");
        }
    }
    // Reached after an error too, so a failed test does not leave the test routing in place.
    SendMidiRouting(0);
    std::printf("Set MidiRouting to normal\n");
    Finish(HWTestCmd_USBuCSerialLink);
    std::printf("Test Finished res= %d: sending Ack Sysex\n", code);
    const uint8_t reply[3] = {HWTestCmd_USBuCSerialLink, Status(code), static_cast<uint8_t>(code)};
    SendReply(reply, sizeof(reply), false);
}

// A 32-bit shift register: bits 31, 30, 29 and 9 are combined and their inverted parity enters at
// the bottom. From 1 it gives 3, then 7, and so on to 0x3FF, where bit 9 brings in a 0 and the
// next value is 0x7FE. The inversion means 0 is not a dead end, but all ones would repeat forever.
uint32_t HWTest::RamTest_NextData(uint32_t inValue)
{
    const uint32_t feedback = (inValue >> 31 ^ inValue >> 30 ^ inValue >> 29 ^ inValue >> 9) & 1;
    return inValue << 1 | (feedback ^ 1);
}

// The same scheme on 19 bits, giving word indices from 0 to 0x7FFFF, so the buffer must hold
// 0x80000 words. From 517 it goes to 1035, then 2071.
uint32_t HWTest::RamTest_NextAddress(uint32_t inValue)
{
    const uint32_t feedback = (inValue >> 18 ^ inValue >> 17 ^ inValue >> 16 ^ inValue >> 13) & 1;
    return ((inValue << 1) + (feedback ^ 1)) & 0x7FFFF;
}

// Writes a single moving 1 to one word, so a data line that is stuck or tied to another shows as a
// wrong read. The volatile pointer forces each write and read to reach memory.
RamTestResult HWTest::RamTest_DataBus(uint32_t* ioBuffer, uint32_t inOffset)
{
    volatile uint32_t* word = ioBuffer + inOffset;
    uint32_t read = 0;
    // After 0x80000000 the shift drops the bit and leaves 0, which ends the loop after 32
    // patterns.
    for (uint32_t pattern = 1; pattern != 0; pattern <<= 1) {
        *word = pattern;
        read = *word;
        if (read != pattern)
            return Record(kFail, 2, Address(inOffset), pattern, read);
    }
    return Record(kPass, 2, Address(inOffset), 0, read);
}

// Marks the words at power-of-two offsets, then writes a different value to word 0. If an address
// line does not work, two offsets reach the same cell and one of the marks is lost.
RamTestResult HWTest::RamTest_AddressBus(uint32_t* ioBuffer, uint32_t inOffset, uint32_t inLength)
{
    volatile uint32_t* region = ioBuffer + inOffset;
    const uint32_t mask = inLength - 1;
    if ((mask & 4) == 0) {
        region[0] = 0x55555555;
        return Record(kPass, 4, Address(inOffset + 1), 0x55555555, region[1]);
    }
    uint32_t past = 1;
    // The offsets double until 4 * w meets a clear bit in the mask. With inLength 64 the mask is
    // 63, so words 1, 2, 4 and 8 are marked and past ends at 16.
    for (uint32_t w = 1; (4 * w & mask) != 0; w <<= 1) {
        region[w] = 0xAAAAAAAA;
        past = w << 1;
    }
    region[0] = 0x55555555;
    for (uint32_t w = 1; w < past; w <<= 1) {
        if (region[w] == 0xAAAAAAAA)
            continue;
        region[1] = 0x55555555;
        uint32_t failing = past;
        for (uint32_t v = 2; v < past; v <<= 1)
            if (region[v] != 0xAAAAAAAA) {
                failing = v;
                break;
            }
        return Record(kFail, 4, Address(inOffset + failing), 0xAAAAAAAA, region[failing < inLength ? failing : 0]);
    }
    // A pass reports the first offset beyond the marked ones, 16 in the example above. If that is
    // not inside the region, word 0 is read instead.
    const uint32_t at = past < inLength ? past : 0;
    return Record(kPass, 4, Address(inOffset + at), 0xAAAAAAAA, region[at]);
}

// Works on the first inLength / 4 words in three passes: numbers, their complements, then zeros.
// Every bit is thus read back both as 0 and as 1, and since the numbers differ, two indices
// sharing a cell are found out.
RamTestResult HWTest::RamTest_Device(uint32_t* ioBuffer, uint32_t inOffset, uint32_t inLength)
{
    volatile uint32_t* region = ioBuffer + inOffset;
    const uint32_t q = inLength / 4;
    for (uint32_t i = 0; i < q; ++i)
        region[i] = i + 1;
    for (uint32_t i = 0; i < q; ++i) {
        // The record gives the start of the region and its first word, not the word that failed.
        // The expected value is what locates it: 6 in this pass means index 5.
        if (region[i] != i + 1)
            return Record(kFail, 32, Address(inOffset), i + 1, region[0]);
        region[i] = ~(i + 1);
    }
    for (uint32_t i = 0; i < q; ++i) {
        if (region[i] != ~(i + 1))
            return Record(kFail, 32, Address(inOffset), ~(i + 1), region[0]);
        region[i] = 0;
    }
    return Record(kPass, 32, Address(inOffset), q + 1, region[0]);
}

// Fills inLength / 4 words with the generator's sequence and then checks them. The seed itself is
// not stored, so the first word holds 3. Under 4, inLength touches nothing and the result is a
// pass.
RamTestResult HWTest::RamTest_RdmPattern(uint32_t* ioBuffer, uint32_t inOffset, uint32_t inLength)
{
    volatile uint32_t* region = ioBuffer + inOffset;
    uint32_t data = 1;
    if (inLength > 3) {
        const uint32_t q = inLength / 4;
        for (uint32_t i = 0; i < q; ++i)
            region[i] = data = RamTest_NextData(data);
        // Starting again from the same seed reproduces the written values, so no second copy of
        // them is needed.
        data = 1;
        for (uint32_t i = 0; i < q; ++i) {
            data = RamTest_NextData(data);
            if (region[i] != data)
                return Record(kFail, 8, Address(inOffset), data, region[0]);
        }
    }
    return Record(kPass, 8, Address(inOffset), data, region[0]);
}

// Scatters inLength / 4 - 1 values over the buffer: for 64 that is 15 writes, the first being 3 at
// word 1035. The addresses come from the generator alone, and inOffset serves only the record. The
// check relies on no address coming up twice within a run, since a later write would replace an
// earlier value.
RamTestResult HWTest::RamTest_FullRandom(uint32_t* ioBuffer, uint32_t inOffset, uint32_t inLength)
{
    volatile uint32_t* buffer = ioBuffer;
    const uint32_t q = inLength / 4;
    uint32_t data = 1;
    if (q >= 2) {
        uint32_t address = 517;
        for (uint32_t i = 0; i + 1 < q; ++i) {
            data = RamTest_NextData(data);
            address = RamTest_NextAddress(address);
            buffer[address] = data;
        }
        // Both generators must restart together, so that each address meets the value that was
        // written to it.
        data = 1;
        address = 517;
        for (uint32_t i = 0; i + 1 < q; ++i) {
            data = RamTest_NextData(data);
            address = RamTest_NextAddress(address);
            if (buffer[address] != data)
                return Record(kFail, 16, Address(inOffset), data, ioBuffer[inOffset]);
        }
    }
    return Record(kPass, 16, Address(inOffset), data, ioBuffer[inOffset]);
}

// Unlike the other tests, this one takes a byte offset and rounds it down to a whole word: 10
// becomes 8, which is word 2. The complement is tried only if the plain value read back correctly.
RamTestResult HWTest::RamTest_Custom(uint32_t* ioBuffer, uint32_t inOffset, uint32_t inData, bool inInvert)
{
    volatile uint32_t* word = ioBuffer + ((inOffset & ~3u) / 4);
    *word = inData;
    bool ok = *word == inData;
    if (ok && inInvert) {
        *word = ~inData;
        ok = *word == ~inData;
    }
    return Record(ok ? kPass : kFail, 1, 0, inData, ioBuffer[0]);
}

// Request fields after the type, little-endian: options at 1, offset at 2, length at 6, data at 10
// and the invert flag at 14. The selected tests share one buffer and run in table order until one
// fails.
void HWTest::HWRamTest()
{
    uint32_t offset = GetLE32(mRamRequest + 2);
    uint32_t length = GetLE32(mRamRequest + 6);
    const uint32_t data = GetLE32(mRamRequest + 10);
    const bool invert = mRamRequest[14] != 0;
    const uint8_t options = mRamRequest[1];
    // An allocation that fails gives null instead of an exception, and is reported below as a
    // failed test. The empty parentheses clear the words.
    std::unique_ptr<uint32_t[]> buffer(new (std::nothrow) uint32_t[kRamWords]());
    // The region from the host is bounded by the buffer before any access; an empty region has
    // no mask for the address test: both test the whole buffer.
    if (static_cast<uint64_t>(offset) + length > kRamWords || length == 0) {
        // The sum above is made in 64 bits because 32 could wrap: offset 0xFFFFFFFF with length 1
        // would come to 0 and look valid.
        offset = 0;
        length = kRamWords;
    }
    // The custom test's offset counts bytes.
    uint32_t customOffset = GetLE32(mRamRequest + 2);
    if (customOffset / 4 >= kRamWords)
        customOffset = 0;
    std::printf("HWRamTest Started: offset=%x len=%x data=%x\n", offset, length, data);
    // This record is what goes out if no known option bit is set: a pass with nothing tested.
    RamTestResult last = Record(kPass, options, 0, 0, 0);
    struct Option
    {
        uint8_t bit;
        const char* name;
        int repetitions;
    };
    static constexpr Option kOptions[] = {
        {1, "HWTestDat_uCSDRAM_Custom", 1000001},      {2, "HWTestDat_uCSDRAM_DataBus", 100001},
        {4, "HWTestDat_uCSDRAM_AddressBus", 100001},   {8, "HWTestDat_uCSDRAM_RdmPattern", 3},
        {16, "HWTestDat_uCSDRAM_FullRandom", 3},       {32, "HWTestDat_uCSDRAM_Device", 11},
    };
    bool failed = !buffer;
    if (failed)
        last = Record(kFail, options, 0, 0, 0);
    for (const Option& option : kOptions) {
        // Once a test has failed the remaining ones are skipped, so the record of the failure is
        // the one sent.
        if (failed || (options & option.bit) == 0)
            continue;
        std::printf("TestOption= %s\n", option.name);
        const int repetitions = option.repetitions;
        for (int i = 0; i < repetitions && !failed; ++i) {
            switch (option.bit) {
            case 1: last = RamTest_Custom(buffer.get(), customOffset, data, invert); break;
            case 2: last = RamTest_DataBus(buffer.get(), offset); break;
            case 4: last = RamTest_AddressBus(buffer.get(), offset, length); break;
            case 8: last = RamTest_RdmPattern(buffer.get(), offset, length); break;
            case 16: last = RamTest_FullRandom(buffer.get(), offset, length); break;
            default: last = RamTest_Device(buffer.get(), offset, length); break;
            }
            failed = last.bytes[1] == kFail;
        }
    }
    if (!failed)
        last.bytes[3] = options;
    // Freed before Finish, so that a new request of this type does not allocate its buffer while
    // this one is still held.
    buffer.reset();
    Finish(HWTestCmd_uCSDRAM);
    std::printf("Test Finished: sending HWTestDat_uCSDRAM Ack Sysex\n");
    SendReply(last.bytes, sizeof(last.bytes), true);
}

// Bit 0 of the request asks for the audio FPGA and bit 1 for the UI one, so 3 loads both and 0
// loads nothing and reports a pass.
void HWTest::HWTest_LoadFPGA()
{
    const uint8_t bits = mFpgaRequest[1];
    std::printf("HWTest LoadFPGA Started %d\n", bits);
    int result = 0;
    // Runs a step only if all before it returned 0, so the first error is the one reported and no
    // FPGA is run after a failed upload.
    auto step = [&result](int (*inStep)(), const char* inFailure) {
        if (result != 0)
            return;
        try {
            result = inStep();
        } catch (const CSynthException&) {
            // The exception is turned into a code because one that escaped from the thread's
            // function would end the whole program.
            result = -1;
        }
        if (result != 0)
            std::printf("%s\n", inFailure);
    };
    if (bits & 1) {
        std::printf("Loading Audio FPGA...\n");
        step(&CFPGAManager::UploadAudioFpga, "UPLOAD Audio FAILED");
        step(&CFPGAManager::RunAudioFpga, "RUN AUDIO FAILED");
        // The DSP leaves reset only once the audio FPGA has been both loaded and started.
        if (result == 0)
            CFPGAManager::ReleaseDspReset();
    }
    if (result == 0 && (bits & 2)) {
        std::printf("Loading UI FPGA...\n");
        step(&CFPGAManager::UploadUiFpga, "UPLOAD UI FAILED");
        step(&CFPGAManager::RunUiFpga, "RUN UI FAILED");
    }
    Finish(HWTestCmd_LoadFPGA);
    std::printf("Test Finished with res=%d: sending Ack Sysex\n", result);
    // The code travels as one byte, so the -1 of an exception arrives as 255.
    const uint8_t reply[5] = {HWTestCmd_LoadFPGA, Status(result), 0, bits, static_cast<uint8_t>(result)};
    SendReply(reply, sizeof(reply), false);
}

// Sends random packets to the DSP and compares each with its reply, which PushDspReply delivers
// through mFpgaFifo. The first timeout or mismatch ends the test.
void HWTest::HWTest_FPGA_SSP()
{
    std::srand(1);
    const int count = mSspRequest[1];
    std::printf("HWTest_FPGA_SSP: About to send %d packet to DSP\n", count);
    int code = 0;
    for (int packet = 0; packet < count && code == 0; ++packet) {
        // Gives 0 to 23 random bytes, so a packet is at most 31 bytes and fits the 32-byte array.
        const int length = (std::rand() & 255) % 24;
        // The second byte counts what follows the first four, and the third is that count rounded
        // down to a multiple of 16. A length of 20 gives 24 and 16.
        uint8_t sent[8 + 24] = {0x05, static_cast<uint8_t>(length + 4), static_cast<uint8_t>(((length + 4) >> 4) << 4),
                                0x10, 8, 0, 0, static_cast<uint8_t>(length)};
        for (int i = 0; i < length; ++i)
            sent[8 + i] = static_cast<uint8_t>(std::rand());
        SendOnDsp(sent, length + 8);
        // PushDspReply has already removed the first four bytes, so a good reply holds length + 4
        // bytes and is compared from sent + 4 on.
        FifoMessage reply{};
        if (mFpgaFifo.TimedRead(&reply, kReplyTimeoutUs) != 0) {
            std::printf("mHWTest_FPGA_SSP_Fifo_TIMEOUT\n");
            code = kCodeTimeout;
        } else if (static_cast<int>(reply.length) != length + 4) {
            std::printf("HWTst_FPGA_SSP: SIZE mismatch: received=%d expected=%d\n", static_cast<int>(reply.length), length);
            code = kCodeLength;
        } else if (std::memcmp(reply.data, sent + 4, static_cast<size_t>(length + 4)) != 0) {
            std::printf("HWTst_FPGA_SSP: \t Data Mismatch\n");
            std::printf("Sent data:\tReceived data:\n");
            for (int i = 0; i < length + 4; ++i)
                std::printf("%02x\t%02x %s\n", reply.data[i], sent[4 + i], reply.data[i] != sent[4 + i] ? "\t <-ERROR" : "");
            code = kCodeData;
        } else {
            std::printf("HWTst_FPGA_SSP: \t PASSED\n");
        }
    }
    Finish(HWTestCmd_FPGA_SSP);
    std::printf("Test FPGA_SSP Finished res= %d: sending Ack Sysex\n", code);
    const uint8_t reply[3] = {HWTestCmd_FPGA_SSP, Status(code), static_cast<uint8_t>(code)};
    SendReply(reply, sizeof(reply), false);
}

}  // namespace UC
