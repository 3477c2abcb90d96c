#pragma once

#include "PL_CollisionFaceQT.h"
#include "PL_CollisionSceneFaces.h"
#include "PL_QuadTreeNode.h"
#include "PL_TraversalCache.h"

#include <memory>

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
