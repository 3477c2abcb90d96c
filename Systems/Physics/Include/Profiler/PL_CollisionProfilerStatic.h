#pragma once

#include "NUX_String.h"

#include <memory>

/// One of the collision profiler's static records, for a record type constructed from a name. It is constant
/// initialised and builds its record on first use (the profiler's Startup, or a front end's first access), and it
/// never destroys it, so that code running before main or after it finds the record whole.
template <typename Record>
class plCollisionProfilerStatic
{
public:
    explicit constexpr plCollisionProfilerStatic(const char* name) : m_name(name) {}
    plCollisionProfilerStatic(const plCollisionProfilerStatic&) = delete;
    plCollisionProfilerStatic& operator=(const plCollisionProfilerStatic&) = delete;
    ~plCollisionProfilerStatic() = default;

    Record& Get()
    {
        if (!m_built)
        {
            std::construct_at(&m_storage.m_record, nuxString(m_name));
            m_built = true;
        }
        return m_storage.m_record;
    }
    Record& operator*() { return Get(); }
    Record* operator->() { return &Get(); }

private:
    /// Room for the record, left unbuilt until Get and never destroyed.
    union Storage
    {
        constexpr Storage() : m_unbuilt() {}
        ~Storage() {}

        char m_unbuilt;
        Record m_record;
    };

    const char* m_name;
    bool m_built = false;
    Storage m_storage;
};
