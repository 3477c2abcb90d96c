/*
 * Lays out text glyph by glyph and draws it as batches of rectangles. RenderImmediate sets the
 * texture, pen, colour and coordinate mapping, then runs the layout that the style asks for;
 * RenderGlyph adds vertices and moves the pen, and FlushVertices sends what has gathered.
 * GetLength and GetLineLength run the layout with rendering switched off and read how far the pen
 * went. The texture, scale and vertex array are shared by all text objects, so one string must be
 * finished before another begins.
 */
#include "ZLX_Text2D.h"

#include "ML_FloatToInteger.h"
#include "ML_Vector4D.h"
#include "ZLX_Font.h"
#include "ZL_Immediate.h"
#include "ZL_RenderDeviceBase.h"
#include "ZL_RenderStates.h"
#include "ZL_Texture.h"

#include <cstdarg>
#include <cstdio>

constinit zlTexture* zlxText2D::s_currentTexture = nullptr;
constinit mlVector2D zlxText2D::s_textureScale{1.0f, 1.0f};
// Applied by RenderGlyph to its own vertices, but not to the coordinates that a callback receives.
constinit mlVector2D zlxText2D::s_scale{1.0f, 1.0f};
constinit char zlxText2D::s_lineBuffer[c_bufferSize] = {};
constinit char zlxText2D::s_wordBuffer[c_bufferSize] = {};
constinit float zlxText2D::s_lineLength = 0.0f;

constinit zlPrimitiveVertex g_textPrimitiveVertexArray[zlxText2D::c_vertexCapacity] = {};
// The next free place in the array; the vertex count below moves along with it.
constinit zlPrimitiveVertex* g_nextVertex = g_textPrimitiveVertexArray;
constinit int g_textPrimitiveVertexCount = 0;
// The packed colour of the string being drawn, set by RenderImmediate before any vertex is
// written.
constinit uint32_t g_textColorTest = 0;
constinit float g_coordinateMapping[4] = {1.0f, 1.0f, 0.0f, 0.0f};

namespace
{
constexpr float c_channelScale = 255.0f;
constexpr uint32_t c_channelMask = 0xFF;
constexpr int c_alphaShift = 24;
constexpr int c_redShift = 16;
constexpr int c_greenShift = 8;
constexpr int c_verticesPerGlyph = 2;

enum MappingField
{
    Mapping_ScaleX = 0,
    Mapping_ScaleY = 1,
    Mapping_OffsetX = 2,
    Mapping_OffsetY = 3,
};

uint32_t PackColor(const zlColor& color)
{
    // Channels should lie between 0 and 1, as they are not clamped: 1.0 gives 255, but 2.0 gives
    // 510, which the mask cuts to 254. Alpha needs no mask because its shift pushes the higher
    // bits out.
    const auto channel = [](float value) { return mlFloatToInteger<int32_t>(value * c_channelScale); };
    return static_cast<uint32_t>(channel(color.a)) << c_alphaShift |
           (static_cast<uint32_t>(channel(color.r)) & c_channelMask) << c_redShift |
           (static_cast<uint32_t>(channel(color.g)) & c_channelMask) << c_greenShift |
           (static_cast<uint32_t>(channel(color.b)) & c_channelMask);
}

void ResetVertices()
{
    g_nextVertex = g_textPrimitiveVertexArray;
    g_textPrimitiveVertexCount = 0;
}

/// Hands the vertices collected so far to the device as one rectangle list.
void FlushVertices()
{
    // An empty batch or an absent device draws nothing. The array is not emptied here, so a caller
    // that goes on writing must call ResetVertices afterwards.
    const auto count = static_cast<int>(g_nextVertex - g_textPrimitiveVertexArray);
    zlRenderDeviceBase* device = zlGetRenderDevice();
    if (count > 0 && device != nullptr)
    {
        device->RenderPrimitive(zlRenderPrimitive_RectList, g_textPrimitiveVertexArray, count);
    }
}

/// The glyph rectangle from (x0, y0) to (x1, y1) in device coordinates, as two vertices.
void WriteGlyphVertices(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1)
{
    // Tested for both vertices at once, so a rectangle is never split between two batches.
    if (g_nextVertex + c_verticesPerGlyph > g_textPrimitiveVertexArray + zlxText2D::c_vertexCapacity)
    {
        // A full array is drawn and started again.
        FlushVertices();
        ResetVertices();
    }
    const auto mapX = [](float x) {
        return x * g_coordinateMapping[Mapping_ScaleX] + g_coordinateMapping[Mapping_OffsetX];
    };
    const auto mapY = [](float y) {
        return y * g_coordinateMapping[Mapping_ScaleY] + g_coordinateMapping[Mapping_OffsetY];
    };
    zlPrimitiveVertex& first = g_nextVertex[0];
    first.x = mapX(x0);
    first.y = mapY(y0);
    first.u = u0;
    // The v axis is turned over, which also swaps the ends: v0 = 0.25 and v1 = 0.5 give 0.5 here
    // and 0.75 on the second vertex.
    first.v = 1.0f - v1;
    first.color = g_textColorTest;
    zlPrimitiveVertex& second = g_nextVertex[1];
    second.x = mapX(x1);
    second.y = mapY(y1);
    second.u = u1;
    second.v = 1.0f - v0;
    g_nextVertex += c_verticesPerGlyph;
    g_textPrimitiveVertexCount += c_verticesPerGlyph;
}

}  // namespace

