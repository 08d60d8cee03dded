// Blocks of one size taken from one static table, for the objects that a preset load creates by
// the thousand (parameters and their kernel actions): taking or giving back a block costs a few
// instructions where the heap spends a hundred or more. A request the table cannot serve (an object
// larger than a block, or every block in use) goes to the heap, and so does every request under
// AddressSanitizer, whose checks of each object's lifetime a reused block would blunt.
//
// Each taking of the pool's lock costs a few hundred cycles on the board's core, and a load takes
// and gives back blocks by the thousand: while a BlockBatch lives on a thread, each pool serves that
// thread from blocks it keeps for it alone, taken from the table a batch at a time under one taking
// of the lock, and keeps the blocks the thread gives back; the batch's end gives every kept block
// back to its table under one taking of the lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>

namespace UC {

// The span of a batch on the thread that makes it (on the stack; one inside another adds nothing).
class BlockBatch
{
public:
    // The blocks one pool keeps for the batch: a list through each block's first word.
    struct Kept
    {
        const void* mPool = nullptr;
        void* mFirst = nullptr;
        void* mLast = nullptr;
        void (*mGiveBack)(Kept&) = nullptr;
    };

    BlockBatch()
    {
        if (tCurrent == nullptr)
            tCurrent = this;
    }
    ~BlockBatch()
    {
        if (tCurrent != this)
            return;
        tCurrent = nullptr;
        for (int32_t i = 0; i < mPoolCount; ++i)
            mKept[i].mGiveBack(mKept[i]);
    }
    BlockBatch(const BlockBatch&) = delete;
    BlockBatch& operator=(const BlockBatch&) = delete;

    // What the pool inPool keeps for this thread's batch (enlisting the pool on first use), or
    // null outside a batch or when the batch holds as many pools as it can.
    static Kept* KeptFor(const void* inPool, void (*inGiveBack)(Kept&))
    {
        BlockBatch* batch = tCurrent;
        if (batch == nullptr)
            return nullptr;
        for (int32_t i = 0; i < batch->mPoolCount; ++i)
            if (batch->mKept[i].mPool == inPool)
                return &batch->mKept[i];
        if (batch->mPoolCount == kMaxPools)
            return nullptr;
        Kept& kept = batch->mKept[batch->mPoolCount++];
        kept.mPool = inPool;
        kept.mGiveBack = inGiveBack;
        return &kept;
    }

private:
    static constexpr int32_t kMaxPools = 4;
    Kept mKept[kMaxPools];
    int32_t mPoolCount = 0;
    // Read on every block taken or given back: the executable's own model, not a library call.
    [[gnu::tls_model("initial-exec")]] static inline thread_local BlockBatch* tCurrent = nullptr;
};

template <size_t kBlockBytes, size_t kBlockCount>
class BlockPool
{
public:
    static void* Allocate(size_t inBytes)
    {
        if (kPoolOn && inBytes <= kBlockBytes) {
            if (Block* kept = TakeKept())
                return kept;
            Lock();
            Block* block = sFree;
            if (block != nullptr) {
                sFree = block->mNext;
            } else if (sFresh < kBlockCount) {
                block = &sBlocks[sFresh++];
            }
            Unlock();
            if (block != nullptr) {
                return block;
            }
        }
        return ::operator new(inBytes);
    }

    static void Free(void* inBlock)
    {
        if (!Owns(inBlock)) {
            ::operator delete(inBlock);
            return;
        }
        Block* block = static_cast<Block*>(inBlock);
        if (Keep(block))
            return;
        Lock();
        block->mNext = sFree;
        sFree = block;
        Unlock();
    }

    // Whether requests are served from the table at all (not under AddressSanitizer).
    static constexpr bool Serves() { return kPoolOn; }

    // Whether the block is one of the table's.
    static bool Owns(const void* inBlock)
    {
        const auto* bytes = static_cast<const unsigned char*>(inBlock);
        const auto* first = reinterpret_cast<const unsigned char*>(sBlocks);
        return bytes >= first && bytes < first + sizeof sBlocks;
    }

private:
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool kPoolOn = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    static constexpr bool kPoolOn = false;
#else
    static constexpr bool kPoolOn = true;
#endif
#else
    static constexpr bool kPoolOn = true;
#endif

    union Block
    {
        Block* mNext;
        alignas(std::max_align_t) unsigned char mBytes[kBlockBytes];
    };

    static constexpr size_t kBatchBlocks = 64;

    static BlockBatch::Kept* Kept() { return BlockBatch::KeptFor(&sBlocks, &GiveBackKept); }

    // A block of the thread's batch: its kept blocks, else up to kBatchBlocks more from the table
    // under one taking of the lock; null outside a batch or when the table has none left.
    static Block* TakeKept()
    {
        BlockBatch::Kept* kept = Kept();
        if (kept == nullptr) {
            return nullptr;
        }
        if (kept->mFirst == nullptr) {
            Lock();
            for (size_t i = 0; i < kBatchBlocks; ++i) {
                Block* block = sFree;
                if (block != nullptr) {
                    sFree = block->mNext;
                } else if (sFresh < kBlockCount) {
                    block = &sBlocks[sFresh++];
                } else {
                    break;
                }
                PushKept(*kept, block);
            }
            Unlock();
        }
        Block* block = static_cast<Block*>(kept->mFirst);
        if (block != nullptr) {
            kept->mFirst = block->mNext;
            if (kept->mFirst == nullptr)
                kept->mLast = nullptr;
        }
        return block;
    }

    // A block given back during the thread's batch is kept for it.
    static bool Keep(Block* inBlock)
    {
        BlockBatch::Kept* kept = Kept();
        if (kept == nullptr) {
            return false;
        }
        PushKept(*kept, inBlock);
        return true;
    }

    static void PushKept(BlockBatch::Kept& ioKept, Block* inBlock)
    {
        inBlock->mNext = static_cast<Block*>(ioKept.mFirst);
        if (ioKept.mFirst == nullptr)
            ioKept.mLast = inBlock;
        ioKept.mFirst = inBlock;
    }

    // The batch's end: every kept block back on the table's free list, under one taking of the lock.
    static void GiveBackKept(BlockBatch::Kept& ioKept)
    {
        if (ioKept.mFirst == nullptr) {
            return;
        }
        Lock();
        static_cast<Block*>(ioKept.mLast)->mNext = sFree;
        sFree = static_cast<Block*>(ioKept.mFirst);
        Unlock();
        ioKept.mFirst = nullptr;
        ioKept.mLast = nullptr;
    }

    // Parameters come and go on the UI thread; the lock keeps any other thread safe. A blocking
    // lock, not a spin: on the board's one core a real-time thread spinning on a lock that a
    // lower-priority thread holds would never let it go.
    static void Lock() { sLock.lock(); }
    static void Unlock() { sLock.unlock(); }

    // Constant-initialised and never destroyed: objects may come and go during static
    // initialisation and destruction.
    static inline Block sBlocks[kBlockCount];
    static inline Block* sFree = nullptr;
    static inline size_t sFresh = 0;  // blocks from here on were never handed out
    static inline std::mutex sLock;
};

}  // namespace UC
