/*
 * Checks the font file format by passing fonts through zlxFont::Serialise, which both writes and
 * reads depending on the stream behind the serialiser. Write and Read wrap that call for strings,
 * MakeSmallFont supplies a font whose numbers are easy to follow, and WriteVersionOne builds an
 * older file field by field. Between them the tests cover the round trip, filling from glyph 0,
 * codes outside the table, texture look-up and files cut short.
 */
#include "FontTestSupport.h"
#include "QL_Serialiser.h"
#include "QL_TestStreams.h"
#include "ZLX_Font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{

// The binary form is built from the byte range, so zero bytes inside the data do not end the
// string.
std::string AsString(const qlTestOutput& output, bool binary)
{
    const std::vector<unsigned char> bytes = output.Bytes();
    return binary ? std::string(bytes.begin(), bytes.end()) : output.Text();
}

std::string Write(zlxFont& font, bool binary)
{
    qlTestOutput output(binary);
    qlSerialiser serialiser(&output.Stream());
    font.Serialise(serialiser);
    // A fatal assertion cannot be used in a function that returns a value, so a failed stream is
    // recorded here and the string is still returned.
    EXPECT_TRUE(serialiser.Good());
    return AsString(output, binary);
}

bool Read(zlxFont& font, bool binary, const std::string& data)
{
    auto input = qlTestInput(binary, data);
    qlSerialiser serialiser(input.get());
    font.Serialise(serialiser);
    return serialiser.Good();
}

/// A font with a picture for glyph 0 and 'A' only, and two symbols.
void MakeSmallFont(zlxFont& font)
{
    font.SetTextureName("MenuGlyphs.tpl");
    // The arguments are left, top, width, height and texture size in pixels, and the glyph keeps
    // fractions. The letter below, at 8, 0 and 10 by 16 in a texture of 64, gets the corners
    // 0.125, 0 and 0.28125, 0.25.
    font.GetGlyphs()[0] = MakeGlyph(0, 0, 8, 12, 64);
    zlxFontGlyph letter = MakeGlyph(8, 0, 10, 16, 64);
    letter.m_offset.Set(1.5f, -2.0f);
    letter.m_extra = 77;
    font.GetGlyphs()['A'] = letter;
    // Added against alphabetical order, so that the text test can tell that "Button" is written
    // before "Cross".
    font.GetSymbols()["Cross"] = 'A';
    font.GetSymbols()["Button"] = 0;
}

/// A version 1 file, which has no symbol table, in the form of `binary`, with one glyph at `code`.
std::string WriteVersionOne(bool binary, uint16_t code = 'B')
{
    qlTestOutput output(binary);
    qlSerialiser serialiser(&output.Stream());
    float version = 1.0f;
    uint16_t slot = 0;
    nuxString texture = "old";
    // Two texture corners and then the offset, in the order in which a glyph's line holds them.
    float corners[6] = {0.0f, 0.0f, 0.25f, 0.5f, 0.0f, 0.0f};
    uint16_t extra = 0;
    serialiser.BeginBlock("FontSet", nullptr);
    serialiser.TextFormatting("Version = ");
    serialiser.Serialise(version);
    serialiser.TextNewLine();
    serialiser.BeginBlock("Textures", nullptr);
    serialiser.Serialise(slot);
    serialiser.StringData(texture);
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
    serialiser.BeginBlock("GlyphSet", nullptr);
    // The order of these calls is the file's layout: the code, six floats, then the extra value.
    // No SymbolSet block follows, which is what sets version 1 apart.
    serialiser.Serialise(code);
    for (float& value : corners)
    {
        serialiser.Serialise(value);
    }
    serialiser.Serialise(extra);
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
    return AsString(output, binary);
}

}  // namespace

