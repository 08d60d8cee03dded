// Minimal model of the DSPs behind the audio FPGA.
#include "Board/Peers/DspPeer.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "Platform/Host/VirtualClock.h"

namespace UC {
namespace Board {

namespace {

// Answers the messages the processor sends through the FPGA and produces clock and step reports on
// timed host events. OnFpgaMessage logs each message and chooses a handler by its first byte;
// replies go through Send to the sender Attach installs, which delays them, then logs them and
// hands them to the FPGA. Until a sender is set, replies are dropped. The log, the pending replies
// with the tempo clock, and the step clocks have a mutex each. The installed sender locks the
// pending mutex, so Send must be called without it.
constexpr uint8_t kLongMessage = 0x80;
constexpr size_t kHeaderBytes = 4;
constexpr uint8_t kSysexStart = 0xF0;
// Record steps of the firmware update.
constexpr int32_t kStepStart = 0;
constexpr int32_t kStepSegment = 1;
constexpr int32_t kStepChunk = 2;
constexpr int32_t kStepStartAck = 3;
constexpr int32_t kStepSegmentAck = 4;
constexpr int32_t kStepChunkAck = 5;
// Chunk fields, as byte offsets into the record (the chunk starts after the step word).
constexpr size_t kChunkNumber = 12;
// HandleUpdateRecord divides these offsets by 4 for word indexes: 12 is word 3 and 20 is word 5.
constexpr size_t kChunkSize = 20;
constexpr size_t kChunkData = 24;
// 24 + 60 = 84 bytes, exactly the 21 words that Reply also writes.
constexpr size_t kChunkMaxData = 60;

// The reply to an information request: its kind and its size in bytes; size 0 for a request whose
// answer has no place in the processor's image (the note lists of the general part, the effect
// memory, slots and voices out of range).
struct InfoReply
{
    uint8_t kind;
    size_t size;
};

// The reply kind encodes both the request and its slot or voice: request 3 with parameter 2 gives
// kind 6 and 740 bytes, and request 13 with parameter 7 gives kind 70 and 80 bytes. Request 5
// ignores its parameter.
InfoReply InfoReplyOf(uint8_t inKind, uint8_t inParameter)
{
    // Slots count from 1 and voices from 0, hence the different bases added in the cases below.
    const bool slot = inParameter >= 1 && inParameter <= 4;
    const bool voice = inParameter <= 7;
    switch (inKind) {
    case 3: return inParameter == 0 ? InfoReply{4, 224} : (slot ? InfoReply{uint8_t(4 + inParameter), 740} : InfoReply{0, 0});
    case 4: return slot ? InfoReply{uint8_t(9 + inParameter), 524} : InfoReply{0, 0};
    case 5: return InfoReply{2, 1996};
    case 7: return slot ? InfoReply{uint8_t(14 + inParameter), 1616} : InfoReply{0, 0};
    case 8: return slot ? InfoReply{uint8_t(18 + inParameter), 624} : InfoReply{0, 0};
    case 9: return slot ? InfoReply{uint8_t(22 + inParameter), 1068} : InfoReply{0, 0};
    case 11: return slot ? InfoReply{uint8_t(26 + inParameter), 1612} : InfoReply{0, 0};
    case 13: return voice ? InfoReply{uint8_t(63 + inParameter), 80} : InfoReply{0, 0};
    case 10: return voice ? InfoReply{uint8_t(95 + inParameter), 320} : InfoReply{0, 0};
    case 12: return voice ? InfoReply{uint8_t(31 + inParameter), 1612} : InfoReply{0, 0};
    default: return InfoReply{0, 0};
    }
}

// Reads the little-endian word at a word index, byte by byte, so neither alignment nor host byte
// order matters. The bytes are widened to unsigned before the shift; four bytes of 0xFF give -1.
int32_t Word(const uint8_t* inRecord, size_t inIndex)
{
    const uint8_t* p = inRecord + 4 * inIndex;
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

// The scheduled callbacks hold this pointer, so the outstanding events are cancelled before the
// members go. The two mutexes are taken one after the other, not nested.
CDspPeer::~CDspPeer()
{
    {
        std::lock_guard<std::mutex> lock(mClockMutex);
        for (StepClock& clock : mClocks) {
            clock.running = false;
            Platform::Host::CancelEvent(clock.event);
        }
    }
    std::lock_guard<std::mutex> lock(mPendingMutex);
    if (mClockEvent != 0)
        Platform::Host::CancelEvent(mClockEvent);
    for (uint64_t id : mPendingReplies)
        Platform::Host::CancelEvent(id);
}

void CDspPeer::Attach(CAudioFpga& ioFpga)
{
    ioFpga.AttachDsp(this);
    SetSender([this, &ioFpga](const uint8_t* inBytes, size_t inLength) {
        // A copy, because callers pass local arrays that are gone when the event runs.
        std::vector<uint8_t> reply(inBytes, inBytes + inLength);
        // Held until the id is in the list. An event that runs at once on another thread waits
        // here, instead of looking for an id not yet stored and leaving it behind.
        std::lock_guard<std::mutex> lock(mPendingMutex);
        // The callback needs its own event id, which is known when ScheduleEvent returns; the
        // shared cell lets it be filled in afterwards.
        auto id = std::make_shared<uint64_t>(0);
        *id = Platform::Host::ScheduleEvent(Platform::Host::Now() + kReplyDelayNs, [this, &ioFpga, reply, id] {
            {
                std::lock_guard<std::mutex> inner(mPendingMutex);
                mPendingReplies.erase(std::remove(mPendingReplies.begin(), mPendingReplies.end(), *id),
                                      mPendingReplies.end());
            }
            // Logged when the reply leaves, not when it was queued, and after the pending mutex is
            // released.
            AddToLog(true, reply.data(), reply.size());
            ioFpga.SendFromDsp(reply.data(), reply.size());
        });
        mPendingReplies.push_back(*id);
    });
}

std::vector<std::vector<uint8_t>> CDspPeer::Received() const
{
    std::lock_guard<std::mutex> lock(mLogMutex);
    std::vector<std::vector<uint8_t>> received;
    for (const LogEntry& entry : mLog)
        if (!entry.sent)
            received.push_back(entry.bytes);
    return received;
}

std::vector<CDspPeer::LogEntry> CDspPeer::Log() const
{
    std::lock_guard<std::mutex> lock(mLogMutex);
    return mLog;
}

void CDspPeer::AddToLog(bool inSent, const uint8_t* inBytes, size_t inLength)
{
    // The cycle source runs before the log is locked. Sent messages, and received ones without a
    // source, get cycle 0.
    const uint32_t cycle = !inSent && mCycleSource ? mCycleSource() : 0;
    std::lock_guard<std::mutex> lock(mLogMutex);
    // Counted before the entry is stored, so the first tick itself carries tick 1, and later
    // messages carry the number of ticks sent so far.
    if (inSent && inLength >= 2 && inBytes[0] == kDspStatus && inBytes[1] == kClockTickKind)
        ++mClockTicks;
    mLog.push_back({Platform::Host::Now(), inSent, std::vector<uint8_t>(inBytes, inBytes + inLength), mClockTicks, cycle});
}

uint32_t CDspPeer::ClockTicks() const
{
    std::lock_guard<std::mutex> lock(mLogMutex);
    return mClockTicks;
}

// Each tick is a message of its own. With the sender from Attach, ClockTicks rises when a tick
// leaves after the reply delay, not when this returns.
void CDspPeer::SendClockTicks(uint32_t inCount)
{
    const uint8_t tick[] = {kDspStatus, kClockTickKind, 0, 0};
    for (uint32_t i = 0; i < inCount; ++i)
        Send(tick, sizeof tick);
}

void CDspPeer::StartClock(uint32_t inBeatsPerMinute)
{
    // Called before the lock below, since StopClock takes the same non-recursive mutex. A tempo of
    // 0 therefore just stops the clock.
    StopClock();
    if (inBeatsPerMinute == 0)
        return;
    std::lock_guard<std::mutex> lock(mPendingMutex);
    mClockBeatsPerMinute = inBeatsPerMinute;
    mClockStartNs = Platform::Host::Now();
    mClockScheduled = 0;
    ScheduleClockTick();
}

void CDspPeer::StopClock()
{
    std::lock_guard<std::mutex> lock(mPendingMutex);
    if (mClockEvent != 0)
        Platform::Host::CancelEvent(mClockEvent);
    mClockEvent = 0;
    // A tick callback already waiting for the mutex finds the zero tempo and returns without
    // scheduling another.
    mClockBeatsPerMinute = 0;
}

// Tick n of the clock leaves at n * 60 s / (24 * tempo) after its start, so the period has no drift.
void CDspPeer::ScheduleClockTick()
{
    // The caller must hold mPendingMutex, which guards the tempo, the start time and the count
    // used here.
    ++mClockScheduled;
    const uint64_t perMinute = static_cast<uint64_t>(mClockBeatsPerMinute) * kClockTicksPerQuarter;
    // Multiplying before dividing cuts each tick's fraction on its own. At tempo 120 with 24 ticks
    // a quarter, ticks 1, 2 and 3 are due 20833333, 41666666 and 62500000 ns after the start.
    const uint64_t when = mClockStartNs + mClockScheduled * 60000000000ull / perMinute;
    mClockEvent = Platform::Host::ScheduleEvent(when, [this] {
        {
            std::lock_guard<std::mutex> lock(mPendingMutex);
            if (mClockBeatsPerMinute == 0)
                return;
            ScheduleClockTick();
        }
        // Sent outside the lock, because the sender takes mPendingMutex again and would otherwise
        // deadlock.
        SendClockTicks(1);
    });
}

// Removes sent entries as well as received ones; the tick count runs on.
void CDspPeer::ClearReceived()
{
    std::lock_guard<std::mutex> lock(mLogMutex);
    mLog.clear();
}

std::string CDspPeer::FormatLogEntry(const LogEntry& inEntry)
{
    char text[40];
    // Whole milliseconds, then the microseconds within the last one: 1234567 ns prints as 1.234.
    std::snprintf(text, sizeof text, "%s at %llu.%03llu ms:", inEntry.sent ? "sent" : "received", static_cast<unsigned long long>(inEntry.timeNs / 1000000),
                  static_cast<unsigned long long>(inEntry.timeNs / 1000 % 1000));
    std::string line = text;
    for (uint8_t byte : inEntry.bytes) {
        std::snprintf(text, sizeof text, " %02x", byte);
        line += text;
    }
    line += " (tick " + std::to_string(inEntry.tick);
    // Cycle 0 means that none was recorded, so it is left out.
    if (inEntry.cycle != 0)
        line += ", cycle " + std::to_string(inEntry.cycle);
    return line + ")";
}

void CDspPeer::OnFpgaMessage(const uint8_t* inBytes, size_t inLength)
{
    // Logged before anything is decided, so empty and unknown messages show up too.
    AddToLog(false, inBytes, inLength);
    if (inLength == 0)
        return;
    // Tested on the full byte, before the mask below would turn 0xF0 into 0x70.
    if (inBytes[0] == kSysexStart) {
        PassToSerialLink(inBytes, inLength);
        return;
    }
    // Without the top bit, the long and short forms of a command take the same path: 0x85 and 0x05
    // both give 5.
    uint8_t command = inBytes[0] & static_cast<uint8_t>(~kLongMessage);
    // Takes note of the message without consuming it; the checks below still run.
    NotePatternChunk(inBytes, inLength);
    if ((command == kNewPreset || command == kPresetEnd) && inLength >= 2) {
        HandlePresetLoad(command, inBytes[1] & 0x0F);
        return;
    }
    if (command == kStartDspUpdate) {
        mUpdateStarted = true;
        return;
    }
    if (command == kInfoRequest) {
        AnswerInfoRequest(inBytes, inLength);
        return;
    }
    if (command == kVersionDsp) {
        // A long message with four payload bytes: the three version bytes and a zero that fills
        // the word.
        const uint8_t reply[] = {kLongMessage | kVersionDsp, 0, 4, 0, mVersion[0], mVersion[1], mVersion[2], 0};
        Send(reply, sizeof(reply));
        return;
    }
    // The length test covers a whole record, so HandleUpdateRecord can read its fields without
    // checking again.
    if (command == kFlashChunk && inLength >= kHeaderBytes + kRecordBytes)
        HandleUpdateRecord(inBytes + kHeaderBytes);
    if (command == kFpgaTestPacket)
        EchoTestPacket(inBytes, inLength);
}

void CDspPeer::PassToSerialLink(const uint8_t* inBytes, size_t inLength)
{
    if (!mSerialLink)
        return;
    std::vector<uint8_t> message(inBytes, inBytes + inLength);
    // The event gets copies of the link and the bytes and does not use this object, so its id need
    // not be kept for the destructor to cancel.
    Sender link = mSerialLink;
    Platform::Host::ScheduleEvent(Platform::Host::Now() + kReplyDelayNs,
                                  [link, message] { link(message.data(), message.size()); });
}

// The packet's bytes after its 4-byte header come back as the payload of a long message 8.
void CDspPeer::EchoTestPacket(const uint8_t* inBytes, size_t inLength)
{
    if (inLength <= kHeaderBytes)
        return;
    size_t payload = inLength - kHeaderBytes;
    // Works once: the echo loses its last byte, its length field shrinks with it, and the flag
    // clears itself.
    if (mCorruptEcho && payload > 0) {
        --payload;
        mCorruptEcho = false;
    }
    std::vector<uint8_t> reply = {kLongMessage | kFpgaTestEcho, 0, static_cast<uint8_t>(payload), 0};
    reply.insert(reply.end(), inBytes + kHeaderBytes, inBytes + kHeaderBytes + payload);
    // The DSPs pad a long message to whole words.
    reply.resize(reply.size() + (kHeaderBytes + payload) % 4, 0);
    Send(reply.data(), reply.size());
}

void CDspPeer::HandlePresetLoad(uint8_t inCommand, uint8_t inSlot)
{
    // Slot 0 stands for the whole instrument; 1 to 4 are single slots.
    if (!mAnswersPresetLoads || inSlot > 4)
        return;
    if (inCommand == kNewPreset) {
        // The whole instrument makes every slot ready to load, one report a slot.
        for (uint8_t slot = 1; slot <= 4; ++slot) {
            if (inSlot != 0 && inSlot != slot)
                continue;
            // The slot goes out as a bit mask: slot 3 gives 0x04.
            const uint8_t reply[] = {kProgReadyToLoad, static_cast<uint8_t>(1u << (slot - 1)), 0, 0};
            Send(reply, sizeof(reply));
        }
        return;
    }
    // Unlike the start of a load, the end of a whole-instrument load gets one report with an empty
    // mask instead of one for each slot.
    if (inSlot == 0) {
        const uint8_t reply[] = {kPresetLoaded, 0, 0, 0};
        Send(reply, sizeof(reply));
        return;
    }
    const uint8_t reply[] = {kProgReady, static_cast<uint8_t>(1u << (inSlot - 1)), 0, 0};
    Send(reply, sizeof(reply));
}

// Every data byte of a reply is its kind, except the connection lists' active-voice mask (their
// first word), so that the module information of those voices follows.
void CDspPeer::AnswerInfoRequest(const uint8_t* inBytes, size_t inLength)
{
    // Byte 1 is the kind of request, byte 2 the DSP (1 or 2) and byte 3 the parameter. A short
    // request or another DSP number gets no answer.
    if (inLength < 4 || (inBytes[2] != 1 && inBytes[2] != 2))
        return;
    const uint8_t command = inBytes[2] == 1 ? kDsp1Info : kDsp2Info;
    const InfoReply reply = InfoReplyOf(inBytes[1], inBytes[3]);
    if (reply.size == 0) {
        // A short message: a long one of length 0 is no frame of the link.
        const uint8_t none[] = {command, kInfoNoData, 0, 0x80};
        Send(none, sizeof none);
        return;
    }
    std::vector<uint8_t> data(reply.size, reply.kind);
    // Kinds 15 to 18 are the answers to request 7 for slots 1 to 4; the mask replaces their first
    // four bytes, lowest byte first.
    if (reply.kind >= 15 && reply.kind <= 18)
        for (size_t b = 0; b < 4; ++b)
            data[b] = static_cast<uint8_t>(kInfoActiveVoices >> (8 * b));
    for (size_t at = 0, piece = 0; at < data.size(); at += kInfoPieceBytes, ++piece) {
        const size_t n = std::min(kInfoPieceBytes, data.size() - at);
        const bool last = at + n == data.size();
        std::vector<uint8_t> message(4 + n);
        message[0] = static_cast<uint8_t>(kLongMessage | command);
        message[1] = reply.kind;
        message[2] = static_cast<uint8_t>(n);
        // The top bit marks the last piece and the rest is the piece number from 0: a third and
        // last piece carries 0x82.
        message[3] = static_cast<uint8_t>((last ? 0x80 : 0) | piece);
        std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(at), n, message.begin() + 4);
        // Delays count from the request, so the pieces leave one period apart; piece 0 has no
        // delay and goes to the sender directly.
        SendAfter(piece * kInfoPiecePeriodNs, std::move(message));
    }
}

void CDspPeer::SendAfter(uint64_t inDelayNs, std::vector<uint8_t> inBytes)
{
    if (inDelayNs == 0) {
        Send(inBytes.data(), inBytes.size());
        return;
    }
    // Keeps the callback from looking for its id before that id is listed, as in Attach.
    std::lock_guard<std::mutex> lock(mPendingMutex);
    auto id = std::make_shared<uint64_t>(0);
    *id = Platform::Host::ScheduleEvent(Platform::Host::Now() + inDelayNs, [this, bytes = std::move(inBytes), id] {
        {
            std::lock_guard<std::mutex> inner(mPendingMutex);
            mPendingReplies.erase(std::remove(mPendingReplies.begin(), mPendingReplies.end(), *id), mPendingReplies.end());
        }
        // The inner lock has ended here, as the sender takes the same mutex.
        Send(bytes.data(), bytes.size());
    });
    mPendingReplies.push_back(*id);
}

void CDspPeer::HandleUpdateRecord(const uint8_t* inRecord)
{
    switch (Word(inRecord, 0)) {
    case kStepStart:
        // Kept because all later acknowledgements of the update repeat it.
        mUpdateId = Word(inRecord, 1);
        Reply({kStepStartAck, mUpdateId});
        return;
    case kStepSegment:
        mSegment = Word(inRecord, 2);
        // An empty chunk directly after this step is therefore answered as the end of the whole
        // update.
        mSegmentHasData = false;
        Reply({kStepSegmentAck, mUpdateId, mSegment, 1, 0});
        return;
    case kStepChunk: break;
    default: return;
    }
    int32_t number = Word(inRecord, kChunkNumber / 4);
    int32_t size = Word(inRecord, kChunkSize / 4);
    if (size <= 0) {
        // An empty chunk ends the segment, or, right after a segment's end, the whole update.
        if (mSegmentHasData)
            Reply({kStepSegmentAck, mUpdateId, mSegment, 1, 0});
        else
            Reply({kStepStartAck, mUpdateId});
        // After data, a first empty chunk acknowledges the segment and a second one acknowledges
        // the update.
        mSegmentHasData = false;
        return;
    }
    // A failure set beforehand hits one chunk. Its data is not stored and the code is then
    // cleared, so a repeat of the chunk is accepted.
    if (mChunkFailure != 0) {
        Reply({kStepChunkAck, mUpdateId, mSegment, number, -1, mChunkFailure});
        mChunkFailure = 0;
        return;
    }
    // Limits the copy to the record: a stated size of 80 still takes 60 bytes.
    size_t n = static_cast<size_t>(size) < kChunkMaxData ? static_cast<size_t>(size) : kChunkMaxData;
    const uint8_t* data = inRecord + kChunkData;
    mFlashed.insert(mFlashed.end(), data, data + n);
    mSegmentHasData = true;
    Reply({kStepChunkAck, mUpdateId, mSegment, number, 0});
}

// Callers list just the leading words; the rest of the array is zero, so a start acknowledgement
// with two words is sent with 19 zero words after them.
void CDspPeer::Reply(const int32_t (&inWords)[21])
{
    uint8_t message[kHeaderBytes + kRecordBytes] = {kLongMessage | kFlashChunk, 0, kRecordBytes, 0};
    // Writes each word lowest byte first, the order in which Word reads them.
    for (size_t i = 0; i < 21; ++i) {
        uint32_t w = static_cast<uint32_t>(inWords[i]);
        for (size_t b = 0; b < 4; ++b)
            message[kHeaderBytes + 4 * i + b] = static_cast<uint8_t>(w >> (8 * b));
    }
    Send(message, sizeof(message));
}

// A piece of a native chunk (71) or added module (72) of the sequence kind marks its slot's clock.
void CDspPeer::NotePatternChunk(const uint8_t* inBytes, size_t inLength)
{
    // These are 71 and 72 with the long-message bit set. The first byte is compared unmasked, so
    // the short forms are not noted.
    constexpr uint8_t kNativeChunk = 0xC7;
    constexpr uint8_t kAddModule = 0xC8;
    constexpr uint8_t kSequenceKind = 68;
    if (inLength < 4 || (inBytes[0] != kNativeChunk && inBytes[0] != kAddModule) || inBytes[3] != kSequenceKind)
        return;
    const int slot = inBytes[1];
    if (slot < 1 || slot > kSlotCount)
        return;
    std::lock_guard<std::mutex> lock(mClockMutex);
    // Just a mark: StepClockTick reports the change when the slot's clock next reaches position 0.
    mClocks[slot - 1].patternArrived = true;
}

void CDspPeer::StartStepClock(int inSlot, uint64_t inPeriodNs, int inLength)
{
    if (inSlot < 1 || inSlot > kSlotCount || inPeriodNs == 0 || inLength < 1)
        return;
    uint32_t generation;
    {
        std::lock_guard<std::mutex> lock(mClockMutex);
        StepClock& clock = mClocks[inSlot - 1];
        clock.running = true;
        clock.patternArrived = false;
        clock.periodNs = inPeriodNs;
        clock.length = inLength;
        // One before the start, so that the first tick lands on position 0.
        clock.position = -1;
        // A tick still scheduled from an earlier run carries the old number and ends itself, so a
        // restart does not leave two chains of ticks.
        generation = ++clock.generation;
    }
    // Outside the block above, because ScheduleTick locks mClockMutex itself.
    ScheduleTick(inSlot, generation, inPeriodNs);
}

void CDspPeer::StopStepClock(int inSlot)
{
    if (inSlot < 1 || inSlot > kSlotCount)
        return;
    {
        std::lock_guard<std::mutex> lock(mClockMutex);
        StepClock& clock = mClocks[inSlot - 1];
        // A clock that is already stopped sends no second stop report.
        if (!clock.running)
            return;
        clock.running = false;
        // Retires the scheduled tick without cancelling its event: the tick finds another
        // generation and returns.
        ++clock.generation;
    }
    SendFeedback(1, -1, inSlot);
}

void CDspPeer::StepClockTick(int inSlot, uint32_t inGeneration)
{
    bool changed = false;
    int position;
    uint64_t period;
    {
        std::lock_guard<std::mutex> lock(mClockMutex);
        StepClock& clock = mClocks[inSlot - 1];
        // Ends the chain here, before anything is sent or scheduled again.
        if (!clock.running || clock.generation != inGeneration)
            return;
        // With length 4 the positions run 0, 1, 2, 3 and then 0 again.
        clock.position = (clock.position + 1) % clock.length;
        // A pattern that arrives in mid-cycle waits for the wrap to be reported, and is reported
        // once.
        if (clock.position == 0 && clock.patternArrived) {
            changed = true;
            clock.patternArrived = false;
        }
        position = clock.position;
        period = clock.periodNs;
    }
    // The change goes out ahead of the position, so the receiver learns of the new pattern before
    // its step 0.
    if (changed)
        SendFeedback(4, inSlot, inSlot);
    SendFeedback(1, position, inSlot);
    // The next tick is timed from now rather than from the clock's start, unlike the tempo clock,
    // so lateness adds up.
    ScheduleTick(inSlot, inGeneration, period);
}

void CDspPeer::ScheduleTick(int inSlot, uint32_t inGeneration, uint64_t inPeriodNs)
{
    const uint64_t event = Platform::Host::ScheduleEvent(
        Platform::Host::Now() + inPeriodNs, [this, inSlot, inGeneration] { StepClockTick(inSlot, inGeneration); });
    std::lock_guard<std::mutex> lock(mClockMutex);
    // Kept so that the destructor can cancel the outstanding tick.
    mClocks[inSlot - 1].event = event;
}

void CDspPeer::SendFeedback(uint8_t inKind, int inValue, int inSlot)
{
    // The value travels as a signed byte: the -1 of a stopped clock becomes 0xFF.
    const uint8_t message[4] = {kModuleFeedback, inKind, static_cast<uint8_t>(static_cast<int8_t>(inValue)),
                                static_cast<uint8_t>(inSlot)};
    Send(message, sizeof(message));
}

void CDspPeer::Send(const uint8_t* inBytes, size_t inLength)
{
    if (mSender)
        mSender(inBytes, inLength);
}

}  // namespace Board
}  // namespace UC
