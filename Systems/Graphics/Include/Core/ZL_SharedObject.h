#pragma once

#include <cstdint>

#include "ZL_HeapObject.h"

/// A heap object counted by reference. The count starts at 0; whoever keeps the object adds one, and the
/// object deletes itself when the last reference goes. Some users (the font manager) change the count directly.
class zlSharedObject : public zlHeapObject
{
public:
    void AddReference() { ++m_referenceCount; }

    /// Deletes the object through its virtual destructor when the count reaches 0.
    void RemoveReference()
    {
        if (--m_referenceCount == 0)
        {
            delete this;
        }
    }

    int32_t GetReferenceCount() const { return m_referenceCount; }
    void SetReferenceCount(int32_t count) { m_referenceCount = count; }

protected:
    int32_t m_referenceCount = 0;
};

/// Files a shared object under resource type N of the resource manager's table
/// (5 geometry set, 6 vertex set, 8 texture, 9 shader).
template <int N>
class zlSharedResource : public zlSharedObject
{
public:
    static constexpr int c_resourceType = N;
};
