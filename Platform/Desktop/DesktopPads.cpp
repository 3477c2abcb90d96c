/*
 * Translates SDL keyboard and game controller events into the console's pad events, and carries
 * the pads' motor state back as rumble. Handle passes an event to the handler for its type, which
 * maps the key, button or axis and posts the result for a port through PostPadEvent. Controller
 * input finds its port in m_controllers, which Attach adds to and Detach and Close take from, so a
 * controller's buttons and axes count only once its added-device event was handled. FollowMotors
 * goes the other way, from each port's motor to the controller there.
 */
#include "DesktopPads.h"

#include <algorithm>

#include "PAD.h"
#include "PlatformControl.h"

namespace platform
{

namespace
{

constexpr int32_t c_keyboardPort = 0;
// Held keys push a stick to 127 either way. A controller's axis can reach -128, so ToPad's lower
// bound is one below the negative of this.
constexpr int32_t c_stickFull = 127;
constexpr int32_t c_triggerFull = 255;
// SDL's axes run from -32768 to 32767 (triggers from 0): a pad's values are the top byte.
constexpr int32_t c_axisToPad = 256;
// A trigger pressed this far clicks its button, as a pad's does at the end of its travel.
constexpr int32_t c_triggerClick = 250;
// Rumble is asked for a little longer than a retrace, again every retrace while the motor runs.
constexpr uint32_t c_rumbleMilliseconds = 100;
constexpr uint16_t c_rumbleStrength = 0xFFFF;

struct KeyButton
{
    SDL_Scancode key;
    uint16_t button;
};

constexpr KeyButton c_keyButtons[] = {
    {SDL_SCANCODE_X, PADButton_A},     {SDL_SCANCODE_Z, PADButton_B},     {SDL_SCANCODE_C, PADButton_X},
    {SDL_SCANCODE_V, PADButton_Y},     {SDL_SCANCODE_SPACE, PADButton_Z}, {SDL_SCANCODE_RETURN, PADButton_Start},
    {SDL_SCANCODE_I, PADButton_Up},    {SDL_SCANCODE_K, PADButton_Down},  {SDL_SCANCODE_J, PADButton_Left},
    {SDL_SCANCODE_L, PADButton_Right}, {SDL_SCANCODE_Q, PADButton_L},     {SDL_SCANCODE_E, PADButton_R},
};

/// Four keys that make a stick: right, left, up, down.
struct KeyStick
{
    SDL_Scancode right;
    SDL_Scancode left;
    SDL_Scancode up;
    SDL_Scancode down;
    PadEventKind kind;
};

constexpr KeyStick c_keySticks[] = {
    {SDL_SCANCODE_RIGHT, SDL_SCANCODE_LEFT, SDL_SCANCODE_UP, SDL_SCANCODE_DOWN, PadEventKind::Stick},
    {SDL_SCANCODE_D, SDL_SCANCODE_A, SDL_SCANCODE_W, SDL_SCANCODE_S, PadEventKind::CStick},
};

struct ControllerButton
{
    SDL_GameControllerButton sdl;
    uint16_t button;
};

// L and R have no entry, because HandleAxis posts them when a trigger is pressed far enough. A
// button that is not listed posts nothing.
constexpr ControllerButton c_controllerButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, PADButton_A},
    {SDL_CONTROLLER_BUTTON_B, PADButton_B},
    {SDL_CONTROLLER_BUTTON_X, PADButton_X},
    {SDL_CONTROLLER_BUTTON_Y, PADButton_Y},
    {SDL_CONTROLLER_BUTTON_START, PADButton_Start},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PADButton_Z},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PADButton_Up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PADButton_Down},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PADButton_Left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PADButton_Right},
};

// Holds every button of the two tables above, so that Detach can name them all in a single release
// event.
constexpr uint16_t c_allButtons = PADButton_Left | PADButton_Right | PADButton_Down | PADButton_Up | PADButton_Z |
                                  PADButton_R | PADButton_L | PADButton_A | PADButton_B | PADButton_X | PADButton_Y |
                                  PADButton_Start;

void PostButton(int32_t port, uint16_t button, bool down)
{
    PostPadEvent({.port = port, .kind = down ? PadEventKind::Press : PadEventKind::Release, .button = button});
}

void PostTrigger(int32_t port, bool left, int32_t value)
{
    PostPadEvent({.port = port, .kind = left ? PadEventKind::TriggerLeft : PadEventKind::TriggerRight, .x = value});
}

// The division rounds toward zero: 32767 gives 127, -32768 gives -128, and anything from -255 to
// 255 gives 0.
int32_t ToPad(int32_t axis)
{
    return std::clamp(axis / c_axisToPad, -c_stickFull - 1, c_stickFull);
}

}  // namespace