TEST(FontFile, IsWrittenReadAndWrittenAgainToTheSameBytesInBothForms)
{
    for (const bool binary : {false, true})
    {
        SCOPED_TRACE(binary ? "binary" : "text");
        zlxFont original;
        MakeSmallFont(original);
        // Reading fills the undefined glyphs from glyph 0, so the first file read back is the fixed point.
        zlxFont first;
        ASSERT_TRUE(Read(first, binary, Write(original, binary)));
        const std::string written = Write(first, binary);
        zlxFont second;
        ASSERT_TRUE(Read(second, binary, written));
        EXPECT_EQ(Write(second, binary), written);

        // The name was set as "MenuGlyphs.tpl"; the extension is not kept.
        EXPECT_EQ(second.GetTextureName(), "MenuGlyphs");
        const zlxFontGlyph* letter = second.GetGlyph('A');
        ASSERT_NE(letter, nullptr);
        EXPECT_EQ(letter->m_textureFirst, mlVector2D(8.0f / 64, 0.0f));
        EXPECT_EQ(letter->m_textureSecond, mlVector2D(18.0f / 64, 16.0f / 64));
        EXPECT_EQ(letter->m_offset, mlVector2D(1.5f, -2.0f));
        EXPECT_EQ(letter->m_extra, 77);
        EXPECT_EQ(second.GetSymbols().at("Cross"), 'A');
        EXPECT_EQ(second.GetSymbols().at("Button"), 0);
        // The maxima are in texture fractions and span the defined glyphs: the letter's 10 by 16
        // beats glyph 0's 8 by 12.
        EXPECT_FLOAT_EQ(second.m_maxGlyphWidth, 10.0f / 64);
        EXPECT_FLOAT_EQ(second.m_maxGlyphHeight, 16.0f / 64);
    }
}

TEST(FontFile, TextFormShowsTheVersionAndOneLineAGlyph)
{
    zlxFont font;
    MakeSmallFont(font);
    const std::string text = Write(font, false);
    EXPECT_NE(text.find("Version = "), std::string::npos);
    EXPECT_NE(text.find("Version =    2.00000"), std::string::npos);
    EXPECT_NE(text.find("\"MenuGlyphs\""), std::string::npos);
    // The line holds the code of 'A', the corners 8/64, 0, 18/64 and 16/64, the offset and the
    // extra value. The column widths are part of the match.
    EXPECT_NE(text.find("65   0.125000    0.00000   0.281250   0.250000    1.50000   -2.00000 77"), std::string::npos);
    EXPECT_NE(text.find("\"Cross\""), std::string::npos);
    EXPECT_LT(text.find("\"Button\""), text.find("\"Cross\""));
}

TEST(FontFile, GlyphZeroStandsForEveryUndefinedCharacterOnlyWhenDefined)
{
    zlxFont source;
    MakeSmallFont(source);
    zlxFont filled;
    ASSERT_TRUE(Read(filled, true, Write(source, true)));
    ASSERT_NE(filled.GetGlyph('z'), nullptr);
    EXPECT_EQ(filled.GetGlyph('z')->m_textureSecond, filled.GetGlyph(0)->m_textureSecond);
    EXPECT_EQ(filled.GetGlyph(255)->m_textureFirst, filled.GetGlyph(0)->m_textureFirst);
    // 255 is the last slot of the table; a code past it gives null and does not fall back to glyph
    // 0.
    EXPECT_EQ(filled.GetGlyph(256), nullptr);

    // A default glyph counts as undefined, so there is nothing to fill the gaps from and 'z' stays
    // empty, while 'A' is still found.
    source.GetGlyphs()[0] = zlxFontGlyph();
    zlxFont sparse;
    ASSERT_TRUE(Read(sparse, true, Write(source, true)));
    EXPECT_EQ(sparse.GetGlyph(0), nullptr);
    EXPECT_EQ(sparse.GetGlyph('z'), nullptr);
    EXPECT_NE(sparse.GetFontGlyph('A'), nullptr);
}

TEST(FontFile, VersionOneHasNoSymbolsAndIsWrittenBackAsVersionTwo)
{
    for (const bool binary : {false, true})
    {
        SCOPED_TRACE(binary ? "binary" : "text");
        zlxFont font;
        ASSERT_TRUE(Read(font, binary, WriteVersionOne(binary)));
        ASSERT_NE(font.GetGlyph('B'), nullptr);
        // The file defines only 'B', and without a glyph 0 its neighbour stays undefined.
        EXPECT_EQ(font.GetGlyph('C'), nullptr);
        EXPECT_TRUE(font.GetSymbols().empty());

        const std::string written = Write(font, false);
        EXPECT_NE(written.find("Version =    2.00000"), std::string::npos);
        EXPECT_NE(written.find("SymbolSet"), std::string::npos);
    }
}

