#include "QL_Serialiser.h"
#include "QL_StreamLimits.h"
#include "QL_TestStreams.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
std::string Binary(std::initializer_list<int> bytes)
{
    std::string text = "QUIB";
    for (const int byte : bytes)
    {
        text += static_cast<char>(byte);
    }
    return text;
}
}  // namespace

TEST(SerialiserDamage, ASizeFieldBelowFourLeavesAnEmptyBlock)
{
    for (const int size : {0, 3, -8})
    {
        auto input = qlTestInput(true, Binary({0x7E, 'A', 0, 0, size & 0xFF, (size >> 8) & 0xFF, (size >> 16) & 0xFF,
                                               (size >> 24) & 0xFF, 1, 2, 3, 4}));
        qlSerialiser serialiser(input.get());
        serialiser.SkipBlock();
        EXPECT_FALSE(serialiser.Good()) << size;
        EXPECT_EQ(serialiser.Tell(), 12) << size;  // just after the size field
        EXPECT_EQ(serialiser.BlockDepth(), 0);
    }
}

TEST(SerialiserDamage, BlockEndedAnswersTrueOnceTheStreamFails)
{
    for (const bool binary : {true, false})
    {
        qlTestOutput output(binary);
        {
            qlSerialiser serialiser(&output.Stream());
            int value = 1;
            serialiser.BeginBlock("List", nullptr);
            serialiser.Serialise(value).Serialise(value);
            serialiser.EndBlock(qlSerialiser::c_defaultComment);
        }
        // Cut inside the list: a loop until the block ends must stop.
        const std::string cut = output.Text().substr(0, output.Text().size() - (binary ? 2 : 13));
        auto input = qlTestInput(binary, cut);
        qlSerialiser serialiser(input.get());
        serialiser.BeginBlock("List", nullptr);
        int items = 0;
        while (!serialiser.BlockEnded() && items < 100)
        {
            int value = 0;
            serialiser.Serialise(value);
            ++items;
        }
        EXPECT_LE(items, 2) << binary;
        EXPECT_FALSE(serialiser.Good()) << binary;
    }
}

TEST(SerialiserDamage, NoBlockOpen)
{
    auto input = qlTestInput(true, Binary({1, 2}));
    qlSerialiser serialiser(input.get());
    EXPECT_FALSE(serialiser.BlockEnded());  // not at the end yet, and still good
    EXPECT_TRUE(serialiser.Good());
    char two[2];
    serialiser.Serialise(two, 2);
    EXPECT_TRUE(serialiser.BlockEnded());
    EXPECT_TRUE(serialiser.Good());

    serialiser.SeekBlockEnd();
    EXPECT_FALSE(serialiser.Good());
    serialiser.SetGood(true);
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
    EXPECT_FALSE(serialiser.Good());
}

TEST(SerialiserDamage, NestingIsLimited)
{
    std::string bytes = "QUIB";
    for (int depth = 0; depth <= qlSerialiser::c_maxBlockDepth; ++depth)
    {
        bytes += std::string("\x7E"
                             "D\0\0",
                             4);
        bytes += std::string("\x40\0\0\0", 4);
    }
    auto input = qlTestInput(true, bytes);
    qlSerialiser serialiser(input.get());
    int depth = 0;
    while (serialiser.Good())
    {
        serialiser.BeginBlock("D", nullptr);
        ++depth;
    }
    EXPECT_EQ(depth, qlSerialiser::c_maxBlockDepth + 1);
}

TEST(SerialiserDamage, CountsAreCheckedBeforeAnythingIsAllocated)
{
    struct Case
    {
        int count;
        int elementBytes;
        bool fits;
    };
    // The stream holds the count and 8 more bytes.
    const Case cases[] = {{-1, 1, false}, {8, 1, true},           {9, 1, false}, {2, 4, true},
                          {3, 4, false},  {0x40000000, 4, false}, {0, 0, true}};
    for (const Case& test : cases)
    {
        std::string bytes = "QUIB";
        for (int i = 0; i < 4; ++i)
        {
            bytes += static_cast<char>(test.count >> (8 * i));
        }
        bytes += std::string(8, 'x');
        auto input = qlTestInput(true, bytes);
        qlSerialiser serialiser(input.get());
        int count = 77;
        serialiser.SerialiseCount(count, test.elementBytes);
        EXPECT_EQ(serialiser.Good(), test.fits) << test.count;
        EXPECT_EQ(count, test.fits ? test.count : 0) << test.count;
        EXPECT_EQ(serialiser.Tell(), 8);  // the probe for the stream's end leaves the position
    }

    // Inside a block, its end is the limit.
    auto input = qlTestInput(true, Binary({0x7E, 'B', 0, 0, 8, 0, 0, 0, 2, 0, 0, 0, 'x', 'x', 'x', 'x'}));
    qlSerialiser serialiser(input.get());
    serialiser.BeginBlock("B", nullptr);
    EXPECT_FALSE(serialiser.CountFits(5, 1));

    // Counts worked out in 64 bits: past the range of int, they fail as one past the data does.
    for (const int64_t count : {int64_t{1} << 31, std::numeric_limits<int64_t>::max()})
    {
        auto plain = qlTestInput(true, std::string(16, 'x'));
        qlSerialiser outer(plain.get());
        EXPECT_FALSE(outer.CountFits(count, 4)) << count;
        EXPECT_FALSE(outer.Good());
        plain->SetGood(true);
        EXPECT_FALSE(qlStreamCountFits(*plain, count, 4)) << count;
        EXPECT_FALSE(plain->Good());
    }
}

