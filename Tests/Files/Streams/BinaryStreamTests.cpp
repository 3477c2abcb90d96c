#include "QL_MemoryStreams.h"
#include "QL_StreamDecorator.h"
#include "QL_TestStreams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
using Bytes = std::vector<unsigned char>;

template <typename T>
Bytes Written(T value)
{
    qlTestOutput output(true);
    output.Stream().Serialise(value);
    EXPECT_TRUE(output.Stream().Good());
    return output.Bytes();
}

template <typename T>
T ReadBack(const Bytes& bytes)
{
    Bytes copy = bytes;
    qlBinaryMemoryInputStream input(copy.data(), static_cast<int>(copy.size()));
    T value{};
    input.Serialise(value);
    EXPECT_TRUE(input.Good());
    EXPECT_TRUE(input.Eof());
    return value;
}

template <typename T>
void ExpectEncoding(T value, const Bytes& bytes)
{
    EXPECT_EQ(Written(value), bytes) << value;
    const T back = ReadBack<T>(bytes);
    EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0) << value;
}
}  // namespace

TEST(BinaryStream, ScalarsHaveTheConsoleEncoding)
{
    ExpectEncoding<unsigned short>(0x1234, {0x34, 0x12});
    ExpectEncoding<short>(-2, {0xFE, 0xFF});
    ExpectEncoding<int>(-2, {0xFE, 0xFF, 0xFF, 0xFF});
    ExpectEncoding<unsigned int>(0xA1B2C3D4, {0xD4, 0xC3, 0xB2, 0xA1});
    ExpectEncoding<long>(-3, {0xFD, 0xFF, 0xFF, 0xFF});
    ExpectEncoding<unsigned long>(0x80000000UL, {0x00, 0x00, 0x00, 0x80});
    ExpectEncoding<float>(1.0f, {0x00, 0x00, 0x80, 0x3F});
    ExpectEncoding<char>('A', {0x41});
    ExpectEncoding<signed char>(-1, {0xFF});
    ExpectEncoding<bool>(true, {0x01});
    // A double keeps its high word little-endian and its low word big-endian.
    ExpectEncoding<double>(1.0, {0x00, 0x00, 0xF0, 0x3F, 0x00, 0x00, 0x00, 0x00});
    ExpectEncoding<double>(0.1, {0x99, 0x99, 0xB9, 0x3F, 0x99, 0x99, 0x99, 0x9A});
    ExpectEncoding<double>(-std::numeric_limits<double>::denorm_min(), {0x00, 0x00, 0x00, 0x80, 0, 0, 0, 1});
}

TEST(BinaryStream, AnyNonZeroByteReadsAsTrue)
{
    EXPECT_TRUE(ReadBack<bool>({0x80}));
    EXPECT_FALSE(ReadBack<bool>({0x00}));
}

TEST(BinaryStream, TerminatedTextsCarryTheirTerminator)
{
    qlTestOutput output(true);
    char text[] = "Tree";
    output.Stream().Serialise(text, 0);
    EXPECT_EQ(output.Bytes(), (Bytes{'T', 'r', 'e', 'e', 0}));

    Bytes bytes = {'a', 'b', 0, 'c', 'd', 'e', 'f', 'g'};
    qlBinaryMemoryInputStream input(bytes.data(), static_cast<int>(bytes.size()));
    char small[4] = {'x', 'x', 'x', 'x'};
    input.SerialiseText(small, sizeof small);
    EXPECT_STREQ(small, "ab");
    EXPECT_TRUE(input.Good());
    // A text longer than the buffer keeps what fits, terminated, and fails.
    input.SerialiseText(small, sizeof small);
    EXPECT_STREQ(small, "cde");
    EXPECT_FALSE(input.Good());
}

TEST(BinaryStream, AShortReadMovesWhatThereIsAndFails)
{
    Bytes bytes = {0x01, 0x02, 0x03};
    qlBinaryMemoryInputStream input(bytes.data(), 3);
    int value = 0;
    input.Serialise(value);
    EXPECT_FALSE(input.Good());
    EXPECT_EQ(input.Tell(), 3);
    EXPECT_EQ(value, 0x030201);
    EXPECT_TRUE(input.Eof());
}

TEST(MemoryStream, AFullBufferKeepsWhatFittedAndFails)
{
    unsigned char buffer[6] = {};
    qlBinaryMemoryOutputStream output(buffer, sizeof buffer);
    int first = 0x04030201;
    int second = 0x08070605;
    output.Serialise(first).Serialise(second);
    EXPECT_FALSE(output.Good());
    EXPECT_EQ(Bytes(buffer, buffer + 6), (Bytes{1, 2, 3, 4, 5, 6}));
}

TEST(MemoryStream, SeeksAreClampedToTheBuffer)
{
    unsigned char buffer[10] = {};
    qlBinaryMemoryInputStream input(buffer, sizeof buffer);
    input.Seek(-5);
    EXPECT_EQ(input.Tell(), 0);
    EXPECT_FALSE(input.Eof());
    input.Seek(20);
    EXPECT_EQ(input.Tell(), 10);
    EXPECT_TRUE(input.Eof());
    EXPECT_TRUE(input.Good());
    EXPECT_EQ(input.Size(), -1);
    EXPECT_STREQ(input.FileName().c_str(), "***MEMORY STREAM***");
}

TEST(StreamDecorator, ForwardsAllButTheSize)
{
    Bytes bytes = {7, 0, 0, 0, 9};
    qlBinaryMemoryInputStream inner(bytes.data(), static_cast<int>(bytes.size()));
    qlStreamDecorator decorator(&inner);
    EXPECT_TRUE(decorator.IsBinary());
    EXPECT_TRUE(decorator.IsInput());
    int value = 0;
    decorator.Serialise(value);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(decorator.Tell(), 4);
    EXPECT_EQ(decorator.Size(), -1);
    decorator.Serialise(value);
    EXPECT_FALSE(inner.Good());
    decorator.SetGood(true);
    EXPECT_TRUE(inner.Good());
    EXPECT_EQ(&decorator.FileName(), &inner.FileName());
}
