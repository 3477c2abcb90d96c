#pragma once

#include "NUX_FixedStorageAllocator.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class nuxMemoryAllocator;

/// Serves the small blocks that strings need, so that names, paths and keys do not fragment the general heap:
/// requests of up to 8, 16, 32 and 64 bytes come from fixed-size storages (a full one spills into the next), longer
/// ones from a 48 KB pool heap, and the rest from the general heap. A block goes back to whichever storage holds
/// its address. Built on first use (the first string a static initialiser makes) and stopped at exit; the storages
/// and the pool's memory stay for the life of the process, so strings released after that still find their owner,
/// while new requests go to the general heap. Blocks from the storages are not zero-filled; the others are.
class nuxStringManager
{
public:
    static nuxStringManager* GetInstance();

    void Startup();
    void Shutdown();

    void* Allocate(size_t size);
    void Deallocate(void* memory);

    /// A `nuxMemoryAllocator` over memory from the general heap, for texts longer than the largest storage block.
    class Pool
    {
    public:
        explicit Pool(uint32_t size) : m_size(size) {}
        ~Pool();

        Pool(const Pool&) = delete;
        Pool& operator=(const Pool&) = delete;

        /// Takes the pool's memory on the first start.
        void Startup();
        /// Stops serving new requests; answers whether the pool was running. The memory stays.
        bool Shutdown();

        void* Allocate(size_t size);
        void Deallocate(void* memory);
        bool IsBlockFromThisStorage(const void* memory) const;

        /// The largest number of bytes that were in use at once, headers included.
        int32_t GetUsedMemory() const { return m_largestUsed; }
        int32_t GetAllocationCount() const { return m_allocationCount; }

    private:
        nuxMemoryAllocator* m_allocator = nullptr;
        unsigned char* m_memory = nullptr;
        int32_t m_allocationCount = 0;
        int32_t m_largestUsed = 0;
        uint32_t m_size = 0;
        bool m_running = false;
    };

    static constexpr uint32_t c_poolSize = 0xC000;

    using SmallStorage = nuxFixedStorageAllocator<8, 5500>;
    using MediumStorage = nuxFixedStorageAllocator<16, 18500>;
    using LargeStorage = nuxFixedStorageAllocator<32, 3500>;
    using ExtraLargeStorage = nuxFixedStorageAllocator<64, 1750>;

private:
    nuxStringManager();

    std::unique_ptr<SmallStorage> m_small;
    std::unique_ptr<MediumStorage> m_medium;
    std::unique_ptr<LargeStorage> m_large;
    std::unique_ptr<ExtraLargeStorage> m_extraLarge;
    Pool m_pool{c_poolSize};
    bool m_started = false;
};
