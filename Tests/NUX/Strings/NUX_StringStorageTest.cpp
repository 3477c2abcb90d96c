/*
 * Checks string memory from the bottom up: the fixed storage that hands out blocks from a free
 * list, the pool, and the manager that spreads requests over them. The manager is a single shared
 * instance, so its tests return each block they take and start it again after a shutdown. The rule
 * running through the tests is that a block goes back to the storage it came from.
 */
#include "NUX_FixedStorageAllocator.h"
#include "NUX_StringManager.h"

#include "PlatformControl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

TEST(FixedStorage, HandsOutEachBlockOnceAndReusesTheLastFreed)
{
    auto storage = std::make_unique<nuxFixedStorageAllocator<8, 4>>();
    std::set<void*> blocks;
    for (int count = 0; count < 4; ++count)
    {
        void* block = storage->CreateBlock();
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(storage->IsBlockFromThisStorage(block));
        blocks.insert(block);
    }
    EXPECT_EQ(blocks.size(), 4u);
    EXPECT_EQ(storage->CreateBlock(), nullptr);

    // The set is ordered by address, so these are the second and third lowest blocks, whatever
    // order they were handed out in.
    void* second = *std::next(blocks.begin());
    void* third = *std::next(blocks.begin(), 2);
    storage->DeleteBlock(second);
    storage->DeleteBlock(third);
    // The block freed last comes back first. The null after both are taken shows that freeing two
    // blocks made room for exactly two.
    EXPECT_EQ(storage->CreateBlock(), third);
    EXPECT_EQ(storage->CreateBlock(), second);
    EXPECT_EQ(storage->CreateBlock(), nullptr);

    int outside = 0;
    EXPECT_FALSE(storage->IsBlockFromThisStorage(&outside));
}

TEST(StringPool, CountsOnlyTheRequestsItServes)
{
    platform::ConsoleCodeScope console;
    nuxStringManager::Pool pool(1024);
    pool.Startup();

    std::vector<void*> blocks;
    // The loop ends with the first refusal. That request and the one after the loop must both be
    // left out of the allocation count.
    while (void* block = pool.Allocate(100))
    {
        EXPECT_TRUE(pool.IsBlockFromThisStorage(block));
        blocks.push_back(block);
    }
    ASSERT_FALSE(blocks.empty());
    EXPECT_EQ(pool.Allocate(100), nullptr);
    EXPECT_EQ(pool.GetAllocationCount(), static_cast<int32_t>(blocks.size()));
    const int32_t largestUsed = pool.GetUsedMemory();

    for (void* block : blocks)
    {
        pool.Deallocate(block);
    }
    EXPECT_EQ(pool.GetAllocationCount(), 0);
    // Used memory stays at its peak after everything is freed; it is a high-water mark, unlike the
    // allocation count, which returns to 0.
    EXPECT_EQ(pool.GetUsedMemory(), largestUsed);
}

TEST(StringManager, EverySizeKeepsItsContentsAcrossAllStorages)
{
    platform::ConsoleCodeScope console;
    nuxStringManager* manager = nuxStringManager::GetInstance();

    // Enough 8-byte blocks to run the small storage full and spill into the next, then every size up to the pool
    // and beyond it.
    struct Block
    {
        unsigned char* m_memory;
        size_t m_size;
    };
    std::vector<Block> blocks;
    for (int count = 0; count < 6000; ++count)
    {
        blocks.push_back({static_cast<unsigned char*>(manager->Allocate(8)), 8});
    }
    // Sizes 1, 8, 15 and so on up to 295.
    for (size_t size = 1; size <= 300; size += 7)
    {
        blocks.push_back({static_cast<unsigned char*>(manager->Allocate(size)), size});
    }
    blocks.push_back({static_cast<unsigned char*>(manager->Allocate(60000)), 60000});

    for (size_t index = 0; index < blocks.size(); ++index)
    {
        ASSERT_NE(blocks[index].m_memory, nullptr);
        // Each block is filled before the first is checked, so a block overlapping an earlier one
        // would spoil its contents. The pattern is the index cut to a byte: blocks 0 and 256 share
        // a value, but neighbours always differ.
        std::memset(blocks[index].m_memory, static_cast<int>(index), blocks[index].m_size);
    }
    for (size_t index = 0; index < blocks.size(); ++index)
    {
        const Block& block = blocks[index];
        for (size_t byte = 0; byte < block.m_size; ++byte)
        {
            ASSERT_EQ(block.m_memory[byte], static_cast<unsigned char>(index)) << index;
        }
    }

    void* reused = blocks[10].m_memory;
    manager->Deallocate(reused);
    // Getting the same address back also keeps the list valid: block 10 is in use again, so the
    // loop below frees it once like the others.
    EXPECT_EQ(manager->Allocate(8), reused);
    for (const Block& block : blocks)
    {
        manager->Deallocate(block.m_memory);
    }
}

TEST(StringManager, BlocksGoBackToTheirStorageAfterShutdown)
{
    platform::ConsoleCodeScope console;
    nuxStringManager* manager = nuxStringManager::GetInstance();
    void* pooled = manager->Allocate(200);
    void* small = manager->Allocate(4);

    // The first two blocks are taken while the manager runs and freed while it is stopped, so the
    // way back must depend on the block and not on the manager's present state. The block taken
    // while stopped is freed before the restart.
    manager->Shutdown();
    void* whileStopped = manager->Allocate(4);
    manager->Deallocate(pooled);
    manager->Deallocate(small);
    manager->Deallocate(whileStopped);
    manager->Startup();

    // The small block went back to its storage, so it is handed out again; the pool's block, had it gone to the
    // general heap, would have been freed there.
    EXPECT_EQ(manager->Allocate(4), small);
    manager->Deallocate(small);
}
