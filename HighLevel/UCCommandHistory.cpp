// Per-thread command histories: the rings, the client slots and the recording of commands.
#include "HighLevel/UCCommandHistory.h"

#include <mutex>

#include "LowLevel/HeartBeatThread.h"
#include "LowLevel/ReportAssert.h"
#include "SharedSources/ByteOrder.h"

namespace UC {

namespace {

// Commands are recorded as 32-bit words in a ring per history, with the oldest words overwritten
// when it is full. RegisterClientThread ties a history to the calling thread and to the heartbeat,
// and GetForCurrentThread finds it again, falling back to the spare slot after the regular ones.
// The AddCommand family and AddBuffer then write one header word followed by the arguments or
// data, preceded by a time mark when the beat has changed. SetBuffer must have given the ring its
// memory first, or the pushes do nothing.
constexpr int kSpareSlot = MAX_CLIENT_THREAD_NUMBER;
constexpr uint32_t kCommandWordMark = 0x80;
constexpr uint32_t kCommandMask = 0x7F;

// The mutex guards the pairing of threads with histories. The histories are atomic as well because
// GetSlot reads them without the lock. The last element of both arrays is the spare slot.
struct ClientSlots
{
    std::mutex mutex;
    pthread_t threads[MAX_CLIENT_THREAD_NUMBER + 1] = {};
    std::atomic<UCCommandHistory*> histories[MAX_CLIENT_THREAD_NUMBER + 1] = {};
};

// A function-local static is constructed on first use, so the slots exist even for a caller that
// runs during static initialisation.
ClientSlots& Slots()
{
    static ClientSlots sSlots;
    return sSlots;
}

// Keeps the low 32 bits only, so on a 64-bit platform the word identifies a pointer but cannot be
// turned back into one.
uint32_t PointerWord(const void* inPointer)
{
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(inPointer));
}

}  // namespace

// Moves to the next place, then writes, so index is always that of the newest word. The count is
// never reduced at a wrap and gives the words pushed since SetBuffer. With size 4, the fifth push
// goes from index 3 back to 0, replaces the oldest word and makes the count 5.
void HistoryRing::Push(HistoryRing* ioRing, uint32_t inWord)
{
    if (!ioRing || !ioRing->enabled || !ioRing->buffer || ioRing->size <= 0)
        return;
    int32_t index = ioRing->index + 1;
    if (index >= ioRing->size)
        index -= ioRing->size;
    ioRing->index = index;
    ++ioRing->count;
    ioRing->buffer[index] = inWord;
}

// Puts a mark and the beat number before the word, but only when the beat differs from the last
// one recorded. If lastBeat is 6 and the counter reads 7, three words go in: kTimeMark, 7 and the
// word. The next word in beat 7 goes in alone.
void HistoryRing::PushWithTimeMark(HistoryRing* ioRing, uint32_t inWord)
{
    if (!ioRing || !ioRing->enabled)
        return;
    if (ioRing->beatCounter) {
        const uint32_t beat = ioRing->beatCounter->load(std::memory_order_relaxed);
        if (beat != ioRing->lastBeat) {
            ioRing->lastBeat = beat;
            Push(ioRing, kTimeMark);
            Push(ioRing, beat);
        }
    }
    Push(ioRing, inWord);
}

// A null buffer or a size of 0 or less switches the ring off. The memory stays the caller's and
// must outlast its use by the ring.
void HistoryRing::SetBuffer(HistoryRing* ioRing, uint32_t* inBuffer, int32_t inSize)
{
    if (!ioRing)
        return;
    ioRing->buffer = inSize > 0 ? inBuffer : nullptr;
    ioRing->size = ioRing->buffer ? inSize : 0;
    ioRing->count = 0;
    // Push advances before it writes, so -1 makes the first word land at 0.
    ioRing->index = -1;
    ioRing->enabled = ioRing->buffer ? 1 : 0;
}

