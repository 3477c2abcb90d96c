#pragma once

#include <cstdint>

/// Number tokens of the text streams, converted in the "C" locale whatever the process's locale is,
/// and with the results of a 32-bit console on every processor.

/// As strtol in base 0, the result clamped to 32 bits.
int32_t qlParseSigned(const char* token);
/// As strtoul in base 0 with a 32-bit unsigned long: a magnitude over 32 bits gives 0xFFFFFFFF, a
/// minus sign negates modulo 2^32.
uint32_t qlParseUnsigned(const char* token);
/// As atof: the longest prefix that is a number, 0 when there is none.
double qlParseDouble(const char* token);
/// A double narrowed to float with the rounding of the hardware: values that round past the largest float
/// go to the infinities, those within half a unit of it give it.
float qlNarrowToFloat(double value);

/// Receives formatted text in pieces.
class qlTextSink
{
public:
    virtual void Write(const char* text, int length) = 0;

protected:
    ~qlTextSink() = default;
};

/// Writes `value` as printf would with "%g" (width and precision -1), or with "%#.<p>g", "%#<w>g" or
/// "%#<w>.<p>g", in full whatever the width and precision.
void qlFormatFloating(qlTextSink& sink, double value, int width, int precision);

/// The "C" locale's whitespace: space, tab, newline, vertical tab, form feed and carriage return.
constexpr bool qlIsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
