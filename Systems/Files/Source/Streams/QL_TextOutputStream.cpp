/*
 * Writes values as text tokens, each followed by one space, which is what separates them for a
 * reader. Integers are formatted in a small local array, floating values go through
 * qlFormatFloating with the stored width and precision, and everything leaves through
 * SerialiseData.
 */
#include "QL_TextOutputStream.h"

#include "QL_NumberText.h"

#include <charconv>
#include <cstring>

namespace
{
/// Sends formatted pieces to the stream's raw transfer.
class StreamSink final : public qlTextSink
{
public:
    // The sink keeps a reference, so it must not outlive the stream; WriteFloating creates one for
    // each value.
    explicit StreamSink(qlStream& stream) : m_stream(stream) {}

    // SerialiseData takes a non-const pointer because reading streams fill the same parameter; the
    // cast lets constant text pass through it.
    void Write(const char* text, int length) override { m_stream.SerialiseData(const_cast<char*>(text), length); }

private:
    qlStream& m_stream;
};

constexpr char c_space[] = " ";
}  // namespace

void qlTextOutputStream::WriteSigned(int32_t value)
{
    // The longest value, "-2147483648", takes 11 characters, so the space always fits and to_chars
    // cannot run out of room.
    char text[16];
    char* end = std::to_chars(text, text + sizeof text, value).ptr;
    *end++ = ' ';
    SerialiseData(text, static_cast<int>(end - text));
}

void qlTextOutputStream::WriteUnsigned(uint32_t value)
{
    char text[16];
    char* end = std::to_chars(text, text + sizeof text, value).ptr;
    *end++ = ' ';
    SerialiseData(text, static_cast<int>(end - text));
}

void qlTextOutputStream::WriteFloating(double value)
{
    StreamSink sink(*this);
    qlFormatFloating(sink, value, m_width, m_precision);
    SerialiseData(const_cast<char*>(c_space), 1);
}

qlStream& qlTextOutputStream::Serialise(char& value)
{
    // Characters are written as signed numbers on every processor, whatever the sign of plain char.
    WriteSigned(static_cast<signed char>(value));
    return *this;
}

qlStream& qlTextOutputStream::Serialise(signed char& value)
{
    WriteSigned(value);
    return *this;
}

qlStream& qlTextOutputStream::Serialise(unsigned char& value)
{
    WriteUnsigned(value);
    return *this;
}

qlStream& qlTextOutputStream::Serialise(short& value)
{
    WriteSigned(value);
    return *this;
}

qlStream& qlTextOutputStream::Serialise(unsigned short& value)
{
    WriteUnsigned(value);
    return *this;
}

qlStream& qlTextOutputStream::Serialise(int& value)
{
    WriteSigned(value);
    return *this;
}

qlStream& qlTextOutputStream::Serialise(unsigned int& value)
{
    WriteUnsigned(value);
    return *this;
}

qlStream& qlTextOutputStream::Serialise(long& value)
{
    // Only the low 32 bits are written where long is wider, which matches what the text reader can
    // take back.
    WriteSigned(static_cast<int32_t>(value));
    return *this;
}

qlStream& qlTextOutputStream::Serialise(unsigned long& value)
{
    WriteUnsigned(static_cast<uint32_t>(value));
    return *this;
}

qlStream& qlTextOutputStream::Serialise(float& value)
{
    WriteFloating(value);
    return *this;
}

qlStream& qlTextOutputStream::Serialise(double& value)
{
    WriteFloating(value);
    return *this;
}

qlStream& qlTextOutputStream::Serialise(bool& value)
{
    static constexpr char trueText[] = "true ";
    static constexpr char falseText[] = "false ";
    if (value)
    {
        // The array's NUL is left out of the count; the space is part of the text.
        SerialiseData(const_cast<char*>(trueText), sizeof trueText - 1);
    }
    else
    {
        SerialiseData(const_cast<char*>(falseText), sizeof falseText - 1);
    }
    return *this;
}

qlStream& qlTextOutputStream::Serialise(void* data, int size)
{
    // Size 0 marks NUL-terminated text, as in the text input stream; other sizes are written raw
    // with no space after them.
    if (size == 0)
    {
        return SerialiseText(static_cast<char*>(data), 0);
    }
    SerialiseData(data, size);
    return *this;
}

// The capacity is ignored, since the length comes from the NUL. An empty text skips its own
// transfer and leaves just the space, which a reader passes over as whitespace.
qlStream& qlTextOutputStream::SerialiseText(char* text, int)
{
    const int length = static_cast<int>(std::strlen(text));
    if (length > 0)
    {
        SerialiseData(text, length);
    }
    SerialiseData(const_cast<char*>(c_space), 1);
    return *this;
}

// Applies to the floating values written afterwards; -1 for both gives the plain "%g" form.
void qlTextOutputStream::SetPrecision(int width, int precision)
{
    m_width = width;
    m_precision = precision;
}

void qlTextOutputStream::GetPrecision(int& width, int& precision) const
{
    width = m_width;
    precision = m_precision;
}