TEST(FontFile, GlyphCodesBeyondTheTableArePassedOver)
{
    for (const bool binary : {false, true})
    {
        SCOPED_TRACE(binary ? "binary" : "text");
        zlxFont font;
        // With 256 slots this code is 300. Cut down to one byte it would land on slot 44, which
        // the search for valid glyphs would notice.
        ASSERT_TRUE(Read(font, binary, WriteVersionOne(binary, zlxFont::c_glyphCount + 44)));
        EXPECT_EQ(font.GetGlyphs().size(), 256U);
        EXPECT_TRUE(std::none_of(font.GetGlyphs().begin(), font.GetGlyphs().end(),
                                 [](const zlxFontGlyph& glyph) { return glyph.m_isValid; }));
        // A glyph that is passed over must not count towards the maxima either.
        EXPECT_EQ(font.m_maxGlyphWidth, 0.0f);
        EXPECT_EQ(font.m_maxGlyphHeight, 0.0f);
    }
}

TEST(FontFile, TexturesComeFromTheArchiveAndNoArchiveGivesNone)
{
    zlxFont source;
    MakeSmallFont(source);
    const std::string bytes = Write(source, true);

    // Read before the archive below is created, so the look-up finds none. The name is still kept,
    // so the font can be written again without loss.
    zlxFont withoutArchive;
    ASSERT_TRUE(Read(withoutArchive, true, bytes));
    EXPECT_EQ(withoutArchive.GetGlyphTexture(nullptr), nullptr);
    EXPECT_EQ(withoutArchive.GetTextureName(), "MenuGlyphs");

    SizedTextureArchive archive;
    zlxFont withArchive;
    ASSERT_TRUE(Read(withArchive, true, bytes));
    ASSERT_NE(withArchive.GetGlyphTexture(nullptr), nullptr);
    EXPECT_EQ(withArchive.GetGlyphTexture(nullptr)->GetName(), "MenuGlyphs");
    // Written again from the texture itself.
    EXPECT_EQ(Write(withArchive, true), Write(withoutArchive, true));

    zlxFont switchedOff;
    // This has to be set before reading, since the texture is looked up while the file is read.
    // The counter is cleared because earlier reads with the archive installed may have raised it.
    switchedOff.m_loadTexture = false;
    archive.m_lookUps = 0;
    ASSERT_TRUE(Read(switchedOff, true, bytes));
    EXPECT_EQ(switchedOff.GetGlyphTexture(nullptr), nullptr);
    EXPECT_EQ(archive.m_lookUps, 0);
}

TEST(FontFile, EveryCutOfAFileEndsTheReadingWithoutCrashing)
{
    zlxFont source;
    MakeSmallFont(source);
    for (const bool binary : {false, true})
    {
        const std::string whole = Write(source, binary);
        // Every proper prefix is tried, from the empty file to one byte short of the whole.
        for (size_t length = 0; length < whole.size(); ++length)
        {
            zlxFont font;
            // The result is ignored on purpose: what matters is that reading returns and leaves
            // the glyph table at its full size.
            Read(font, binary, whole.substr(0, length));
            EXPECT_EQ(font.GetGlyphs().size(), 256U);
        }
    }
}

TEST(FontFile, NameWithoutExtensionStopsAtTheFirstDot)
{
    // A leading dot leaves an empty name, and of several dots the first one decides.
    const std::pair<const char*, const char*> cases[] = {
        {"glyphs.tpl", "glyphs"}, {"glyphs", "glyphs"}, {"a.b.c", "a"}, {".hidden", ""}, {"", ""}};
    for (const auto& [name, expected] : cases)
    {
        EXPECT_EQ(GetFilenameWithoutExtension(name), expected) << name;
    }
}
