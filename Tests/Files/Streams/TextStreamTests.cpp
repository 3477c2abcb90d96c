/*
 * Pins down the text form of the streams, using memory streams in place of files. Output tests
 * send one value through Written and compare the token, mostly with what Printed gets from the C
 * library for the same layout. Input tests parse short literals and check three things that vary
 * by type: the value stored, how far the stream has moved, and whether it is still good.
 */
#include "QL_TestStreams.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <limits>

namespace
{
// A negative width or precision leaves that part of the layout unset, as in Printed, so the two
// can be called with the same arguments.
template <typename T>
std::string Written(T value, int width = -1, int precision = -1)
{
    qlTestOutput output(false);
    output.Stream().SetPrecision(width, precision);
    output.Stream().Serialise(value);
    EXPECT_TRUE(output.Stream().Good());
    return output.Text();
}

/// What printf makes of a double with the layout that the text stream is given.
std::string Printed(double value, int width, int precision)
{
    char format[32];
    if (width < 0 && precision < 0)
    {
        std::snprintf(format, sizeof format, "%%g ");
    }
    else if (width < 0)
    {
        std::snprintf(format, sizeof format, "%%#.%dg ", precision);
    }
    else if (precision < 0)
    {
        std::snprintf(format, sizeof format, "%%#%dg ", width);
    }
    else
    {
        // The doubled percent sign survives as one, so width 12 and precision 4 build the format
        // "%#12.4g ". The # flag keeps trailing zeros.
        std::snprintf(format, sizeof format, "%%#%d.%dg ", width, precision);
    }
    // The first call only measures. The length excludes the NUL, hence the extra 1 below, which
    // lands on the string's own terminator.
    const int length = std::snprintf(nullptr, 0, format, value);
    std::string text(length, '\0');
    std::snprintf(text.data(), length + 1, format, value);
    return text;
}
}  // namespace

TEST(TextOutputStream, WritesTokensFollowedByASpace)
{
    EXPECT_EQ(Written<char>('A'), "65 ");
    EXPECT_EQ(Written<char>(static_cast<char>(0xC8)), "-56 ");  // signed on every processor
    EXPECT_EQ(Written<unsigned char>(200), "200 ");
    EXPECT_EQ(Written<short>(-32768), "-32768 ");
    EXPECT_EQ(Written<int>(-2147483647 - 1), "-2147483648 ");
    EXPECT_EQ(Written<unsigned int>(4294967295u), "4294967295 ");
    EXPECT_EQ(Written<long>(-7), "-7 ");
    EXPECT_EQ(Written<bool>(false), "false ");
    EXPECT_EQ(Written<bool>(true), "true ");
    EXPECT_EQ(Written<float>(1.5f), "1.5 ");
    EXPECT_EQ(Written<float>(1.5f, -1, 3), "1.50 ");
}

TEST(TextOutputStream, FloatsFollowPrintfForEveryLayout)
{
    // Several values sit where %g changes form: 0.0001 stays fixed but 0.00001 becomes 1e-05, and
    // 999999.4 rounds to six digits without gaining an exponent.
    const double values[] = {0.0,
                             -0.0,
                             1.0,
                             1.5,
                             0.1,
                             -2.5e-5,
                             123456789.0,
                             1e-300,
                             6.02214076e23,
                             100000.0,
                             999999.4,
                             0.0001,
                             0.00001,
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::denorm_min()};
    // Precision 0 counts as 1 for %g. In the pair {0, 2} the width prints as a lone 0, which
    // printf takes as a flag, so nothing is padded.
    const std::pair<int, int> layouts[] = {{-1, -1}, {-1, 0}, {-1, 1}, {-1, 3}, {-1, 17},
                                           {8, -1},  {1, -1}, {12, 4}, {0, 2}};
    for (const double value : values)
    {
        for (const auto& [width, precision] : layouts)
        {
            EXPECT_EQ(Written(value, width, precision), Printed(value, width, precision))
                << value << " width " << width << " precision " << precision;
        }
    }
}

