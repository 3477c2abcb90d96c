/*
 * Maintains a tree of video memory objects and partitions, and places new ranges in a partition
 * relative to its children. A child registers with its partition on construction and leaves it on
 * destruction, while a dying partition clears its children's back pointers, so either may go
 * first. Allocate gets a range from the partition, stores it through SetMemoryRange and then
 * notifies the partition's listener.
 */
#include "ZL_VideoMemory.h"

#include <algorithm>

// An object without a partition is a root at depth 0; its children have depth 1.
zlVideoMemoryObject::zlVideoMemoryObject(zlVideoMemoryPartition* partition)
    : m_partition(partition), m_depth(partition ? partition->GetDepth() + 1 : 0),
      m_name(partition ? "<untitled>" : "root")
{
    if (partition != nullptr)
    {
        partition->m_children.push_back(this);
    }
}

zlVideoMemoryObject::~zlVideoMemoryObject()
{
    if (m_partition != nullptr)
    {
        auto& siblings = m_partition->m_children;
        if (const auto entry = std::find(siblings.begin(), siblings.end(), this); entry != siblings.end())
        {
            siblings.erase(entry);
        }
    }
}

const char* zlVideoMemoryObject::GetTypeName() const
{
    return "zlVideoMemoryObject";
}

nuxString zlVideoMemoryObject::Describe() const
{
    // The width pads an empty string, so depth 3 indents by six spaces. The range is half-open:
    // the end lies just past the last unit.
    return nuxFormatString("%*s%s \"%s\" [%d, %d)\n", m_depth * 2, "", GetTypeName(), m_name.c_str(), m_range.start,
                           m_range.end);
}

void zlVideoMemoryObject::Trace()
{
    const nuxString description = Describe();
    static_cast<void>(description);
}

void zlVideoMemoryObject::Validate() {}

void zlVideoMemoryObject::SetMemoryRange(const zlVideoMemoryRange& range)
{
    m_range = range;
    HandleResize();
}

void zlVideoMemoryObject::ShrinkToFit() {}

void zlVideoMemoryObject::HandleResize()
{
    if (m_partition != nullptr && m_partition->GetListener() != nullptr)
    {
        m_partition->GetListener()->HandleResized(*this);
    }
}

void zlVideoMemoryObject::Allocate(int size, const zlVideoObjectAllocationContext& context)
{
    // Without a partition there is nothing to allocate from, and the object keeps the range it
    // has.
    if (m_partition == nullptr)
    {
        return;
    }
    SetMemoryRange(m_partition->AllocateRange(size, context));
    if (m_partition->GetListener() != nullptr)
    {
        m_partition->GetListener()->HandleAllocated(*this);
    }
}

zlVideoMemoryPartition::zlVideoMemoryPartition(zlVideoMemoryPartition* partition) : zlVideoMemoryObject(partition) {}

zlVideoMemoryPartition::~zlVideoMemoryPartition()
{
    // The children are not deleted. Clearing the pointer keeps their destructors from reaching
    // into a partition that no longer exists.
    for (zlVideoMemoryObject* child : m_children)
    {
        child->m_partition = nullptr;
    }
}

zlVideoMemoryRange zlVideoMemoryPartition::AllocateRange(int size, const zlVideoObjectAllocationContext& context)
{
    const zlVideoMemoryObject* reference = context.reference;
    if (reference == nullptr)
    {
        // Without a given reference, the most recently registered child that has a non-empty range
        // and is not skipped serves as one.
        for (auto child = m_children.rbegin(); child != m_children.rend(); ++child)
        {
            const zlVideoMemoryRange range = (*child)->GetMemoryRange();
            if (range.end - range.start > 0 && !(*child)->IsSkipped())
            {
                reference = *child;
                break;
            }
        }
    }

    const zlVideoMemoryRange partitionRange = GetMemoryRange();
    int32_t placement = zlVideoMemoryPlacement_AtStart;
    // With no reference at all, the requested placement is ignored and the object goes to the
    // start of the partition: size 64 in a partition starting at 0 gives [0, 64).
    zlVideoMemoryRange referenceRange{partitionRange.start, partitionRange.start};
    if (reference != nullptr)
    {
        placement = context.placement;
        referenceRange = reference->GetMemoryRange();
    }

    zlVideoMemoryRange result;
    // For a reference of [100, 200) and size 40, AtStart gives [100, 140), AtEnd [160, 200),
    // Before [60, 100) and After [200, 240).
    switch (placement)
    {
    case zlVideoMemoryPlacement_AtStart:
        result = {referenceRange.start, referenceRange.start + size};
        break;
    case zlVideoMemoryPlacement_AtEnd:
        result = {referenceRange.end - size, referenceRange.end};
        break;
    case zlVideoMemoryPlacement_Before:
        result = {referenceRange.start - size, referenceRange.start};
        break;
    case zlVideoMemoryPlacement_After:
        result = {referenceRange.end, referenceRange.end + size};
        break;
    default:
        break;
    }

    // A range that leaves the partition is still returned unchanged, and overlap with other
    // children is not tested, so a result does not prove that the object fits.
    if (result.start < partitionRange.start || result.end > partitionRange.end)
    {
        Trace();
    }
    return result;
}
