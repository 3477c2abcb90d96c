/*
 * Turns the three kinds of face record, and the height map's normals, into triangle meshes for
 * display. Each builder collects corners in a TriangleList, which passes them to MakeTriangleLists
 * in a single call, so a mesh has one colour. Face meshes carry texture coordinates and are
 * wrapped in a group node; normals are drawn as untextured flags, each standing on a line across
 * its face with its tip moved out along the normal.
 */
#include "PL_CollisionFace.h"
#include "PL_CollisionFaceTwo.h"
#include "PL_CollisionSceneDisplay.h"
#include "PL_CollisionSceneFaceData.h"
#include "PL_CollisionSceneFaceDataQT.h"
#include "PL_CollisionSceneFaceDataTwo.h"
#include "PL_CollisionSceneHeightMapData.h"
#include "PL_HeightMapArea.h"
#include "ZL_SceneNode.h"

#include <vector>

namespace
{
constexpr mlVector2D c_firstTriangleCoords[c_triangleCorners] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}};
// Corners for the other half of a four-sided face, in the order v1, v2, v1 + v2 - v0. They meet
// the first triangle's coordinates along the shared diagonal, so the texture runs on across both
// halves.
constexpr mlVector2D c_secondTriangleCoords[c_triangleCorners] = {{1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}};

/// Triangles and their texture coordinates, gathered for one mesh.
struct TriangleList
{
    void Add(const mlVector3D& a, const mlVector3D& b, const mlVector3D& c,
             const mlVector2D (&coords)[c_triangleCorners] = c_firstTriangleCoords)
    {
        m_vertices.insert(m_vertices.end(), {a, b, c});
        m_textureCoords.insert(m_textureCoords.end(), {coords[0], coords[1], coords[2]});
    }
    void AddMark(const mlVector3D& from, const mlVector3D& to, const mlVector3D& normal)
    {
        Add(from, to, (from + to) * 0.5f + normal);
    }
    int Count() const { return static_cast<int>(m_vertices.size() / c_triangleCorners); }
    zlSceneNode* Mesh(const zlColor& color, bool textured) const
    {
        // Without texture coordinates a null pointer goes on, and MakeTriangleLists then uses its
        // own for each corner.
        return MakeTriangleLists(m_vertices.data(), Count(), color, textured ? m_textureCoords.data() : nullptr);
    }

    std::vector<mlVector3D> m_vertices;
    std::vector<mlVector2D> m_textureCoords;
};

zlSceneNode* Group(zlSceneNode* mesh)
{
    auto* group = new zlSceneNode();
    // The mesh is used unchecked because MakeTriangleLists returns a node on every path, even for
    // no triangles.
    mesh->SetParent(group, 0);
    return group;
}
}  // namespace

zlSceneNode* BuildFaceMesh(const plCollisionFaceTwo* faces, int count)
{
    TriangleList triangles;
    mlVector3D corners[plCollisionFaceTwo::c_vertexCount];
    for (int index = 0; index < count; ++index)
    {
        // A record that does not yield the full set of corners is skipped, so the mesh can hold
        // fewer triangles than `count`.
        if (faces[index].GetVertices(corners) == plCollisionFaceTwo::c_vertexCount)
        {
            triangles.Add(corners[0], corners[1], corners[2]);
        }
    }
    // The last record alone picks the colour of the whole mesh. Testing `count` first keeps an
    // empty list from reading index -1.
    const bool lastFourSided = count > 0 && (faces[count - 1].m_flags & plCollisionFaceTwo::c_fourSidedFlag) != 0;
    return triangles.Mesh(lastFourSided ? zlColorRed : zlColorBlue, true);
}

zlSceneNode* BuildFaceMesh(const plCollisionFace* faces, int count)
{
    TriangleList triangles;
    for (int index = 0; index < count; ++index)
    {
        mlVector3D v0;
        mlVector3D v1;
        mlVector3D v2;
        faces[index].GetVertices(v0, v1, v2);
        triangles.Add(v0, v1, v2);
        if (faces[index].IsFourSided())
        {
            triangles.Add(v1, v2, v1 + v2 - v0, c_secondTriangleCoords);
        }
    }
    return triangles.Mesh(c_faceColor, true);
}

