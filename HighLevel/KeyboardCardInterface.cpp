// The keyboard card's configuration and firmware-update protocol.
#include "HighLevel/KeyboardCardInterface.h"

#include <atomic>
#include <cstdio>
#include <string>

#include "HighLevel/CDebug2Dialog.h"
#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/KbdCardMessage.h"
#include "HighLevel/LinkSend.h"
#include "LowLevel/IODriverBuffers.h"
#include "LowLevel/ReportAssert.h"
#include "Platform/Paths.h"
#include "SharedSources/SharedTools.h"

namespace UC {

namespace {

// Sends curves, calibration, requests and firmware lines to the keyboard card, and sorts its
// replies. Outgoing calls pass through one sender that looks up the message type, traces it and
// posts it on the keyboard link. Incoming answers are parked in atomics until a getter takes them,
// while key-time reports are passed on as events. An update runs in order: start opens the file,
// each data call sends the next piece, and end closes it. On models without a keyboard nothing is
// sent, and the update answer reads as an acknowledgement.
enum CardMessage
{
    kCardVelocity = 0,
    kCardAftertouch,
    kCardCalibration,
    kCardRawRequest,
    kCardJumpToUser,
    kCardStartUpdate,
    kCardUpdateData,
    kCardEndUpdate,
};

struct CardMessageRow
{
    KbdMsgType type;
    KbdMsgSubtype subtype;
    const char* trace;
    bool tracedWithIO;  // also traced by the debug page's IO trace, not only the start-up trace
};

// Indexed by CardMessage, so the rows must keep the order of that enum. A new message needs an
// entry at the same position in both.
constexpr CardMessageRow kCardMessages[] = {
    {KBD_MSG_TYPE_CFG, KBD_MSG_TYPE_CFG_SUB_VELOCITY, "Velocity sent to keyboard card:", true},
    {KBD_MSG_TYPE_CFG, KBD_MSG_TYPE_CFG_SUB_AFTERTOUCH, "Aftertouch sent to keyboard card:", true},
    {KBD_MSG_TYPE_CFG, KBD_MSG_TYPE_CFG_SUB_CALIBRATION, "Calibration data sent to keyboard card:", true},
    {KBD_MSG_TYPE_CFG, KBD_MSG_TYPE_CFG_SUB_GET_HW_CTRL, "Raw controller value request sent to keyboard card:", true},
    {KBD_MSG_TYPE_UPD, JUMP_TO_USER, "JUMP_TO_USER sent to keyboard card:", false},
    {KBD_MSG_TYPE_UPD, KBD_MSG_TYPE_UPD_SUB_START, "Start update sent to keyboard card:", true},
    {KBD_MSG_TYPE_UPD, KBD_MSG_TYPE_UPD_SUB_DATA, "Data sent to keyboard card:", true},
    {KBD_MSG_TYPE_UPD, KBD_MSG_TYPE_UPD_SUB_END, "End update sent to keyboard card:", true},
};

KeyboardCardListener* mTheKbdCardListener = nullptr;
// IO thread only: the start-up sequence opens, reads and closes it.
FILE* mKeyboardUpdateFile = nullptr;

// The three words are written before sRawValuesValid is released and read after it is acquired, so
// a reader that sees the flag also sees the values behind it.
std::atomic<uint16_t> sRawValues[kKbdRawControllerBytes / 2];
std::atomic<uint8_t> sRawValuesValid{0};
std::atomic<uint8_t> sUpdateAckReceived{0};
std::atomic<uint8_t> sUpdateNackReceived{0};
std::atomic<uint32_t> sKeyTimeCounts[KeyboardCardInterface::kKeyTimeCount];

bool StartUpTrace()
{
    return CGlobalSettings::GetStartUpDebugTrace();
}

// Returns 0 without sending on a model with no keyboard, -1 when the payload cannot be built,
// otherwise the result of the post.
int SendCardMessage(CardMessage inWhich, const uint8_t* inPayload, int inCount, bool inFromIOThread)
{
    if (!CGlobalSettings::IsKeyboardModel())
        return 0;
    const CardMessageRow& row = kCardMessages[inWhich];
    KbdCardMessage message;
    if (BuildKbdCardMessage(row.type, row.subtype, inPayload, inCount, message) < 0)
        return -1;
    if (StartUpTrace() || (row.tracedWithIO && gTraceIO.load(std::memory_order_relaxed))) {
        std::printf("%s\n", row.trace);
        PrintHexDump(0, message.bytes, message.length);
    }
    return SendOnLink(IODRIVER_KBD_LINK, message.bytes, message.length, inFromIOThread);
}

std::string UpdateFilePath()
{
    return std::string(KeyboardCardInterface::kUpdateDirectory) + KeyboardCardInterface::kUpdateFileName;
}

// One line of at most kKbdUpdateLineMax bytes, its line feed included when it fits.
int ReadUpdateLine(FILE* inFile, uint8_t* outLine)
{
    // A longer line comes back in pieces, the next call carrying on where this one stopped: 120
    // bytes with the line feed give 99, then 21. An empty line still counts its line feed, so 0
    // means that nothing more could be read.
    int count = 0;
    while (count < kKbdUpdateLineMax) {
        const int c = std::getc(inFile);
        if (c == EOF)
            break;
        outLine[count++] = static_cast<uint8_t>(c);
        if (c == '\n')
            break;
    }
    return count;
}

void TraceReply(const char* inText)
{
    if (StartUpTrace())
        std::printf("%s\n", inText);
}

bool TakeRawValues(const KbdCardReply& inReply)
{
    if (inReply.dataLength < kKbdRawControllerBytes) {
        std::printf("Keyboard card: raw controller reply of %d bytes dropped\n", inReply.dataLength);
        return false;
    }
    // Raw values arrive low byte first: 0x34, 0x12 is stored as 0x1234.
    for (int i = 0; i < kKbdRawControllerBytes / 2; ++i)
        sRawValues[i].store(static_cast<uint16_t>(inReply.data[2 * i] | (inReply.data[2 * i + 1] << 8)),
                            std::memory_order_relaxed);
    sRawValuesValid.store(1, std::memory_order_release);
    // False on success too, because the values are collected through GetRawControllerValues and
    // the event goes no further.
    return false;
}

bool CountKeyTime(const KbdCardReply& inReply)
{
    if (inReply.dataLength < kKbdDeltaTBytes) {
        std::printf("Keyboard card: key-time report of %d bytes dropped\n", inReply.dataLength);
        return false;
    }
    // Unlike the raw controller values, the key time arrives high byte first: 0x01, 0x02 is
    // 0x0102.
    const uint16_t keyTime = static_cast<uint16_t>(inReply.data[0] << 8 | inReply.data[1]);
    if (gKeyTimingStatsEnabled.load(std::memory_order_relaxed)) {
        // fetch_add returns the count before this stroke, hence the extra one for the printed
        // figure.
        const uint32_t count = sKeyTimeCounts[keyTime].fetch_add(1, std::memory_order_relaxed) + 1;
        std::printf("deltaT = 0x%04X             count = %u\n", keyTime, count);
    }
    // The event is passed on whether or not statistics are enabled; they affect the counting and
    // printing alone.
    return true;
}

// The newest answer to an update message replaces one not yet taken.
void SetUpdateAnswer(bool inIsAck)
{
    sUpdateAckReceived.store(inIsAck ? 1 : 0, std::memory_order_relaxed);
    sUpdateNackReceived.store(inIsAck ? 0 : 1, std::memory_order_relaxed);
}

}  // namespace

int KeyboardCardInterface::SendVelocitySettings(const uint8_t inRecord[30], bool inFromIOThread)
{
    return SendCardMessage(kCardVelocity, inRecord, 30, inFromIOThread);
}

int KeyboardCardInterface::SendAftertouchSettings(const uint8_t inRecord[22], bool inFromIOThread)
{
    return SendCardMessage(kCardAftertouch, inRecord, 22, inFromIOThread);
}

int KeyboardCardInterface::SendCalibrationData(const uint8_t inRecord[48], bool inFromIOThread)
{
    return SendCardMessage(kCardCalibration, inRecord, 48, inFromIOThread);
}

int KeyboardCardInterface::SendRawControllerValueRequest(bool inFromIOThread)
{
    // The request carries as many bytes as the reply will, all zero.
    const uint8_t zeros[kKbdRawControllerBytes] = {};
    return SendCardMessage(kCardRawRequest, zeros, kKbdRawControllerBytes, inFromIOThread);
}

int KeyboardCardInterface::SendJumpToUser(bool inFromIOThread)
{
    return SendCardMessage(kCardJumpToUser, nullptr, 0, inFromIOThread);
}

int KeyboardCardInterface::SendStartUpdate(bool inFromIOThread)
{
    if (!CGlobalSettings::IsKeyboardModel())
        return 0;
    const int result = SendCardMessage(kCardStartUpdate, nullptr, 0, inFromIOThread);
    // A file left open by an update that never reached its end is closed here, so the new update
    // reads from the first line.
    if (mKeyboardUpdateFile)
        std::fclose(mKeyboardUpdateFile);
    mKeyboardUpdateFile = Platform::OpenFile(UpdateFilePath().c_str(), "r");
    // If the open failed, the pointer stays null and SendUpdateData returns false at once. The
    // result returned below tells about the start message, not about the file.
    UC_ASSERT_TEXT(mKeyboardUpdateFile != nullptr, "mKeyboardUpdateFile != NULL");
    return result;
}

// True means that a piece of the file was read, not that its message was posted. False ends the
// data phase: no keyboard, no open file or nothing left to read.
bool KeyboardCardInterface::SendUpdateData(bool inFromIOThread)
{
    if (!CGlobalSettings::IsKeyboardModel() || !mKeyboardUpdateFile)
        return false;
    uint8_t line[kKbdUpdateLineMax];
    const int count = ReadUpdateLine(mKeyboardUpdateFile, line);
    if (count == 0)
        return false;
    SendCardMessage(kCardUpdateData, line, count, inFromIOThread);
    return true;
}

int KeyboardCardInterface::SendEndUpdate(bool inFromIOThread)
{
    if (!CGlobalSettings::IsKeyboardModel())
        return 0;
    const int result = SendCardMessage(kCardEndUpdate, nullptr, 0, inFromIOThread);
    // Clearing the pointer makes later data calls return false and keeps the next start from
    // closing the same file twice.
    if (mKeyboardUpdateFile) {
        std::fclose(mKeyboardUpdateFile);
        mKeyboardUpdateFile = nullptr;
    }
    return result;
}

bool KeyboardCardInterface::IsUpdateFilePresent()
{
    // Presence is tested by opening for reading, so a file that exists but cannot be opened counts
    // as absent.
    FILE* file = Platform::OpenFile(UpdateFilePath().c_str(), "r");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

void KeyboardCardInterface::RemoveUpdateFile()
{
    // std::remove takes a plain host path, so the device path is converted first.
    std::remove(Platform::HostPath(UpdateFilePath()).c_str());
}

// Returns true once an answer has arrived and consumes it. *outIsAck is written only for an
// acknowledgement; a refusal leaves it as it was, so the caller must set it to false beforehand to
// tell them apart.
bool KeyboardCardInterface::GetUpdateAck(bool* outIsAck)
{
    if (!CGlobalSettings::IsKeyboardModel()) {
        *outIsAck = true;
        // Without a keyboard no reply would come, so a caller waiting for one is released at once.
        return true;
    }
    const bool ack = sUpdateAckReceived.load(std::memory_order_relaxed) != 0;
    if (!ack && sUpdateNackReceived.load(std::memory_order_relaxed) == 0)
        return false;
    if (ack)
        *outIsAck = true;
    sUpdateAckReceived.store(0, std::memory_order_relaxed);
    sUpdateNackReceived.store(0, std::memory_order_relaxed);
    return true;
}

bool KeyboardCardInterface::GetRawControllerValues(uint8_t outValues[6])
{
    // The exchange takes the flag down in the same step, so one reply is handed out once and later
    // calls return false until another arrives.
    if (sRawValuesValid.exchange(0, std::memory_order_acquire) == 0)
        return false;
    for (int i = 0; i < kKbdRawControllerBytes / 2; ++i) {
        const uint16_t value = sRawValues[i].load(std::memory_order_relaxed);
        outValues[2 * i] = static_cast<uint8_t>(value);
        outValues[2 * i + 1] = static_cast<uint8_t>(value >> 8);
    }
    return true;
}

// Returns true when the event should go on, which happens only for a complete key-time report.
// Update answers and raw values are stored here for their getters, and unknown or short messages
// are dropped.
bool KeyboardCardInterface::ProcessKeyboardMessage(IOToUIEvent& ioEvent)
{
    if (!CGlobalSettings::IsKeyboardModel())
        return false;
    KbdCardReply reply;
    // The length field is capped at the event's buffer, since the decoded reply points straight
    // into ioEvent.data.
    const int length = ioEvent.length < kIOToUIEventDataSize ? static_cast<int>(ioEvent.length) : kIOToUIEventDataSize;
    if (!DecodeKbdCardReply(ioEvent.data, length, reply))
        return false;
    if (reply.type == KBD_MSG_TYPE_UPD && reply.subtype == KBD_MSG_TYPE_UPD_SUB_ACK) {
        TraceReply("KBD_MSG_TYPE_UPD_SUB_ACK received from keyboard!");
        SetUpdateAnswer(true);
        return false;
    }
    if (reply.type == KBD_MSG_TYPE_UPD && reply.subtype == KBD_MSG_TYPE_UPD_SUB_NACK) {
        TraceReply("KBD_MSG_TYPE_UPD_SUB_NACK received from keyboard!");
        SetUpdateAnswer(false);
        return false;
    }
    if (reply.type == KBD_MSG_TYPE_CFG && reply.subtype == KBD_MSG_TYPE_CFG_SUB_GET_HW_CTRL) {
        TraceReply("KBD_MSG_TYPE_CFG_SUB_GET_HW_CTRL received from keyboard!");
        return TakeRawValues(reply);
    }
    if (reply.type == KBD_MSG_TYPE_CFG && reply.subtype == KBD_MSG_TYPE_CFG_SUB_DELTA_T) {
        if (!CountKeyTime(reply))
            return false;
        // The length is replaced by the fixed key-time length, whatever size the card's report
        // had.
        ioEvent.length = kKbdDeltaTEventLength;
        return true;
    }
    return false;
}

void KeyboardCardInterface::NotifyListener(const IOToUIEvent& inEvent)
{
    if (mTheKbdCardListener)
        mTheKbdCardListener->OnKeyboardCardValues(inEvent);
}

// There is a single slot for a listener: it must be empty here, and UnregisterListener expects the
// same pointer back. The listener is not owned, so it must unregister before it is destroyed.
void KeyboardCardInterface::RegisterListener(KeyboardCardListener* inListener)
{
    UC_ASSERT_TEXT(inListener != nullptr, "inListener != NULL");
    UC_ASSERT_TEXT(mTheKbdCardListener == nullptr, "mTheKbdCardListener == NULL");
    mTheKbdCardListener = inListener;
}

void KeyboardCardInterface::UnregisterListener(KeyboardCardListener* inListener)
{
    UC_ASSERT_TEXT(inListener != nullptr, "inListener != NULL");
    UC_ASSERT_TEXT(mTheKbdCardListener == inListener, "mTheKbdCardListener == inListener");
    mTheKbdCardListener = nullptr;
}

uint32_t KeyboardCardInterface::GetKeyTimeCount(uint16_t inKeyTime)
{
    return sKeyTimeCounts[inKeyTime].load(std::memory_order_relaxed);
}

// Counters are cleared one by one, so a stroke counted during the pass is kept or lost depending
// on whether its entry was already cleared.
void KeyboardCardInterface::ClearKeyTimeCounts()
{
    for (std::atomic<uint32_t>& count : sKeyTimeCounts)
        count.store(0, std::memory_order_relaxed);
}

}  // namespace UC
