#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

/// `BlockCount` blocks of `BlockSize` bytes in one array, handed out and taken back in constant time with no
/// header. Blocks are not cleared: a reused one still holds the free-list link and its old contents.
template <size_t BlockSize, size_t BlockCount>
class nuxFixedStorageAllocator
{
public:
    static_assert(BlockSize >= sizeof(void*), "a free block holds the free-list link");

    /// A block from the free list, else the next never-used one; null when all are in use.
    void* CreateBlock()
    {
        if (m_freeList != nullptr)
        {
            void* block = m_freeList;
            std::memcpy(&m_freeList, block, sizeof(m_freeList));
            return block;
        }
        if (m_nextUnused < BlockCount)
        {
            return m_blocks[m_nextUnused++];
        }
        return nullptr;
    }

    void DeleteBlock(void* block)
    {
        std::memcpy(block, &m_freeList, sizeof(m_freeList));
        m_freeList = block;
    }

    bool IsBlockFromThisStorage(const void* memory) const
    {
        const auto address = reinterpret_cast<uintptr_t>(memory);
        const auto start = reinterpret_cast<uintptr_t>(m_blocks);
        return address >= start && address < start + sizeof(m_blocks);
    }

private:
    alignas(sizeof(void*)) unsigned char m_blocks[BlockCount][BlockSize];  // not initialised
    void* m_freeList = nullptr;
    size_t m_nextUnused = 0;
};
