#pragma once

#include "NUX_String.h"
#include "ZL_Color.h"

#include <cstdint>

/// One timer of the collision profiler: this tick's value and its running statistics.
struct plCollisionProfilerRecordTimer
{
    /// The minimum's starting value: a tenth of the largest float, not the largest float.
    static constexpr float c_startMinimum = 3.4028235e37f;

    explicit plCollisionProfilerRecordTimer(const nuxString& name) : m_name(name) {}

    /// Folds the current value into the statistics and clears it.
    void Accumulate();
    void Reset();

    nuxString m_name;
    float m_current = 0.0f;
    float m_minimum = c_startMinimum;
    float m_maximum = 0.0f;
    float m_average = 0.0f;
    float m_total = 0.0f;
    int32_t m_count = 0;
};

/// One counter of the collision profiler.
struct plCollisionProfilerRecordCounter
{
    explicit plCollisionProfilerRecordCounter(const nuxString& name) : m_name(name) {}

    void Accumulate();
    void Reset();

    int32_t m_current = 0;
    int32_t m_total = 0;
    int32_t m_maximum = 0;
    int32_t m_count = 0;
    nuxString m_name;
};

/// One entry of the ring of recent contacts: the two parties' names (either may be null) and a display colour.
struct plCollisionEventDescription
{
    const nuxString* m_firstName = nullptr;
    const nuxString* m_secondName = nullptr;
    zlColor m_colour = zlColorWhite;
};
