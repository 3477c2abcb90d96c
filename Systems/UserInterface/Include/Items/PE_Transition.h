#pragma once

#include <cstdint>

/// Where an item or a screen stands in its cycle Inactive -> MoveIn -> Active -> MoveOut -> Inactive.
enum peTransition : int32_t
{
    peTransition_Inactive = 0,
    peTransition_MoveIn = 1,
    peTransition_Active = 2,
    peTransition_MoveOut = 3,
};

inline constexpr bool peIsTransition(peTransition transition)
{
    return transition >= peTransition_Inactive && transition <= peTransition_MoveOut;
}

/// The state before `transition` in the cycle; a value outside it is given back unchanged.
inline constexpr peTransition pePreviousTransition(peTransition transition)
{
    switch (transition)
    {
    case peTransition_Inactive:
        return peTransition_MoveOut;
    case peTransition_MoveIn:
        return peTransition_Inactive;
    case peTransition_Active:
        return peTransition_MoveIn;
    case peTransition_MoveOut:
        return peTransition_Active;
    }
    return transition;
}
