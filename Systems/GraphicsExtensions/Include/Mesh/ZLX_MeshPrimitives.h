#pragma once

class zlMeshSurface;

/// Ready-made meshes.
class zlxMeshPrimitives
{
public:
    /// A mesh named "cube" (owned by the caller) spanning -size to +size on every axis: eight corners in a
    /// device vertex set of `attributes`, normals pointing out through the corners, texture coordinates 0 or 1,
    /// and twelve triangles. Null without a render device.
    static zlMeshSurface* CreateCube(float size, unsigned int attributes);
};
