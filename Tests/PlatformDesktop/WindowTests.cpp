#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "DesktopWindow.h"
#include "VirtualDisplay.h"

// The X libraries that SDL loads keep a few blocks past SDL_Quit, and once unloaded they cannot be
// named in a suppression: this program leaves leak checking to the stand-in's own tests.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

namespace
{

constexpr const char* c_title = "NUX window test";

}  // namespace

TEST(DesktopWindow, ShowsThePictureInARealWindow)
{
    VirtualDisplay server;
    ASSERT_TRUE(server.Running()) << "Xvfb could not be started";
    // A virtual display has no graphics card: SDL's own renderer, which loads no driver that could
    // not be unloaded cleanly.
    setenv("SDL_RENDER_DRIVER", "software", 1);

    // Red on the left, blue on the right, and the top quarter of the lines green.
    platform::Picture picture;
    picture.width = 640;
    picture.height = 480;
    picture.rgb.resize(size_t(picture.width) * size_t(picture.height) * 3);
    for (int y = 0; y < picture.height; ++y)
    {
        for (int x = 0; x < picture.width; ++x)
        {
            uint8_t* rgb = &picture.rgb[(size_t(y) * size_t(picture.width) + size_t(x)) * 3];
            rgb[0] = y >= 120 && x < 320 ? 255 : 0;
            rgb[1] = y < 120 ? 255 : 0;
            rgb[2] = y >= 120 && x >= 320 ? 255 : 0;
        }
    }

    platform::DesktopWindow window;
    ASSERT_TRUE(window.Open(c_title));
    Display* display = XOpenDisplay(server.Name().c_str());
    ASSERT_NE(display, nullptr);
    Window found = 0;
    XWindowAttributes attributes{};
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        window.Show(picture, 0, 480, 480);
        EXPECT_FALSE(window.PollClose());
        found = FindWindow(display, DefaultRootWindow(display), c_title);
        if (found != 0 && XGetWindowAttributes(display, found, &attributes) != 0 && attributes.map_state == IsViewable)
        {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_NE(found, 0u) << "no window named " << c_title;
    window.Show(picture, 0, 480, 480);
    XSync(display, False);

    XImage* image =
        XGetImage(display, found, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    const auto colorAt = [&](double fx, double fy) {
        const unsigned long pixel = XGetPixel(image, int(fx * attributes.width), int(fy * attributes.height));
        return std::array<unsigned long, 3>{(pixel & image->red_mask) >> 16, (pixel & image->green_mask) >> 8,
                                            pixel & image->blue_mask};
    };
    EXPECT_EQ(colorAt(0.25, 0.6), (std::array<unsigned long, 3>{255, 0, 0}));
    EXPECT_EQ(colorAt(0.75, 0.6), (std::array<unsigned long, 3>{0, 0, 255}));
    EXPECT_EQ(colorAt(0.5, 0.1), (std::array<unsigned long, 3>{0, 255, 0}));
    XDestroyImage(image);
    XCloseDisplay(display);
}
