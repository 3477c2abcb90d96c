#pragma once

#include "ZLX_GBSPDisplayList.h"
#include "ZLX_GBSPElement.h"
#include "ZLX_GBSPIntersection.h"
#include "ZLX_GBSPLeaf.h"
#include "ZLX_GBSPNode.h"
#include "ZLX_GBSPRenderPassBehaviour.h"
#include "ZL_SceneNode.h"

#include <cstdint>
#include <memory>

class zlCameraSpaceFrustum;
class zlxGBSPPrimitiveStream;

/// A level's static geometry as a binary space partition: splitting nodes with a plane and a polygon of their
/// own, and leaves (convex polygons of up to seven vertices) with the surface each is drawn with. Scene files
/// hold it as "GBSPTree".
///
/// Each frame `Cull` walks the tree from the camera and lists the visible polygons farthest first (at most
/// zlxGBSPDisplayList::c_capacity - 1; culling allocates nothing), and `Render` draws that list in each of up to
/// c_maxRenderPasses passes, batched into open strip sets that close only when the surface changes. The tree's
/// far clip scale pulls the far plane in for this tree alone: 1 keeps it, and a new tree's 0 culls everything
/// beyond the near plane.
///
/// The queries (`FindIntersection`) send a sphere swept along a segment through the tree from the start's side
/// of each plane, so the first polygon found is the first met along the movement. They read the tree only.
///
/// A file whose child ids or chains can lead back into themselves from the root, or whose nodes nest deeper than
/// c_maxDepth (culling and the queries recurse once a level), leaves the stream not good and the root naming
/// nothing; subtrees shared by several parents are fine. Ids that name nothing are skipped everywhere.
class zlxGBSPTree : public zlSceneNode
{
public:
    static constexpr int c_maxRenderPasses = 8;
    static constexpr int c_version = 1;
    static constexpr int c_maxDepth = 1024;

    zlxGBSPTree();
    ~zlxGBSPTree() override;

    void Cull() override;
    void Render() override;
    void SerialiseData(qlSerialiser& serialiser) override;

    // Passes and surfaces.
    /// Takes `pass` over, deletes the one it replaces (not when it is the same pass) and attaches it. Indices
    /// outside 0 to c_maxRenderPasses - 1 store nothing and delete the pass.
    void SetRenderPass(int index, zlxGBSPRenderPassBehaviour& pass);
    zlxGBSPRenderPassBehaviour* GetRenderPass(int index) const;
    int GetRenderPassCount() const { return m_passCount; }
    /// Takes `behaviour` over for a valid element index, deleting the old one; an invalid index does nothing.
    void SetRenderBehaviour(int element, zlxGBSPRenderBehaviour* behaviour);
    /// Appends a copy of `surface` with the standard drawing; returns its index.
    int AddElement(zlSurfaceProperties& surface);
    int ElementCount() const { return m_elementCount; }
    /// Null outside 0 to ElementCount() - 1.
    zlxGBSPElement* GetElement(int index) const;

    // Nodes and leaves by id; null for an id that names no node, respectively leaf.
    zlxGBSPNode* GetNode(int id) const;
    zlxGBSPLeaf* GetLeaf(int id) const;
    const zlxGBSPLeaf* GetConstLeaf(int id) const { return GetLeaf(id); }
    int32_t GetRootIndex() const { return m_rootIndex; }
    int GetNodeCount() const { return m_nodeCount; }
    int GetLeafCount() const { return m_leafCount; }
    zlxGBSPNode* GetNodes() const { return m_nodes.get(); }
    zlxGBSPLeaf* GetLeaves() const { return m_leaves.get(); }
    float GetFarClipScale() const { return m_farClipScale; }
    void SetFarClipScale(float scale) { m_farClipScale = scale; }
    const zlxGBSPDisplayList& GetDisplayList() const { return *m_displayList; }

    /// Replaces the tree with the given arrays, which it takes over (counts of 0 with null arrays are fine). The
    /// root must name a node or a leaf of them for anything to be drawn or found. Any reserve is dropped.
    void SetTree(std::unique_ptr<zlxGBSPNode[]> nodes, int nodeCount, std::unique_ptr<zlxGBSPLeaf[]> leaves,
                 int leafCount, int32_t rootIndex);

