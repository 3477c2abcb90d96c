/*
 * Drives a zlxText2D writer over a font of fixed 10-unit glyphs and compares the rectangles or
 * vertices it emits with numbers worked out by hand or by an independent word wrap. In most tests
 * the writer calls Capture for each glyph, which appends to the list behind Drawn(); Lines() then
 * folds that list into line starts and glyph counts to set against ReferenceLines(). Tests of the
 * built-in vertex path drop the callback and, but for one, put a local device into zlImmediate.
 * Both the list and that device pointer outlive a test, so the list is cleared before each new
 * capture and the pointer is put back to null.
 */
#include "FontTestSupport.h"
#include "QuietDevice.h"
#include "RecordingDevice.h"
#include "SceneTestSupport.h"
#include "ZLX_Font.h"
#include "ZLX_Text2D.h"
#include "ZL_Immediate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{

constexpr float c_glyphWidth = 10.0f;  // texels, on a texture of 100
constexpr float c_textureSize = 100.0f;

struct Rect
{
    float x0, y0, x1, y1;
};

// The glyph callback receives nothing but floats, so its results have to go through shared
// storage. The list persists from test to test; the fixture's constructor empties it.
std::vector<Rect>& Drawn()
{
    static std::vector<Rect> rects;
    return rects;
}

// The last four arguments are ignored, so captured glyphs are compared by position alone; texture
// coordinates are checked through the vertex array instead.
void Capture(float x0, float y0, float x1, float y1, float, float, float, float)
{
    Drawn().push_back({x0, y0, x1, y1});
}

/// The immediate-mode mapping as a new program has it, one input unit a device unit, while it lives. Writers take
/// their context's scale from it, and a device once set leaves its own mapping behind.
class ImmediateMappingAtLoad
{
public:
    // The initialisers save the old mapping before the body overwrites it, and the destructor puts
    // it back for whatever runs next.
    ImmediateMappingAtLoad() : m_scale(zlImmediate::s_scale), m_offset(zlImmediate::s_offset)
    {
        zlImmediate::s_scale = {1.0f, 1.0f};
        zlImmediate::s_offset = {0.0f, 0.0f};
    }
    ~ImmediateMappingAtLoad()
    {
        zlImmediate::s_scale = m_scale;
        zlImmediate::s_offset = m_offset;
    }
    ImmediateMappingAtLoad(const ImmediateMappingAtLoad&) = delete;
    ImmediateMappingAtLoad& operator=(const ImmediateMappingAtLoad&) = delete;

private:
    mlVector2D m_scale;
    mlVector2D m_offset;
};

/// A writer with a font of glyphs 10 texels wide on a 100-texel texture, its glyph rectangles captured.
class Text2D : public ::testing::Test
{
protected:
    // The writer keeps a pointer to m_font and the font one to m_texture, so both are declared
    // before it and destroyed after it.
    Text2D() : m_texture("glyphs", 100, 100), m_writer(&m_font)
    {
        MakeFixedFont(m_font, &m_texture, c_glyphWidth);
        // The space advances as far as the others but draws an empty rectangle, which Lines() passes over.
        m_font.GetGlyphs()[' '] = MakeGlyph(0.0f, 0.0f, 0.0f, 10.0f, c_textureSize);
        // Set after the assignment above, which replaces the whole record and its offset. With a
        // width of 0 and an offset of 10 the pen still moves 10.
        m_font.GetGlyphs()[' '].m_offset.x = c_glyphWidth;
        Drawn().clear();
        m_writer.SetGlyphRenderCallback(Capture);
    }

    // Passes a size of 0, under which the tests expect the style's own scale to hold and glyphs to
    // stay 10 units wide.
    void Draw(const char* text, float x = 0.0f, float y = 0.0f) { m_writer.RenderImmediate(text, {x, y}, 0.0f); }

    ImmediateMappingAtLoad m_mapping;  // first, so that the writer is made under it
    SizedTexture m_texture;
    zlxFont m_font;
    zlxText2D m_writer;
};