TEST(SerialiserDamage, AnOptionalBlockIsLookedForWithoutFailing)
{
    for (const bool binary : {true, false})
    {
        qlTestOutput output(binary);
        {
            qlSerialiser serialiser(&output.Stream());
            int value = 3;
            serialiser.BeginBlock("Outer", nullptr);
            serialiser.BeginBlock("Extra", nullptr);
            serialiser.EndBlock(qlSerialiser::c_defaultComment);
            serialiser.Serialise(value);
            serialiser.EndBlock(qlSerialiser::c_defaultComment);
        }
        auto input = qlTestInput(binary, output.Text());
        qlSerialiser serialiser(input.get());
        serialiser.BeginBlock("Outer", nullptr);
        EXPECT_EQ(serialiser.PeekOptionalBlockType(), "Extra");
        serialiser.SkipBlock();
        EXPECT_EQ(serialiser.PeekOptionalBlockType(), "");  // an int follows
        EXPECT_TRUE(serialiser.Good());
        int value = 0;
        serialiser.Serialise(value);
        EXPECT_EQ(value, 3);
        EXPECT_EQ(serialiser.PeekBlockType(), "");
        EXPECT_FALSE(serialiser.Good());  // the plain peek fails where no block follows
        serialiser.SetGood(true);
        serialiser.EndBlock(qlSerialiser::c_defaultComment);
        EXPECT_TRUE(serialiser.Good()) << binary;
    }
}

TEST(SerialiserDamage, UnknownBlocksAreSkippedInBothForms)
{
    for (const bool binary : {true, false})
    {
        qlTestOutput output(binary);
        {
            qlSerialiser serialiser(&output.Stream());
            nuxString text("in a block");
            int value = 11;
            serialiser.BeginBlock("Known", nullptr);
            serialiser.BeginBlock("Unknown", &text);
            serialiser.BeginBlock("Inner", nullptr);
            serialiser.StringData(text);
            serialiser.EndBlock(qlSerialiser::c_defaultComment);
            serialiser.StringData(text);
            serialiser.EndBlock(qlSerialiser::c_defaultComment);
            serialiser.Serialise(value);
            serialiser.EndBlock(qlSerialiser::c_defaultComment);
        }
        auto input = qlTestInput(binary, output.Text());
        qlSerialiser serialiser(input.get());
        serialiser.BeginBlock("Known", nullptr);
        nuxString name;
        nuxString comment;
        serialiser.PeekBlockInfo(name, comment);
        EXPECT_EQ(name, "Unknown");
        EXPECT_EQ(comment, "in a block");
        serialiser.SkipBlock();
        int value = 0;
        serialiser.Serialise(value);
        EXPECT_EQ(value, 11) << binary;
        EXPECT_TRUE(serialiser.BlockEnded());
        serialiser.EndBlock(qlSerialiser::c_defaultComment);
        EXPECT_TRUE(serialiser.Good()) << binary;
    }
}

TEST(SerialiserDamage, LongTokensNeverOverrunAndStringsStillEndBlocks)
{
    const std::string longName(300, 'n');
    auto input = qlTestInput(false, "~L \n{\n\t\"" + longName + "\" \n\t~" + longName + " \n}\n");
    qlSerialiser serialiser(input.get());
    serialiser.BeginBlock("L", nullptr);
    EXPECT_FALSE(serialiser.BlockEnded());  // a long string stands where the brace may
    EXPECT_TRUE(serialiser.Good());
    nuxString text;
    serialiser.StringData(text);
    EXPECT_EQ(text.size(), 300u);
    EXPECT_EQ(serialiser.PeekOptionalBlockType(), "");  // a name over the limit is no block
    EXPECT_TRUE(serialiser.Good());
    serialiser.PeekBlockType();
    EXPECT_FALSE(serialiser.Good());
}
