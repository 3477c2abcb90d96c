#pragma once

#include <cstdint>

/// A stamp of the console's tick counter that tells how much time has passed since.
class nuxTimeMark
{
public:
    nuxTimeMark();

    void Set();

    /// Exact for intervals below the tick counter's wrap (about 106 s).
    uint32_t MicrosPast() const;
    float SecondsPast() const;

private:
    uint32_t m_ticks = 0;
};

/// The calendar now.
class nuxCurrentDateAndTime
{
public:
    nuxCurrentDateAndTime();

    int m_year = 0;
    int m_month = 0;  // 1 to 12
    int m_day = 0;    // of the month
    int m_hour = 0;
    int m_minute = 0;
    int m_second = 0;
    int m_weekday = 0;
    int m_dayOfYear = 0;
};