void HistoryRing::WriteHeader(const HistoryRing& inRing, uint8_t (&outHeader)[kHeaderBytes])
{
    outHeader[0] = inRing.reserved;
    outHeader[1] = inRing.enabled;
    // Zero bytes fill the gap up to offset 4, where the 32-bit fields begin. These are written in
    // little-endian order on every host.
    outHeader[2] = 0;
    outHeader[3] = 0;
    SetLE32(outHeader + 4, PointerWord(inRing.beatCounter));
    SetLE32(outHeader + 8, inRing.lastBeat);
    SetLE32(outHeader + 12, static_cast<uint32_t>(inRing.count));
    SetLE32(outHeader + 16, static_cast<uint32_t>(inRing.index));
    SetLE32(outHeader + 20, static_cast<uint32_t>(inRing.size));
    SetLE32(outHeader + 24, PointerWord(inRing.buffer));
}

// Leaves the heartbeat first, so no beat is delivered to a history being destroyed, then empties
// each slot that names it, since one history may be registered in several.
UCCommandHistory::~UCCommandHistory()
{
    HeartBeatThread::RemoveListener(this);
    ClientSlots& slots = Slots();
    std::lock_guard<std::mutex> lock(slots.mutex);
    for (auto& history : slots.histories)
        if (history.load() == this)
            history.store(nullptr);
}

// Empties the regular slots and the spare one. The histories are not deleted and stay registered
// with the heartbeat.
void UCCommandHistory::InitGlobals()
{
    ClientSlots& slots = Slots();
    std::lock_guard<std::mutex> lock(slots.mutex);
    for (int i = 0; i <= MAX_CLIENT_THREAD_NUMBER; ++i) {
        slots.threads[i] = pthread_t();
        slots.histories[i].store(nullptr);
    }
}

// Must run on the thread whose commands are to be recorded, since pthread_self supplies the
// identity. An index equal to MAX_CLIENT_THREAD_NUMBER fills the spare slot, which then serves
// every thread without a history of its own.
void UCCommandHistory::RegisterClientThread(UCCommandHistory* inHistory, int inSelfIndex)
{
    if (!UC_ASSERT(inSelfIndex <= MAX_CLIENT_THREAD_NUMBER) || inSelfIndex < 0 || !inHistory)
        return;
    inHistory->mRing.beatCounter = &inHistory->mBeatCount;
    ClientSlots& slots = Slots();
    std::lock_guard<std::mutex> lock(slots.mutex);
    HeartBeatThread::AddListener(inHistory);
    slots.threads[inSelfIndex] = pthread_self();
    slots.histories[inSelfIndex].store(inHistory);
}

UCCommandHistory* UCCommandHistory::GetForCurrentThread()
{
    ClientSlots& slots = Slots();
    std::lock_guard<std::mutex> lock(slots.mutex);
    for (int i = 0; i < kSpareSlot; ++i) {
        UCCommandHistory* history = slots.histories[i].load();
        // A destroyed history leaves its thread id behind, so an id counts only while the slot
        // still has a history.
        if (history && pthread_equal(slots.threads[i], pthread_self()))
            return history;
    }
    return slots.histories[kSpareSlot].load();
}

UCCommandHistory* UCCommandHistory::GetSlot(int inSlot)
{
    if (inSlot < 0 || inSlot > MAX_CLIENT_THREAD_NUMBER)
        return nullptr;
    // The acquire load pairs with the store in RegisterClientThread, so a reader that sees the
    // pointer also sees the beat counter set before it.
    return Slots().histories[inSlot].load(std::memory_order_acquire);
}

// Drops the whole command if the count is outside 1 to kMaxArguments. The header word has the
// command in bits 0 to 6, the mark in bit 7 and the count from bit 8: command 0x12 with three
// arguments gives 0x392.
void UCCommandHistory::AddCommand(UCCommandHistory* inHistory, uint32_t inCmd, const uint32_t* inWords, int inCount)
{
    if (!inHistory || inCount < 1 || inCount > kMaxArguments)
        return;
    HistoryRing* ring = &inHistory->mRing;
    HistoryRing::PushWithTimeMark(ring, (inCmd & kCommandMask) | static_cast<uint32_t>(inCount) << 8 | kCommandWordMark);
    // Plain Push keeps a time mark from falling between a header and its arguments.
    for (int i = 0; i < inCount; ++i)
        HistoryRing::Push(ring, inWords[i]);
}

