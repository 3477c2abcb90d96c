#pragma once

#include <cstdint>

/// A controller port's number. The console's ports are 0 to 3.
enum ilPortID : int32_t
{
    ilPortID_1 = 0,
    ilPortID_2 = 1,
    ilPortID_3 = 2,
    ilPortID_4 = 3,
};

/// A kind of peripheral. A configuration read from a file where no configuration block was found has
/// the unknown type; other values may come from a file's block comment.
enum ilPeripheralType : int32_t
{
    ilPeripheralType_Unknown = -1,
    ilPeripheralType_Gamepad = 0,
};

/// Button bits as a peripheral reports them: each configured button contributes the bits of its mask.
using ilButtonBits = uint32_t;
