#pragma once

#include "ZL_Color.h"

#include <cstdint>

/// How a 2-D text writer draws: colour, size, line height, single line or wrapped, and the alignment of
/// wrapped lines.
class zlxText2DStyle
{
public:
    enum TextStyleType : int32_t
    {
        TextStyleType_SingleLine = 0,
        TextStyleType_Wrapped = 1,
    };

    /// Used by wrapped text only.
    enum TextStyleAlign : int32_t
    {
        TextStyleAlign_None = 0,
        TextStyleAlign_Left = 1,
        TextStyleAlign_Right = 2,
        TextStyleAlign_Centre = 3,
        TextStyleAlign_Justified = 4,
    };

    static constexpr float c_defaultHeight = 12.0f;

    zlxText2DStyle() = default;

    void SetColor(const zlColor& color) { m_color = color; }
    void SetSizeScale(float scale) { m_sizeScale = scale; }
    void SetHeight(float height) { m_height = height; }
    void SetAlignment(TextStyleAlign alignment) { m_alignment = alignment; }
    void SetType(TextStyleType type) { m_type = type; }
    TextStyleType GetType() const { return m_type; }

    const zlColor& GetColor() const { return m_color; }
    float GetSizeScale() const { return m_sizeScale; }
    float GetHeight() const { return m_height; }
    TextStyleAlign GetAlignment() const { return m_alignment; }

    /// A glyph narrower than this, at the size scale, is centred in this much advance.
    float m_minimumGlyphWidth = 0.0f;

private:
    zlColor m_color = zlColorWhite;
    float m_sizeScale = 1.0f;
    float m_height = c_defaultHeight;
    TextStyleType m_type = TextStyleType_SingleLine;
    TextStyleAlign m_alignment = TextStyleAlign_None;
};
