#include "HeapBlocks.h"

// A dropped block's record is filled by the last one, whose place in its map is updated, so the records stay
// side by side. A map goes once its megabyte holds no block, so the maps follow what the heaps hold now; a few of
// those gone are kept, their places all zero, for megabytes to come.

namespace platform
{

HeapBlocks::Region* HeapBlocks::FindRegion(uintptr_t address)
{
    const uintptr_t key = address >> c_regionBits;
    if (m_lastRegion != nullptr && key == m_lastRegionKey)
    {
        return m_lastRegion;
    }
    const auto found = m_regions.find(key);
    if (found == m_regions.end())
    {
        return nullptr;
    }
    m_lastRegionKey = key;
    m_lastRegion = found->second.get();
    return m_lastRegion;
}

uint32_t& HeapBlocks::PlaceOf(Region& region, uintptr_t address)
{
    return region.places[(address >> c_alignmentBits) & (c_placesPerRegion - 1)];
}

HeapBlock* HeapBlocks::Find(uintptr_t address)
{
    // Only aligned addresses start blocks; any other is none, without a look.
    if ((address & ((uintptr_t{1} << c_alignmentBits) - 1)) != 0)
    {
        return nullptr;
    }
    Region* region = FindRegion(address);
    if (region == nullptr)
    {
        return nullptr;
    }
    const uint32_t place = PlaceOf(*region, address);
    return place == 0 ? nullptr : &m_records[place - 1].block;
}

void HeapBlocks::Insert(uintptr_t address, const HeapBlock& block)
{
    Region* region = FindRegion(address);
    if (region == nullptr)
    {
        std::unique_ptr<Region> made;
        if (m_spareRegions.empty())
        {
            made = std::make_unique<Region>();
        }
        else
        {
            made = std::move(m_spareRegions.back());
            m_spareRegions.pop_back();
        }
        region = made.get();
        m_regions.emplace(address >> c_regionBits, std::move(made));
        m_lastRegionKey = address >> c_regionBits;
        m_lastRegion = region;
    }
    m_records.push_back({Hide(address), block});
    PlaceOf(*region, address) = static_cast<uint32_t>(m_records.size());
    ++region->blockCount;
}

void HeapBlocks::Erase(uintptr_t address)
{
    Region* region = FindRegion(address);
    uint32_t& place = PlaceOf(*region, address);
    const size_t index = place - 1;
    place = 0;
    if (index + 1 != m_records.size())
    {
        m_records[index] = m_records.back();
        const uintptr_t moved = Reveal(m_records[index].hiddenAddress);
        PlaceOf(*FindRegion(moved), moved) = static_cast<uint32_t>(index + 1);
    }
    m_records.pop_back();

    region = FindRegion(address);
    if (--region->blockCount == 0)
    {
        const auto emptied = m_regions.find(address >> c_regionBits);
        if (m_spareRegions.size() < c_spareRegions)
        {
            m_spareRegions.push_back(std::move(emptied->second));
        }
        m_regions.erase(emptied);
        m_lastRegion = nullptr;
    }
}

bool HeapBlocks::FindContaining(uintptr_t address, uintptr_t* start, const HeapBlock** block) const
{
    // The host's blocks never overlap, so at most one holds the address.
    for (const Record& record : m_records)
    {
        const uintptr_t first = Reveal(record.hiddenAddress);
        if (address < first)
        {
            continue;
        }
        const uintptr_t offset = address - first;
        if (offset < record.block.size || (offset == 0 && record.block.size == 0))
        {
            *start = first;
            *block = &record.block;
            return true;
        }
    }
    return false;
}

}  // namespace platform
