#pragma once

#include "ML_Vector3D.h"
#include "ZL_Color.h"

#include <cstdint>

/// The kinds of light a device is given.
enum zlDeviceLightType : int32_t
{
    zlDeviceLight_Point = 1,
    zlDeviceLight_Directional = 2,
};

/// One light of the device; a directional light reads only its direction and colour.
struct zlDeviceLight
{
    int32_t type = zlDeviceLight_Directional;
    mlVector3D direction;
    mlVector3D position;
    zlColor color;
    float range = 0.0f;
};