/// The start of each drawn line, by line: (x of its first glyph, its glyph count), spaces left out.
std::vector<std::pair<float, int>> Lines(const std::vector<Rect>& rects)
{
    std::vector<std::pair<float, int>> lines;
    // A height no glyph is drawn at, so the first visible rectangle opens a line and lines.back()
    // below has something to refer to.
    float y = 1e30f;
    for (const Rect& rect : rects)
    {
        if (rect.x0 == rect.x1)
        {
            continue;
        }
        // Exact comparison works because glyphs of one line share their y0. A font with differing
        // vertical offsets would split a line here.
        if (rect.y0 != y)
        {
            lines.push_back({rect.x0, 0});
            y = rect.y0;
        }
        ++lines.back().second;
    }
    return lines;
}

/// Greedy word wrap of single-spaced words for glyphs `w` wide in a line from `left` to `right`, the first
/// line starting at `start`: where each line's first glyph goes under `alignment`.
std::vector<std::pair<float, int>> ReferenceLines(const std::string& text, float left, float right, float start,
                                                  float w, zlxText2DStyle::TextStyleAlign alignment)
{
    std::vector<std::string> words;
    for (size_t at = 0; at < text.size();)
    {
        // At the last word find() returns npos, which min() turns into the text's length; `at`
        // then passes the end and stops the loop. A double space would yield an empty word.
        const size_t end = std::min(text.find(' ', at), text.size());
        words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    std::vector<std::pair<float, int>> lines;
    float pen = start;
    size_t word = 0;
    const float width = right - left;
    while (word < words.size())
    {
        // Words join while the word and the space before it fit; a space that does not fit breaks the line
        // and still counts in its length.
        float length = static_cast<float>(words[word].size()) * w;
        // The first word is taken without a test of its width, so a word wider than the line gets
        // a line of its own and the loop always moves on.
        std::vector<size_t> taken = {word++};
        float breakSpace = 0.0f;
        while (word < words.size())
        {
            // Case one, the space itself overflows. From 0 to 95, "brown fox" is 90 long and 90 +
            // 10 passes 95, so breakSpace becomes 10.
            if (pen + length + w > right)
            {
                breakSpace = w;
                break;
            }
            const float next = static_cast<float>(words[word].size()) * w;
            // Case two, the space fits but the word after it does not. After "jumps" the space
            // ends at 60, while "over" would end at 100, past 95. The word is left for the next
            // line and breakSpace stays 0.
            if (pen + length + w + next > right)
            {
                break;
            }
            length += w + next;
            taken.push_back(word++);
        }
        int glyphs = 0;
        for (const size_t index : taken)
        {
            glyphs += static_cast<int>(words[index].size());
        }
        // Without right or centre alignment the line stays at the pen, so only here does the first
        // line keep its indent `start`.
        float x = pen;
        // Room is taken from the full width, not from the pen. "brown fox" gives 95 - 90 - 10 =
        // -5, held at 0; "jumps" gives 45, so it starts at 45 when right-aligned and at 22.5 when
        // centred.
        const float room = std::max(0.0f, width - length - breakSpace);
        if (alignment == zlxText2DStyle::TextStyleAlign_Right)
        {
            x = left + room;
        }
        else if (alignment == zlxText2DStyle::TextStyleAlign_Centre)
        {
            x = left + room * 0.5f;
        }
        lines.push_back({x, glyphs});
        pen = left;
    }
    return lines;
}

}  // namespace

TEST_F(Text2D, SingleLineAdvancesByGlyphWidthAndOffset)
{
    mlVector2D extent;
    EXPECT_FLOAT_EQ(m_writer.GetLength("ab", &extent), 20.0f);
    EXPECT_EQ(extent, mlVector2D(20.0f, 12.0f));

    // The pen stands at 15 after 'a', so 'b' starts at 15 + 3 = 18 and the pen ends at 28. The
    // vertical offset lifts the glyph from 7 to 9 but leaves the pen's height at 7.
    m_font.GetGlyphs()['b'].m_offset.Set(3.0f, 2.0f);
    Draw("ab", 5.0f, 7.0f);
    ASSERT_EQ(Drawn().size(), 2U);
    EXPECT_FLOAT_EQ(Drawn()[0].x0, 5.0f);
    EXPECT_FLOAT_EQ(Drawn()[0].x1, 15.0f);
    EXPECT_FLOAT_EQ(Drawn()[1].x0, 18.0f);
    EXPECT_FLOAT_EQ(Drawn()[1].y0, 9.0f);
    EXPECT_FLOAT_EQ(Drawn()[1].y1, 19.0f);
    EXPECT_FLOAT_EQ(m_writer.GetContext().m_penX, 28.0f);
    EXPECT_FLOAT_EQ(m_writer.GetContext().m_penY, 7.0f);
}

