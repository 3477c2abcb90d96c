#pragma once

#include "NUX_String.h"
#include "ZL_HeapObject.h"

#include <vector>

class zlVideoMemoryObject;
class zlVideoMemoryPartition;

/// A range of video memory, [start, end).
struct zlVideoMemoryRange
{
    int start = 0;
    int end = 0;
};

/// Where an allocation goes relative to a reference object (the partition's last placed child when none):
/// at its start, at its end, just before it or just after it.
enum zlVideoMemoryPlacement : int32_t
{
    zlVideoMemoryPlacement_AtStart = 0,
    zlVideoMemoryPlacement_AtEnd = 1,
    zlVideoMemoryPlacement_Before = 2,
    zlVideoMemoryPlacement_After = 3,
};

/// Where a new object is to go in its partition: the placement relative to `reference`.
struct zlVideoObjectAllocationContext
{
    const zlVideoMemoryObject* reference = nullptr;
    int32_t placement = zlVideoMemoryPlacement_AtStart;
};

/// Told when a child of a partition is placed or changes its range.
class zlVideoMemoryListener
{
public:
    zlVideoMemoryListener() = default;
    zlVideoMemoryListener(const zlVideoMemoryListener&) = delete;
    zlVideoMemoryListener& operator=(const zlVideoMemoryListener&) = delete;
    virtual ~zlVideoMemoryListener() = default;
    virtual void HandleAllocated(zlVideoMemoryObject& object) = 0;
    virtual void HandleResized(zlVideoMemoryObject& object) = 0;
};

/// A node of the tree of video memory: a range inside its partition.
class zlVideoMemoryObject : public zlHeapObject
{
public:
    /// Joins the partition's children when there is one; named "<untitled>" then, "root" otherwise.
    explicit zlVideoMemoryObject(zlVideoMemoryPartition* partition);
    ~zlVideoMemoryObject() override;

    virtual const char* GetTypeName() const;
    /// Composes a description; prints nothing.
    virtual void Trace();
    virtual void Validate();
    virtual void SetMemoryRange(const zlVideoMemoryRange& range);
    virtual void ShrinkToFit();
    virtual void HandleResize();
    /// Places the object in its partition. Without a partition the range stays as it is.
    virtual void Allocate(int size, const zlVideoObjectAllocationContext& context);

    zlVideoMemoryPartition* GetPartition() const { return m_partition; }
    int GetDepth() const { return m_depth; }
    const nuxString& GetName() const { return m_name; }
    void SetName(const nuxString& name) { m_name = name; }
    zlVideoMemoryRange GetMemoryRange() const { return m_range; }
    /// A skipped object is never the reference of a placement.
    bool IsSkipped() const { return m_isSkipped; }
    void SetSkipped(bool skipped) { m_isSkipped = skipped; }

protected:
    /// The type name and the range, as the trace composes them.
    nuxString Describe() const;

private:
    friend class zlVideoMemoryPartition;

    bool m_isSkipped = false;
    zlVideoMemoryPartition* m_partition = nullptr;
    int m_depth = 0;
    nuxString m_name;
    zlVideoMemoryRange m_range;
};

/// A video-memory object that is divided among children.
class zlVideoMemoryPartition : public zlVideoMemoryObject
{
public:
    explicit zlVideoMemoryPartition(zlVideoMemoryPartition* partition);
    /// Children that outlive their partition are left without one.
    ~zlVideoMemoryPartition() override;

    /// The range a new child of `size` bytes would take. A result outside the partition is traced and returned
    /// all the same.
    zlVideoMemoryRange AllocateRange(int size, const zlVideoObjectAllocationContext& context);

    const std::vector<zlVideoMemoryObject*>& GetChildren() const { return m_children; }
    /// Not owned.
    zlVideoMemoryListener* GetListener() const { return m_listener; }
    void SetListener(zlVideoMemoryListener* listener) { m_listener = listener; }

private:
    friend class zlVideoMemoryObject;

    std::vector<zlVideoMemoryObject*> m_children;
    zlVideoMemoryListener* m_listener = nullptr;
};
