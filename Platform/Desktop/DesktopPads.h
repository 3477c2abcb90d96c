#pragma once

// The console's pads on the desktop. The keyboard plays the pad in port 0; game controllers take the ports
// in the order they are plugged in, the first one sharing port 0 with the keyboard. Unplugging a controller
// pulls its pad out (port 0's stays, for the keyboard, and is let go). A pad's rumble motor rumbles its
// controller. Keys, by position on the keyboard:
//
//   arrows           main stick            W A S D      C stick
//   X  Z  C  V       A  B  X  Y            I J K L      digital pad (up left down right)
//   Space            Z                     Q  E         L and R, pressed fully
//   Return           Start

#include <SDL2/SDL.h>
#include <cstdint>
#include <vector>

namespace platform
{

class DesktopPads
{
public:
    DesktopPads() = default;
    ~DesktopPads();
    DesktopPads(const DesktopPads&) = delete;
    DesktopPads& operator=(const DesktopPads&) = delete;

    /// Starts SDL's game controllers; without them the keyboard still plays.
    void Open();
    /// Lets go of the controllers, before SDL goes.
    void Close();

    /// Turns a key or controller event into pad events; others are ignored.
    void Handle(const SDL_Event& event);
    /// Has each controller rumble while its pad's motor is on; once a retrace.
    void FollowMotors();

private:
    struct Controller
    {
        SDL_GameController* controller = nullptr;
        SDL_JoystickID id = -1;
        int32_t port = 0;
        int32_t stick[2] = {};
        int32_t cStick[2] = {};
        bool triggerDown[2] = {};
        bool rumbling = false;
    };

    void HandleKey(const SDL_KeyboardEvent& key);
    void Attach(int deviceIndex);
    void Detach(SDL_JoystickID id);
    void HandleButton(const SDL_ControllerButtonEvent& button);
    void HandleAxis(const SDL_ControllerAxisEvent& axis);
    Controller* Find(SDL_JoystickID id);

    bool m_started = false;
    bool m_keyHeld[SDL_NUM_SCANCODES] = {};
    std::vector<Controller> m_controllers;
};

}  // namespace platform
