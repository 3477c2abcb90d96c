/*
 * Serves string memory from four stores of fixed-size blocks, then from a general pool, and from
 * the low-level heap when none of them can supply it. A block carries no record of its origin
 * here: Deallocate asks each store in turn whether the address is its own. Shutdown only stops new
 * requests from reaching the stores and the pool, whose memory stays in place so that blocks
 * handed out earlier can still come back.
 */
#include "NUX_StringManager.h"

#include "NUX_CharAllocator.h"
#include "NUX_Memory.h"
#include "NUX_MemoryAllocator.h"

#include <cstdlib>

namespace
{
constexpr size_t c_smallBlock = 8;
constexpr size_t c_mediumBlock = 16;
constexpr size_t c_largeBlock = 32;
constexpr size_t c_extraLargeBlock = 64;
}  // namespace

nuxStringManager* nuxStringManager::GetInstance()
{
    // Never destroyed, so that strings released after exit still return their blocks; exit only stops it.
    static nuxStringManager* const s_instance = [] {
        auto* manager = new nuxStringManager;
        // atexit takes a plain function pointer, so the lambda cannot capture manager and fetches
        // the instance again.
        std::atexit([] { GetInstance()->Shutdown(); });
        return manager;
    }();
    return s_instance;
}

nuxStringManager::nuxStringManager()
    : m_small(new SmallStorage), m_medium(new MediumStorage), m_large(new LargeStorage),
      m_extraLarge(new ExtraLargeStorage)
{
    Startup();
}

void nuxStringManager::Startup()
{
    if (!m_started)
    {
        m_pool.Startup();
        m_started = true;
    }
}

void nuxStringManager::Shutdown()
{
    if (m_pool.Shutdown())
    {
        m_started = false;
    }
}

void* nuxStringManager::Allocate(size_t size)
{
    void* memory = nullptr;
    if (m_started)
    {
        if (size <= c_smallBlock)
        {
            memory = m_small->CreateBlock();
        }
        // A full store passes the request on to the next larger one. A request for 20 bytes skips
        // the first two stores, tries the 32-byte one, then the 64-byte one, then the pool.
        if (memory == nullptr && size <= c_mediumBlock)
        {
            memory = m_medium->CreateBlock();
        }
        if (memory == nullptr && size <= c_largeBlock)
        {
            memory = m_large->CreateBlock();
        }
        if (memory == nullptr && size <= c_extraLargeBlock)
        {
            memory = m_extraLarge->CreateBlock();
        }
        if (memory == nullptr)
        {
            memory = m_pool.Allocate(size);
        }
    }
    return memory != nullptr ? memory : nuxInternal_LowLevelMalloc(size);
}

void nuxStringManager::Deallocate(void* memory)
{
    // Not conditional on m_started, since blocks taken before Shutdown may be returned after it.
    if (m_small->IsBlockFromThisStorage(memory))
    {
        m_small->DeleteBlock(memory);
    }
    else if (m_medium->IsBlockFromThisStorage(memory))
    {
        m_medium->DeleteBlock(memory);
    }
    else if (m_large->IsBlockFromThisStorage(memory))
    {
        m_large->DeleteBlock(memory);
    }
    else if (m_extraLarge->IsBlockFromThisStorage(memory))
    {
        m_extraLarge->DeleteBlock(memory);
    }
    else if (m_pool.IsBlockFromThisStorage(memory))
    {
        m_pool.Deallocate(memory);
    }
    else
    {
        nuxInternal_LowLevelFree(memory);
    }
}

void nuxStringManager::Pool::Startup()
{
    if (m_memory == nullptr)
    {
        m_memory = static_cast<unsigned char*>(nuxInternal_LowLevelMalloc(m_size));
        // Without memory the pool stays stopped, so its Allocate returns null and requests fall
        // through to the heap.
        if (m_memory == nullptr)
        {
            return;
        }
        m_allocator = nuxMemoryAllocator::CreateInstance(m_memory, m_size);
    }
    m_running = true;
}

nuxStringManager::Pool::~Pool()
{
    // The allocator works inside m_memory, so it must go before that memory is freed.
    nuxMemoryAllocator::DeleteInstance(m_allocator);
    nuxInternal_LowLevelFree(m_memory);
}

bool nuxStringManager::Pool::Shutdown()
{
    const bool wasRunning = m_running;
    m_running = false;
    return wasRunning;
}

void* nuxStringManager::Pool::Allocate(size_t size)
{
    if (!m_running)
    {
        return nullptr;
    }

    void* memory = m_allocator->Allocate(size);
    if (memory != nullptr)
    {
        ++m_allocationCount;
        // Measured after the allocation, from the allocator's own free total: a pool of 1000 bytes
        // with 300 free counts 700 as used.
        const int32_t used = static_cast<int32_t>(m_size) - m_allocator->GetPoolTotalFree();
        m_largestUsed = used > m_largestUsed ? used : m_largestUsed;
    }
    return memory;
}

void nuxStringManager::Pool::Deallocate(void* memory)
{
    m_allocator->Deallocate(memory);
    --m_allocationCount;
}

bool nuxStringManager::Pool::IsBlockFromThisStorage(const void* memory) const
{
    const auto address = reinterpret_cast<uintptr_t>(memory);
    const auto start = reinterpret_cast<uintptr_t>(m_memory);
    // The end is exclusive: a pool of 0x100 bytes at 0x1000 owns 0x10FF but not 0x1100.
    return m_memory != nullptr && address >= start && address < start + m_size;
}

void* nuxInternal::StringManagerAllocate(size_t bytes)
{
    return nuxStringManager::GetInstance()->Allocate(bytes);
}

void nuxInternal::StringManagerDeallocate(void* memory)
{
    nuxStringManager::GetInstance()->Deallocate(memory);
}
