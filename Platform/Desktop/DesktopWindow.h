#pragma once

// The television on the desktop: an SDL window that shows what the video interface shows, 4:3
// whatever its size, and is closed by its button or Escape.

#include <memory>

#include "PlatformPicture.h"

namespace platform
{

class DesktopWindow
{
public:
    DesktopWindow();
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    /// False, with nothing open, when there is no display.
    bool Open(const char* title);

    /// Draws the picture into the window's 4:3 area: `shownLines` of the television's `fullLines`
    /// lines from line `firstLine`, and presents it.
    void Show(const Picture& picture, int firstLine, int shownLines, int fullLines);

    /// Handles the window's events; true once it was asked to close.
    bool PollClose();

private:
    struct Devices;
    std::unique_ptr<Devices> m_devices;
};

}  // namespace platform
