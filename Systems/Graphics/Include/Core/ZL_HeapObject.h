#pragma once

/// The root of the graphics library's heap objects: every class with virtual operations derives from it,
/// so that any of them can be deleted through this base.
class zlHeapObject
{
public:
    zlHeapObject() = default;
    zlHeapObject(const zlHeapObject&) = default;
    zlHeapObject& operator=(const zlHeapObject&) = default;
    virtual ~zlHeapObject() = default;
};
