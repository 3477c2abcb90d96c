/*
 * Converts between number tokens and values for the text streams, using from_chars and to_chars so
 * that the process's locale plays no part. Integers are gathered as a sign and a saturated
 * magnitude, which the signed and unsigned parsers then limit each in its own way. Floating output
 * goes to a sink as padding followed by digits, built in a local buffer or, for a large precision,
 * in a vector.
 */
#include "QL_NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    if (c >= 'a' && c <= 'z')
    {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'Z')
    {
        return c - 'A' + 10;
    }
    // 36 is no digit in base 8, 10 or 16, so it ends the digit loop, as the terminating NUL does
    // too.
    return 36;
}

/// The parts of a base-0 integer token: its sign and its magnitude, saturated well above 32 bits.
struct IntegerToken
{
    bool negative = false;
    uint64_t magnitude = 0;
};

IntegerToken ParseInteger(const char* text)
{
    // The cap lies above the 32-bit limits, so overflow stays visible to the callers, and low
    // enough that the cap times 16 plus a digit still fits in 64 bits.
    constexpr uint64_t saturated = uint64_t{1} << 40;
    IntegerToken token;
    while (qlIsSpace(*text))
    {
        ++text;
    }
    if (*text == '+' || *text == '-')
    {
        token.negative = *text == '-';
        ++text;
    }
    int base = 10;
    // The prefix counts only when a hex digit follows: "0x1F" gives 31, while "0xg" is read in
    // octal as 0 and stops at the x.
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X') && DigitValue(text[2]) < 16)
    {
        base = 16;
        text += 2;
    }
    else if (text[0] == '0')
    {
        base = 8;
    }
    for (; DigitValue(*text) < base; ++text)
    {
        token.magnitude = std::min(token.magnitude * base + DigitValue(*text), saturated);
    }
    return token;
}

/// The decimal exponent of a "d.ddde+XX" text.
int ExponentOf(const char* text, const char* end)
{
    const char* mark = std::find(text, end, 'e');
    int exponent = 0;
    // from_chars does not accept a leading plus, so it is stepped over; a minus is left for it to
    // read.
    std::from_chars(mark + 1 + (mark[1] == '+'), end, exponent);
    return exponent;
}

void WritePadded(qlTextSink& sink, const char* text, int length, int width)
{
    static constexpr char spaces[] = "                                ";
    constexpr int spaceCount = sizeof spaces - 1;
    // A width of -1, or one shorter than the text, makes the padding negative or zero and writes
    // no spaces; wide fields are filled in chunks.
    for (int padding = width - length; padding > 0; padding -= spaceCount)
    {
        sink.Write(spaces, std::min(padding, spaceCount));
    }
    sink.Write(text, length);
}

/// "%#.<precision>g" into `buffer`, which holds precision + 16 characters.
int FormatAlternative(char* buffer, int capacity, double value, int precision)
{
    char* end = buffer + capacity;
    // The scientific form comes first because its exponent is the one after rounding. At precision
    // 6, 9.9999996 becomes 1.00000e+01, so exponent 1 picks the fixed form "10.0000".
    char* last = std::to_chars(buffer, end, value, std::chars_format::scientific, precision - 1).ptr;
    const int exponent = ExponentOf(buffer, last);
    if (exponent >= -4 && exponent < precision)
    {
        // For 1234.5 at precision 6 the exponent is 3, leaving 6 - 1 - 3 = 2 decimals: "1234.50".
        last = std::to_chars(buffer, end, value, std::chars_format::fixed, precision - 1 - exponent).ptr;
        if (std::find(buffer, last, '.') == last)
        {
            *last++ = '.';
        }
    }
    else if (std::find(buffer, last, '.') == last)
    {
        char* mark = std::find(buffer, last, 'e');
        // Precision 1 gives no point, so the exponent part moves up one place to make room:
        // "1e+06" becomes "1.e+06".
        std::memmove(mark + 1, mark, last - mark);
        *mark = '.';
        ++last;
    }
    return static_cast<int>(last - buffer);
}
}  // namespace

