#pragma once

#include <concepts>
#include <limits>

/// Float to integer as the console converts it: toward zero, with values past the target's range held at its ends
/// and NaN giving 0. Every conversion of the engine goes through here; a plain cast of such values is undefined.
template <std::integral Integer = int, std::floating_point Real>
constexpr Integer mlFloatToInteger(Real value)
{
    constexpr Integer lowest = std::numeric_limits<Integer>::min();
    constexpr Integer highest = std::numeric_limits<Integer>::max();
    if (value != value)
    {
        return 0;
    }
    if (value <= static_cast<Real>(lowest))
    {
        return lowest;
    }
    // The highest value may round up when it turns into Real, so reaching it already means "too large".
    if (value >= static_cast<Real>(highest))
    {
        return highest;
    }
    return static_cast<Integer>(value);
}
