#pragma once

#include "QL_InputStream.h"

/// Reads the binary encoding: integers and floats little-endian, one byte for a bool (any non-zero byte
/// is true), and a double as its high word little-endian followed by its low word big-endian, as the
/// files of the console have always stored it.
class qlBinaryInputStream : public qlInputStream
{
public:
    qlStream& Serialise(char& value) override;
    qlStream& Serialise(signed char& value) override;
    qlStream& Serialise(unsigned char& value) override;
    qlStream& Serialise(short& value) override;
    qlStream& Serialise(unsigned short& value) override;
    qlStream& Serialise(int& value) override;
    qlStream& Serialise(unsigned int& value) override;
    qlStream& Serialise(long& value) override;
    qlStream& Serialise(unsigned long& value) override;
    qlStream& Serialise(float& value) override;
    qlStream& Serialise(double& value) override;
    qlStream& Serialise(bool& value) override;
    qlStream& Serialise(void* data, int size) override;
    qlStream& SerialiseText(char* text, int capacity) override;

protected:
    constexpr qlBinaryInputStream() : qlInputStream(true) {}
};
