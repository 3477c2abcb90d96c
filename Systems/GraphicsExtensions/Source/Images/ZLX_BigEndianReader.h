#pragma once

#include "QL_BinaryInputStream.h"
#include "QL_ByteOrder.h"
#include "QL_StreamLimits.h"

#include <algorithm>
#include <climits>
#include <cstdint>

/// Big-endian numbers from raw bytes of a binary stream, as image files store them. A failed read gives 0 and
/// leaves the stream not good, so that callers test Good() after a run of reads.
class zlxBigEndianReader
{
public:
    explicit zlxBigEndianReader(qlBinaryInputStream& stream) : m_stream(stream) {}

    uint32_t Word()
    {
        unsigned char bytes[4] = {};
        Bytes(bytes, 4);
        return qlLoadBig32(bytes);
    }
    uint16_t Half()
    {
        unsigned char bytes[2] = {};
        Bytes(bytes, 2);
        return qlLoadBig16(bytes);
    }
    unsigned char Byte()
    {
        unsigned char byte = 0;
        Bytes(&byte, 1);
        return byte;
    }
    void Bytes(unsigned char* out, int count)
    {
        if (count > 0 && m_stream.Good())
        {
            m_stream.SerialiseData(out, count);
        }
    }
    /// Passes over `count` bytes (at most to the end of the data).
    void Skip(int64_t count)
    {
        if (count > 0 && m_stream.Good())
        {
            m_stream.Seek(Clamp(Tell() + count));
        }
    }
    /// Moves to `position`, taken from Tell() before.
    void SeekTo(int64_t position)
    {
        if (m_stream.Good())
        {
            m_stream.Seek(Clamp(position));
        }
    }
    int64_t Tell() const { return m_stream.Tell(); }
    bool Good() const { return m_stream.Good(); }
    bool AtEnd() const { return m_stream.Eof(); }
    /// Whether `count` elements of `bytes` each can still come from the stream; the stream turns not good
    /// when they cannot.
    bool Fits(int64_t count, int bytes) { return qlStreamCountFits(m_stream, count, bytes); }
    qlBinaryInputStream& Stream() const { return m_stream; }

private:
    static int Clamp(int64_t position) { return static_cast<int>(std::clamp<int64_t>(position, 0, INT_MAX)); }

    qlBinaryInputStream& m_stream;
};
