/*
 * Sends real key events through an X server to a desktop window and checks that they arrive as a
 * mapped button on a port. The virtual display must be running before the window opens, and the
 * window must have the focus before xdotool types. From then on the test polls the window and
 * updates the ports in turn until the button changes.
 */
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <cstdlib>
#include <string>

#include "DesktopWindow.h"
#include "IL_PeripheralConfig.h"
#include "IL_Port.h"
#include "PAD.h"
#include "PlatformControl.h"
#include "VirtualDisplay.h"

namespace
{

constexpr const char* c_title = "NUX pad test";
constexpr ilButtonBits c_jump = 0x10;

/// Runs xdotool on the virtual display; whether it succeeded.
bool XDoTool(const std::string& arguments)
{
    // Zero means the shell found xdotool and it succeeded; a missing program therefore also gives
    // false.
    return std::system(("xdotool " + arguments + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace

TEST(DesktopPads, AKeyPressedInTheWindowReachesANamedButton)
{
    VirtualDisplay server;
    ASSERT_TRUE(server.Running()) << "Xvfb could not be started";
    // Set before the window opens, because SDL reads it when it creates a renderer.
    setenv("SDL_RENDER_DRIVER", "software", 1);
    platform::ResetPads();
    PADInit();

    ilPeripheralConfig config(ilPeripheralType_Gamepad);
    config.ButtonMapping().insert("A", c_jump);
    ilPort::SetDefaultConfig(&config);
    ilPort* port = ilPort::Open(ilPortID_1, ilPeripheralType_Gamepad);
    ASSERT_NE(port, nullptr);

    platform::DesktopWindow window;
    ASSERT_TRUE(window.Open(c_title));
    Display* display = XOpenDisplay(server.Name().c_str());
    ASSERT_NE(display, nullptr);
    platform::Picture picture;
    Window found = 0;
    XWindowAttributes attributes{};
    // Keeps drawing and polling for about two seconds, 100 tries of 20 ms. Finding the title is
    // not enough: X refuses the focus to a window that is not yet viewable.
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        window.Show(picture, 0, 480, 480);
        window.PollClose();
        found = FindWindow(display, DefaultRootWindow(display), c_title);
        if (found != 0 && XGetWindowAttributes(display, found, &attributes) != 0 && attributes.map_state == IsViewable)
        {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_NE(found, 0u) << "no window named " << c_title;
    const std::string windowId = std::to_string(found);
    ASSERT_TRUE(XDoTool("windowfocus --sync " + windowId));

    // The pad's A is the X key, by its place on the keyboard.
    const auto pressUntil = [&](const char* action, bool down) {
        // No window is named, so the key goes to whichever one has the focus.
        EXPECT_TRUE(XDoTool(std::string(action) + " x"));
        for (int attempt = 0; attempt < 100; ++attempt)
        {
            EXPECT_FALSE(window.PollClose());
            // Input arrives with a delay, so each try polls the window's events first and then
            // refreshes the port's buttons.
            ilPort::UpdateAll(false);
            if (((port->Peripheral(0)->ButtonCurrent() & c_jump) != 0) == down)
            {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    };
    EXPECT_TRUE(pressUntil("keydown", true));
    EXPECT_TRUE(pressUntil("keyup", false));
    // Valid because pressUntil returns straight after the update that saw the release; another
    // update could clear it.
    EXPECT_EQ(port->Peripheral(0)->ButtonUp(), c_jump);

    delete port;
    // Empties the shared default, so this test's mapping does not carry over into later tests.
    ilPort::m_DefaultConfig.clear();
    XCloseDisplay(display);
}
