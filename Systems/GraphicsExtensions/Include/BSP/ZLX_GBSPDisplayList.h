#pragma once

#include <cstdint>

struct zlxGBSPLeaf;

/// The polygons a tree's cull found visible, farthest first. It holds at most c_capacity - 1 polygons: a leaf
/// is added only while the count after it stays below the capacity, as games have always seen it.
class zlxGBSPDisplayList
{
public:
    static constexpr int c_capacity = 4000;

    /// The second argument is not used.
    void Add(const zlxGBSPLeaf& leaf, unsigned int /*clip*/)
    {
        if (m_count + 1 < m_capacity)
        {
            m_items[m_count++] = &leaf;
        }
    }
    void Clear() { m_count = 0; }
    int GetCount() const { return m_count; }
    const zlxGBSPLeaf* GetItem(int index) const { return m_items[index]; }

private:
    int32_t m_capacity = c_capacity;
    int32_t m_count = 0;
    const zlxGBSPLeaf* m_items[c_capacity] = {};
};
