#pragma once

#include "ML_Vector2D.h"
#include "ML_Vector3D.h"

#include <cstddef>
#include <memory>
#include <vector>

class zlMeshSurface;
class zlRenderDeviceBase;
class zlTexture;
class zlVertexSet;

/// Triangles with positions, normals and texture coordinates, built up quad by quad.
class DemoMeshBuilder
{
public:
    /// A quad whose corners turn anticlockwise about `normal`, with the texture coordinates given. It is stored
    /// wound clockwise, as the console's front faces are when seen through a scene display.
    void AddQuad(const mlVector3D (&corners)[4], const mlVector3D& normal, const mlVector2D (&textureCoords)[4]);
    /// A box from `low` to `high`, each face showing its size in metres divided by `tile` of the texture.
    void AddBox(const mlVector3D& low, const mlVector3D& high, float tile);
    /// A smooth sphere of `radius` about the origin, of `segments` round and `rings` from pole to pole: the texture
    /// goes once round it in u and from the lower pole to the upper one in v.
    void AddSphere(float radius, int segments, int rings);

    /// The triangles so far, three indices each.
    const std::vector<unsigned short>& Indices() const { return m_indices; }
    int VertexCount() const { return static_cast<int>(m_positions.size()); }
    const mlVector3D& Position(int vertex) const { return m_positions[static_cast<size_t>(vertex)]; }

    /// The vertices as a set made by `device`, with the device's reference only; null when it makes none.
    zlVertexSet* MakeVertexSet(zlRenderDeviceBase& device) const;
    /// A mesh named `name` of one element, the triangles so far with `texture` (of which only the name is saved).
    std::unique_ptr<zlMeshSurface> MakeMesh(zlRenderDeviceBase& device, zlTexture& texture, const char* name) const;

private:
    /// Two triangles between four vertices that turn anticlockwise about the surface's outward side.
    void AddQuadIndices(unsigned short a, unsigned short b, unsigned short c, unsigned short d);

    std::vector<mlVector3D> m_positions;
    std::vector<mlVector3D> m_normals;
    std::vector<mlVector2D> m_textureCoords;
    std::vector<unsigned short> m_indices;
};
