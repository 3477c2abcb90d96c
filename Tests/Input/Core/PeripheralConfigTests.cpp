/*
 * Checks how a peripheral configuration is written to and read from a stream, in a binary and a
 * text form. Written() and Read() call the same Serialise() on an output or an input stream, so a
 * test can compare exact bytes, feed hand-made text or send data there and back. MakeConfig() and
 * MakeSymbols() overlap only in part, so that some values have a symbol and others do not. Reading
 * replaces the type but adds to the mappings already held, which is why several tests start from a
 * configuration that is not empty.
 */
#include "IL_PeripheralConfig.h"
#include "NUX_CapturedOutput.h"
#include "QL_Serialiser.h"
#include "QL_TestStreams.h"

#include <gtest/gtest.h>

namespace
{

using Bytes = std::vector<unsigned char>;

// The highest of 32 bits, which would turn negative if a value passed through a signed integer on
// its way.
constexpr unsigned int c_topBit = 0x80000000u;

ilConfigSymbolicMapping MakeSymbols()
{
    ilConfigSymbolicMapping symbols;
    symbols.ButtonSymbol("JUMP", 0x1);
    symbols.ButtonSymbol("FIRE", 0x2);
    symbols.ButtonSymbol("ALSO_FIRE", 0x2);  // the first name in order is written
    symbols.ButtonSymbol("PAUSE", c_topBit);
    symbols.AxisSymbol("STEER", 0);
    return symbols;
}

// Mixes values that MakeSymbols() names (0x1, 0x2, the top bit, axis 0) with values it does not
// (0x40, axis 3), so that one configuration covers both ways of writing a value.
ilPeripheralConfig MakeConfig(ilPeripheralType type)
{
    ilPeripheralConfig config(type);
    config.ButtonMapping().insert("A", 0x1);
    config.ButtonMapping().insert("B", 0x2);
    config.ButtonMapping().insert("Start", c_topBit);
    config.ButtonMapping().insert("Z", 0x40);  // no symbol has it
    config.AxisMapping().insert("LX", 0);
    config.AxisMapping().insert("LY", 3);
    return config;
}

// The configuration is not const because Serialise() also does the reading and may change it. A
// null `symbols` means that no names are used for values.
std::string Written(bool binary, ilPeripheralConfig& config, ilConfigSymbolicMapping* symbols)
{
    qlTestOutput output(binary);
    {
        // The inner scope destroys the serialiser before the bytes are taken, so whatever it still
        // does to the stream at its end is in the result.
        qlSerialiser serialiser(&output.Stream());
        config.Serialise(serialiser, symbols);
    }
    const Bytes bytes = output.Bytes();
    return std::string(bytes.begin(), bytes.end());
}

/// Reads one configuration into `config`; whether the stream is still good.
bool Read(bool binary, const std::string& data, ilPeripheralConfig& config, ilConfigSymbolicMapping* symbols)
{
    const std::unique_ptr<qlStream> input = qlTestInput(binary, data);
    qlSerialiser serialiser(input.get());
    config.Serialise(serialiser, symbols);
    return serialiser.Good();
}

// Ends each line with a newline, the last one included, so the text has the shape of a whole file.
std::string Text(std::initializer_list<const char*> lines)
{
    std::string text;
    for (const char* line : lines)
    {
        text += line;
        text += '\n';
    }
    return text;
}

}  // namespace

