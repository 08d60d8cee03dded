// Per-thread command histories: rings of 32-bit words into which a thread records what it did,
// interleaved with heart-beat time marks. Every history is created disabled, with no buffer.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>

#include "LowLevel/HeartBeatListener.h"

namespace UC {

constexpr int MAX_CLIENT_THREAD_NUMBER = 7;

// Client slots of the long-lived threads.
enum HistorySlot
{
    kHistorySlotIO = 0,
    kHistorySlotUI = 1,
    kHistorySlotHeartBeat = 2,
    kHistorySlotTimer = 3,
    kHistorySlotMain = 7,
};

// A ring of words. Written only by its owner; the beat counter by the heartbeat thread.
struct HistoryRing
{
    static constexpr uint32_t kTimeMark = 0x55555555;
    // The header as the target lays it out (32-bit pointers): what the crash log stores.
    static constexpr int kHeaderBytes = 28;

    uint8_t reserved = 0;
    uint8_t enabled = 0;
    const std::atomic<uint32_t>* beatCounter = nullptr;
    uint32_t lastBeat = 0;
    int32_t count = 0;
    int32_t index = -1;
    int32_t size = 0;
    uint32_t* buffer = nullptr;

    static void Push(HistoryRing* ioRing, uint32_t inWord);
    static void PushWithTimeMark(HistoryRing* ioRing, uint32_t inWord);
    // Gives the ring a buffer of inSize words, emptied, and enables it (or disables it for null).
    static void SetBuffer(HistoryRing* ioRing, uint32_t* inBuffer, int32_t inSize);
    // The 28-byte header, pointers as their low 32 bits; no allocation (used by the crash log).
    static void WriteHeader(const HistoryRing& inRing, uint8_t (&outHeader)[kHeaderBytes]);
};

class UCCommandHistory : public HeartBeatListener
{
public:
    static constexpr int kMaxArguments = 8;

    UCCommandHistory() = default;
    // Leaves its slot and the heartbeat table (the program never destroys one).
    ~UCCommandHistory() override;

    void OnHeartBeat() override { mBeatCount.fetch_add(1, std::memory_order_relaxed); }
    uint32_t GetBeatCount() const { return mBeatCount.load(std::memory_order_relaxed); }
    HistoryRing& GetRing() { return mRing; }
    const HistoryRing& GetRing() const { return mRing; }

    static void InitGlobals();
    static void RegisterClientThread(UCCommandHistory* inHistory, int inSelfIndex);
    static UCCommandHistory* GetForCurrentThread();
    // The history registered in a slot 0..7, or null. Reads without the lock (the crash log).
    static UCCommandHistory* GetSlot(int inSlot);

    // cmd | n << 8 | 0x80, then the n argument words, after a time mark when the beat changed.
    static void AddCommand(UCCommandHistory* inHistory, uint32_t inCmd, const uint32_t* inWords, int inCount);
    static void AddCommand1(UCCommandHistory* inHistory, uint32_t inCmd, uint32_t inA);
    static void AddCommand2(UCCommandHistory* inHistory, uint32_t inCmd, uint32_t inA, uint32_t inB);
    static void AddCommand3(UCCommandHistory* inHistory, uint32_t inCmd, uint32_t inA, uint32_t inB, uint32_t inC);
    static void AddCommand4(UCCommandHistory* inHistory, uint32_t inCmd, uint32_t inA, uint32_t inB, uint32_t inC,
                            uint32_t inD);
    static void AddCommand5(UCCommandHistory* inHistory, uint32_t inCmd, uint32_t inA, uint32_t inB, uint32_t inC,
                            uint32_t inD, uint32_t inE);
    static void AddCommand6(UCCommandHistory* inHistory, uint32_t inCmd, uint32_t inA, uint32_t inB, uint32_t inC,
                            uint32_t inD, uint32_t inE, uint32_t inF);
    static void AddCommand7(UCCommandHistory* inHistory, uint32_t inCmd, uint32_t inA, uint32_t inB, uint32_t inC,
                            uint32_t inD, uint32_t inE, uint32_t inF, uint32_t inG);
    static void AddCommand8(UCCommandHistory* inHistory, uint32_t inCmd, uint32_t inA, uint32_t inB, uint32_t inC,
                            uint32_t inD, uint32_t inE, uint32_t inF, uint32_t inG, uint32_t inH);
    // cmd | w << 8 | type << 16 | 0x80, then the message's bytes as w little-endian words.
    static void AddBuffer(UCCommandHistory* inHistory, uint32_t inCmd, uint32_t inType, uint32_t inLength,
                          const uint8_t* inData);

private:
    std::atomic<uint32_t> mBeatCount{0};
    HistoryRing mRing;
};

}  // namespace UC
