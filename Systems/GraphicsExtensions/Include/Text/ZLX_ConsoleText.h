#pragma once

#include "ZL_RenderDeviceExtension.h"

#include <utility>

/// The id under which a device hands out its console text.
inline constexpr const char* zlxConsoleTextExtensionID = "ConsoleText";

/// Plain text on screen in the console's own font: for fatal errors, debugging text and the disc-error screen.
/// Text is drawn at once, into the frame in progress.
class zlxConsoleText : public zlRenderDeviceExtension
{
public:
    /// Packed 0xAARRGGBB.
    virtual void SetColor(unsigned int argb) = 0;
    /// printf-style text at a character cell: left edge at column cell widths, baseline at row + 1 cell heights.
    virtual void Print(int column, int row, const char* format, ...) __attribute__((format(printf, 4, 5))) = 0;
    /// printf-style text whose line top is at (x, y).
    virtual void PrintAtPixel(int x, int y, const char* format, ...) __attribute__((format(printf, 4, 5))) = 0;
    /// The cell width and height, in layout units.
    virtual std::pair<int, int> GetFontInfo() = 0;
};
