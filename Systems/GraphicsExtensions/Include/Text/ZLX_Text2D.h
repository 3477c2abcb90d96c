#pragma once

#include "ML_Vector2D.h"
#include "ZLX_Text2DContext.h"
#include "ZLX_Text2DStyle.h"
#include "ZL_RenderDeviceTypes.h"

#include <cstdint>

class zlTexture;
class zlxFont;
struct zlxFontGlyph;

/// Writes and measures strings in screen space with a font. Drawing is immediate: one call lays the whole
/// string out and hands the device one rectangle list, two vertices a glyph, from a static array. Measuring
/// runs the same layout without drawing. Nothing here allocates.
///
/// Characters without a glyph are skipped wherever they stand. A writer without a font, or with a font that
/// has no texture, draws nothing and measures 0. The layout buffers hold c_bufferSize - 1 characters: longer
/// lines and words are cut; a text of more glyphs than the vertex array holds is drawn in several primitives.
/// Not reentrant: a glyph render callback must not draw text.
class zlxText2D
{
public:
    /// Corners (x0, y0) and (x1, y1) of the glyph in writer units, then its first and second texture corners.
    using GlyphRenderCallback = void (*)(float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                                         float v1);

    static constexpr int c_bufferSize = 300;
    static constexpr int c_vertexCapacity = 1200;
    static constexpr int c_formatBufferSize = 256;

    explicit zlxText2D(zlxFont* font) : m_font(font) {}
    virtual ~zlxText2D() = default;

    zlxText2D(const zlxText2D&) = default;
    zlxText2D& operator=(const zlxText2D&) = default;

    void SetFont(zlxFont* font) { m_font = font; }
    zlxFont* GetFont() const { return m_font; }
    void SetStyle(const zlxText2DStyle& style) { m_style = style; }
    const zlxText2DStyle& GetStyle() const { return m_style; }
    zlxText2DStyle& GetStyle() { return m_style; }
    void SetContext(const zlxText2DContext& context) { m_context = context; }
    const zlxText2DContext& GetContext() const { return m_context; }
    zlxText2DContext& GetContext() { return m_context; }
    float GetSpaceWidth() const { return m_spaceWidth; }

    /// Null stands for the built-in vertex path, and so does DefaultGlyphRenderCallback.
    void SetGlyphRenderCallback(GlyphRenderCallback callback);
    GlyphRenderCallback GetGlyphRenderCallback() const { return m_glyphRenderCallback; }

    /// Makes `texture` the one glyphs are drawn and measured with, and binds it for immediate drawing.
    static void SetCurrentTexture(zlTexture* texture);

    /// Draws `text` with the pen starting at `position`; a `size` other than 0 becomes the size scale first.
    void RenderImmediate(const char* text, const mlVector2D& position, float size);
    /// printf-style RenderImmediate, cut to c_formatBufferSize - 1 characters; answers what vsnprintf does.
    int PrintfImmediate(const mlVector2D& position, float size, const char* format, ...)
        __attribute__((format(printf, 4, 5)));
    /// The width of `text` as drawn, and (width, height) in `extent` when given; draws nothing and changes
    /// nothing of the writer. 0, with `extent` untouched, for a text without a printable character.
    float GetLength(const char* text, mlVector2D* extent);
    /// The width of `text` laid out as one line.
    float GetLineLength(const char* text);

    /// The vertex writer that callbacks replace.
    static void DefaultGlyphRenderCallback(float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                                           float v1);
    /// The first character of `text` that has a glyph in `font`, or null; the NUL itself counts when glyph 0
    /// is valid.
    static const char* FindFirstPrintableCharacter(const char* text, zlxFont* font);
    static unsigned short ConvertCharacterToGlyphID(char character) { return static_cast<unsigned char>(character); }

    static zlTexture* s_currentTexture;
    /// The current texture's width and height in texels.
    static mlVector2D s_textureScale;
    /// Multiplies vertex positions on the built-in vertex path.
    static mlVector2D s_scale;
    static char s_lineBuffer[c_bufferSize];
    static char s_wordBuffer[c_bufferSize];
    static float s_lineLength;

private:
    /// The font, when it can be drawn with.
    zlxFont* DrawingFont() const;
    zlxFontGlyph* FindGlyph(char character) const;
    void RenderGlyph(const zlxFontGlyph& glyph);
    void PlaceLine(const char* text);
    void PrintTextLine(const char* line, float extraSpacing);
    /// Lays wrapped text out from the pen; (widest line, lines x line height).
    mlVector2D LayoutWrapped(const char* text);
    const char* MakeTextLine(const char* text, float& extraSpacing);
    void RemoveExtraSpaces(float& extraSpacing);
    void MeasureSpaceWidth();

    float m_spaceWidth = 0.0f;
    bool m_isRendering = true;
    zlxFont* m_font = nullptr;
    GlyphRenderCallback m_glyphRenderCallback = nullptr;
    zlxText2DStyle m_style;
    zlxText2DContext m_context;
};

extern zlPrimitiveVertex g_textPrimitiveVertexArray[zlxText2D::c_vertexCapacity];
extern zlPrimitiveVertex* g_nextVertex;
extern int g_textPrimitiveVertexCount;
/// The packed 0xAARRGGBB colour of the draw in progress.
extern uint32_t g_textColorTest;
/// Scale x, scale y, offset x, offset y of the immediate-mode mapping, taken at each draw.
extern float g_coordinateMapping[4];