TEST(PeripheralConfig, TheBinaryBlockIsWrittenByteForByte)
{
    ilPeripheralConfig config(ilPeripheralType_Gamepad);
    // Four different bytes make the byte order visible: 0x01020304 has to appear as 04 03 02 01,
    // lowest byte first.
    config.ButtonMapping().insert("A", 0x01020304);
    config.AxisMapping().insert("LX", 2);
    std::string expected = "QUIB";
    // The length is given because the text contains a zero byte, at which a plain C string would
    // end. It is 25 characters of name, the closing zero and the flag byte, 27 in all.
    expected += std::string("~PeripheralConfigGameCube\0\x01", 27);  // the name, then "has a comment"
    // The comment is stored as a four-byte length, 7, followed by its characters without a closing
    // zero.
    expected += std::string("\x07\0\0\0Gamepad", 11);
    // The size counts its own four bytes: 4 + 13 for the buttons + 14 for the axes = 31.
    expected += std::string("\x1F\0\0\0", 4);  // the block's size from here: 31 bytes
    // One mapping: the count, then the length of the name, the name and the value, so 4 + 4 + 1 +
    // 4 = 13 bytes. The axes below take one byte more for the longer name "LX".
    expected += std::string("\x01\0\0\0"
                            "\x01\0\0\0"
                            "A"
                            "\x04\x03\x02\x01",
                            13);
    expected += std::string("\x01\0\0\0"
                            "\x02\0\0\0"
                            "LX"
                            "\x02\0\0\0",
                            14);
    EXPECT_EQ(Written(true, config, nullptr), expected);

    ilPeripheralConfig read(ilPeripheralType_Unknown);
    EXPECT_TRUE(Read(true, expected, read, nullptr));
    EXPECT_EQ(read.Type(), ilPeripheralType_Gamepad);
    EXPECT_EQ(read.ButtonMapping(), config.ButtonMapping());
    EXPECT_EQ(read.AxisMapping(), config.AxisMapping());
}

TEST(PeripheralConfig, TextNamesValuesBySymbolAndReadsOtherWordsAsNumbers)
{
    // The blocks named "Other" before and after must be passed over, including the 7 inside the
    // first. "ALSO_FIRE" has to read as 0x2 although writing would choose "FIRE", 4294967295 needs
    // the full unsigned range, and "12abc" gives the number it starts with, 12.
    const std::string text = Text({
        "~Other \"first\"",
        "{",
        "  7",
        "}",
        "~PeripheralConfigGameCube \"Gamepad\"",
        "{",
        "  5 // Number of button mappings",
        "  \"A\" JUMP",
        "  \"B\" ALSO_FIRE",
        "  \"Start\" PAUSE",
        "  \"Top\" 4294967295",
        "  \"Odd\" 12abc",
        "  1 // Number of axis mappings",
        "  \"LX\" STEER",
        "}",
        "~Other \"after\"",
        "{",
        "}",
    });
    ilConfigSymbolicMapping symbols = MakeSymbols();
    ilPeripheralConfig config(ilPeripheralType_Unknown);
    // Not in the text, so it shows that reading adds to the mapping instead of replacing it.
    config.ButtonMapping().insert("Kept", 0x99);
    Read(false, text, config, &symbols);
    EXPECT_EQ(config.Type(), ilPeripheralType_Gamepad);
    using Map = std::map<nuxString, unsigned int>;
    const Map expected = {
        {"A", 0x1}, {"B", 0x2}, {"Start", c_topBit}, {"Top", 0xFFFFFFFFu}, {"Odd", 12}, {"Kept", 0x99},
    };
    // Compared as the plain map, so that the expected contents can be written as a simple list.
    EXPECT_EQ(static_cast<const Map&>(config.ButtonMapping()), expected);
    ASSERT_EQ(config.AxisMapping().size(), 1u);
    EXPECT_EQ(config.AxisMapping().at("LX"), 0u);
}

TEST(PeripheralConfig, ComesBackTheSameFromBothForms)
{
    for (const bool binary : {true, false})
    {
        for (const bool withSymbols : {true, false})
        {
            ilConfigSymbolicMapping symbols = MakeSymbols();
            ilConfigSymbolicMapping* given = withSymbols ? &symbols : nullptr;
            // Type 5 has no name of its own, so the type must survive as a number.
            ilPeripheralConfig written = MakeConfig(static_cast<ilPeripheralType>(5));
            const std::string data = Written(binary, written, given);
            // Starts with a type other than the written one, so that a match can only come from
            // the data.
            ilPeripheralConfig read(ilPeripheralType_Gamepad);
            Read(binary, data, read, given);
            EXPECT_EQ(read.Type(), written.Type()) << binary << withSymbols;
            EXPECT_EQ(read.ButtonMapping(), written.ButtonMapping()) << binary << withSymbols;
            EXPECT_EQ(read.AxisMapping(), written.AxisMapping()) << binary << withSymbols;
        }
    }
}

