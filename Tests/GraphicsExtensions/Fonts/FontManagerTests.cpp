/*
 * Checks the static font cache of zlxFontManager against font files written to a test disc. A test
 * writes a file, loads it by name, then follows the reference count and the cache list through
 * unloading, releasing or shutting down. The list and the lower-casing switch are static and
 * outlive a test, so the fixture empties the one and restores the other.
 */
#include "FontTestSupport.h"
#include "NUX_FontNameSwitch.h"
#include "QL_Serialiser.h"
#include "QL_TestStreams.h"
#include "SceneTestSupport.h"
#include "TestDisc.h"
#include "ZLX_FontManager.h"

#include <gtest/gtest.h>

namespace
{

/// A disc with font files on it, the manager pointed at its "fonts" folder and emptied afterwards.
class FontManager : public DiscTest
{
protected:
    void SetUp() override
    {
        // The switch is static and two tests below turn it off, so TearDown puts back the value
        // found here.
        m_savedLowerCase = zlxFontManager::s_convertFontsToLowercase;
        zlxFontManager::Startup("fonts", false);
    }

    void TearDown() override
    {
        // Shutdown comes first so that no font read from this disc stays cached once the folder is
        // changed.
        zlxFontManager::Shutdown();
        zlxFontManager::s_convertFontsToLowercase = m_savedLowerCase;
        zlxFontManager::Startup("", false);
        DiscTest::TearDown();
    }

    /// A font file whose only glyph is `code`, in the text form; the disc upper-cases every name.
    void WriteFont(const std::string& name, uint16_t code)
    {
        zlxFont font;
        font.SetTextureName("glyphs");
        font.GetGlyphs()[code] = MakeGlyph(0, 0, 4, 4, 16);
        // False picks the text form, matching the false given to Startup; the binary test passes
        // true to both.
        qlTestOutput output(false);
        qlSerialiser serialiser(&output.Stream());
        font.Serialise(serialiser);
        m_disc.Write("FONTS/" + name + ".ZTX", output.Text());
    }

    bool m_savedLowerCase = true;
};

}  // namespace

TEST(FontNameSwitch, TheCoreSwitchesTheManagersLowerCasing)
{
    ASSERT_EQ(g_nuxConvertFontsToLowercase, &zlxFontManager::s_convertFontsToLowercase);
}

TEST_F(FontManager, LoadsAFileOnceAndCountsItsUsersUnderTheLowerCasedName)
{
    WriteFont("MENUFONT", 'M');
    zlxFont* font = zlxFontManager::LoadFont("MenuFont");
    ASSERT_NE(font->GetGlyph('M'), nullptr);
    EXPECT_EQ(font->GetReferenceCount(), 1);
    EXPECT_EQ(zlxFontManager::LoadFont("menufont"), font);
    EXPECT_EQ(font->GetReferenceCount(), 2);
    ASSERT_EQ(zlxFontManager::GetFonts().size(), 1U);
    EXPECT_EQ(zlxFontManager::ListGetName(zlxFontManager::GetFonts().cbegin()), "menufont");

    // The count goes from 2 to 1 and the font stays; the next unload takes it to 0 and deletes the
    // font, so `font` must not be read after that.
    zlxFontManager::UnloadFont("MENUFONT");
    EXPECT_EQ(font->GetReferenceCount(), 1);
    EXPECT_EQ(zlxFontManager::GetFonts().size(), 1U);
    zlxFontManager::UnloadFont(nuxString("MenuFont"));
    EXPECT_TRUE(zlxFontManager::GetFonts().empty());
}

TEST_F(FontManager, ReleasingAllReferencesDeletesAtOnce)
{
    WriteFont("MENUFONT", 'M');
    for (int load = 0; load < 3; ++load)
    {
        zlxFontManager::LoadFont("MenuFont");
    }
    // With true the whole count of 3 goes in one call, where UnloadFont would be needed three
    // times.
    zlxFontManager::ReleaseFont("menufont", true);
    EXPECT_TRUE(zlxFontManager::GetFonts().empty());
}

