#pragma once

// Small drawing helpers for the graphics tests: a fresh processor drawing in pixels.

#include "GX.h"
#include "GXFrame.h"

namespace gxTest
{

/// GXInit, a 2-D projection in pixels (z from 0 to -255 eye units), position and colour direct.
void Reset();

/// Clears the rectangle (0, 0, width, height) to `color`, depth to the farthest.
void Clear(GXColor color, int width = 64, int height = 64);

/// One triangle of a flat colour at eye depth z, in pixels, through the current descriptor of
/// position and colour 0.
void Triangle(float x0, float y0, float x1, float y1, float x2, float y2, GXColor color, float z = 0.0f);

/// An axis-aligned rectangle as a quad.
void Rectangle(float left, float top, float right, float bottom, GXColor color, float z = 0.0f);

}  // namespace gxTest