void zlxText2D::SetGlyphRenderCallback(GlyphRenderCallback callback)
{
    // The default callback is stored as null, which sends RenderGlyph down its own path, where
    // s_scale is applied.
    m_glyphRenderCallback = callback == &DefaultGlyphRenderCallback ? nullptr : callback;
}

void zlxText2D::SetCurrentTexture(zlTexture* texture)
{
    s_currentTexture = texture;
    if (texture != nullptr)
    {
        // The size turns the glyphs' texture coordinates into texels. A null texture leaves the
        // last size in place.
        s_textureScale.Set(static_cast<float>(texture->GetWidth()), static_cast<float>(texture->GetHeight()));
    }
    zlImmediate::SetTexture(texture);
}

// Gives the first character that has a glyph in the font. Null text, a null font and text without
// such a character give null, which callers take as nothing to lay out.
const char* zlxText2D::FindFirstPrintableCharacter(const char* text, zlxFont* font)
{
    if (text == nullptr || font == nullptr)
    {
        return nullptr;
    }
    for (const char* character = text;; ++character)
    {
        if (font->GetGlyph(ConvertCharacterToGlyphID(*character)) != nullptr)
        {
            return character;
        }
        if (*character == '\0')
        {
            return nullptr;
        }
    }
}

zlxFont* zlxText2D::DrawingFont() const
{
    // A font whose texture isn't there counts as no font, which ends drawing and measuring early.
    return m_font != nullptr && m_font->GetGlyphTexture(nullptr) != nullptr ? m_font : nullptr;
}

zlxFontGlyph* zlxText2D::FindGlyph(char character) const
{
    // Needs a font; the layouts get here only after DrawingFont has accepted it.
    return m_font->GetGlyph(ConvertCharacterToGlyphID(character));
}

void zlxText2D::DefaultGlyphRenderCallback(float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                                           float v1)
{
    WriteGlyphVertices(x0, y0, x1, y1, u0, v0, u1, v1);
}

void zlxText2D::RenderGlyph(const zlxFontGlyph& glyph)
{
    const float scale = m_style.GetSizeScale();
    // A glyph spanning 0.125 of a texture 256 wide is 32 texels, so 16 units at a scale of 0.5.
    const float width = (glyph.m_textureSecond.x - glyph.m_textureFirst.x) * s_textureScale.x * scale;
    const float height = (glyph.m_textureSecond.y - glyph.m_textureFirst.y) * s_textureScale.y * scale;
    const float minimumWidth = scale * m_style.m_minimumGlyphWidth;
    // Half of what a narrow glyph lacks: 16 units against a minimum of 20 gives 2.
    const float pad = width < minimumWidth ? 0.5f * (minimumWidth - width) : 0.0f;

    // The vertical offset belongs to this glyph alone, so the height is put back at the end; the
    // horizontal offset stays in the pen.
    const float penY = m_context.m_penY;
    m_context.m_penX += glyph.m_offset.x * scale;
    m_context.m_penY += glyph.m_offset.y * scale;
    const float x1 = m_context.m_penX + width * m_context.m_inverseScaleX;
    const float y1 = m_context.m_penY + height * m_context.m_inverseScaleY;
    // Only the output depends on this flag. The pen moves either way, which is what makes
    // measuring match drawing.
    if (m_isRendering)
    {
        if (m_glyphRenderCallback != nullptr)
        {
            // A callback gets positions without s_scale or the coordinate mapping applied.
            m_glyphRenderCallback(m_context.m_penX, m_context.m_penY, x1, y1, glyph.m_textureFirst.x,
                                  glyph.m_textureFirst.y, glyph.m_textureSecond.x, glyph.m_textureSecond.y);
        }
        else
        {
            WriteGlyphVertices(s_scale.x * m_context.m_penX, s_scale.y * m_context.m_penY, s_scale.x * x1,
                               s_scale.y * y1, glyph.m_textureFirst.x, glyph.m_textureFirst.y, glyph.m_textureSecond.x,
                               glyph.m_textureSecond.y);
        }
    }
    m_context.m_penX = x1 + pad;
    m_context.m_penY = penY;
}

