/*
 * Encodes the basic types into the bytes that the binary input stream takes back. Integers and
 * floats go out low byte first in a fixed width, a double in the layout of qlStoreDouble, and text
 * with its terminator. The values are passed by reference to suit the interface shared with
 * reading, but are only read here.
 */
#include "QL_BinaryOutputStream.h"

#include "QL_BinaryEncoding.h"

#include <bit>
#include <cstring>

namespace
{
void Write8(qlStream& stream, unsigned char value)
{
    stream.SerialiseData(&value, 1);
}

void Write16(qlStream& stream, uint16_t value)
{
    unsigned char bytes[2];
    qlStoreLittle16(bytes, value);
    stream.SerialiseData(bytes, sizeof bytes);
}

void Write32(qlStream& stream, uint32_t value)
{
    unsigned char bytes[4];
    qlStoreLittle32(bytes, value);
    stream.SerialiseData(bytes, sizeof bytes);
}
}  // namespace

qlStream& qlBinaryOutputStream::Serialise(char& value)
{
    Write8(*this, static_cast<unsigned char>(value));
    return *this;
}

qlStream& qlBinaryOutputStream::Serialise(signed char& value)
{
    Write8(*this, static_cast<unsigned char>(value));
    return *this;
}

qlStream& qlBinaryOutputStream::Serialise(unsigned char& value)
{
    Write8(*this, value);
    return *this;
}

qlStream& qlBinaryOutputStream::Serialise(short& value)
{
    Write16(*this, static_cast<uint16_t>(value));
    return *this;
}

qlStream& qlBinaryOutputStream::Serialise(unsigned short& value)
{
    Write16(*this, value);
    return *this;
}

qlStream& qlBinaryOutputStream::Serialise(int& value)
{
    Write32(*this, static_cast<uint32_t>(value));
    return *this;
}

qlStream& qlBinaryOutputStream::Serialise(unsigned int& value)
{
    Write32(*this, value);
    return *this;
}

qlStream& qlBinaryOutputStream::Serialise(long& value)
{
    // Four bytes are stored whatever the size of long, so the value must fit into 32 bits to be
    // read back unchanged.
    Write32(*this, static_cast<uint32_t>(value));
    return *this;
}

qlStream& qlBinaryOutputStream::Serialise(unsigned long& value)
{
    Write32(*this, static_cast<uint32_t>(value));
    return *this;
}

qlStream& qlBinaryOutputStream::Serialise(float& value)
{
    // The bit pattern is stored, not a converted number: 1.0f is 0x3F800000 and goes out as 00 00
    // 80 3F.
    Write32(*this, std::bit_cast<uint32_t>(value));
    return *this;
}

qlStream& qlBinaryOutputStream::Serialise(double& value)
{
    unsigned char bytes[8];
    // 1.0 has the high word 0x3FF00000 and goes out as 00 00 F0 3F, then four zero bytes.
    qlStoreDouble(bytes, value);
    SerialiseData(bytes, sizeof bytes);
    return *this;
}

qlStream& qlBinaryOutputStream::Serialise(bool& value)
{
    // As stored: a bool holds 0 or 1.
    Write8(*this, value ? 1 : 0);
    return *this;
}

qlStream& qlBinaryOutputStream::Serialise(void* data, int size)
{
    if (size == 0)
    {
        // As in reading, size 0 stands for text, so data must then end in a NUL.
        return SerialiseText(static_cast<char*>(data), 0);
    }
    SerialiseData(data, size);
    return *this;
}

qlStream& qlBinaryOutputStream::SerialiseText(char* text, int)
{
    // The terminator is written too, since it is the only thing that tells the reader where the
    // text ends: "abc" takes 4 bytes. The capacity matters only for reading, which is why block
    // names can be written with 0.
    SerialiseData(text, static_cast<int>(std::strlen(text)) + 1);
    return *this;
}
