/*
 * Expresses the text rectangle in units of the current immediate-mode scale, which must be nonzero
 * on both axes, and starts the pen at the origin.
 */
#include "ZLX_Text2DContext.h"

#include "ML_Vector2D.h"
#include "ZL_Immediate.h"

void zlxText2DContext::Init(float x, float y, float width, float height)
{
    mlVector2D scale;
    zlImmediate::GetScale(scale);
    m_penX = 0.0f;
    m_penY = 0.0f;
    m_scaleX = scale.x;
    m_scaleY = scale.y;
    m_inverseScaleX = 1.0f / scale.x;
    m_inverseScaleY = 1.0f / scale.y;
    // With x 100, width 200 and scale 2 the edges are 50 and 150.
    m_left = x / scale.x;
    m_right = (x + width) / scale.x;
    m_top = (y + height) / scale.y;
    m_bottom = y / scale.y;
    m_width = m_right - m_left;
    m_height = m_top - m_bottom;
}
