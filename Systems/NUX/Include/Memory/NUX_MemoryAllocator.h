#pragma once

#include <cstddef>
#include <cstdint>

/// A boundary-tag, first-fit heap built in place inside a memory region that its owner provides.
///
/// The region, trimmed to 16-byte alignment, holds this 160-byte control record, the blocks, and a 16-byte end
/// marker. Each block has a 16-byte header before its payload; a payload may run 8 bytes into the next header,
/// whose first two words are never used. Payload sizes are multiples of 16. Links and hints are 32-bit offsets
/// from the record, so the layout is the same on every processor.
///
/// Size-class hints speed up `Allocate`: no free block that could serve a request of class c lies below hint c.
/// The search may still pass over a block that fits (callers rely only on the steps, not on best fit).
/// Allocation costs a walk from the hint; release merges with both neighbours in constant time.
/// Nothing here reports running out of memory: a request that cannot be met yields null.
class alignas(16) nuxMemoryAllocator
{
public:
    /// Builds an allocator in `size` bytes at `memory` and returns it (it lives at the trimmed region's start).
    /// The first allocator ever created is the main one, which the free-memory queries use in engine-heap mode.
    /// The region must hold at least the record, one block header and the end marker, and less than 2 GB.
    static nuxMemoryAllocator* CreateInstance(void* memory, size_t size);

    /// Forgets `allocator` as the main allocator if it is that one; the owner frees the region.
    static void DeleteInstance(nuxMemoryAllocator* allocator);

    /// Zero-filled memory for `size` bytes from the lowest fitting block at or above the size class's hint.
    void* Allocate(size_t size);

    /// Zero-filled memory for `size` bytes from the top of the highest fitting free block.
    void* AllocateHigh(size_t size);

    /// Releases a block and merges it with free neighbours; null does nothing.
    void Deallocate(void* memory);

    /// Keeps `size` bytes (a multiple of 16) of the block at `memory` and releases the rest in place.
    void ShrinkMem(void* memory, size_t size);

    /// The payload bytes of all free blocks.
    int32_t GetPoolTotalFree() const { return m_freeBytes; }

    /// In engine-heap mode the main allocator's free bytes, otherwise the console heap's.
    static int32_t GetTotalFree();

    /// In engine-heap mode the main allocator's largest free payload (a slow walk of every block), otherwise the
    /// console heap's largest block. For start-up and diagnostics only.
    static int32_t GetLargestFree();

    /// Requests above this many bytes always fail.
    static constexpr uint32_t c_largestRequest = 0x8000000;
    static constexpr uint32_t c_controlRecordSize = 160;
    static constexpr uint32_t c_headerSize = 16;

private:
    struct BlockHeader;

    static constexpr int c_hintCount = 30;
    static constexpr int c_largestClass = c_hintCount - 2;
    static constexpr uint32_t c_lowestHint = 0;
    static constexpr uint32_t c_highestHint = 0xFFFFFFFF;
    static constexpr int32_t c_endMarkerSize = 0x7FFFFFFF;

    nuxMemoryAllocator(std::byte* regionStart, uint32_t regionSize);

    int32_t FindLargestFree() const;

    static int SizeClass(uint32_t size);

    BlockHeader* Header(uint32_t offset) const;
    uint32_t Offset(const BlockHeader* header) const;
    BlockHeader* EndMarker() const;
    BlockHeader* Next(const BlockHeader* header) const;
    BlockHeader* Previous(const BlockHeader* header) const;
    bool IsFree(const BlockHeader* header) const;
    static void* Payload(BlockHeader* header);
    static BlockHeader* HeaderOf(void* payload);

    /// Starts a block at `offset` of `size` (negative when in use) after `previous`, and links the block above.
    BlockHeader* SplitOff(uint32_t offset, int32_t size, BlockHeader* previous);
    void TakeWhole(BlockHeader* header);
    void LowerHighHintPastUsedBlocks();
    void Release(BlockHeader* header);
    void LowerHintsOnto(BlockHeader* merged);

    int32_t m_initialFreeBytes = 0;
    int32_t m_freeBytes = 0;
    uint32_t m_regionSize = 0;
    uint32_t m_searchHints[c_hintCount] = {};
    uint32_t m_highHint = 0;
    std::byte* m_regionStart = nullptr;
    std::byte* m_regionEnd = nullptr;
    bool m_allocateHigh = false;
};

static_assert(sizeof(nuxMemoryAllocator) == nuxMemoryAllocator::c_controlRecordSize);
