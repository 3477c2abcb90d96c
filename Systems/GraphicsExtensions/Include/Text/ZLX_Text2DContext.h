#pragma once

/// Where a 2-D text writer draws: its rectangle, in writer units (immediate-mode coordinates divided by the
/// immediate-mode scale at the time the rectangle was set), and the pen.
class zlxText2DContext
{
public:
    static constexpr float c_defaultWidth = 640.0f;
    static constexpr float c_defaultHeight = 480.0f;

    zlxText2DContext() { Init(0.0f, 0.0f, c_defaultWidth, c_defaultHeight); }

    /// Puts the pen at (0, 0) and takes the rectangle at the immediate-mode scale in force now.
    void Init(float x, float y, float width, float height);

    float m_penX = 0.0f;
    float m_penY = 0.0f;
    float m_left = 0.0f;
    float m_right = 0.0f;
    float m_top = 0.0f;     ///< (y + height) / scale y
    float m_bottom = 0.0f;  ///< y / scale y
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_inverseScaleX = 1.0f;
    float m_inverseScaleY = 1.0f;
    float m_width = 0.0f;
    float m_height = 0.0f;
};
