#pragma once

// A script: lines of "<retrace> <event>", run at that retrace. Blank lines and lines starting with "#"
// are skipped. Events:
//   cover open | cover close
//   disc out | disc wrong | disc unreadable | disc fatal | disc in
//   reset                                   press the reset button and let go a few retraces later
//   screenshot FILE
//   pad PORT press|release BUTTON           PORT 0 to 3; BUTTON A B X Y Z L R START UP DOWN LEFT RIGHT
//   pad PORT stick|cstick X Y               -128 to 127 each
//   pad PORT trigger L|R VALUE              0 to 255
//   pad PORT connect | pad PORT disconnect

#include <cstdint>
#include <string>
#include <vector>

#include "PAD.h"

namespace platform
{

enum class PadEventKind
{
    Press,
    Release,
    Stick,
    CStick,
    TriggerLeft,
    TriggerRight,
    Connect,
    Disconnect,
};

/// Pad buttons, as bits of a button word.
enum PadButton : uint16_t
{
    PadButton_Left = PADButton_Left,
    PadButton_Right = PADButton_Right,
    PadButton_Down = PADButton_Down,
    PadButton_Up = PADButton_Up,
    PadButton_Z = PADButton_Z,
    PadButton_R = PADButton_R,
    PadButton_L = PADButton_L,
    PadButton_A = PADButton_A,
    PadButton_B = PADButton_B,
    PadButton_X = PADButton_X,
    PadButton_Y = PADButton_Y,
    PadButton_Start = PADButton_Start,
};

struct PadEvent
{
    uint32_t retrace = 0;
    int32_t port = 0;
    PadEventKind kind = PadEventKind::Press;
    uint16_t button = 0;  // Press, Release
    int32_t x = 0;        // Stick, CStick; the value of a trigger
    int32_t y = 0;
};

enum class ScriptEventKind
{
    CoverOpen,
    CoverClose,
    DiscOut,
    DiscWrong,
    DiscUnreadable,
    DiscFatal,
    DiscIn,
    Reset,
    Screenshot,
    Pad,
};

struct ScriptEvent
{
    uint32_t retrace = 0;
    ScriptEventKind kind = ScriptEventKind::CoverOpen;
    std::string file;  // Screenshot
    PadEvent pad;      // Pad
};

/// Reads a script's text. False, with `error` naming the line and what is wrong with it, for a bad line.
bool ParseScript(const std::string& text, std::vector<ScriptEvent>* events, std::string* error);

/// Runs `events` from now on, each at its retrace; a later call replaces them.
void SetScript(std::vector<ScriptEvent> events);

/// The script's pad events that have fallen due and not yet been taken, oldest first; for the pad library.
std::vector<PadEvent> TakeDuePadEvents();

/// Hands the pad library an event now, as a script line for this retrace would (tests and the window's pads).
void PostPadEvent(const PadEvent& event);

}  // namespace platform