TEST_F(Text2D, ANarrowGlyphIsCentredInTheMinimumWidth)
{
    // The shortfall of 16 - 10 = 6 halves to 3: the second glyph is expected at 10 + 3 = 13, and
    // the pair measures 2 * 13 = 26. The drawn rectangle keeps its width of 10.
    m_writer.GetStyle().m_minimumGlyphWidth = 16.0f;
    Draw("ab");
    ASSERT_EQ(Drawn().size(), 2U);
    EXPECT_FLOAT_EQ(Drawn()[0].x1 - Drawn()[0].x0, 10.0f);
    EXPECT_FLOAT_EQ(Drawn()[1].x0, 13.0f);
    EXPECT_FLOAT_EQ(m_writer.GetLength("ab", nullptr), 26.0f);
}

TEST_F(Text2D, ASizeArgumentStaysTheSizeScale)
{
    m_writer.RenderImmediate("a", {0.0f, 0.0f}, 2.0f);
    // GetLength takes no size, so it measures with the one the last draw left in the style: 2
    // glyphs * 10 * 2 = 40.
    EXPECT_FLOAT_EQ(m_writer.GetStyle().GetSizeScale(), 2.0f);
    EXPECT_FLOAT_EQ(m_writer.GetLength("aa", nullptr), 40.0f);
}

TEST_F(Text2D, CharactersWithoutAGlyphAreSkippedAndNoPrintableCharacterDrawsNothing)
{
    // The literal is split because a hex escape takes in every hex digit after it: "\x01a" would
    // be a single character.
    EXPECT_FLOAT_EQ(m_writer.GetLength("\x01"
                                       "a\x02"
                                       "b",
                                       nullptr),
                    20.0f);
    // Starts from values no measurement gives, to show that the extent is left untouched when
    // there is nothing to measure.
    mlVector2D extent(-1.0f, -1.0f);
    EXPECT_EQ(m_writer.GetLength("\x01\x02", &extent), 0.0f);
    EXPECT_EQ(extent, mlVector2D(-1.0f, -1.0f));
    Draw("\x01");
    EXPECT_TRUE(Drawn().empty());
    const char* text = "\x01"
                       "a";
    EXPECT_EQ(zlxText2D::FindFirstPrintableCharacter(text, &m_font), text + 1);
}

