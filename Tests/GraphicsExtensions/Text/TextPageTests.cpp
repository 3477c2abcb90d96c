/*
 * Bakes a real font, loads its texture through the disc and draws a page of text on the device,
 * then judges the shown picture by counting bright pixels. The fixture turns the baked glyphs into
 * the records of a zlxFont, which the writer uses for measuring and drawing. The test stacks one
 * wrapped paragraph for each alignment, using the measured height to place the next, and ends with
 * a single formatted line. The picture is read one frame later, once the finished frame is on
 * show.
 */
#include "AU_FontBaker.h"
#include "AU_TextureFile.h"
#include "GameCubeDeviceScope.h"
#include "TestPictures.h"
#include "ZLX_Font.h"
#include "ZLX_Text2D.h"
#include "ZL_Immediate.h"
#include "ZL_TextureNative_GameCube.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace
{

constexpr int c_imageSize = 256;
constexpr float c_pixelHeight = 16.0f;

/// A font baked from DejaVu Sans for the characters from ' ' to '~', its texture on the disc.
class TextPage : public GameCubeTest
{
protected:
    void SetUp() override
    {
        auBakedFont baked;
        std::string error;
        // A fatal failure in SetUp keeps the test body from running, so the page is never drawn
        // with a half-built font.
        ASSERT_TRUE(auBakeFont(auDefaultFontFile(), c_pixelHeight, ' ', '~', c_imageSize, &baked, &error)) << error;
        auTextureFile file;
        ASSERT_TRUE(file.Add(baked.image, &error)) << error;
        // Must come before the texture is constructed, which loads the file by its name without
        // the extension.
        m_disc.disc.Write("pagefont.tpl", file.Bytes());
        m_texture = std::make_unique<zlTextureNative_GameCube>("pagefont", "pagefont");
        ASSERT_TRUE(m_texture->IsLoaded());
        m_font.SetTexture(m_texture.get());
        for (const auBakedGlyph& glyph : baked.glyphs)
        {
            zlxFontGlyph& record = m_font.GetGlyphs()[glyph.code];
            record.m_isValid = true;
            record.m_textureFirst.Set(glyph.firstX, glyph.firstY);
            record.m_textureSecond.Set(glyph.secondX, glyph.secondY);
            record.m_offset.Set(glyph.offsetX, glyph.offsetY);
        }
        m_lineHeight = baked.lineHeight;
    }

    void TearDown() override
    {
        // The texture is a member and is destroyed after this, so the device has to let go of it
        // first.
        zlImmediate::SetDevice(nullptr);
        m_device->SetTexture(0, nullptr);
    }

    std::unique_ptr<zlTextureNative_GameCube> m_texture;
    zlxFont m_font;
    float m_lineHeight = 0.0f;
};

/// Pixels brighter than mid-grey in a rectangle of the shown picture.
}  // namespace

TEST_F(TextPage, APageOfWrappedTextInEveryAlignmentShowsInsideItsColumns)
{
    ASSERT_NE(m_device.Get(), nullptr);
    zlImmediate::SetDevice(m_device.Get());
    m_device->BeginFrame();
    // Clears to black, so that pixels brighter than mid-grey come from the text alone.
    m_device->ClearViewport(zlClear_Color | zlClear_Depth, 0xFF000000, 1.0f, 0);

    const char* text = "A font is one texture that holds the pictures of its glyphs; the writer lays a string out "
                       "in lines that fit its column, and aligns each of them.";
    const zlxText2DStyle::TextStyleAlign alignments[] = {
        zlxText2DStyle::TextStyleAlign_None, zlxText2DStyle::TextStyleAlign_Left, zlxText2DStyle::TextStyleAlign_Right,
        zlxText2DStyle::TextStyleAlign_Centre, zlxText2DStyle::TextStyleAlign_Justified};
    zlxText2D writer(&m_font);
    writer.GetStyle().SetType(zlxText2DStyle::TextStyleType_Wrapped);
    writer.GetStyle().SetHeight(m_lineHeight);
    constexpr float c_left = 40.0f;
    constexpr float c_width = 300.0f;
    const zlDisplayModeInfo display = m_device->GetDisplayModeInfo(-1);
    const auto displayHeight = static_cast<float>(display.height);
    // y grows upwards: the page starts 20 units below the top edge and works down.
    float top = displayHeight - 20.0f;
    float lowest = top;
    for (const auto alignment : alignments)
    {
        zlxText2DContext context;
        context.Init(c_left, 0.0f, c_width, displayHeight);
        writer.SetContext(context);
        writer.GetStyle().SetAlignment(alignment);
        mlVector2D extent;
        writer.GetLength(text, &extent);
        EXPECT_LE(extent.x, c_width);
        writer.RenderImmediate(text, {c_left, top - m_lineHeight}, 0.0f);
        // Moves down by the measured paragraph and half a line: a paragraph of 3 lines moves the
        // next one down by 3.5 line heights.
        top -= extent.y + m_lineHeight * 0.5f;
        lowest = top;
    }
    writer.GetStyle().SetType(zlxText2DStyle::TextStyleType_SingleLine);
    // This line does not wrap, so its text must stay shorter than the 300-unit column or the count
    // to the right of it fails.
    writer.PrintfImmediate({c_left, lowest - m_lineHeight}, 0.0f, "Single line, %d alignments above.", 5);

    m_device->EndFrame();
    // Beginning another frame puts the one just finished on show; the picture is taken only then.
    m_device->BeginFrame();
    const platform::Picture picture = platform::GetShownPicture();
    m_device->EndFrame();
    ASSERT_GT(picture.width, 0);
    SaveTestPicture(picture, "text-page");
    // Thousandths of a picture pixel for each display unit, in whole numbers: a picture twice as
    // wide as the display gives 2000, and x = 40 lands on 80. The margins of 2 pixels below allow
    // for rounding and soft glyph edges.
    const int scaleX = picture.width * 1000 / display.width;
    const auto shownX = [scaleX](float x) { return static_cast<int>(x) * scaleX / 1000; };
    // Text stands in the column and nowhere to its left or right.
    EXPECT_GT(CountBrightPixels(picture, shownX(c_left), 0, shownX(c_width), picture.height), 2000);
    EXPECT_EQ(CountBrightPixels(picture, 0, 0, shownX(c_left) - 2, picture.height), 0);
    EXPECT_EQ(CountBrightPixels(picture, shownX(c_left + c_width) + 2, 0, picture.width, picture.height), 0);
}
