/*
 * Decodes the binary form of the basic types. The numeric overloads fetch a fixed number of bytes
 * through SerialiseData and assemble them in the file's byte order, so the result does not depend
 * on the machine; the widths must match those of the binary output stream. The byte buffers start
 * at zero, so nothing indeterminate is decoded when a read delivers no data.
 */
#include "QL_BinaryInputStream.h"

#include "QL_BinaryEncoding.h"

#include <bit>

namespace
{
template <typename T>
T ReadByte(qlStream& stream)
{
    unsigned char byte = 0;
    stream.SerialiseData(&byte, 1);
    return static_cast<T>(byte);
}

uint16_t Read16(qlStream& stream)
{
    unsigned char bytes[2] = {};
    stream.SerialiseData(bytes, sizeof bytes);
    return qlLoadLittle16(bytes);
}

uint32_t Read32(qlStream& stream)
{
    unsigned char bytes[4] = {};
    stream.SerialiseData(bytes, sizeof bytes);
    // The bytes 78 56 34 12 give 0x12345678.
    return qlLoadLittle32(bytes);
}
}  // namespace

qlStream& qlBinaryInputStream::Serialise(char& value)
{
    value = ReadByte<char>(*this);
    return *this;
}

qlStream& qlBinaryInputStream::Serialise(signed char& value)
{
    value = ReadByte<signed char>(*this);
    return *this;
}

qlStream& qlBinaryInputStream::Serialise(unsigned char& value)
{
    value = ReadByte<unsigned char>(*this);
    return *this;
}

qlStream& qlBinaryInputStream::Serialise(short& value)
{
    value = static_cast<short>(Read16(*this));
    return *this;
}

qlStream& qlBinaryInputStream::Serialise(unsigned short& value)
{
    value = Read16(*this);
    return *this;
}

qlStream& qlBinaryInputStream::Serialise(int& value)
{
    value = static_cast<int32_t>(Read32(*this));
    return *this;
}

qlStream& qlBinaryInputStream::Serialise(unsigned int& value)
{
    value = Read32(*this);
    return *this;
}

qlStream& qlBinaryInputStream::Serialise(long& value)
{
    // A long takes four bytes in the file, even where it has eight in memory. Going through
    // int32_t keeps the sign: FF FF FF FF gives -1, not 4294967295.
    value = static_cast<int32_t>(Read32(*this));
    return *this;
}

qlStream& qlBinaryInputStream::Serialise(unsigned long& value)
{
    value = Read32(*this);
    return *this;
}

qlStream& qlBinaryInputStream::Serialise(float& value)
{
    value = std::bit_cast<float>(Read32(*this));
    return *this;
}

qlStream& qlBinaryInputStream::Serialise(double& value)
{
    unsigned char bytes[8] = {};
    SerialiseData(bytes, sizeof bytes);
    value = qlLoadDouble(bytes);
    return *this;
}

qlStream& qlBinaryInputStream::Serialise(bool& value)
{
    // Read as a byte and compared, since a bool must not be loaded with a bit pattern other than 0
    // or 1.
    value = ReadByte<unsigned char>(*this) != 0;
    return *this;
}

qlStream& qlBinaryInputStream::Serialise(void* data, int size)
{
    if (size == 0)
    {
        // Size 0 means NUL-terminated text, so data must then have room for c_defaultTextCapacity
        // characters.
        return SerialiseText(static_cast<char*>(data), c_defaultTextCapacity);
    }
    SerialiseData(data, size);
    return *this;
}

qlStream& qlBinaryInputStream::SerialiseText(char* text, int capacity)
{
    if (capacity <= 0)
    {
        SetGood(false);
        return *this;
    }
    // The capacity includes the terminator: with 4, "abc" fits. For "abcd" four bytes are
    // consumed, "abc" is kept and the stream fails.
    for (int length = 0; length < capacity; ++length)
    {
        char byte = 0;
        SerialiseData(&byte, 1);
        if (!Good())
        {
            text[length] = '\0';
            return *this;
        }
        text[length] = byte;
        if (byte == '\0')
        {
            return *this;
        }
    }
    // No terminator within the buffer: keep what fitted, terminated, and fail.
    text[capacity - 1] = '\0';
    SetGood(false);
    return *this;
}
