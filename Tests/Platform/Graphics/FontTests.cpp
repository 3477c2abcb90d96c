/*
 * Loads the ANSI boot font once and checks its header, the length of whole lines and the ink of
 * single glyphs. The font calls take no font argument, so Font() has to run before them: its first
 * call loads the font and later ones return the same buffers.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "GX.h"
#include "GXTexelCodec.h"
#include "OSFont.h"

namespace
{

struct LoadedFont
{
    alignas(32) uint8_t bytes[OS_FONT_SIZE_ANSI] = {};
    alignas(32) uint8_t work[OS_FONT_WORK_SIZE_ANSI] = {};

    const OSFontHeader& Header() const { return *reinterpret_cast<const OSFontHeader*>(bytes); }
};

const LoadedFont& Font()
{
    // The initialiser of a static runs once, so a failed load is reported in whichever test gets
    // here first, and later tests go on with the same buffers.
    static const std::unique_ptr<LoadedFont> font = [] {
        auto loaded = std::make_unique<LoadedFont>();
        EXPECT_TRUE(OSLoadFont(reinterpret_cast<OSFontHeader*>(loaded->bytes), loaded->work));
        return loaded;
    }();
    return *font;
}

/// What text layout advances over a line: each character's width less one pixel.
int LineWidth(const std::string& text)
{
    Font();
    int total = 0;
    for (char c : text)
    {
        const char one[2] = {c, '\0'};
        int32_t width = 0;
        OSGetFontTexel(one, nullptr, 0, 0, &width);
        total += width - 1;
    }
    return total;
}

}  // namespace

TEST(BootFont, CellsOfTwentyFourWithAscentAndDescentFillingThem)
{
    const OSFontHeader& header = Font().Header();
    EXPECT_EQ(OSGetFontEncode(), OS_FONT_ENCODE_ANSI);
    EXPECT_EQ(header.cellWidth, 24);
    EXPECT_EQ(header.cellHeight, 24);
    EXPECT_EQ(header.ascent + header.descent, 24);
    EXPECT_EQ(header.firstChar, 32);
    EXPECT_EQ(header.lastChar, 253);
}

TEST(BootFont, FiftyCharactersFitTheScreen)
{
    // The third text is split after \xDF because a hex escape takes in every hex digit that
    // follows, and the e of "en" is one.
    const std::string lines[] = {
        "Please insert the QORR:DUSK RELAY Game Disc. Thank",
        "Questo non \xE8 il disco di gioco QORR:DUSK RELAY. OK",
        "Bitte den Disc-Deckel schlie\xDF"
        "en, um mit QORR:DUSK RELAY fortzufahren.",
    };
    for (const std::string& line : lines)
    {
        EXPECT_GE(line.size(), 50u);
        // 616 pixels over 50 characters allow a mean advance of 12.32.
        EXPECT_LE(LineWidth(line.substr(0, 50)), 640 - 24) << line;
    }
}

TEST(BootFont, GlyphsHaveInkWhereTheyShouldAndTextMovesOn)
{
    Font();
    const auto ink = [](const char* text) {
        // I4 packs two texels into a byte, so a 24 x 24 cell takes 288 bytes.
        alignas(32) uint8_t image[24 * 24 / 2] = {};
        int32_t width = 0;
        const char* rest = OSGetFontTexel(text, image, 0, 6, &width);
        EXPECT_EQ(rest, text + 1);
        uint32_t texels[24 * 24];
        gxTexelCodec::Decode(image, 24, 24, GX_TF_I4, nullptr, 0, texels);
        int sum = 0;
        for (uint32_t texel : texels)
        {
            // The top four bits hold an intensity from 0 to 15, so seven full texels (105) already
            // exceed the 100 asked of the W.
            sum += int(texel >> 28);
        }
        return std::pair{sum, width};
    };
    const auto [spaceInk, spaceWidth] = ink(" ");
    const auto [letterInk, letterWidth] = ink("W");
    const auto [accentInk, accentWidth] = ink("\xE9");
    const auto [markInk, markWidth] = ink("\x99");
    EXPECT_EQ(spaceInk, 0);
    EXPECT_GT(spaceWidth, 1);
    EXPECT_GT(letterInk, 100);
    EXPECT_GT(letterWidth, spaceWidth);
    EXPECT_GT(accentInk, 50);
    EXPECT_GT(markInk, 50);
    // The accented e has more ink than the plain one.
    EXPECT_GT(accentInk, ink("e").first);
}