TEST_F(Text2D, AWriterWithoutAFontOrTextureDrawsNothingAndMeasuresZero)
{
    for (const bool noFont : {true, false})
    {
        zlxFont bare;
        MakeFixedFont(bare, nullptr, c_glyphWidth);
        zlxText2D writer(noFont ? nullptr : &bare);
        writer.SetGlyphRenderCallback(Capture);
        writer.GetStyle().SetType(zlxText2DStyle::TextStyleType_Wrapped);
        EXPECT_EQ(writer.GetLength("some text", nullptr), 0.0f);
        writer.RenderImmediate("some text", {0.0f, 0.0f}, 0.0f);
        // The return value is the length of the formatted text, 2 for "42", even though no glyph
        // is drawn.
        EXPECT_EQ(writer.PrintfImmediate({0.0f, 0.0f}, 0.0f, "%d", 42), 2);
    }
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(Text2D, WrappedTextInEveryAlignmentMatchesAGreedyWrap)
{
    const std::string text = "the quick brown fox jumps over the lazy dog and keeps on running far away";
    const std::pair<float, float> rectangles[] = {{0.0f, 200.0f}, {30.0f, 190.0f}, {0.0f, 95.0f}};
    for (const auto& [left, width] : rectangles)
    {
        for (const auto alignment : {zlxText2DStyle::TextStyleAlign_None, zlxText2DStyle::TextStyleAlign_Left,
                                     zlxText2DStyle::TextStyleAlign_Right, zlxText2DStyle::TextStyleAlign_Centre})
        {
            SCOPED_TRACE(testing::Message() << "left " << left << " width " << width << " alignment " << alignment);
            zlxText2DContext context;
            context.Init(left, 0.0f, width, 100.0f);
            m_writer.SetContext(context);
            m_writer.GetStyle().SetType(zlxText2DStyle::TextStyleType_Wrapped);
            m_writer.GetStyle().SetAlignment(alignment);
            Drawn().clear();
            // The indent of 5 makes the first line shorter than the rest, so the wrap has to count
            // from the pen and not from the left edge.
            const float start = left + 5.0f;
            Draw(text.c_str(), start, 50.0f);
            const auto expected = ReferenceLines(text, left, left + width, start, c_glyphWidth, alignment);
            EXPECT_EQ(Lines(Drawn()), expected);

            // The measured extent is the drawn one, from the left edge: the widest line and a line height for
            // each line.
            Drawn().clear();
            // Drawn again without the indent, since GetLength is given no position and measures
            // from the left edge.
            Draw(text.c_str(), left, 50.0f);
            mlVector2D extent;
            m_writer.GetLength(text.c_str(), &extent);
            float right = left;
            for (const Rect& rect : Drawn())
            {
                right = std::max(right, rect.x1);
            }
            EXPECT_FLOAT_EQ(extent.x, right - left);
            // The count comes from the indented wrap, so the indent must not change the number of
            // lines. At left 30 and width 190 it pushes "fox" to the second line, yet both wraps
            // take 4 lines.
            EXPECT_FLOAT_EQ(extent.y, 12.0f * static_cast<float>(expected.size()));
        }
    }
}

TEST_F(Text2D, JustifiedLinesReachTheRightEdgeAlsoAwayFromTheLeftButTheLastDoesNot)
{
    for (const float left : {0.0f, 40.0f})
    {
        SCOPED_TRACE(left);
        zlxText2DContext context;
        context.Init(left, 0.0f, 200.0f, 100.0f);
        m_writer.SetContext(context);
        m_writer.GetStyle().SetType(zlxText2DStyle::TextStyleType_Wrapped);
        m_writer.GetStyle().SetAlignment(zlxText2DStyle::TextStyleAlign_Justified);
        Drawn().clear();
        // Four words and three spaces fill 190 of the 200 units and a fifth word does not fit, so
        // the spare 10 goes into the three gaps of each full line.
        Draw("aaaa bbbb cccc dddd eeee ffff gggg hhhh ii jj", left, 50.0f);
        const auto lines = Lines(Drawn());
        // Has to be fatal: the arrays below hold three entries and are indexed by line.
        ASSERT_EQ(lines.size(), 3U);
        float lineRight[3] = {};
        float lineY[3] = {};
        size_t line = 0;
        for (size_t index = 0; index < Drawn().size(); ++index)
        {
            if (index > 0 && Drawn()[index].y0 != Drawn()[index - 1].y0)
            {
                ++line;
            }
            // Overwritten by each glyph of the line, so the last one's right edge remains.
            lineRight[line] = Drawn()[index].x1;
            lineY[line] = Drawn()[index].y0;
        }
        EXPECT_FLOAT_EQ(lineRight[0], left + 200.0f);
        EXPECT_FLOAT_EQ(lineRight[1], left + 200.0f);
        EXPECT_FLOAT_EQ(lineRight[2], left + 50.0f);  // "ii jj", not spread
        // y grows upwards, so the next line lies one line height of 12 lower.
        EXPECT_FLOAT_EQ(lineY[1], lineY[0] - 12.0f);
        // The four words of a line start at even steps.
        EXPECT_FLOAT_EQ(Drawn()[4].x0 - Drawn()[0].x0, Drawn()[8].x0 - Drawn()[4].x0);
    }
}

TEST_F(Text2D, AWordWiderThanTheLineStandsAloneAndANewlineBreaksOnlyWrappedText)
{
    zlxText2DContext context;
    context.Init(0.0f, 0.0f, 50.0f, 100.0f);
    m_writer.SetContext(context);
    m_writer.GetStyle().SetType(zlxText2DStyle::TextStyleType_Wrapped);
    Draw("ab abcdefghij c");
    EXPECT_EQ(Lines(Drawn()), (std::vector<std::pair<float, int>>{{0.0f, 2}, {0.0f, 10}, {0.0f, 1}}));

    Drawn().clear();
    // "ab cd" would fit in the 50 units, so the break can only come from the newline.
    Draw("ab\ncd");
    EXPECT_EQ(Lines(Drawn()), (std::vector<std::pair<float, int>>{{0.0f, 2}, {0.0f, 2}}));

    // Single-line text has no glyph for the newline and passes over it.
    m_writer.GetStyle().SetType(zlxText2DStyle::TextStyleType_SingleLine);
    Drawn().clear();
    Draw("ab\ncd");
    EXPECT_EQ(Lines(Drawn()), (std::vector<std::pair<float, int>>{{0.0f, 4}}));
    EXPECT_FLOAT_EQ(Drawn()[2].x0, 20.0f);
}

TEST_F(Text2D, MeasuringFirstDrawsTheSameAndLeavesTheWriterAsItWas)
{
    m_writer.GetStyle().SetType(zlxText2DStyle::TextStyleType_Wrapped);
    m_writer.GetStyle().SetAlignment(zlxText2DStyle::TextStyleAlign_Centre);
    const char* text = "one two three four five six seven eight nine ten";
    Draw(text, 3.0f, 40.0f);
    // A copy, because the list is cleared before the second drawing.
    const std::vector<Rect> alone = Drawn();
    Drawn().clear();
    const float penX = m_writer.GetContext().m_penX;
    m_writer.GetLength(text, nullptr);
    EXPECT_EQ(m_writer.GetContext().m_penX, penX);
    EXPECT_TRUE(Drawn().empty());
    Draw(text, 3.0f, 40.0f);
    ASSERT_EQ(Drawn().size(), alone.size());
    for (size_t index = 0; index < alone.size(); ++index)
    {
        // Compares bits, not nearness: measuring must not disturb the layout even by rounding.
        // Rect is four floats with no padding, so memcmp reads nothing undefined.
        EXPECT_EQ(std::memcmp(&Drawn()[index], &alone[index], sizeof(Rect)), 0) << index;
    }
}

TEST_F(Text2D, BuiltInVerticesReachTheDeviceAsOneRectangleList)
{
    RecordingDevice device;
    zlImmediate::SetDevice(&device);
    m_writer.SetGlyphRenderCallback(zlxText2D::DefaultGlyphRenderCallback);
    // Passing the default callback is the same as passing none: it reads back as null and selects
    // the built-in vertices.
    EXPECT_EQ(m_writer.GetGlyphRenderCallback(), nullptr);
    m_writer.GetStyle().SetColor({1.0f, 0.5f, 0.25f, 0.0f});
    m_font.GetGlyphs()['b'] = MakeGlyph(10, 20, 10, 30, c_textureSize);
    device.ClearCalls();
    Draw("ab", 4.0f, 6.0f);

    EXPECT_FALSE(device.GetCalls("SetRenderState(4, 2)").empty());
    ASSERT_EQ(g_textPrimitiveVertexCount, 4);
    // Each component is multiplied by 255 and cut to a whole number, the first in the highest
    // byte: 0.5 gives 127 (7F) and 0.25 gives 63 (3F).
    EXPECT_EQ(g_textColorTest, 0xFF7F3F00U);
    const zlPrimitiveVertex* vertices = g_textPrimitiveVertexArray;
    const mlVector4D mapping = zlImmediate::GetCoordinateMapping();
    // Each glyph takes two opposite corners, so 'b' is vertices 2 and 3. It starts at 4 + 10 = 14
    // and is 10 by 30, which puts its far corner at (24, 36) before the mapping.
    EXPECT_FLOAT_EQ(vertices[2].x, 14.0f * mapping.x + mapping.z);
    EXPECT_FLOAT_EQ(vertices[2].y, 6.0f * mapping.y + mapping.w);
    EXPECT_FLOAT_EQ(vertices[3].x, 24.0f * mapping.x + mapping.z);
    EXPECT_FLOAT_EQ(vertices[3].y, 36.0f * mapping.y + mapping.w);
    EXPECT_FLOAT_EQ(vertices[2].u, 0.1f);
    // v runs against the texel rows: the glyph's lower edge is at texel 20 + 30 = 50, giving 1 -
    // 0.5, and its upper edge at texel 20, giving 1 - 0.2.
    EXPECT_FLOAT_EQ(vertices[2].v, 1.0f - 0.5f);
    EXPECT_FLOAT_EQ(vertices[3].u, 0.2f);
    EXPECT_FLOAT_EQ(vertices[3].v, 1.0f - 0.2f);
    EXPECT_EQ(vertices[2].color, 0xFF7F3F00U);
    const auto primitives = device.GetCalls("RenderPrimitive(7, 4)");
    EXPECT_EQ(primitives.size(), 1U);
    // The device is a local, so the shared pointer must be dropped before the scope ends.
    zlImmediate::SetDevice(nullptr);
}

TEST_F(Text2D, LongTextsAreCutToTheBuffersOrDrawnInSeveralPrimitives)
{
    RecordingDevice device;
    zlImmediate::SetDevice(&device);
    m_writer.SetGlyphRenderCallback(nullptr);
    const std::string many(700, 'a');
    device.ClearCalls();
    Draw(many.c_str());
    // 700 glyphs of two vertices make 1400: one full batch of 1200, then the remaining 200.
    EXPECT_EQ(device.GetCalls("RenderPrimitive(7, 1200)").size(), 1U);
    EXPECT_EQ(device.GetCalls("RenderPrimitive(7, 200)").size(), 1U);

    // A word longer than the line buffer is cut to it; formatted text to its buffer.
    m_writer.SetGlyphRenderCallback(Capture);
    m_writer.GetStyle().SetType(zlxText2DStyle::TextStyleType_Wrapped);
    Draw(many.c_str());
    // One place of the buffer goes to the terminator. The list needs no clearing before this draw,
    // as the one above went to the device and not to Capture.
    EXPECT_EQ(Drawn().size(), static_cast<size_t>(zlxText2D::c_bufferSize - 1));
    Drawn().clear();
    m_writer.GetStyle().SetType(zlxText2DStyle::TextStyleType_SingleLine);
    // Returns the full formatted length of 700, although fewer glyphs are drawn.
    EXPECT_EQ(m_writer.PrintfImmediate({0.0f, 0.0f}, 0.0f, "%s", many.c_str()), 700);
    EXPECT_EQ(Drawn().size(), static_cast<size_t>(zlxText2D::c_formatBufferSize - 1));
    zlImmediate::SetDevice(nullptr);
}

TEST_F(Text2D, TextIsMeasuredAndDrawnSafelyWithoutADevice)
{
    // Holds only while each test that sets a device also resets it.
    ASSERT_EQ(zlImmediate::s_device, nullptr);
    m_writer.SetGlyphRenderCallback(nullptr);
    m_writer.GetStyle().SetType(zlxText2DStyle::TextStyleType_Wrapped);
    EXPECT_FLOAT_EQ(m_writer.GetLength("ab", nullptr), 20.0f);
    Draw("ab cd");
    EXPECT_EQ(zlxText2D::s_textureScale, mlVector2D(100.0f, 100.0f));
}

TEST_F(Text2D, DrawingAllocatesNothingOnceRunning)
{
    QuietDevice device;
    zlImmediate::SetDevice(&device);
    m_writer.SetGlyphRenderCallback(nullptr);
    m_writer.GetStyle().SetType(zlxText2DStyle::TextStyleType_Wrapped);
    m_writer.GetStyle().SetAlignment(zlxText2DStyle::TextStyleAlign_Justified);
    const char* text = "some words to wrap across a few lines of text";
    // Warms up wrapped drawing, so that anything set up on first use is not counted. The formatted
    // draw is not warmed up and must not allocate even the first time.
    Draw(text);
    device.ClearCalls();
    {
        AllocationCounter counter;
        for (int frame = 0; frame < 3; ++frame)
        {
            m_writer.GetLength(text, nullptr);
            Draw(text);
            m_writer.PrintfImmediate({0.0f, 0.0f}, 0.0f, "frame %d", frame);
        }
        EXPECT_EQ(AllocationCounter::Count(), 0);
    }
    // Proves that text reached the device; otherwise a writer that drew nothing would pass as
    // well.
    EXPECT_GT(device.m_vertices, 0);
    zlImmediate::SetDevice(nullptr);
}