TEST_F(FontManager, AMissingFileGivesACachedFontWithoutGlyphs)
{
    FatalErrorLog log;
    zlxFont* font = zlxFontManager::LoadFont("Absent");
    for (int code = 0; code < zlxFont::c_glyphCount; ++code)
    {
        EXPECT_EQ(font->GetGlyph(static_cast<unsigned short>(code)), nullptr);
    }
    // The font without glyphs is an ordinary entry: a second load returns the same pointer and
    // raises the count to 2.
    EXPECT_EQ(zlxFontManager::LoadFont("absent"), font);
    EXPECT_EQ(font->GetReferenceCount(), 2);
    EXPECT_TRUE(FatalErrorLog::Messages().empty());
}

TEST_F(FontManager, ReleasingANameNotCachedIsReportedAndChangesNothing)
{
    WriteFont("MENUFONT", 'M');
    zlxFont* font = zlxFontManager::LoadFont("MenuFont");
    FatalErrorLog log;
    zlxFontManager::ReleaseFont("Other", false);
    EXPECT_TRUE(FatalErrorLog::Holds("Font not found on ReleaseFont()"));
    EXPECT_EQ(font->GetReferenceCount(), 1);
}

TEST_F(FontManager, WithLowerCasingOffTheStringFormKeepsTheCase)
{
    WriteFont("MENUFONT", 'M');
    zlxFontManager::s_convertFontsToLowercase = false;
    // The string form obeys the switch and files the font as "MenuFont"; the character form on the
    // next line lower-cases regardless, so one file is loaded twice under two keys.
    zlxFont* mixed = zlxFontManager::LoadFont(nuxString("MenuFont"));
    zlxFont* lower = zlxFontManager::LoadFont("MenuFont");
    EXPECT_NE(mixed, lower);
    EXPECT_NE(lower->GetGlyph('M'), nullptr);
    EXPECT_EQ(zlxFontManager::GetFonts().count("MenuFont"), 1U);
    EXPECT_EQ(zlxFontManager::GetFonts().count("menufont"), 1U);

    // The lower-cased key is taken first; the mixed-case one is found only once it is gone.
    FatalErrorLog log;
    zlxFontManager::UnloadFont(nuxString("MenuFont"));
    EXPECT_EQ(zlxFontManager::GetFonts().count("menufont"), 0U);
    zlxFontManager::UnloadFont(nuxString("MenuFont"));
    EXPECT_TRUE(zlxFontManager::GetFonts().empty());
    EXPECT_TRUE(FatalErrorLog::Messages().empty());
}

TEST_F(FontManager, ShutdownEmptiesTheCacheAndLeavesTheManagerUsable)
{
    WriteFont("MENUFONT", 'M');
    zlxFontManager::s_convertFontsToLowercase = false;
    zlxFontManager::LoadFont(nuxString("MenuFont"));
    // This load and the next share "menufont" with a count of 2, beside "MenuFont" with 1;
    // Shutdown has to drop both whatever their counts.
    zlxFontManager::LoadFont("MenuFont");
    zlxFontManager::LoadFont("MenuFont");
    zlxFontManager::Shutdown();
    EXPECT_TRUE(zlxFontManager::GetFonts().empty());
    // No Startup comes between, so the folder set by SetUp must survive Shutdown.
    EXPECT_NE(zlxFontManager::LoadFont("MenuFont")->GetGlyph('M'), nullptr);
}

TEST_F(FontManager, BinaryFilesAreReadWhenStartedSo)
{
    zlxFont font;
    font.GetGlyphs()['Q'] = MakeGlyph(0, 0, 4, 4, 16);
    qlTestOutput output(true);
    {
        qlSerialiser serialiser(&output.Stream());
        font.Serialise(serialiser);
    }
    const std::vector<unsigned char> bytes = output.Bytes();
    m_disc.Write("FONTS/SMALL.ZBN", std::vector<uint8_t>(bytes.begin(), bytes.end()));
    // The disc holds this font in the binary form alone, so a manager still looking for the text
    // file would return a font without glyphs.
    zlxFontManager::Startup("fonts", true);
    EXPECT_NE(zlxFontManager::LoadFont("Small")->GetGlyph('Q'), nullptr);
}
