/*
 * Reads the clock as ticks or as a time counted from 1 January 2000, and splits such a time into
 * calendar fields. Times before 2000 are negative and work too, because the divisions round down.
 */
#include "Clock.h"
#include "OS.h"

namespace
{

constexpr int64_t c_secondsPerDay = 86'400;
// The console's calendar at power-on: 1 January 2002, 00:00. Every run starts there.
constexpr int64_t c_powerOnSeconds = 731 * c_secondsPerDay;

constexpr int64_t FloorDivide(int64_t value, int64_t divisor)
{
    // Rounds down for a positive divisor: -1 second is day -1, where plain division gives day 0.
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

bool IsLeapYear(int32_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

}  // namespace

OSTick OSGetTick()
{
    return static_cast<OSTick>(platform::clock::Now());
}

OSTime OSGetTime()
{
    return c_powerOnSeconds * OSTimerClock + static_cast<OSTime>(platform::clock::Now());
}

void OSTicksToCalendarTime(OSTime ticks, OSCalendarTime* calendar)
{
    const int64_t seconds = FloorDivide(ticks, OSTimerClock);
    // The remainder is never negative, so no field below is either.
    const int64_t withinSecond = (ticks - seconds * OSTimerClock) * 1'000'000 / OSTimerClock;  // microseconds
    int64_t days = FloorDivide(seconds, c_secondsPerDay);
    const int64_t withinDay = seconds - days * c_secondsPerDay;

    calendar->usec = static_cast<int32_t>(withinSecond % 1000);
    calendar->msec = static_cast<int32_t>(withinSecond / 1000);
    calendar->sec = static_cast<int32_t>(withinDay % 60);
    calendar->min = static_cast<int32_t>(withinDay / 60 % 60);
    calendar->hour = static_cast<int32_t>(withinDay / 3600);
    // 1 January 2000 was a Saturday.
    constexpr int64_t saturday = 6;
    // Sunday is 0: day 0 gives 6, day 1 gives 7 - 7 = 0, day -1 gives 5.
    calendar->wday = static_cast<int32_t>(days + saturday - FloorDivide(days + saturday, 7) * 7);

    int32_t year = 2000;
    while (days < 0)
    {
        // The year steps back before its length is added: day -1 becomes day 364 of 1999.
        --year;
        days += IsLeapYear(year) ? 366 : 365;
    }
    while (days >= (IsLeapYear(year) ? 366 : 365))
    {
        days -= IsLeapYear(year) ? 366 : 365;
        ++year;
    }
    calendar->year = year;
    calendar->yday = static_cast<int32_t>(days);

    const int32_t monthLengths[12] = {31, IsLeapYear(year) ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int32_t month = 0;
    while (days >= monthLengths[month])
    {
        days -= monthLengths[month];
        ++month;
    }
    // Months count from 0, days of the month from 1: day 59 of 2000 leaves 28 after January, so
    // month 1, day 29.
    calendar->mon = month;
    calendar->mday = static_cast<int32_t>(days) + 1;
}
