#pragma once

#include "ZL_RenderDeviceTypes.h"

/// The rectangle of the screen that a scene display draws into, in device pixels.
class zlViewport
{
public:
    zlDeviceRect GetScreenRect() const { return m_rect; }
    void SetScreenRect(const zlDeviceRect& rect) { m_rect = rect; }

private:
    zlDeviceRect m_rect;
};
