#pragma once

#include "ML_Vector2D.h"

#include <cstdint>

/// Where one character's picture lies in its font's texture and how it is placed. Texture corners are
/// normalised (0 to 1); the glyph is (second.x - first.x) x texture width texels wide and
/// (second.y - first.y) x texture height texels high.
struct zlxFontGlyph
{
    bool m_isValid = false;
    mlVector2D m_textureFirst;
    mlVector2D m_textureSecond;
    /// Added to the pen, times the writer's size scale, before the glyph is placed.
    mlVector2D m_offset;
    /// Kept with the glyph in the file; nothing draws or measures with it.
    uint16_t m_extra = 0;
};