int32_t qlParseSigned(const char* token)
{
    const IntegerToken parsed = ParseInteger(token);
    // The magnitude is at most 2^40, so negating it in 64 bits cannot overflow before the clamp.
    const int64_t value = parsed.negative ? -static_cast<int64_t>(parsed.magnitude) : parsed.magnitude;
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

uint32_t qlParseUnsigned(const char* token)
{
    const IntegerToken parsed = ParseInteger(token);
    // This test comes before the sign is looked at, so "-4294967296" gives 0xFFFFFFFF; "-1" fits
    // and gives the same value by wrapping.
    if (parsed.magnitude > std::numeric_limits<uint32_t>::max())
    {
        return std::numeric_limits<uint32_t>::max();
    }
    const uint32_t magnitude = static_cast<uint32_t>(parsed.magnitude);
    return parsed.negative ? 0u - magnitude : magnitude;
}

double qlParseDouble(const char* token)
{
    while (qlIsSpace(*token))
    {
        ++token;
    }
    // The sign is taken by hand because from_chars refuses a plus and knows no "0x" prefix, which
    // may follow the sign.
    bool negative = false;
    if (*token == '+' || *token == '-')
    {
        negative = *token == '-';
        ++token;
    }
    const char* end = token + std::strlen(token);
    std::chars_format format = std::chars_format::general;
    if (token[0] == '0' && (token[1] == 'x' || token[1] == 'X'))
    {
        format = std::chars_format::hex;
        token += 2;
    }
    double value = 0.0;
    const auto [last, error] = std::from_chars(token, end, value, format);
    if (error == std::errc::result_out_of_range)
    {
        // An exponent that is too large gives infinity, one that is too small gives 0, as in atof.
        const char* mark =
            std::find_if(token, last, [](char c) { return c == 'e' || c == 'E' || c == 'p' || c == 'P'; });
        value = (mark != last && mark[1] == '-') ? 0.0 : std::numeric_limits<double>::infinity();
    }
    else if (error != std::errc())
    {
        value = 0.0;
    }
    // Applying the sign last keeps it on zeros and infinities too.
    return negative ? -value : value;
}

float qlNarrowToFloat(double value)
{
    // Half a unit in the last place past the largest float: below it a value rounds to that float, as the
    // processors' conversion does; from it on (the tie goes to the even neighbour) to infinity.
    constexpr double roundsToInfinity = double{std::numeric_limits<float>::max()} + 0x1p103;
    // Converting a double beyond float's range is undefined in C++, so those values are settled
    // before the cast. NaN fails both tests and goes through the cast.
    if (value >= roundsToInfinity)
    {
        return std::numeric_limits<float>::infinity();
    }
    if (value <= -roundsToInfinity)
    {
        return -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

void qlFormatFloating(qlTextSink& sink, double value, int width, int precision)
{
    constexpr int defaultPrecision = 6;
    constexpr int spareCharacters = 16;  // sign, point, exponent and its sign
    // Giving either width or precision selects the "#" form, which keeps trailing zeros: 0.5 is
    // "0.5" with neither and "0.500000" with width 8.
    const bool alternative = width >= 0 || precision >= 0;
    if (precision < 0)
    {
        precision = defaultPrecision;
    }
    precision = std::max(precision, 1);

    char local[64];
    std::vector<char> large;
    char* buffer = local;
    int capacity = sizeof local;
    // Precisions up to 48 fit the local array; larger ones take the vector.
    if (precision + spareCharacters > capacity)
    {
        large.resize(precision + spareCharacters);
        buffer = large.data();
        capacity = static_cast<int>(large.size());
    }

    int length = 0;
    // Infinities and NaN have no exponent to parse, so they bypass FormatAlternative.
    if (!alternative || !std::isfinite(value))
    {
        length = static_cast<int>(
            std::to_chars(buffer, buffer + capacity, value, std::chars_format::general, precision).ptr - buffer);
    }
    else
    {
        length = FormatAlternative(buffer, capacity, value, precision);
    }
    WritePadded(sink, buffer, length, width);
}
