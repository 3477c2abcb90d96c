/*
 * Reads and writes a BSP tree through one set of functions that serve both directions, then checks
 * the links of a tree just read. SerialiseData handles the scalar fields, then nodes, leaves and
 * elements, each as a count followed by its records, and last the base node's data; this order is
 * the stored format. Links are ids: 1 stands for m_nodes[0] and -1 for m_leaves[0]. After reading,
 * IsSoundFromRoot follows those links from the root, and a tree that fails is left with root 0.
 */
#include "ZLX_GBSPTree.h"

#include "NUX_FatalError.h"
#include "QL_Serialiser.h"
#include "ZL_Serialise.h"

#include <algorithm>
#include <vector>

namespace
{
// The least a record takes in the binary form, for checking counts read from a file.
constexpr int c_leafRecordBytes = 3 * 4 + 4 * 4;
// Plane and two child ids, then the sphere, then a polygon without vertices: 24 + 16 + 28 = 68
// bytes.
constexpr int c_nodeRecordBytes = 6 * 4 + 4 * 4 + c_leafRecordBytes;
constexpr int c_elementRecordBytes = 1;

void SerialiseSphere(qlSerialiser& serialiser, zlBoundingVolume& volume)
{
    mlVector3D centre = volume.GetSphereCentre();
    float radius = volume.GetSphereRadius();
    zlSerialise(serialiser, centre);
    serialiser.Serialise(radius);
    volume = zlBoundingVolume(centre, radius);
}
}  // namespace

void zlxGBSPTree::SerialiseLeaf(qlSerialiser& serialiser, zlxGBSPLeaf& leaf)
{
    int vertexCount = leaf.m_vertexCount;
    zlSerialise(serialiser, vertexCount, "VertexCount");
    // Checked before the count is stored or used, because the loop below indexes m_vertices with
    // it. On failure the leaf keeps the count it had.
    if (vertexCount < 0 || vertexCount > zlxGBSPLeaf::c_maxVertices)
    {
        serialiser.SetGood(false);  // damaged: a polygon has room for c_maxVertices
        return;
    }
    leaf.m_vertexCount = vertexCount;
    for (int index = 0; index < vertexCount; ++index)
    {
        zlPrimitiveVertex& vertex = leaf.m_vertices[index];
        unsigned int color = vertex.color;
        serialiser.TextFormatting("( ");
        serialiser.Serialise(vertex.x).Serialise(vertex.y).Serialise(vertex.z);
        serialiser.TextFormatting(")");
        serialiser.Serialise(color);
        serialiser.TextFormatting("( ");
        serialiser.Serialise(vertex.u).Serialise(vertex.v);
        serialiser.TextFormatting(")");
        serialiser.TextNewLine();
        // When writing, this puts back the value just taken from the vertex, so one path can serve
        // both directions.
        vertex.color = color;
    }
    int chain = leaf.m_chain;
    int elementIndex = leaf.m_elementIndex;
    zlSerialise(serialiser, chain, "Chain");
    zlSerialise(serialiser, elementIndex, "ElementIndex");
    leaf.m_chain = chain;
    leaf.m_elementIndex = elementIndex;
    SerialiseSphere(serialiser, leaf.m_boundingVolume);
}

void zlxGBSPTree::SerialiseNode(qlSerialiser& serialiser, zlxGBSPNode& node)
{
    serialiser.TextLabel("SplitterPlaneEquation");
    serialiser.TextFormatting("( ");
    serialiser.Serialise(node.m_a).Serialise(node.m_b).Serialise(node.m_c).Serialise(node.m_d);
    serialiser.TextFormatting(")");
    serialiser.TextNewLine();
    int inside = node.m_inside;
    int outside = node.m_outside;
    zlSerialise(serialiser, inside, "Inside");
    zlSerialise(serialiser, outside, "Outside");
    node.m_inside = inside;
    node.m_outside = outside;
    SerialiseSphere(serialiser, node.m_boundingVolume);
    // A node's own polygon uses the leaf record, chain included, which is why the soundness check
    // follows a chain from each node it enters as well.
    SerialiseLeaf(serialiser, node.m_polygon);
}

