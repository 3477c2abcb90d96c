/*
 * Serves stream reads and writes from a caller's buffer, which is neither copied nor freed here.
 * One cursor moves between fixed begin and end pointers, and transfers are cut to the room left
 * before they advance it.
 */
#include "QL_MemoryStreams.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

// A negative size is taken as 0, which keeps m_end from falling before m_begin.
qlMemoryStream::qlMemoryStream(void* buffer, int size)
    : m_begin(static_cast<unsigned char*>(buffer)), m_cursor(m_begin), m_end(m_begin + std::max(size, 0))
{
}

const nuxString& qlMemoryStream::Name()
{
    static const nuxString name("***MEMORY STREAM***");
    return name;
}

// With 3 bytes left, a request for 8 gives 3 and a negative request gives 0.
int qlMemoryStream::Available(int size) const
{
    return static_cast<int>(std::min<std::ptrdiff_t>(m_end - m_cursor, std::max(size, 0)));
}

// A request that is too long still copies what is there and moves the cursor to the end, then
// returns false.
bool qlMemoryStream::ReadBytes(void* data, int size)
{
    const int count = Available(size);
    if (count > 0)
    {
        std::memcpy(data, m_cursor, count);
        m_cursor += count;
    }
    return count == size;
}

bool qlMemoryStream::WriteBytes(const void* data, int size)
{
    const int count = Available(size);
    if (count > 0)
    {
        std::memcpy(m_cursor, data, count);
        m_cursor += count;
    }
    return count == size;
}

void qlMemoryStream::SeekTo(int position)
{
    m_cursor = m_begin + std::clamp<std::ptrdiff_t>(position, 0, m_end - m_begin);
}

void qlBinaryMemoryInputStream::SerialiseData(void* data, int size)
{
    if (!ReadBytes(data, size))
    {
        SetGood(false);
    }
}

void qlBinaryMemoryOutputStream::SerialiseData(void* data, int size)
{
    if (!WriteBytes(data, size))
    {
        SetGood(false);
    }
}

void qlTextMemoryOutputStream::SerialiseData(void* data, int size)
{
    if (!WriteBytes(data, size))
    {
        SetGood(false);
    }
}
