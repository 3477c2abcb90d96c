#pragma once

#include "NUX_String.h"
#include "ZL_BoundingVolume.h"

/// "<infinite>", "<zero>" or "[(x,y,z) r=radius]".
nuxString GetBoundingVolumeDescription(const zlBoundingVolume& volume);
