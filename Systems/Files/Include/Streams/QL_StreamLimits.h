#pragma once

#include "QL_Stream.h"

#include <cstdint>

/// Checks for counts and sizes read from outside input, so that a damaged file fails through its
/// stream instead of reaching an allocation. qlSerialiser::SerialiseCount builds on them.

/// Bytes from the position to the end of the data: from Size() where the stream knows it, otherwise
/// found by seeking to the end and back, which leaves the position and the good flag as they were.
int qlStreamBytesLeft(qlStream& stream);

/// Whether `count` elements of at least `minimumElementBytes` each (taken as at least 1) can come from
/// the rest of the stream. A negative count or one that cannot fit turns the stream not good; a count worked
/// out in 64 bits may be given as it is.
bool qlStreamCountFits(qlStream& stream, int64_t count, int minimumElementBytes);