// With the default six digits, 999999.5 rounds up to 1000000, whose exponent 6 is no longer below
// the precision, so the exponent form is due with all six digits. The text is already longer than
// the width of 8, so no padding appears.
TEST(TextOutputStream, RoundingUpToANewExponentKeepsTheDigits)
{
    // Written out by hand: the C library of this machine gives "1.e+06" here.
    EXPECT_EQ(Written(999999.5, 8, -1), "1.00000e+06 ");
    EXPECT_EQ(Written(9.9996, -1, 4), "10.00 ");
}

TEST(TextOutputStream, WideNumbersAreWrittenInFull)
{
    // Far beyond any buffer of a formatted number.
    EXPECT_EQ(Written(1.0 / 3.0, 300, 120), Printed(1.0 / 3.0, 300, 120));
    EXPECT_EQ(Written(2.0, -1, 400), Printed(2.0, -1, 400));
}

TEST(TextInputStream, NumbersAreReadInBaseZeroAndLeaveTheNewline)
{
    qlTextMemoryInputStream input("  0x10\n7");
    int first = 0;
    int second = 0;
    input.Serialise(first);
    EXPECT_EQ(first, 16);
    EXPECT_EQ(input.Tell(), 6);  // the newline is still unread
    input.Serialise(second);
    EXPECT_EQ(second, 7);
    EXPECT_FALSE(input.Good());  // the number ended the data
}

TEST(TextInputStream, IntegersConvertAsOnTheConsole)
{
    // The prefix picks the base: 017 is octal 15 and 0x1F is 31. Values out of range stop at the
    // nearest limit, trailing letters end the number, and text without digits gives 0.
    const std::pair<const char*, int32_t> signedCases[] = {
        {"017", 15},   {"-0x1F", -31}, {"+12", 12}, {"99999999999", 2147483647},      {"-99999999999", -2147483647 - 1},
        {"12abc", 12}, {"abc", 0},     {"0x", 0},   {"-2147483648", -2147483647 - 1},
    };
    for (const auto& [text, expected] : signedCases)
    {
        qlTextMemoryInputStream input(std::string(text) + " ");
        int value = -99;
        input.Serialise(value);
        EXPECT_EQ(value, expected) << text;
    }
    // Too large a value stops at the maximum, but a negative one wraps: -5 becomes 2^32 - 5 =
    // 4294967291.
    const std::pair<const char*, uint32_t> unsignedCases[] = {
        {"4294967295", 4294967295u}, {"4294967296", 4294967295u}, {"-1", 4294967295u},
        {"-5", 4294967291u},         {"0xFFFFFFFF", 4294967295u},
    };
    for (const auto& [text, expected] : unsignedCases)
    {
        qlTextMemoryInputStream input(std::string(text) + " ");
        // Where unsigned long has 64 bits, the result must still be the 32-bit one, so "-1" may
        // not fill the upper half.
        unsigned long value = 0;
        input.Serialise(value);
        EXPECT_EQ(value, expected) << text;
    }
}

TEST(TextInputStream, FloatsConvertTheLongestNumber)
{
    const std::pair<const char*, double> cases[] = {
        {"1.5", 1.5},
        {"-2.5e-3", -2.5e-3},
        {"+4", 4.0},
        {"0x1p3", 8.0},
        {"1e999", std::numeric_limits<double>::infinity()},
        {"1e-999", 0.0},
        {"2.5kg", 2.5},
        {"x", 0.0},
        {"inf", std::numeric_limits<double>::infinity()},
    };
    for (const auto& [text, expected] : cases)
    {
        qlTextMemoryInputStream input(std::string(text) + " ");
        // Starts at a value that no case expects, so the cases giving 0.0 prove that something was
        // stored.
        double value = -1.0;
        input.Serialise(value);
        EXPECT_EQ(value, expected) << text;
    }
}

