#pragma once

#include "ZL_SurfaceProperties.h"

class zlxGBSPRenderBehaviour;

/// The surface a tree's polygons are drawn with, and the game's own drawing for them (owned by the tree; null
/// for the standard drawing).
struct zlxGBSPElement
{
    zlSurfaceProperties m_surface;
    zlxGBSPRenderBehaviour* m_renderBehaviour = nullptr;
};