void zlxGBSPTree::SerialiseData(qlSerialiser& serialiser)
{
    const bool reading = serialiser.IsInput();
    zlSerialiseVersion(serialiser, c_version, zlVersionCompatibility_OlderOrEqual);

    bool storePrimitiveVertices = true;
    zlSerialise(serialiser, storePrimitiveVertices, "StorePrimitiveVertices");
    if (reading && serialiser.Good() && !storePrimitiveVertices)
    {
        nuxInternal::FatalErrorStream::s_instance
            << "zlxGBSPTree::SerialiseData() -- GBSP tree was serialised out in incompatiable mode. Current mode: "
               "Store Primitive Vertices";
    }
    if (reading)
    {
        DeleteContent();
    }

    // Kept in a local while reading: m_rootIndex is set only when the nodes and leaves it leads to
    // are in place.
    int rootIndex = m_rootIndex;
    zlSerialise(serialiser, m_farClipScale, "FarClipScale");
    zlSerialise(serialiser, rootIndex, "RootNodeIndex");

    int nodeCount = m_nodeCount;
    serialiser.TextLabel("NodeCount");
    serialiser.SerialiseCount(nodeCount, c_nodeRecordBytes);
    serialiser.TextNewLine();
    if (reading)
    {
        m_nodes = std::make_unique<zlxGBSPNode[]>(static_cast<size_t>(nodeCount));
        m_nodeCount = nodeCount;
    }
    // Stops at the first failed record. The records after it keep the values they were constructed
    // with.
    for (int index = 0; index < nodeCount && serialiser.Good(); ++index)
    {
        SerialiseNode(serialiser, m_nodes[index]);
    }

    int leafCount = m_leafCount;
    serialiser.TextLabel("LeafCount");
    serialiser.SerialiseCount(leafCount, c_leafRecordBytes);
    serialiser.TextNewLine();
    if (reading)
    {
        m_leaves = std::make_unique<zlxGBSPLeaf[]>(static_cast<size_t>(leafCount));
        m_leafCount = leafCount;
    }
    for (int index = 0; index < leafCount && serialiser.Good(); ++index)
    {
        SerialiseLeaf(serialiser, m_leaves[index]);
    }

    int elementCount = m_elementCount;
    serialiser.TextLabel("ElementCount");
    serialiser.SerialiseCount(elementCount, c_elementRecordBytes);
    serialiser.TextNewLine();
    if (reading)
    {
        m_elements = std::make_unique<zlxGBSPElement[]>(static_cast<size_t>(elementCount));
        m_elementCount = elementCount;
    }
    for (int index = 0; index < elementCount && serialiser.Good(); ++index)
    {
        m_elements[index].m_surface.Serialise(serialiser);
    }

    if (reading)
    {
        m_rootIndex = rootIndex;
        // The walk starts from m_rootIndex, so that must be set first. It is skipped when the
        // stream has already failed, and an unsound tree marks the stream as bad even if every
        // read succeeded.
        if (!serialiser.Good() || !IsSoundFromRoot())
        {
            serialiser.SetGood(false);
            m_rootIndex = 0;  // what was read stays, but nothing is culled, drawn or found
        }
    }
    zlSceneNode::SerialiseData(serialiser);
}

