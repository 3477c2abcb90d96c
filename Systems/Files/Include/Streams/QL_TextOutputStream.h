#pragma once

#include "QL_OutputStream.h"

/// Writes every value as a token followed by one space: integers in decimal (characters as signed
/// numbers), bools as "true" or "false", floats as "%g" or, with a width or precision set, in the
/// alternative "%#g" form with them. Numbers are always written in the "C" locale and in full,
/// whatever their width.
class qlTextOutputStream : public qlOutputStream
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
    /// With a size of 0, the text and a space.
    qlStream& Serialise(void* data, int size) override;
    qlStream& SerialiseText(char* text, int capacity) override;
    void SetPrecision(int width, int precision) override;
    void GetPrecision(int& width, int& precision) const override;

protected:
    constexpr qlTextOutputStream() : qlOutputStream(false) {}

private:
    void WriteSigned(int32_t value);
    void WriteUnsigned(uint32_t value);
    void WriteFloating(double value);

    int m_width = -1;
    int m_precision = -1;
};
