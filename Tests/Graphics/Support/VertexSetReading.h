#pragma once

#include "ML_Vector2D.h"
#include "ML_Vector3D.h"
#include "ZL_VertexIterator.h"
#include "ZL_VertexSet.h"

/// One vertex's position, read through a lock of the whole set.
inline mlVector3D ReadPosition(zlVertexSet& set, int index)
{
    zlVertexIterator<mlVector3D> positions;
    set.LockPosition(zlVertexSet::AccessMode_Read, 0, set.GetVertexCount() - 1, positions);
    const mlVector3D position = positions[index];
    set.Unlock();
    return position;
}

/// One vertex's texture coordinates of the first stage, read through a lock of the whole set.
inline mlVector2D ReadTextureCoords(zlVertexSet& set, int index)
{
    zlVertexIterator<zlVertexSet::TextureCoords> coords;
    set.LockTextureCoords(zlVertexSet::AccessMode_Read, 0, set.GetVertexCount() - 1, coords);
    const mlVector2D uv = coords[index][0];
    set.Unlock();
    return uv;
}