// Returns false for a loop among the nodes or in a chain, and for a path of more than c_maxDepth
// nodes. An id that names neither a node nor a leaf ends its path and counts as sound. Nodes and
// leaves that the root does not lead to are not looked at.
bool zlxGBSPTree::IsSoundFromRoot() const
{
    // A depth-first walk over the node graph from the root with an explicit stack: a node met again while it is
    // still on the stack closes a loop; one finished before is a shared subtree. A finished node knows its height
    // (the most nodes on a path down from it), so that a shared subtree met deep down counts at that depth too.
    // Chains are walked from every polygon reached, each leaf marked once finished, so the whole check is linear
    // in the tree's size.
    enum Mark : unsigned char
    {
        Unseen,
        OnStack,
        Finished,
    };
    std::vector<Mark> nodeMarks(static_cast<size_t>(m_nodeCount), Unseen);
    std::vector<Mark> leafMarks(static_cast<size_t>(m_leafCount), Unseen);
    std::vector<int> heights(static_cast<size_t>(m_nodeCount), 0);
    // Leaves and empty links count as 0, so a node with no child nodes has height 1.
    const auto heightOf = [&](int32_t id) { return GetNode(id) != nullptr ? heights[static_cast<size_t>(id - 1)] : 0; };

    // OnStack here means walked in this same chain, as the marks turn to Finished before the
    // lambda returns. With links A to B to A, the second meeting with A finds OnStack and fails; a
    // later chain D to B, where B was finished earlier, stops at B and passes.
    const auto chainIsSound = [&](int32_t firstId) {
        std::vector<int> walked;
        bool sound = true;
        for (int32_t id = firstId; GetLeaf(id) != nullptr; id = GetLeaf(id)->m_chain)
        {
            Mark& mark = leafMarks[static_cast<size_t>(~id)];
            if (mark == Finished)
            {
                break;
            }
            if (mark == OnStack)
            {
                sound = false;
                break;
            }
            mark = OnStack;
            walked.push_back(~id);
        }
        for (const int index : walked)
        {
            leafMarks[static_cast<size_t>(index)] = Finished;
        }
        return sound;
    };

    struct Visit
    {
        int index;
        int childrenDone;
    };
    std::vector<Visit> stack;
    // Starts the visit of whatever an id names and returns false if that shows the tree to be
    // unsound. Only an unseen node is pushed; a finished one passes at once, and its depth is
    // accounted for later through its height.
    const auto enter = [&](int32_t id) {
        if (const zlxGBSPNode* node = GetNode(id))
        {
            const int index = id - 1;
            if (nodeMarks[static_cast<size_t>(index)] == OnStack)
            {
                return false;
            }
            if (nodeMarks[static_cast<size_t>(index)] == Unseen)
            {
                // The stack holds the path from the root, so its size is the depth already used
                // up.
                if (static_cast<int>(stack.size()) >= c_maxDepth)
                {
                    return false;
                }
                nodeMarks[static_cast<size_t>(index)] = OnStack;
                stack.push_back({index, 0});
                return chainIsSound(node->m_polygon.m_chain);
            }
            return true;
        }
        return chainIsSound(id);
    };

    if (!enter(m_rootIndex))
    {
        return false;
    }
    while (!stack.empty())
    {
        Visit& visit = stack.back();
        const zlxGBSPNode& node = m_nodes[visit.index];
        if (visit.childrenDone == 2)
        {
            // Both children are finished by now, so their heights are final. The stack limit alone
            // would miss shared subtrees, which are not pushed again: with a limit of 4, a path of
            // 3 nodes ending at a finished subtree of height 2 gives heights 3, 4 and 5, and the 5
            // is refused.
            const int height = 1 + std::max(heightOf(node.m_inside), heightOf(node.m_outside));
            if (height > c_maxDepth)
            {
                return false;
            }
            heights[static_cast<size_t>(visit.index)] = height;
            nodeMarks[static_cast<size_t>(visit.index)] = Finished;
            stack.pop_back();
            continue;
        }
        // The counter moves on before enter is called, because enter may push onto the stack and
        // reallocate it, which leaves the visit reference dangling. The node reference points into
        // m_nodes and is not affected.
        const int32_t child = visit.childrenDone++ == 0 ? node.m_inside : node.m_outside;
        if (!enter(child))
        {
            return false;
        }
    }
    return true;
}
