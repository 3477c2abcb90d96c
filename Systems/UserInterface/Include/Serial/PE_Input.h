#pragma once

#include <cstdint>

/// What a player asked of a menu in one frame. The game turns its pads' buttons into these and hands them to
/// the user-interface system; the system passes them on to the focused item without reading them.
enum peInput : int32_t
{
    peInput_None = 0,
    peInput_Up = 1,
    peInput_Down = 2,
    peInput_Left = 3,
    peInput_Right = 4,
    peInput_Select = 5,
    peInput_Back = 6,
};

/// The player who gave the input: the number of the controller port, 0 to 3.
using pePlayer = int32_t;
