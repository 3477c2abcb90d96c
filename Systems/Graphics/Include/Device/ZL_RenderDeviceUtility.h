#pragma once

#include "ZL_RenderDeviceTypes.h"

/// Small drawing helpers on the current device; without a device they do nothing.
class zlRenderDeviceUtility
{
public:
    /// Alpha blending and modulated texturing on, or both off.
    static void SetTransparencyEnabled(bool on);
    /// A rectangle in one packed colour, texture coordinates (0, 0) to (1, 1).
    static void RenderRect(const zlDeviceRect& rect, unsigned color);
};

/// Shows a fatal-error report on screen through the platform's fatal-error screen, which draws it for a few
/// frames while a device runs.
void zlInternal_RenderFatalErrorScreen(const char* text);