void zlxText2D::PlaceLine(const char* text)
{
    for (const char* character = text; *character != '\0'; ++character)
    {
        // A character without a glyph is skipped and takes up no room.
        if (const zlxFontGlyph* glyph = FindGlyph(*character))
        {
            RenderGlyph(*glyph);
        }
    }
}

void zlxText2D::RenderImmediate(const char* text, const mlVector2D& position, float size)
{
    zlxFont* font = DrawingFont();
    const char* first = FindFirstPrintableCharacter(text, font);
    if (first == nullptr)
    {
        return;
    }
    // Must come before the layout, since RenderGlyph sizes the glyphs by the current texture.
    SetCurrentTexture(font->GetGlyphTexture(nullptr));
    // Zero keeps the style's own size; any other value stays in the style after this call.
    if (size != 0.0f)
    {
        m_style.SetSizeScale(size);
    }
    m_context.m_penX = position.x;
    m_context.m_penY = position.y;
    if (zlRenderDeviceBase* device = zlGetRenderDevice())
    {
        device->SetRenderState(zlRenderState_TextureBlend, zlTextureBlend_Modulate);
    }
    g_textColorTest = PackColor(m_style.GetColor());
    // Drops what an earlier string left, as FlushVertices doesn't empty the array.
    ResetVertices();
    const mlVector4D mapping = zlImmediate::GetCoordinateMapping();
    g_coordinateMapping[Mapping_ScaleX] = mapping.x;
    g_coordinateMapping[Mapping_ScaleY] = mapping.y;
    g_coordinateMapping[Mapping_OffsetX] = mapping.z;
    g_coordinateMapping[Mapping_OffsetY] = mapping.w;

    if (m_style.GetType() == zlxText2DStyle::TextStyleType_Wrapped)
    {
        LayoutWrapped(first);
    }
    else if (m_style.GetType() == zlxText2DStyle::TextStyleType_SingleLine)
    {
        PlaceLine(first);
    }
    // Sends the last batch, which is often the only one.
    FlushVertices();
}

int zlxText2D::PrintfImmediate(const mlVector2D& position, float size, const char* format, ...)
{
    char text[c_formatBufferSize];
    va_list arguments;
    va_start(arguments, format);
    // The result is the full length of the text, even when the buffer cut it short, so it can
    // exceed what is drawn. A negative result means that formatting failed, and nothing is drawn.
    const int count = std::vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    if (count >= 0)
    {
        RenderImmediate(text, position, size);
    }
    return count;
}

float zlxText2D::GetLength(const char* text, mlVector2D* extent)
{
    zlxFont* font = DrawingFont();
    const char* first = FindFirstPrintableCharacter(text, font);
    if (first == nullptr)
    {
        return 0.0f;
    }
    SetCurrentTexture(font->GetGlyphTexture(nullptr));
    // Measuring moves the same pen as drawing, so the context and the flag are saved here and put
    // back before returning.
    const zlxText2DContext savedContext = m_context;
    const bool savedRendering = m_isRendering;
    m_isRendering = false;
    // Starting from the left edge makes the distance travelled the width, wherever the last text
    // ended.
    m_context.m_penX = m_context.m_left;

    mlVector2D measured;
    if (m_style.GetType() == zlxText2DStyle::TextStyleType_Wrapped)
    {
        measured = LayoutWrapped(first);
    }
    else
    {
        PlaceLine(first);
        measured.Set(m_context.m_penX - m_context.m_left, m_style.GetHeight());
    }
    if (extent != nullptr)
    {
        *extent = measured;
    }
    m_isRendering = savedRendering;
    m_context = savedContext;
    return measured.x;
}

float zlxText2D::GetLineLength(const char* text)
{
    const zlxText2DStyle::TextStyleType savedType = m_style.GetType();
    // Measures as a single line whatever the style says; the saved type is put back at the end,
    // even when there was nothing to measure.
    m_style.SetType(zlxText2DStyle::TextStyleType_SingleLine);
    zlxFont* font = DrawingFont();
    const char* first = FindFirstPrintableCharacter(text, font);
    float length = 0.0f;
    if (first != nullptr)
    {
        SetCurrentTexture(font->GetGlyphTexture(nullptr));
        const zlxText2DContext savedContext = m_context;
        const bool savedRendering = m_isRendering;
        m_isRendering = false;
        m_context.m_penX = m_context.m_left;
        PrintTextLine(first, 0.0f);
        length = m_context.m_penX - m_context.m_left;
        m_isRendering = savedRendering;
        m_context = savedContext;
    }
    m_style.SetType(savedType);
    return length;
}
