/*
 * Builds the debug display of a whole collision scene as one tree under a node that switches
 * render states. Edges and height map areas are turned into plain triangle corners here and handed
 * to MakeTriangleLists, while the face data builds its own nodes. Each kind of data is reached
 * through a dynamic_cast, so data that is absent or of another class just adds no child.
 */
#include "PL_CollisionScene.h"

#include "PL_CollisionSceneDisplay.h"
#include "PL_CollisionSceneEdgeData.h"
#include "PL_CollisionSceneFaces.h"
#include "PL_CollisionSceneHeightMapData.h"
#include "PL_CollisionSceneRenderStateSwitcher.h"
#include "PL_Edge.h"
#include "PL_HeightMapArea.h"

#include <vector>

namespace
{
/// Each edge as a flag standing on it, pointing where it pushes.
zlSceneNode* CreateEdgeDisplay(const plCollisionSceneEdgeData& edges)
{
    std::vector<mlVector3D> vertices;
    vertices.reserve(c_triangleCorners * static_cast<size_t>(edges.GetEdgeCount()));
    for (int index = 0; index < edges.GetEdgeCount(); ++index)
    {
        const plEdge& edge = edges.GetEdges()[index];
        // The flag's tip is the edge's midpoint moved by the normal: from (0, 0, 0) to (4, 0, 0)
        // with normal (0, 0, 1) it stands at (2, 0, 1).
        vertices.insert(vertices.end(), {edge.m_start, edge.m_end, (edge.m_start + edge.m_end) * 0.5f + edge.m_normal});
    }
    return MakeTriangleLists(vertices.data(), edges.GetEdgeCount(), c_edgeColor, nullptr);
}

zlSceneNode* CreateHeightMapDisplay(const plCollisionSceneHeightMapData& heightMap)
{
    std::vector<mlVector3D> vertices;
    for (int index = 0; index < heightMap.GetAreaCount(); ++index)
    {
        const plHeightMapArea& area = heightMap.GetAreas()[index];
        mlVector3D p0;
        mlVector3D p1;
        mlVector3D p2;
        area.GetVertices(p0, p1, p2, heightMap.GetSurfaces());
        vertices.insert(vertices.end(), {p0, p1, p2});
        if ((area.m_flags & plHeightMapArea::c_parallelogramFlag) != 0)
        {
            // The second half of the parallelogram. In (u, w) the corners are (0, 0), (0, 1) and
            // (1, 0), so the sum gives (1, 1); its height comes from the same sum and not from the
            // surface.
            vertices.insert(vertices.end(), {p1, p2, p1 + p2 - p0});
        }
    }
    return MakeTriangleLists(vertices.data(), static_cast<int>(vertices.size() / c_triangleCorners), c_heightMapColor,
                             nullptr);
}

void AddFirst(zlSceneNode* node, const char* name, zlSceneNode& parent)
{
    // A builder may return null, and that part is then left out of the tree.
    if (node != nullptr)
    {
        node->SetName(name);
        node->SetParent(&parent, 0);
    }
}
}  // namespace

zlSceneNode* plCollisionScene::CreateDisplay()
{
    auto* display = new qbCollisionSceneRenderStateSwitcher();
    if (const auto* edges = dynamic_cast<const plCollisionSceneEdgeData*>(GetEdgeData()); edges != nullptr)
    {
        AddFirst(CreateEdgeDisplay(*edges), "plCollisionSceneEdgeData", *display);
    }
    if (auto* faces = dynamic_cast<plCollisionSceneFaces*>(GetFaceData()); faces != nullptr)
    {
        AddFirst(faces->CreateDisplay(), "plCollisionSceneFaceData", *display);
        AddFirst(faces->CreateDisplayFaceNormals(), "plCollisionSceneFaceNormals", *display);
    }
    if (const auto* heightMap = dynamic_cast<const plCollisionSceneHeightMapData*>(GetHeightmapData());
        heightMap != nullptr)
    {
        AddFirst(CreateHeightMapDisplay(*heightMap), "plCollisionSceneHeightMapData", *display);
    }
    return display;
}

zlSceneNode* plCollisionScene::CreateDisplayFaceNormals()
{
    auto* faces = dynamic_cast<plCollisionSceneFaces*>(GetFaceData());
    return faces != nullptr ? faces->CreateDisplayFaceNormals() : nullptr;
}

// Unlike the face normals, these are not part of CreateDisplay's tree; a caller has to ask for
// them. The result is null without height map data of the expected class.
zlSceneNode* plCollisionScene::CreateDisplayGroundNormals()
{
    const auto* heightMap = dynamic_cast<const plCollisionSceneHeightMapData*>(GetHeightmapData());
    return heightMap != nullptr ? heightMap->CreateDisplayGroundNormals() : nullptr;
}
