#include "PE_ItemText.h"

#include "ZLX_Font.h"
#include "ZLX_Text2D.h"

#include <algorithm>

namespace
{
constexpr char c_focusedMarker[] = "+ ";
constexpr char c_disabledMarker[] = "- ";
/// Measured once so that the writer's texture scale holds the font texture's size.
constexpr char c_measuredCharacter[] = "A";
}  // namespace

void peItemText::Render_Setup()
{
    m_style.SetColor(m_color);
    m_style.SetSizeScale(m_size);
    m_writer->SetStyle(m_style);
    m_writer->SetFont(m_font);
    if (m_font == nullptr)
    {
        return;
    }
    m_writer->GetLength(c_measuredCharacter, nullptr);
    m_style.SetHeight(m_writer->GetStyle().GetSizeScale() * m_font->m_maxGlyphHeight * zlxText2D::s_textureScale.y);
    // The alignment measures with the writer's style, which must have the line height already: the first layout
    // would otherwise place the text by the style's default height.
    m_writer->SetStyle(m_style);
    Render_SetupAlignment();
}

void peItemText::Render_SetupAlignment()
{
    zlxText2DContext context;
    context.Init(m_x, m_y, m_width, m_height);
    m_writer->SetContext(context);
    mlVector2D extent(0.0f, 0.0f);
    m_writer->GetLength(m_text.c_str(), &extent);
    if (m_horizontalAlignment == peTextAlign_Centre)
    {
        m_style.SetAlignment(zlxText2DStyle::TextStyleAlign_Centre);
    }
    else if (m_horizontalAlignment == peTextAlign_Right)
    {
        m_style.SetAlignment(zlxText2DStyle::TextStyleAlign_Right);
    }
    // The writer aligns wrapped text only, and an item's text is one line: the item moves it across itself, as
    // the writer would, never left of its rectangle.
    const float room = std::max(0.0f, m_width - extent.x);
    float across = 0.0f;
    if (m_horizontalAlignment == peTextAlign_Centre)
    {
        across = room * 0.5f;
    }
    else if (m_horizontalAlignment == peTextAlign_Right)
    {
        across = room;
    }
    float drop = 0.0f;
    if (m_verticalAlignment == peTextVerticalAlign_Centre)
    {
        drop = (m_height - extent.y) * 0.5f;
    }
    else if (m_verticalAlignment == peTextVerticalAlign_Bottom)
    {
        drop = m_height - extent.y;
    }
    m_renderPosition.Set(m_x + across, m_y - drop);
    context.Init(m_renderPosition.x, m_renderPosition.y, m_width - across, m_height - drop);
    m_writer->SetContext(context);
    m_writer->SetStyle(m_style);
}

void peItemText::Render()
{
    if (m_font == nullptr)
    {
        return;
    }
    if (IsFocused())
    {
        Render_AsFocused();
    }
    if ((GetFlags() & peItemFlag_Disabled) != 0)
    {
        Render_AsDisabled();
    }
    m_writer->RenderImmediate(m_text.c_str(), m_renderPosition, 0.0f);
}

void peItemText::Render_AsFocused()
{
    RenderMarker(c_focusedMarker);
}

void peItemText::Render_AsDisabled()
{
    RenderMarker(c_disabledMarker);
}

void peItemText::RenderMarker(const char* marker)
{
    const float width = m_writer->GetLength(marker, nullptr);
    m_writer->RenderImmediate(marker, {m_renderPosition.x - width, m_renderPosition.y}, 0.0f);
}
