/*
 * Keeps a running total of bytes read and calls a callback each time the total reaches the next
 * threshold.
 */
#include "QL_ByteCount.h"

#include <cstdint>

namespace
{
constinit int bytesread = 0;
constinit qlByteCountCallback g_byteCountCallback = nullptr;
constinit int bytespercallback = 1;
constinit int bytesfornextcallback = 1;

/// The count wraps after 2 GB instead of overflowing.
int WrappingAdd(int a, int b)
{
    return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
}  // namespace

void qlByteCountSetCallback(qlByteCountCallback callback, int step)
{
    g_byteCountCallback = callback;
    bytespercallback = step <= 0 ? 1 : step;
    bytesfornextcallback = WrappingAdd(bytesread, bytespercallback);
}

int qlByteCountGet()
{
    return bytesread;
}

void qlByteCountReset()
{
    bytesread = 0;
    bytesfornextcallback = bytespercallback;
}

// Leaves the threshold alone, so bytes counted again after a reduction do not repeat a callback.
void qlBytesCountReduce(int bytes)
{
    bytesread = WrappingAdd(bytesread, -bytes);
}

// One large addition gives one callback: with step 100 and threshold 100, adding 250 makes the
// threshold 100 + (150 / 100 + 1) * 100 = 300. It is updated first, so the callback may reset the
// count.
void qlByteCountAdd(int bytes)
{
    bytesread = WrappingAdd(bytesread, bytes);
    if (g_byteCountCallback && bytesread >= bytesfornextcallback)
    {
        const int64_t behind = int64_t{bytesread} - bytesfornextcallback;
        bytesfornextcallback =
            static_cast<int>(bytesfornextcallback + (behind / bytespercallback + 1) * bytespercallback);
        g_byteCountCallback(bytesread);
    }
}
