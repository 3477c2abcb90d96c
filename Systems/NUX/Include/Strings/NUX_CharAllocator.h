#pragma once

#include <cstddef>

/// The allocator of `nuxString`: every request goes to the string manager. It holds no state, so any two compare
/// equal and strings built anywhere can share their text.
template <typename T>
class nuxCharAllocator
{
public:
    using value_type = T;
    using size_type = size_t;
    using difference_type = ptrdiff_t;

    template <typename U>
    struct rebind
    {
        using other = nuxCharAllocator<U>;
    };

    constexpr nuxCharAllocator() = default;
    template <typename U>
    constexpr nuxCharAllocator(const nuxCharAllocator<U>&)
    {
    }

    T* allocate(size_t count);
    void deallocate(T* memory, size_t count);

    template <typename U>
    constexpr bool operator==(const nuxCharAllocator<U>&) const
    {
        return true;
    }
};

namespace nuxInternal
{
void* StringManagerAllocate(size_t bytes);
void StringManagerDeallocate(void* memory);
}  // namespace nuxInternal

template <typename T>
T* nuxCharAllocator<T>::allocate(size_t count)
{
    return static_cast<T*>(nuxInternal::StringManagerAllocate(count * sizeof(T)));
}

template <typename T>
void nuxCharAllocator<T>::deallocate(T* memory, size_t)
{
    nuxInternal::StringManagerDeallocate(memory);
}
