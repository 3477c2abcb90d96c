/*
 * Measures elapsed time from a stored tick count, and splits the current time into calendar
 * fields.
 */
#include "NUX_TimeMark.h"

#include "OSTime.h"

namespace
{
constexpr uint64_t c_microsPerTickGroup = 8;
// Grouping 8 microseconds keeps the fraction: at 40.5 ticks per microsecond this is exactly 324.
constexpr uint64_t c_ticksIn8Micros = uint64_t{OSTimerClock} * c_microsPerTickGroup / 1'000'000;
constexpr float c_microsPerSecond = 1'000'000.0f;
}  // namespace

nuxTimeMark::nuxTimeMark() : m_ticks(OSGetTick()) {}

void nuxTimeMark::Set()
{
    m_ticks = OSGetTick();
}

uint32_t nuxTimeMark::MicrosPast() const
{
    // Unsigned subtraction stays right across one wrap of the counter.
    const uint32_t elapsed = OSGetTick() - m_ticks;
    return static_cast<uint32_t>(uint64_t{elapsed} * c_microsPerTickGroup / c_ticksIn8Micros);
}

float nuxTimeMark::SecondsPast() const
{
    return static_cast<float>(MicrosPast()) / c_microsPerSecond;
}

nuxCurrentDateAndTime::nuxCurrentDateAndTime()
{
    OSCalendarTime calendar;
    OSTicksToCalendarTime(OSGetTime(), &calendar);
    m_year = calendar.year;
    // The calendar counts months from 0; m_month counts from 1.
    m_month = calendar.mon + 1;
    m_day = calendar.mday;
    m_hour = calendar.hour;
    m_minute = calendar.min;
    m_second = calendar.sec;
    m_weekday = calendar.wday;
    m_dayOfYear = calendar.yday;
}
