/*
 * Checks that an element count read from a stream can be backed by the bytes it still holds.
 */
#include "QL_StreamLimits.h"

#include <algorithm>
#include <limits>

int qlStreamBytesLeft(qlStream& stream)
{
    const int position = stream.Tell();
    int end = stream.Size();
    if (end < 0)
    {
        // Probing for the end may clear the good flag, so flag and position are both put back.
        const bool good = stream.Good();
        stream.Seek(std::numeric_limits<int>::max());
        end = stream.Tell();
        stream.Seek(position);
        stream.SetGood(good);
    }
    return std::max(end - position, 0);
}

bool qlStreamCountFits(qlStream& stream, int64_t count, int minimumElementBytes)
{
    if (count < 0 || count > std::numeric_limits<int>::max() ||
        count * std::max(minimumElementBytes, 1) > qlStreamBytesLeft(stream))
    {
        stream.SetGood(false);
        return false;
    }
    return true;
}
