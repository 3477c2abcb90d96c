#include "NUX_CapturedOutput.h"
#include "QL_Serialiser.h"
#include "QL_TestStreams.h"

#include <gtest/gtest.h>

namespace
{
using Bytes = std::vector<unsigned char>;

Bytes Concatenate(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
    {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

std::string AsText(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

/// "QUIB", then block A with the comment "c" holding the int 5.
const Bytes c_blockA = Concatenate({{'Q', 'U', 'I', 'B'},
                                    {0x7E, 0x41, 0x00, 0x01},
                                    {0x01, 0x00, 0x00, 0x00, 0x63},
                                    {0x08, 0x00, 0x00, 0x00},
                                    {0x05, 0x00, 0x00, 0x00}});
}  // namespace

TEST(SerialiserBinary, ABlockIsWrittenByteForByte)
{
    qlTestOutput output(true);
    {
        qlSerialiser serialiser(&output.Stream());
        nuxString comment("c");
        int value = 5;
        serialiser.BeginBlock("A", &comment);
        serialiser.Serialise(value);
        serialiser.EndBlock(qlSerialiser::c_defaultComment);
    }
    EXPECT_EQ(output.Bytes(), c_blockA);
}

TEST(SerialiserBinary, AnotherNameFailsButTheBlockIsStillRead)
{
    auto input = qlTestInput(true, AsText(c_blockA));
    qlSerialiser serialiser(input.get());
    nuxString comment("old");
    serialiser.BeginBlock("B", nullptr);
    EXPECT_FALSE(serialiser.Good());
    serialiser.SetGood(true);
    int value = 0;
    serialiser.Serialise(value);
    EXPECT_EQ(value, 5);
    EXPECT_TRUE(serialiser.BlockEnded());
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
    EXPECT_TRUE(serialiser.Good());
}

TEST(SerialiserBinary, TheMagicIsChecked)
{
    nuxCapturedOutput output;
    auto input = qlTestInput(true, "QUIZ");
    qlSerialiser serialiser(input.get());
    EXPECT_NE(output.Take().find("***MEMORY STREAM*** not binary file\n<QUIZ>\n<QUIB>\n"), std::string::npos);
}

TEST(SerialiserBinary, ABlockNotConsumedExactlyFails)
{
    // The size field says 4 bytes of content, but only 3 are read.
    const Bytes bytes = Concatenate({{'Q', 'U', 'I', 'B'}, {0x7E, 0x41, 0x00, 0x00}, {0x08, 0, 0, 0}, {1, 2, 3, 4}});
    auto input = qlTestInput(true, AsText(bytes));
    qlSerialiser serialiser(input.get());
    serialiser.BeginBlock("A", nullptr);
    char three[3];
    serialiser.Serialise(three, 3);
    EXPECT_TRUE(serialiser.Good());
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
    EXPECT_FALSE(serialiser.Good());
}

TEST(SerialiserText, BlocksAndTrailersAreWrittenAsText)
{
    qlTestOutput output(false);
    {
        qlSerialiser serialiser(&output.Stream());
        serialiser.BeginBlock("", nullptr);
        serialiser.EndBlock("");
    }
    EXPECT_EQ(output.Text(), "\n{\n\t\n}\n");

    qlTestOutput named(false);
    {
        qlSerialiser serialiser(&named.Stream());
        nuxString comment("C");
        int value = 7;
        serialiser.BeginBlock("N", &comment);
        serialiser.TextLabel("Id");
        serialiser.Serialise(value);
        serialiser.SetLabelWidth(2);
        serialiser.TextLabel("Id");
        serialiser.TextNewLine();
        serialiser.Comment("note");
        serialiser.BeginBlock("M", nullptr);
        serialiser.EndBlock(qlSerialiser::c_defaultComment);
        serialiser.EndBlock(qlSerialiser::c_defaultComment);
    }
    EXPECT_EQ(named.Text(),
              "~N \"C\" \n{\n\tId              7 Id \n\t// note\n\t~M \n\t{\n\t\t\n\t} // M\n\t\n} // N \"C\"\n");
}

TEST(SerialiserText, StringsAreQuotedWithEscapesAndReadBack)
{
    qlTestOutput output(false);
    nuxString text("tab\there \"quoted\" back\\slash\n\a\b\v\f\r");
    {
        qlSerialiser serialiser(&output.Stream());
        serialiser.StringData(text);
    }
    EXPECT_EQ(output.Text(), "\"tab\\there \\\"quoted\\\" back\\\\slash\\n\\a\\b\\v\\f\\r\" ");

    auto input = qlTestInput(false, output.Text());
    qlSerialiser serialiser(input.get());
    nuxString back;
    serialiser.StringData(back);
    EXPECT_EQ(back, text);
    EXPECT_TRUE(serialiser.Good());
}

TEST(SerialiserText, HexDataIsWrittenInLinesOf32Bytes)
{
    qlTestOutput output(false);
    unsigned char bytes[] = {0x00, 0x9F, 0xA5};
    {
        qlSerialiser serialiser(&output.Stream());
        serialiser.BinaryData(bytes, sizeof bytes);
    }
    EXPECT_EQ(output.Text(), "\n009FA5\n");

    unsigned char long_bytes[40];
    for (int i = 0; i < 40; ++i)
    {
        long_bytes[i] = static_cast<unsigned char>(i * 7);
    }
    qlTestOutput lines(false);
    {
        qlSerialiser serialiser(&lines.Stream());
        serialiser.BinaryData(long_bytes, sizeof long_bytes);
    }
    const std::string text = lines.Text();
    EXPECT_EQ(text.size(), 1u + 64 + 1 + 16 + 1);
    EXPECT_EQ(text.substr(0, 5), "\n0007");
}

TEST(SerialiserText, HexDataAfterAStringDecodesFromItsFirstDigit)
{
    // A string leaves its trailing space unread; the hex line must not start a byte early.
    qlTestOutput output(false);
    nuxString text("s");
    unsigned char bytes[] = {0x12, 0x34};
    {
        qlSerialiser serialiser(&output.Stream());
        serialiser.BeginBlock("B", nullptr);
        serialiser.StringData(text);
        serialiser.BinaryData(bytes, sizeof bytes);
        serialiser.EndBlock(qlSerialiser::c_defaultComment);
    }
    auto input = qlTestInput(false, output.Text());
    qlSerialiser serialiser(input.get());
    nuxString back;
    unsigned char read[2] = {};
    serialiser.BeginBlock("B", nullptr);
    serialiser.StringData(back);
    serialiser.BinaryData(read, sizeof read);
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
    EXPECT_TRUE(serialiser.Good());
    EXPECT_EQ(read[0], 0x12);
    EXPECT_EQ(read[1], 0x34);
}

TEST(SerialiserText, StringLimitsAreKeptWhenReading)
{
    const std::pair<int, bool> cases[] = {{549, true}, {550, false}};
    for (const auto& [length, fits] : cases)
    {
        auto input = qlTestInput(false, "\"" + std::string(length, 'x') + "\" ");
        qlSerialiser serialiser(input.get());
        nuxString text("unchanged");
        serialiser.StringData(text);
        EXPECT_EQ(serialiser.Good(), fits) << length;
        EXPECT_EQ(text.size(), fits ? static_cast<size_t>(length) : 9u) << length;
    }
    auto words = qlTestInput(false, std::string(128, 'w') + " ");
    qlSerialiser serialiser(words.get());
    nuxString word("unchanged");
    serialiser.Word(word);
    EXPECT_FALSE(serialiser.Good());
    EXPECT_EQ(word, "unchanged");
}

TEST(SerialiserBinary, StoredLengthsOutsideTheLimitsFail)
{
    const std::pair<uint32_t, bool> cases[] = {{555, true}, {556, false}, {0xFFFFFFFF, false}, {0x80000000, false}};
    for (const auto& [length, fits] : cases)
    {
        std::string bytes = "QUIB";
        for (int i = 0; i < 4; ++i)
        {
            bytes += static_cast<char>(length >> (8 * i));
        }
        bytes += std::string(600, 'y');
        auto input = qlTestInput(true, bytes);
        qlSerialiser serialiser(input.get());
        nuxString text("unchanged");
        serialiser.StringData(text);
        EXPECT_EQ(serialiser.Good(), fits) << length;
        EXPECT_EQ(text.size(), fits ? 555u : 9u) << length;
    }
}

TEST(SerialiserText, AFileEndingAfterTheTrailerIsGood)
{
    auto input = qlTestInput(false, "~A \n{\n\t5 \n} // A");
    qlSerialiser serialiser(input.get());
    int value = 0;
    serialiser.BeginBlock("A", nullptr);
    serialiser.Serialise(value);
    EXPECT_TRUE(serialiser.BlockEnded());
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
    EXPECT_TRUE(serialiser.Good());
    EXPECT_EQ(value, 5);
}

TEST(SerialiserText, AMissingBraceIsReportedAndFails)
{
    nuxCapturedOutput output;
    auto input = qlTestInput(false, "~A \n{\n\t5 6 \n}\n");
    qlSerialiser serialiser(input.get());
    int value = 0;
    serialiser.BeginBlock("A", nullptr);
    serialiser.Serialise(value);
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
    EXPECT_FALSE(serialiser.Good());
    EXPECT_NE(output.Take().find("EndBlock: '}' expected in ***MEMORY STREAM***"), std::string::npos);
}

TEST(Serialiser, SettingsAreScopedToBlocks)
{
    for (const bool binary : {false, true})
    {
        qlTestOutput output(binary);
        qlSerialiser serialiser(&output.Stream());
        serialiser.SetPrecision(4, 2);
        serialiser.SetLabelWidth(5);
        serialiser.BeginBlock("Outer", nullptr);
        int width = 0;
        int precision = 0;
        serialiser.GetPrecision(width, precision);
        EXPECT_EQ(width, -1);
        serialiser.SetPrecision(-1, 9);
        serialiser.EndBlock("");
        serialiser.GetPrecision(width, precision);
        if (!binary)
        {
            EXPECT_EQ(width, 4);
            EXPECT_EQ(precision, 2);
        }
    }
}

TEST(Serialiser, IndentBelowZeroFails)
{
    qlTestOutput output(false);
    qlSerialiser serialiser(&output.Stream());
    serialiser.Indent(-1);
    EXPECT_FALSE(serialiser.Good());
    serialiser.SetGood(true);
    serialiser.TextNewLine();
    EXPECT_EQ(output.Text(), "\n");
}

TEST(SerialiserText, SkippingABlockFindsItsOwnClosingBrace)
{
    // An empty block inside leaves lines of tabs alone before the closing braces.
    qlTestOutput output(false);
    {
        qlSerialiser serialiser(&output.Stream());
        int value = 9;
        serialiser.BeginBlock("A", nullptr);
        serialiser.BeginBlock("B", nullptr);
        serialiser.EndBlock(qlSerialiser::c_defaultComment);
        serialiser.EndBlock(qlSerialiser::c_defaultComment);
        serialiser.Serialise(value);
    }
    EXPECT_EQ(output.Text(), "~A \n{\n\t~B \n\t{\n\t\t\n\t} // B\n\t\n} // A\n9 ");
    auto input = qlTestInput(false, output.Text());
    qlSerialiser serialiser(input.get());
    serialiser.SkipBlock();
    int value = 0;
    serialiser.Serialise(value);
    EXPECT_EQ(value, 9);
    EXPECT_EQ(serialiser.BlockDepth(), 0);
}
