#pragma once

#include "ML_Vector2D.h"

namespace plCollisionUtility
{
/// Whether segment p0-p1 may cross the rectangle from `min` to `max`: true when p0 is inside, false when p1 is
/// outside beyond a side that p0 is beyond too, true otherwise. Conservative: a segment that passes a corner outside
/// the rectangle still answers true.
bool LineSegmentInsideQuad(const mlVector2D& p0, const mlVector2D& p1, const mlVector2D& max, const mlVector2D& min);
}  // namespace plCollisionUtility
