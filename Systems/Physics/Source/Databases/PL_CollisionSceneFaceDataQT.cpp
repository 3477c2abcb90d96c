/*
 * Keeps a quadtree over collision faces and converts it between memory and its stored form. The
 * nodes sit in one array and point at each other within it, and each owns a list of face numbers.
 * Serialise uses the same steps in both directions; when reading, it sizes the arrays from the
 * stored counts and accepts the tree only if every link and face number is in range.
 */
#include "PL_CollisionSceneFaceDataQT.h"

#include "PL_CollisionFace.h"
#include "QL_Serialiser.h"

namespace
{

constexpr int c_nodeBytes = 48;  // six positions and counts, six floats
constexpr int c_faceNumberBytes = 4;
constexpr int32_t c_noNode = -1;

}  // namespace

plCollisionSceneFaceDataQT::plCollisionSceneFaceDataQT(plCollisionMaterial* material) : plCollisionSceneFaces(material)
{
    plCollisionFace::s_faceThickness = 0.0f;
}

void plCollisionSceneFaceDataQT::Free()
{
    m_nodes.reset();
    m_nodeCount = 0;
    m_faces.reset();
    m_faceCount = 0;
}

void plCollisionSceneFaceDataQT::TestRay(plSceneIntersectionResult& /*result*/, const mlVector3D& /*start*/,
                                         const mlVector3D& /*end*/)
{
}

void plCollisionSceneFaceDataQT::TestCylinder(plSceneIntersectionResult& /*result*/, const mlVector3D& /*start*/,
                                              const mlVector3D& /*end*/, float /*radius*/)
{
}

void plCollisionSceneFaceDataQT::GetFirstCollision(plSceneIntersectionResult& /*result*/,
                                                   const plCollisionModelPath& /*path*/,
                                                   plCollisionSceneCache* /*cache*/)
{
    plCollisionFace::s_faceThickness = 0.0f;
}

// Each call makes a new cache and keeps no pointer to it, so the caller has to delete it.
plCollisionSceneCache* plCollisionSceneFaceDataQT::GetCache(const plCollisionModel* /*model*/)
{
    return new TraversalCache;
}

void plCollisionSceneFaceDataQT::Serialise(qlSerialiser& serialiser)
{
    const bool reading = serialiser.IsInput();
    if (reading)
    {
        Free();
    }
    serialiser.TextFormatting("No. Faces: ");
    int32_t faceCount = m_faceCount;
    serialiser.Serialise(faceCount);
    serialiser.TextNewLine();
    serialiser.TextNewLine();
    // The thickness is a static of plCollisionFace, so reading one scene changes it for every user
    // of that class.
    serialiser.Serialise(plCollisionFace::s_faceThickness);
    if (reading)
    {
        // The count is checked before it sizes an allocation. A failure here can simply return,
        // since Free has already run and the count member is still 0.
        if (faceCount < 0 || faceCount > c_maxFaceCount)
        {
            serialiser.SetGood(false);
        }
        if (!serialiser.Good())
        {
            return;
        }
        m_faceCount = faceCount;
        m_faces = std::make_unique<plCollisionFaceQT[]>(m_faceCount);
    }
    serialiser.TextFormatting("Triangles: \n\n");

    serialiser.TextFormatting("Node Count: ");
    int32_t nodeCount = m_nodeCount;
    serialiser.SerialiseCount(nodeCount, c_nodeBytes);
    serialiser.TextNewLine();
    serialiser.TextNewLine();
    if (reading)
    {
        if (!serialiser.Good())
        {
            // Unlike the earlier exit, this one has a face array to release.
            Free();
            return;
        }
        m_nodeCount = nodeCount;
        m_nodes = std::make_unique<QuadTreeNode[]>(m_nodeCount);
    }

    // Links are written as positions in the node array; reading turns them back into pointers.
    QuadTreeNode* const nodes = m_nodes.get();
    bool linksInRange = true;
    const auto serialiseLink = [&](QuadTreeNode*& link) {
        // The position is the pointer's offset from the array's start: a link to the third node is
        // written as 2, and a null link as -1.
        int32_t position = link != nullptr ? static_cast<int32_t>(link - nodes) : c_noNode;
        serialiser.Serialise(position);
        if (reading)
        {
            // One bad link clears the flag for good, but reading goes on. The link itself becomes
            // null, so no pointer outside the array is formed.
            linksInRange = linksInRange && position >= c_noNode && position < m_nodeCount;
            link = position >= 0 && position < m_nodeCount ? nodes + position : nullptr;
        }
    };
    for (int32_t index = 0; index < m_nodeCount && serialiser.Good(); ++index)
    {
        QuadTreeNode& node = nodes[index];
        serialiseLink(node.m_parent);
        for (QuadTreeNode*& child : node.m_children)
        {
            serialiseLink(child);
        }
        int32_t indexCount = node.m_faceCount;
        serialiser.SerialiseCount(indexCount, c_faceNumberBytes);
        // The count is taken over only after a good read, together with its array, so the loop
        // below cannot run past the storage.
        if (reading && serialiser.Good())
        {
            node.m_faceCount = indexCount;
            node.m_faceIndices = indexCount > 0 ? std::make_unique<int32_t[]>(indexCount) : nullptr;
        }
        for (int32_t face = 0; face < node.m_faceCount && serialiser.Good(); ++face)
        {
            serialiser.Serialise(node.m_faceIndices[face]);
            if (reading)
            {
                linksInRange = linksInRange && node.m_faceIndices[face] >= 0 && node.m_faceIndices[face] < m_faceCount;
            }
        }
        serialiser.Serialise(node.m_zMin);
        serialiser.Serialise(node.m_zMax);
        serialiser.Serialise(node.m_centre.x);
        serialiser.Serialise(node.m_centre.y);
        serialiser.Serialise(node.m_halfSize.x);
        serialiser.Serialise(node.m_halfSize.y);
        serialiser.TextNewLine();
    }
    // Loading is all or nothing: a failed read or a number out of range empties the object and
    // marks the serialiser bad.
    if (reading && (!serialiser.Good() || !linksInRange))
    {
        serialiser.SetGood(false);
        Free();
    }
}