void UCCommandHistory::AddCommand1(UCCommandHistory* inHistory, uint32_t inCmd, uint32_t inA)
{
    const uint32_t words[] = {inA};
    AddCommand(inHistory, inCmd, words, 1);
}

void UCCommandHistory::AddCommand2(UCCommandHistory* inHistory, uint32_t inCmd, uint32_t inA, uint32_t inB)
{
    const uint32_t words[] = {inA, inB};
    AddCommand(inHistory, inCmd, words, 2);
}

void UCCommandHistory::AddCommand3(UCCommandHistory* inHistory, uint32_t inCmd, uint32_t inA, uint32_t inB,
                                   uint32_t inC)
{
    const uint32_t words[] = {inA, inB, inC};
    AddCommand(inHistory, inCmd, words, 3);
}

void UCCommandHistory::AddCommand4(UCCommandHistory* inHistory, uint32_t inCmd, uint32_t inA, uint32_t inB,
                                   uint32_t inC, uint32_t inD)
{
    const uint32_t words[] = {inA, inB, inC, inD};
    AddCommand(inHistory, inCmd, words, 4);
}

void UCCommandHistory::AddCommand5(UCCommandHistory* inHistory, uint32_t inCmd, uint32_t inA, uint32_t inB,
                                   uint32_t inC, uint32_t inD, uint32_t inE)
{
    const uint32_t words[] = {inA, inB, inC, inD, inE};
    AddCommand(inHistory, inCmd, words, 5);
}

void UCCommandHistory::AddCommand6(UCCommandHistory* inHistory, uint32_t inCmd, uint32_t inA, uint32_t inB,
                                   uint32_t inC, uint32_t inD, uint32_t inE, uint32_t inF)
{
    const uint32_t words[] = {inA, inB, inC, inD, inE, inF};
    AddCommand(inHistory, inCmd, words, 6);
}

void UCCommandHistory::AddCommand7(UCCommandHistory* inHistory, uint32_t inCmd, uint32_t inA, uint32_t inB,
                                   uint32_t inC, uint32_t inD, uint32_t inE, uint32_t inF, uint32_t inG)
{
    const uint32_t words[] = {inA, inB, inC, inD, inE, inF, inG};
    AddCommand(inHistory, inCmd, words, 7);
}

// Needs kMaxArguments to be at least 8, or AddCommand would drop the command.
void UCCommandHistory::AddCommand8(UCCommandHistory* inHistory, uint32_t inCmd, uint32_t inA, uint32_t inB,
                                   uint32_t inC, uint32_t inD, uint32_t inE, uint32_t inF, uint32_t inG, uint32_t inH)
{
    const uint32_t words[] = {inA, inB, inC, inD, inE, inF, inG, inH};
    AddCommand(inHistory, inCmd, words, 8);
}

// Null data is accepted only with length 0, which records a header alone. The header counts words,
// not bytes, so lengths 5 and 8 both show 2. Its count field has eight bits, enough for 255 words
// or 1020 bytes.
void UCCommandHistory::AddBuffer(UCCommandHistory* inHistory, uint32_t inCmd, uint32_t inType, uint32_t inLength,
                                 const uint8_t* inData)
{
    if (!inHistory || (!inData && inLength != 0))
        return;
    HistoryRing* ring = &inHistory->mRing;
    const uint32_t words = (inLength + 3) / 4;
    HistoryRing::PushWithTimeMark(ring, (inCmd & kCommandMask) | (words & 0xFF) << 8 | inType << 16 | kCommandWordMark);
    for (uint32_t i = 0; i < words; ++i) {
        // Zeroed for each word so that a short last one is padded: bytes 1 to 5 become 0x04030201
        // and 0x00000005.
        uint8_t bytes[4] = {};
        for (uint32_t b = 0; b < 4 && 4 * i + b < inLength; ++b)
            bytes[b] = inData[4 * i + b];
        HistoryRing::Push(ring, GetLE32(bytes));
    }
}

}  // namespace UC
