/*
 * Wraps a stream and, for binary data, writes or checks a four-byte magic during construction, so
 * the first caller already stands behind it. It also holds the base that the block, string and
 * text code builds on: byte and token reads that report failure through Good(), the indentation
 * depth, and the check that keeps a damaged element count from being believed.
 */
#include "QL_Serialiser.h"

#include "NUX_FatalError.h"
#include "QL_NumberText.h"
#include "QL_StreamLimits.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace
{
constexpr char c_magic[] = "QUIB";
constexpr int c_magicLength = 4;
constexpr int c_textBytesPerElement = 2;  // one value and its separator
}  // namespace

qlSerialiser::qlSerialiser(qlStream* stream) : qlStreamDecorator(stream)
{
    if (!IsBinary())
    {
        return;
    }
    if (Reading())
    {
        if (!Good())
        {
            nuxInternal::FatalErrorStream::s_instance << nuxInternal::FormatDebugString(
                "Attempting to serialise in from a bad Quib binary stream %s\n", FileName().c_str());
        }
        // The fifth byte stays NUL, so the message below can print the bytes read as a string.
        char magic[c_magicLength + 1] = "ZZZZ";
        Serialise(magic, c_magicLength);
        if (std::memcmp(magic, c_magic, c_magicLength) != 0)
        {
            nuxInternal::FatalErrorStream::s_instance << nuxInternal::FormatDebugString(
                "%s not binary file\n<%s>\n<%s>\n", FileName().c_str(), magic, c_magic);
        }
    }
    else
    {
        char magic[] = "QUIB";
        Serialise(magic, c_magicLength);
    }
}

bool qlSerialiser::ReadByte(char& byte)
{
    byte = '\0';
    SerialiseData(&byte, 1);
    return Good();
}

void qlSerialiser::SkipSpaces()
{
    for (;;)
    {
        // The end of the spaces shows only by reading one byte too far, so that byte is given
        // back.
        const int position = Tell();
        char byte = '\0';
        if (!ReadByte(byte))
        {
            break;
        }
        if (!qlIsSpace(byte))
        {
            Seek(position);
            break;
        }
    }
}

bool qlSerialiser::ReadToken(char* token, int capacity)
{
    token[0] = '\0';
    SerialiseText(token, capacity);
    return Good();
}

qlSerialiser& qlSerialiser::SetLabelWidth(int width)
{
    if (width >= 0)
    {
        m_labelWidth = width;
    }
    return *this;
}

qlSerialiser& qlSerialiser::Indent(int delta)
{
    m_indent += delta;
    if (m_indent < 0)
    {
        // More closes than opens: the depth stays at 0 and the stream fails.
        m_indent = 0;
        SetGood(false);
    }
    return *this;
}

int qlSerialiser::BytesLeft()
{
    int left = qlStreamBytesLeft(*Inner());
    if (IsBinary() && !m_blocks.empty())
    {
        // Inside a binary block the block's end is the nearer limit, and a position beyond it
        // leaves 0 rather than a negative number.
        left = std::min(left, std::max(m_blocks.back().position - Tell(), 0));
    }
    return left;
}

bool qlSerialiser::CountFits(int64_t count, int minimumElementBytes)
{
    if (!Reading())
    {
        return true;
    }
    const int elementBytes = IsBinary() ? std::max(minimumElementBytes, 1) : c_textBytesPerElement;
    // The range tests come first, so the 64-bit product cannot overflow. Ten binary elements of 4
    // bytes need 40 bytes and fail with 39 left; in text they need at least 20.
    if (count < 0 || count > std::numeric_limits<int>::max() || count * elementBytes > BytesLeft())
    {
        SetGood(false);
        return false;
    }
    return true;
}

qlSerialiser& qlSerialiser::SerialiseCount(int& count, int minimumElementBytes)
{
    Serialise(count);
    if (Reading() && (!Good() || !CountFits(count, minimumElementBytes)))
    {
        // Zero keeps a caller from allocating or looping on a count the data cannot back.
        count = 0;
    }
    return *this;
}