TEST(TextInputStream, FloatsRoundToTheNearestFloat)
{
    // The largest float, 0x1.fffffep127, printed with eight and nine digits lies above it but within half a
    // unit, which is 2^103; from the half unit on, values round to infinity.
    constexpr float largest = std::numeric_limits<float>::max();
    constexpr float infinity = std::numeric_limits<float>::infinity();
    // 0x1.ffffffp127 is exactly the half unit and goes to infinity; the hexadecimal case above it
    // is the nearest double below that point and must come back down.
    const std::pair<const char*, float> cases[] = {
        {"3.4028235e+38", largest},
        {"-3.40282347e+38", -largest},
        {"0x1.fffffefffffffp127", largest},
        {"0x1.ffffffp127", infinity},
        {"3.4028236e+38", infinity},
        {"1e300", infinity},
        {"-1e300", -infinity},
        {"0.1", 0.1f},
    };
    for (const auto& [text, expected] : cases)
    {
        qlTextMemoryInputStream input(std::string(text) + " ");
        float value = 0.0f;
        input.Serialise(value);
        EXPECT_EQ(value, expected) << text;
    }
}

TEST(TextInputStream, AnOverlongNumberFailsAndGivesZero)
{
    // The limit lies between these two inputs: 35 characters are accepted and 36 are not. The
    // closing space keeps the end of the data from being the cause of a failure.
    qlTextMemoryInputStream fits(std::string(35, '1') + " ");
    double value = -1.0;
    fits.Serialise(value);
    EXPECT_TRUE(fits.Good());

    qlTextMemoryInputStream tooLong(std::string(36, '1') + " ");
    int number = -1;
    tooLong.Serialise(number);
    EXPECT_FALSE(tooLong.Good());
    EXPECT_EQ(number, 0);
}

TEST(TextInputStream, BoolsAreExactAndConsumeTheirEnd)
{
    qlTextMemoryInputStream input("false\ntrue ");
    bool value = true;
    input.Serialise(value);
    EXPECT_FALSE(value);
    EXPECT_EQ(input.Tell(), 6);  // the newline is consumed
    input.Serialise(value);
    EXPECT_TRUE(value);
    EXPECT_TRUE(input.Good());

    for (const char* text : {"True ", "falsey ", "1 "})
    {
        qlTextMemoryInputStream bad(text);
        // Unlike an overlong number, which stores 0, a word that is not exactly a bool leaves the
        // variable as it was.
        bool unchanged = true;
        bad.Serialise(unchanged);
        EXPECT_FALSE(bad.Good()) << text;
        EXPECT_TRUE(unchanged) << text;
    }
}

TEST(TextInputStream, TokensStopAtWhitespaceAndAtTheirCapacity)
{
    qlTextMemoryInputStream input("\t name\nnext");
    char token[8] = {};
    input.Serialise(token, 0);
    EXPECT_STREQ(token, "name");
    EXPECT_EQ(input.Tell(), 6);

    qlTextMemoryInputStream longer("abcdefghij ");
    // Seven characters and the NUL fill the eight bytes; cutting the token short also clears the
    // good flag.
    longer.SerialiseText(token, sizeof token);
    EXPECT_STREQ(token, "abcdefg");
    EXPECT_FALSE(longer.Good());

    qlTextMemoryInputStream unbounded(std::string(500, 'x'));
    // A size of 0 stands for the default capacity, not for the real array size. The 16 spare
    // bytes, filled with '#', would show a write past it.
    char buffer[qlStream::c_defaultTextCapacity + 16];
    std::fill(std::begin(buffer), std::end(buffer), '#');
    unbounded.Serialise(buffer, 0);
    EXPECT_FALSE(unbounded.Good());
    EXPECT_EQ(std::strlen(buffer), qlStream::c_defaultTextCapacity - 1u);
    EXPECT_EQ(buffer[qlStream::c_defaultTextCapacity], '#');  // nothing written past the capacity
}