    // Leaves made at run time.
    /// Unless more than `count` unused leaves remain, grows the leaf array so that `count` do. Every pointer to a
    /// leaf becomes invalid then, so the display list is emptied until the next Cull.
    void ReserveExtraLeaves(int count);
    /// The next reserve leaf with its id, or null with id 0 when none is left.
    zlxGBSPLeaf* CreateNewLeaf(int& id);
    int GetLeavesInReserveCount() const;

    /// ~index for a leaf of the leaf array, the node's id for a node's own polygon, else 0.
    int32_t FindIDFor(const zlxGBSPLeaf& leaf) const;
    /// The first polygon of the chain holding `leaf` (a node's polygon when one heads it); a leaf outside the
    /// leaf array is its own start.
    const zlxGBSPLeaf& FindStartOfChain(const zlxGBSPLeaf& leaf) const;

    // Queries: a sphere of `radius` (0 for a ray) swept from `start` to `end`.
    zlxGBSPIntersection FindIntersection(const mlVector3D& start, const mlVector3D& end, float radius) const;
    /// Below an id: a node, a leaf, or for anything else a miss.
    zlxGBSPIntersection FindIntersection(int id, const mlVector3D& start, const mlVector3D& end, float radius) const;
    zlxGBSPIntersection FindIntersection(const zlxGBSPNode& node, const mlVector3D& start, const mlVector3D& end,
                                         float radius) const;
    zlxGBSPIntersection FindIntersection(const zlxGBSPLeaf& leaf, const mlVector3D& start, const mlVector3D& end,
                                         float radius) const;
    /// The polygon test of `leaf` and its chain at a point already in their plane.
    zlxGBSPIntersection FindIntersectionWithIntersectionPoint(const zlxGBSPLeaf& leaf, const mlVector3D& point,
                                                              const mlVector3D& normal, float radius) const;

private:
    void CullNode(const zlxGBSPNode& node, const mlVector3D& camera, const zlCameraSpaceFrustum& frustum,
                  const mlMatrix3x4& toCamera, uint32_t clip);
    void CullLeaf(const zlxGBSPLeaf& leaf, const zlCameraSpaceFrustum& frustum, const mlMatrix3x4& toCamera,
                  uint32_t clip);
    void CullID(int32_t id, const mlVector3D& camera, const zlCameraSpaceFrustum& frustum, const mlMatrix3x4& toCamera,
                uint32_t clip);
    void RenderPass(zlxGBSPRenderPassBehaviour& pass, int passIndex);
    /// The next polygon of the leaf's chain, or null where the chain ends.
    const zlxGBSPLeaf* ChainNext(const zlxGBSPLeaf& leaf) const { return GetLeaf(leaf.m_chain); }
    /// The leaf's index in the leaf array, or -1 for a polygon of a node or of nothing in the tree.
    int LeafIndex(const zlxGBSPLeaf& leaf) const;

    void DeleteContent();
    void DeleteElements();
    void SerialiseNode(qlSerialiser& serialiser, zlxGBSPNode& node);
    void SerialiseLeaf(qlSerialiser& serialiser, zlxGBSPLeaf& leaf);
    /// False when a node's children or a chain can lead back into themselves from the root, or a path down from
    /// the root, also through shared subtrees, passes more than c_maxDepth nodes.
    bool IsSoundFromRoot() const;

    std::unique_ptr<zlxGBSPNode[]> m_nodes;
    int32_t m_nodeCount = 0;
    std::unique_ptr<zlxGBSPLeaf[]> m_leaves;
    int32_t m_leafCount = 0;
    static constexpr int32_t c_noReserve = -1;
    int32_t m_nextReserveLeaf = c_noReserve;  ///< index of the first unused reserve leaf
    std::unique_ptr<zlxGBSPElement[]> m_elements;
    int32_t m_elementCount = 0;
    int32_t m_rootIndex = 0;
    float m_farClipScale = 0.0f;
    std::unique_ptr<zlxGBSPDisplayList> m_displayList;
    std::unique_ptr<zlxGBSPRenderPassBehaviour> m_passes[c_maxRenderPasses];
    int32_t m_passCount = 0;
};

/// The node factory's creator of "GBSPTree".
class zlxGBSPTreeMaker
{
public:
    static zlSceneNode* CreateInstance() { return new zlxGBSPTree; }
};

/// Does nothing: the tree registers itself with the node factory.
void zlxGBSPInitialise();