TEST(PeripheralConfig, TheCommentNamesTheType)
{
    ilPeripheralConfig gamepad(ilPeripheralType_Gamepad);
    ilPeripheralConfig five(static_cast<ilPeripheralType>(5));
    EXPECT_NE(Written(false, gamepad, nullptr).find("~PeripheralConfigGameCube \"Gamepad\""), std::string::npos);
    EXPECT_NE(Written(false, five, nullptr).find("~PeripheralConfigGameCube \"5\""), std::string::npos);

    // The type expected for each comment: a known name or a whole number is taken, while text that
    // is neither gives -1. "1x" is refused here, although a mapping value such as "12abc" is read
    // as far as its digits go.
    const std::pair<const char*, int> cases[] = {{"", 0}, {"Gamepad", 0}, {"17", 17}, {"pad", -1}, {"1x", -1}};
    for (const auto& [comment, type] : cases)
    {
        const std::string text = Text({"~PeripheralConfigGameCube", "{", "0", "0", "}"});
        std::string named = text;
        // Puts the quoted comment right after the block's name, so the first line becomes, for 17,
        // ~PeripheralConfigGameCube "17".
        named.insert(std::string("~PeripheralConfigGameCube").size(), std::string(" \"") + comment + "\"");
        ilPeripheralConfig config(ilPeripheralType_Gamepad);
        Read(false, named, config, nullptr);
        EXPECT_EQ(config.Type(), type) << comment;
    }
}

TEST(PeripheralConfig, NoBlockGivesTheUnknownTypeAndKeepsTheMappings)
{
    const std::string texts[] = {
        "",
        Text({"~Other \"x\"", "{", "1", "}"}),
    };
    for (const std::string& text : texts)
    {
        ilPeripheralConfig config = MakeConfig(ilPeripheralType_Gamepad);
        // A missing block is no stream error: the stream stays good, and the caller learns of it
        // from the unknown type alone.
        EXPECT_TRUE(Read(false, text, config, nullptr)) << text;
        EXPECT_EQ(config.Type(), ilPeripheralType_Unknown);
        EXPECT_EQ(config.ButtonMapping(), MakeConfig(ilPeripheralType_Gamepad).ButtonMapping());
    }
}

TEST(PeripheralConfig, ADamagedBlockEndsCleanly)
{
    // Reads one damaged copy with its reports kept off the output; whether it failed as a caller sees it: the
    // stream not good, or no block found.
    const auto failed = [](bool binary, const std::string& data) {
        nuxCapturedOutput output;  // a cut magic or a missing brace is reported
        ilPeripheralConfig config(ilPeripheralType_Gamepad);
        const bool good = Read(binary, data, config, nullptr);
        return !good || config.Type() == ilPeripheralType_Unknown;
    };
    ilPeripheralConfig written = MakeConfig(ilPeripheralType_Gamepad);
    for (const bool binary : {true, false})
    {
        const std::string data = Written(binary, written, nullptr);
        // Tries each shorter copy, from no data at all up to one byte less than the whole.
        for (size_t length = 0; length < data.size(); ++length)
        {
            // Text cut inside the closing line still holds the whole block.
            const bool whole = !binary && data.find('}', length) == std::string::npos;
            EXPECT_TRUE(whole || failed(binary, data.substr(0, length))) << binary << " " << length;
        }
        // A count far beyond the data reads what there is and stops.
        std::string huge = data;
        if (binary)
        {
            // Skips the magic (4), the name with its flag (27), the comment (11) and the size (4)
            // to reach byte 46, the lowest byte of the button count. The count goes from 4 to 127
            // while the block's size stays the same.
            huge[4 + 27 + 11 + 4] = '\x7F';
        }
        else
        {
            // MakeConfig() has four button mappings, so the first "4 //" is their count with the
            // remark written after it.
            huge.replace(huge.find("4 //"), 1, "2000000000");
        }
        EXPECT_TRUE(failed(binary, huge)) << binary;
    }
}