DesktopPads::~DesktopPads()
{
    Close();
}

void DesktopPads::Open()
{
    HostCodeScope host;
    // Already-plugged controllers arrive as added-device events at the next poll.
    m_started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

// A second call does nothing, since the list is then empty and m_started false. That matters
// because DesktopWindow's destructor calls this before SDL_Quit, and this class's own destructor
// calls it again afterwards. m_started also stays false when Open failed, so the subsystem is only
// quit after a successful start.
void DesktopPads::Close()
{
    HostCodeScope host;
    for (Controller& controller : m_controllers)
    {
        SDL_GameControllerClose(controller.controller);
    }
    m_controllers.clear();
    if (m_started)
    {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        m_started = false;
    }
}

void DesktopPads::Handle(const SDL_Event& event)
{
    HostCodeScope host;
    switch (event.type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        HandleKey(event.key);
        break;
    // SDL gives `which` two meanings: a device index in the added event, but an instance id in the
    // removed event and in the button and axis events. Only the instance id may be compared with
    // Controller::id.
    case SDL_CONTROLLERDEVICEADDED:
        Attach(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        Detach(event.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        HandleButton(event.cbutton);
        break;
    case SDL_CONTROLLERAXISMOTION:
        HandleAxis(event.caxis);
        break;
    default:
        break;
    }
}

void DesktopPads::HandleKey(const SDL_KeyboardEvent& key)
{
    const bool down = key.type == SDL_KEYDOWN;
    const SDL_Scancode code = key.keysym.scancode;
    // Drops auto-repeats and events that change nothing, such as a release without a press. The
    // range checks must stand before the m_keyHeld lookup, which would otherwise read outside the
    // array.
    if (key.repeat != 0 || code < 0 || code >= SDL_NUM_SCANCODES || m_keyHeld[code] == down)
    {
        return;
    }
    // Stored before the sticks are worked out below, since they read the held state of all four
    // keys, this one included.
    m_keyHeld[code] = down;
    for (const KeyButton& mapping : c_keyButtons)
    {
        if (mapping.key != code)
        {
            continue;
        }
        PostButton(c_keyboardPort, mapping.button, down);
        // A pad's L and R are both a button and an analog trigger, so Q posts a press of L and
        // then a left trigger of 255; letting go posts the release and 0.
        if (mapping.button == PADButton_L || mapping.button == PADButton_R)
        {
            PostTrigger(c_keyboardPort, mapping.button == PADButton_L, down ? c_triggerFull : 0);
        }
    }
    for (const KeyStick& stick : c_keySticks)
    {
        if (code == stick.right || code == stick.left || code == stick.up || code == stick.down)
        {
            // Opposite keys cancel out: right alone gives 127, right and left together 0. Letting
            // go of left then gives 127 again, as right is still held. Up and right together give
            // 127 on both axes.
            const int32_t x = (m_keyHeld[stick.right] ? c_stickFull : 0) - (m_keyHeld[stick.left] ? c_stickFull : 0);
            const int32_t y = (m_keyHeld[stick.up] ? c_stickFull : 0) - (m_keyHeld[stick.down] ? c_stickFull : 0);
            PostPadEvent({.port = c_keyboardPort, .kind = stick.kind, .x = x, .y = y});
        }
    }
}

void DesktopPads::Attach(int deviceIndex)
{
    SDL_GameController* opened = SDL_GameControllerOpen(deviceIndex);
    if (opened == nullptr)
    {
        return;
    }
    // The device index shifts as controllers come and go, so the lasting instance id is what gets
    // stored.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(opened));
    // Takes the lowest port without a controller: with ports 0 and 2 in use the new one gets port
    // 1. The search ends at PADChannelCount when none is free.
    int32_t port = 0;
    while (port < PADChannelCount &&
           std::any_of(m_controllers.begin(), m_controllers.end(), [&](const Controller& c) { return c.port == port; }))
    {
        ++port;
    }
    // A controller that is already listed is turned away too. SDL counts the opens of a device, so
    // this close only undoes the open above and the listed handle stays valid.
    if (port == PADChannelCount || Find(id) != nullptr)
    {
        SDL_GameControllerClose(opened);  // every port has one already
        return;
    }
    m_controllers.push_back({.controller = opened, .id = id, .port = port});
    PostPadEvent({.port = port, .kind = PadEventKind::Connect});
}

void DesktopPads::Detach(SDL_JoystickID id)
{
    const auto found =
        std::find_if(m_controllers.begin(), m_controllers.end(), [&](const Controller& c) { return c.id == id; });
    if (found == m_controllers.end())
    {
        return;
    }
    // Copied out because erase invalidates `found`, and the port is still needed for the events
    // below.
    const int32_t port = found->port;
    SDL_GameControllerClose(found->controller);
    m_controllers.erase(found);
    if (port != c_keyboardPort)
    {
        PostPadEvent({.port = port, .kind = PadEventKind::Disconnect});
        return;
    }
    // The keyboard's pad stays in: let go of what the controller held.
    PostButton(port, c_allButtons, false);
    PostPadEvent({.port = port, .kind = PadEventKind::Stick});
    PostPadEvent({.port = port, .kind = PadEventKind::CStick});
    PostTrigger(port, true, 0);
    PostTrigger(port, false, 0);
}

void DesktopPads::HandleButton(const SDL_ControllerButtonEvent& button)
{
    // Events from a controller that was not given a port find nothing here and are dropped.
    const Controller* controller = Find(button.which);
    if (controller == nullptr)
    {
        return;
    }
    for (const ControllerButton& mapping : c_controllerButtons)
    {
        if (mapping.sdl == button.button)
        {
            PostButton(controller->port, mapping.button, button.state == SDL_PRESSED);
        }
    }
}

void DesktopPads::HandleAxis(const SDL_ControllerAxisEvent& axis)
{
    Controller* controller = Find(axis.which);
    if (controller == nullptr)
    {
        return;
    }
    const int32_t port = controller->port;
    switch (axis.axis)
    {
    case SDL_CONTROLLER_AXIS_LEFTX:
    case SDL_CONTROLLER_AXIS_LEFTY:
    case SDL_CONTROLLER_AXIS_RIGHTX:
    case SDL_CONTROLLER_AXIS_RIGHTY:
    {
        const bool left = axis.axis == SDL_CONTROLLER_AXIS_LEFTX || axis.axis == SDL_CONTROLLER_AXIS_LEFTY;
        const bool vertical = axis.axis == SDL_CONTROLLER_AXIS_LEFTY || axis.axis == SDL_CONTROLLER_AXIS_RIGHTY;
        // SDL reports one axis at a time while a pad event carries both, so the last value of each
        // is kept in the controller. Moving only x posts the new x with the remembered y.
        int32_t* stick = left ? controller->stick : controller->cStick;
        // SDL's y grows downwards, a pad's upwards.
        stick[vertical ? 1 : 0] = vertical ? std::min(-(axis.value / c_axisToPad), c_stickFull) : ToPad(axis.value);
        PostPadEvent(
            {.port = port, .kind = left ? PadEventKind::Stick : PadEventKind::CStick, .x = stick[0], .y = stick[1]});
        break;
    }
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
    {
        const bool left = axis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT;
        // Triggers use only the positive half of the axis, so dividing by 128 spreads it over 0 to
        // 255: 32767 gives 255, and 32000 gives 250, the first value that clicks.
        const int32_t value = std::clamp(axis.value / (c_axisToPad / 2), 0, c_triggerFull);
        PostTrigger(port, left, value);
        const bool down = value >= c_triggerClick;
        // The analog value is posted on every motion, the button only when the click point is
        // crossed. Going from 249 to 250 posts one press, and from 250 to 255 posts no second one.
        if (down != controller->triggerDown[left ? 0 : 1])
        {
            controller->triggerDown[left ? 0 : 1] = down;
            PostButton(port, left ? PADButton_L : PADButton_R, down);
        }
        break;
    }
    default:
        break;
    }
}

void DesktopPads::FollowMotors()
{
    HostCodeScope host;
    // `rumbling` remembers the previous call, so that the stop is sent once, when the motor goes
    // off, and not on every retrace. Should the calls cease, the last request runs out by itself
    // after c_rumbleMilliseconds.
    for (Controller& controller : m_controllers)
    {
        const bool rumbling = GetPadMotor(controller.port) == PADMotor_Rumble;
        if (rumbling)
        {
            SDL_GameControllerRumble(controller.controller, c_rumbleStrength, c_rumbleStrength, c_rumbleMilliseconds);
        }
        else if (controller.rumbling)
        {
            SDL_GameControllerRumble(controller.controller, 0, 0, 0);
        }
        controller.rumbling = rumbling;
    }
}

// The pointer leads into the vector, so it holds only until Attach or Detach next changes the
// list.
DesktopPads::Controller* DesktopPads::Find(SDL_JoystickID id)
{
    const auto found =
        std::find_if(m_controllers.begin(), m_controllers.end(), [&](const Controller& c) { return c.id == id; });
    return found != m_controllers.end() ? &*found : nullptr;
}

}  // namespace platform
