// The update program's MIDI manager.
#include "FwUpgrader/FWUdtMidiManager.h"

#include "FwUpgrader/BootLoader.h"
#include "FwUpgrader/FWUdtLowLevelIOMgr.h"
#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/DspUpdater.h"
#include "HighLevel/HWTest.h"
#include "LowLevel/UIManager.h"
#include "SharedSources/ByteOrder.h"
#include "SharedSources/CommandCode.h"
#include "SharedSources/SysexMessage.h"

namespace UC {

namespace {

// Connects the host commands of update mode to the objects that carry them out. Payload pointer
// and length pass through unchanged to the DSP updater, the chunk merger, the boot loader or the
// hardware test, and each of these calls that goes through a pointer is skipped when the pointer
// is null. The firmware update info command is the exception: it is answered here with a short
// sysex to USB, after its value has gone to the progress queue. That queue is set apart from the
// constructor, and without it activity reports are dropped.
constexpr uint8_t kUsbControllerTarget = 1;
// Byte length of an activity message: the one 32-bit count that SetLE32 stores, so the two must
// change together.
constexpr uint32_t kActivityLength = 4;

}  // namespace

// The pointers are stored without taking ownership, so the objects must outlive this manager. The
// low-level manager goes to the base class and is also kept under its own type in mUpdateIO for
// the replies; unlike the other pointers it is used without a null check.
FWUdtMidiManager::FWUdtMidiManager(FWUdtLowLevelIOMgr* inLowLevel, UIManager* inUIManager, HWTest* inHWTest,
                                   DspUpdater* inDspUpdater, BootLoader* inBootLoader)
    : MidiManager(inLowLevel, inUIManager, inHWTest), mUpdateIO(inLowLevel), mDspUpdater(inDspUpdater), mBootLoader(inBootLoader)
{
    // The updater gets its I/O manager here, so it is wired before this object can forward a first
    // command to it.
    if (mDspUpdater)
        mDspUpdater->SetLowLevelIOMgr(inLowLevel);
}

void FWUdtMidiManager::ProcessDspUpdateCommand(const uint8_t* inPayload, int inLength)
{
    if (mDspUpdater)
        mDspUpdater->ProcessHostSysex(inPayload, inLength);
}

void FWUdtMidiManager::ProcessFileTransferCommand(const uint8_t* inPayload, int inLength, uint8_t inCommand)
{
    // The merger is a member held by value, so no null check is needed. The command code goes
    // along because this one entry point serves more than one kind of payload.
    mChunkMerger.ProcessFileTransferCommand(inPayload, inLength, inCommand);
}

void FWUdtMidiManager::ProcessHwShortcutsState(const uint8_t* inPayload, int inLength)
{
    if (mBootLoader)
        mBootLoader->ProcessHwShortcutsState(inPayload, inLength);
}

void FWUdtMidiManager::ProcessHardwareTestRequest(const uint8_t* inPayload, int inLength)
{
    if (mHWTest)
        mHWTest->ProcessTestRequest(inPayload, inLength);
}

void FWUdtMidiManager::ProcessFirmwareUpdateInfo(uint32_t inValue)
{
    // Reported before the reply is built and sent. The cast to signed and the cast back in
    // NotifyTransferActivity keep the bit pattern: 0xFFFFFFFF travels as -1 and is stored as four
    // FF bytes.
    NotifyTransferActivity(static_cast<int32_t>(inValue));
    // Zeroed first, because AppendShortSysex adds to what the message already holds and Size()
    // then gives the length to send.
    SysexMessage reply{};
    const uint8_t deviceId = CGlobalSettings::GetDeviceId();
    AppendShortSysex(reply, CommandCode_FW_UPDATE_INFO, kUsbControllerTarget, deviceId);
    mUpdateIO->SendData(kDataToUsb, reply.bytes, static_cast<int>(reply.Size()));
}

void FWUdtMidiManager::NotifyTransferActivity(int32_t inCount)
{
    if (!mProgressQueue)
        return;
    // Zeroed so that no stray stack bytes enter the queue behind the four bytes that are filled.
    FifoMessage message{};
    message.type = kFifoTransferActivity;
    message.length = kActivityLength;
    // The byte order is fixed to little-endian whatever the processor: a count of 0x01020304 is
    // stored as 04 03 02 01.
    SetLE32(message.data, static_cast<uint32_t>(inCount));
    mProgressQueue->Write(message);
}

}  // namespace UC
