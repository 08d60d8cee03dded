// The table of blocks: reuse of given-back blocks, and the heap for what the table cannot serve.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "LowLevel/BlockPool.h"

using namespace UC;

namespace {

// Its own table: no other object of the program takes blocks from it.
using SmallBlocks = BlockPool<32, 4>;

TEST(BlockPoolTest, BlocksComeFromTheTableUntilItIsFullThenFromTheHeap)
{
    if (!SmallBlocks::Serves())
        GTEST_SKIP() << "every request goes to the heap under AddressSanitizer";
    std::vector<void*> blocks;
    for (int32_t i = 0; i < 4; ++i) {
        blocks.push_back(SmallBlocks::Allocate(32));
        EXPECT_TRUE(SmallBlocks::Owns(blocks.back())) << i;
        std::memset(blocks.back(), 0xA5, 32);  // a block holds its whole size
    }
    for (size_t i = 0; i + 1 < blocks.size(); ++i)
        EXPECT_NE(blocks[i], blocks[i + 1]);
    void* fifth = SmallBlocks::Allocate(8);  // the table is full: the heap serves
    EXPECT_FALSE(SmallBlocks::Owns(fifth));
    void* large = SmallBlocks::Allocate(33);  // larger than a block: the heap serves
    EXPECT_FALSE(SmallBlocks::Owns(large));

    // A block given back is the next one handed out; heap blocks go back to the heap.
    SmallBlocks::Free(blocks[2]);
    SmallBlocks::Free(fifth);
    SmallBlocks::Free(large);
    void* again = SmallBlocks::Allocate(16);
    EXPECT_EQ(again, blocks[2]);
    blocks[2] = again;
    for (void* block : blocks)
        SmallBlocks::Free(block);
    for (int32_t i = 0; i < 4; ++i)
        blocks[static_cast<size_t>(i)] = SmallBlocks::Allocate(32);
    for (void* block : blocks) {
        EXPECT_TRUE(SmallBlocks::Owns(block));
        SmallBlocks::Free(block);
    }
}

// A batch takes blocks a few at a time and keeps the ones given back during it; at its end every
// block it kept is the table's again, for any thread.
TEST(BlockPoolTest, ABatchGivesEveryKeptBlockBackToTheTableAtItsEnd)
{
    using BatchBlocks = BlockPool<16, 4>;
    if (!BatchBlocks::Serves())
        GTEST_SKIP() << "every request goes to the heap under AddressSanitizer";
    std::vector<void*> blocks;
    {
        BlockBatch batch;
        BlockBatch inner;  // one inside another adds nothing
        void* first = BatchBlocks::Allocate(16);
        EXPECT_TRUE(BatchBlocks::Owns(first));
        BatchBlocks::Free(first);
        EXPECT_EQ(BatchBlocks::Allocate(8), first);  // given back during the batch, kept for it
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_TRUE(BatchBlocks::Owns(BatchBlocks::Allocate(16))) << i;
        void* fifth = BatchBlocks::Allocate(16);  // the table is all handed out: the heap serves
        EXPECT_FALSE(BatchBlocks::Owns(fifth));
        BatchBlocks::Free(fifth);
        BatchBlocks::Free(first);  // kept until the batch ends
    }
    // Three blocks are still out; the one kept went back: one more from the table, then the heap.
    void* again = BatchBlocks::Allocate(16);
    EXPECT_TRUE(BatchBlocks::Owns(again));
    void* heap = BatchBlocks::Allocate(16);
    EXPECT_FALSE(BatchBlocks::Owns(heap));
    BatchBlocks::Free(heap);
    BatchBlocks::Free(again);
}

}  // namespace
