/*
 * Owns one array from operator new[] and hands out an aligned address inside it. The array's own
 * start is kept for the release, and a shrink has to count the gap between the two.
 */
#include "NUX_MemoryAlignedBlock.h"

#include "NUX_NewBlock.h"

#include <cstdint>

namespace
{
constexpr int c_heapAlignment = 8;  // what operator new[] promises at least
}

nuxMemoryAlignedBlock::~nuxMemoryAlignedBlock()
{
    if (m_raw != nullptr)
    {
        Deallocate();
    }
}

void* nuxMemoryAlignedBlock::Allocate(int size, int alignment)
{
    // Since the array starts on a multiple of 8, alignment - 8 spare bytes are enough: for 32 that
    // is 24, just what a start 8 bytes past a multiple of 32 needs.
    const int slack = alignment > c_heapAlignment ? alignment - c_heapAlignment : 0;
    m_raw = new unsigned char[static_cast<size_t>(size) + static_cast<size_t>(slack)];
    if (m_raw == nullptr)
    {
        m_aligned = nullptr;
        return nullptr;
    }

    const auto raw = reinterpret_cast<uintptr_t>(m_raw);
    const auto multiple = static_cast<uintptr_t>(alignment > 0 ? alignment : 1);
    m_aligned = m_raw + ((raw + multiple - 1) / multiple * multiple - raw);
    return m_aligned;
}

void nuxMemoryAlignedBlock::Deallocate()
{
    delete[] m_raw;
    m_raw = nullptr;
    m_aligned = nullptr;
}

void nuxMemoryAlignedBlock::ShrinkMem(int size)
{
    if (m_raw != nullptr)
    {
        nuxInternal::ShrinkNewBlock(m_raw, static_cast<size_t>(size) + static_cast<size_t>(m_aligned - m_raw));
    }
}
