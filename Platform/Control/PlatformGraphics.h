#pragma once

// The graphics processor's switches for tests: its vectorised pixel path can be turned off, so that
// a picture drawn both ways can be compared, and it counts the triangles that path drew.

#include <cstdint>

namespace platform
{

/// On at start.
void AllowFastPixels(bool allowed);

/// Triangles whose pixels the vectorised path shaded.
uint64_t GetFastTriangleCount();

}  // namespace platform
