#pragma once

#include "ML_Vector2D.h"
#include "ML_Vector3D.h"
#include "PL_CollisionSceneCache.h"
#include "PL_CollisionSceneFaces.h"

#include <memory>

/// A node of the version-109 face database's quad tree over x, y.
struct QuadTreeNode
{
    static constexpr int c_childCount = 4;
    /// The z range of a node whose faces' heights are not known.
    static constexpr float c_unboundedZ = 300000000.0f;

    QuadTreeNode* m_parent = nullptr;  ///< null at the root
    QuadTreeNode* m_children[c_childCount] = {};
    int32_t m_faceCount = 0;
    std::unique_ptr<int32_t[]> m_faceIndices;  ///< null when there are none
    float m_zMin = -c_unboundedZ;
    float m_zMax = c_unboundedZ;
    mlVector2D m_centre;
    mlVector2D m_halfSize;
};

/// A face record of the version-109 layout. The file carries none, so they stay zero.
struct plCollisionFaceQT
{
    mlVector3D m_vertices[3];
    mlVector3D m_corner;
    mlVector3D m_edges[2];
    uint32_t m_flags = 0;
};

/// The per-model cache of the version-109 layout; no result depends on it.
class TraversalCache : public plCollisionSceneCache
{
public:
    static constexpr int32_t c_unsetDepth = 0xFFFF;

    QuadTreeNode* m_startNode = nullptr;
    int32_t m_depth = c_unsetDepth;
};

/// The face database of scene files of version 109: a quad tree of face numbers, but no faces, which the file does
/// not carry. Its queries report nothing, so a level of this version collides with its edges and height map only.
class plCollisionSceneFaceDataQT : public plCollisionSceneFaces
{
public:
    static constexpr int32_t c_sceneFileVersion = 109;
    /// The most faces the section may count. The count has no records behind it, so the file cannot vouch for it.
    static constexpr int32_t c_maxFaceCount = 0xFFFF;

    /// Empty; sets the face thickness to 0.
    explicit plCollisionSceneFaceDataQT(plCollisionMaterial* material);
    ~plCollisionSceneFaceDataQT() override = default;

    void TestRay(plSceneIntersectionResult& result, const mlVector3D& start, const mlVector3D& end) override;
    void TestCylinder(plSceneIntersectionResult& result, const mlVector3D& start, const mlVector3D& end,
                      float radius) override;
    /// Reports nothing; sets the face thickness to 0.
    void GetFirstCollision(plSceneIntersectionResult& result, const plCollisionModelPath& path,
                           plCollisionSceneCache* cache) override;
    plCollisionSceneCache* GetCache(const plCollisionModel* model) override;
    bool HasCacheData() override { return true; }
    zlSceneNode* CreateDisplay() override;
    /// The layout keeps no normals.
    zlSceneNode* CreateDisplayFaceNormals() override { return nullptr; }
    /// Reading checks that every node's parent, children and face numbers lie inside their arrays.
    void Serialise(qlSerialiser& serialiser) override;
    int32_t GetMemorySize() override { return -1; }
    int32_t GetSceneFileVersion() const override { return c_sceneFileVersion; }

    void Free();
    int32_t GetNodeCount() const { return m_nodeCount; }
    const QuadTreeNode* GetNodes() const { return m_nodes.get(); }
    int32_t GetFaceCount() const { return m_faceCount; }
    const plCollisionFaceQT* GetFaces() const { return m_faces.get(); }

private:
    int32_t m_nodeCount = 0;
    std::unique_ptr<QuadTreeNode[]> m_nodes;  ///< node 0 is the root
    int32_t m_faceCount = 0;
    std::unique_ptr<plCollisionFaceQT[]> m_faces;
};
