// Blocks of one size taken from one static table, for the objects that a preset load creates by
// the thousand (parameters and their kernel actions): taking or giving back a block costs a few
// instructions where the heap spends a hundred or more. A request the table cannot serve (an object
// larger than a block, or every block in use) goes to the heap, and so does every request under
// AddressSanitizer, whose checks of each object's lifetime a reused block would blunt.
#pragma once

#include <cstddef>
#include <mutex>
#include <new>

namespace UC {

template <size_t kBlockBytes, size_t kBlockCount>
class BlockPool
{
public:
    static void* Allocate(size_t inBytes)
    {
        if (kPoolOn && inBytes <= kBlockBytes) {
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
