#pragma once

#include <cstddef>
#include <cstdint>

/// A view of one locked vertex array: element i lies `stride` bytes after element i - 1. A lock leaves the
/// iterator as it was when the set has no such array, so callers clear it first and read a null pointer as an
/// absent attribute. T may be an array type (the texture-coordinate stages of a vertex).
template <typename T>
struct zlVertexIterator
{
    T* pointer = nullptr;
    int32_t stride = 0;

    bool IsNull() const { return pointer == nullptr; }
    void Clear()
    {
        pointer = nullptr;
        stride = 0;
    }
    T& operator[](int index) const
    {
        auto* bytes = reinterpret_cast<unsigned char*>(pointer);
        return *reinterpret_cast<T*>(bytes + static_cast<ptrdiff_t>(index) * stride);
    }
};