zlSceneNode* BuildFaceMesh(const plCollisionFaceQT* faces, int count)
{
    constexpr uint32_t fourSidedFlag = 0x8000000;
    constexpr uint32_t faceFlag = 0x1000000;
    TriangleList triangles;
    for (int index = 0; index < count; ++index)
    {
        const plCollisionFaceQT& face = faces[index];
        // The flags tell which fields are read: a corner and two edges, or three vertices. The
        // four-sided flag is tested first and wins if both are set; a record with neither adds
        // nothing.
        if ((face.m_flags & fourSidedFlag) != 0)
        {
            const mlVector3D& corner = face.m_corner;
            const mlVector3D far = corner + face.m_edges[0] + face.m_edges[1];
            triangles.Add(corner, corner + face.m_edges[0], far);
            triangles.Add(corner, far, corner + face.m_edges[1]);  // the other half of the parallelogram
        }
        else if ((face.m_flags & faceFlag) != 0)
        {
            triangles.Add(face.m_vertices[0], face.m_vertices[1], face.m_vertices[2]);
        }
    }
    return triangles.Mesh(c_faceColor, true);
}

zlSceneNode* plCollisionSceneFaceDataTwo::CreateDisplay()
{
    return Group(BuildFaceMesh(m_faces, m_faceCount));
}

zlSceneNode* plCollisionSceneFaceData::CreateDisplay()
{
    return Group(BuildFaceMesh(m_faces.get(), m_faceCount));
}

zlSceneNode* plCollisionSceneFaceDataQT::CreateDisplay()
{
    return Group(BuildFaceMesh(m_faces.get(), m_faceCount));
}

zlSceneNode* plCollisionSceneFaceDataTwo::CreateDisplayFaceNormals()
{
    TriangleList marks;
    mlVector3D corners[plCollisionFaceTwo::c_vertexCount];
    for (int index = 0; index < m_faceCount; ++index)
    {
        if (m_faces[index].GetVertices(corners) != plCollisionFaceTwo::c_vertexCount)
        {
            continue;  // a record without a triangle has no corners to mark
        }
        // The normal is worked out from the corners, with the third corner's side first. For (0,
        // 0, 0), (1, 0, 0) and (0, 1, 0) it is (0, 0, -1), so the corner order decides which side
        // the flag points to.
        mlVector3D normal = mlVectorCross(corners[2] - corners[0], corners[1] - corners[0]);
        normal.NormaliseSafe();
        marks.AddMark(corners[0], (corners[1] + corners[2]) * 0.5f, normal);
    }
    return marks.Mesh(c_normalsColor, false);
}

zlSceneNode* plCollisionSceneFaceData::CreateDisplayFaceNormals()
{
    TriangleList marks;
    for (int index = 0; index < m_faceCount; ++index)
    {
        const plCollisionFace& face = m_faces[index];
        mlVector3D v0;
        mlVector3D v1;
        mlVector3D v2;
        face.GetVertices(v0, v1, v2);
        // The flag stands midway between v0 and this point. With v0 = (0, 0, 0), v1 = (2, 0, 0)
        // and v2 = (0, 2, 0), a four-sided face gives (2, 2, 0) and a flag over its centre (1, 1,
        // 0); a triangle gives (1, 1, 0) and a flag over (0.5, 0.5, 0).
        const mlVector3D across = face.IsFourSided() ? v1 + v2 - v0 : (v1 + v2) * 0.5f;
        marks.AddMark(v0, across, face.Normal());
    }
    return marks.Mesh(c_normalsColor, false);
}

zlSceneNode* plCollisionSceneHeightMapData::CreateDisplayGroundNormals() const
{
    TriangleList marks;
    for (int index = 0; index < m_areaCount; ++index)
    {
        const plHeightMapArea& area = m_areas[index];
        mlVector3D p0;
        mlVector3D p1;
        mlVector3D p2;
        area.GetVertices(p0, p1, p2, m_surfaces.get());
        // Taken from the stored table and not from the corners, so the flag shows the normal the
        // data holds.
        const mlVector3D& normal = m_normals[area.m_normalIndex];
        if ((area.m_flags & plHeightMapArea::c_parallelogramFlag) != 0)
        {
            marks.AddMark(p0, p2, normal);
        }
        else
        {
            marks.AddMark(p1, (p0 + p2) * 0.5f, normal);
        }
    }
    return marks.Mesh(c_normalsColor, false);
}
