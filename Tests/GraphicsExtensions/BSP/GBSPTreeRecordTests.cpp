/*
 * Writes trees into binary and text records with nodeRecord, reads them back into empty trees and
 * compares the two. The trees come from random triangles run through the builder, from a small
 * hand-made tree, or from long lines of nodes that reach the depth limit. To test failure, a tree
 * is damaged before it is written, or the text is edited afterwards, and the read has to return
 * false and leave the root index at 0. Floats compare exactly after a binary round trip and within
 * a tolerance after a text one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "BSPTestSupport.h"
#include "NodeRecord.h"
#include "SceneTestSupport.h"
#include "ZLX_GBSPTree.h"

namespace
{
constexpr const char* c_block = "GBSPTree";

// A right triangle in the plane z with legs of length 1. The sphere about (0.5, 0.5) holds it,
// since each corner lies about 0.707 from the centre and the radius is 0.75. Its values are short
// decimals, so the text form can be searched for them literally.
zlxGBSPLeaf Triangle(float z, int32_t chain = 0)
{
    zlxGBSPLeaf leaf;
    leaf.m_vertexCount = 3;
    leaf.m_vertices[0] = {0.0f, 0.0f, z, 0xFF102030u, 0.25f, 0.5f};
    leaf.m_vertices[1] = {1.0f, 0.0f, z, 0x80FFFFFFu, 1.0f, 0.0f};
    leaf.m_vertices[2] = {0.0f, 1.0f, z, 0x00000001u, 0.0f, 1.0f};
    leaf.m_chain = chain;
    leaf.m_elementIndex = 0;
    leaf.m_boundingVolume = zlBoundingVolume(mlVector3D(0.5f, 0.5f, z), 0.75f);
    return leaf;
}

/// Root node (plane z = 0, own polygon) with leaf 0 inside and leaf 1 outside; leaf 1 chains to leaf 2.
void FillSmallTree(zlxGBSPTree& tree, int32_t inside = zlxGBSPLeafID(0))
{
    // Child, chain and root links are ids, not array indices; 0 stands for no link, which is why
    // leaf 2, left with chain 0, ends its chain. The arrays are moved into the tree, so later
    // changes have to go through GetNodes() and GetLeaves().
    auto nodes = std::make_unique<zlxGBSPNode[]>(1);
    nodes[0].m_c = 1.0f;
    nodes[0].m_inside = inside;
    nodes[0].m_outside = zlxGBSPLeafID(1);
    nodes[0].m_boundingVolume = zlBoundingVolume(mlVector3D(0, 0, 0), 3.0f);
    nodes[0].m_polygon = Triangle(0.0f);
    auto leaves = std::make_unique<zlxGBSPLeaf[]>(3);
    leaves[0] = Triangle(1.0f);
    leaves[1] = Triangle(-1.0f, zlxGBSPLeafID(2));
    leaves[2] = Triangle(-1.0f);
    tree.SetTree(std::move(nodes), 1, std::move(leaves), 3, zlxGBSPNodeID(0));
}

/// Equal in the binary form; in the text form, as far as its six significant digits go.
void ExpectSame(float read, float written, bool binary)
{
    if (binary)
    {
        EXPECT_EQ(read, written);
    }
    else
    {
        // The tolerance grows with values above 1 and stays at 1e-5 below that: 4.123456 is
        // written as 4.12346, which is 4e-6 off and well within the 4.1e-5 allowed.
        EXPECT_NEAR(read, written, 1e-5f * std::max(1.0f, std::fabs(written)));
    }
}

// The vertex count is asserted first because the loop indexes both vertex arrays by it. A failed
// ASSERT leaves only this helper, so the caller goes on with its next leaf.
void ExpectSameLeaf(const zlxGBSPLeaf& read, const zlxGBSPLeaf& written, bool binary)
{
    ASSERT_EQ(read.m_vertexCount, written.m_vertexCount);
    for (int index = 0; index < written.m_vertexCount; ++index)
    {
        const zlPrimitiveVertex& a = read.m_vertices[index];
        const zlPrimitiveVertex& b = written.m_vertices[index];
        for (const auto field : {&zlPrimitiveVertex::x, &zlPrimitiveVertex::y, &zlPrimitiveVertex::z,
                                 &zlPrimitiveVertex::u, &zlPrimitiveVertex::v})
        {
            ExpectSame(a.*field, b.*field, binary);
        }
        // The colour is an integer and has to survive the text form unchanged, so it gets no
        // tolerance.
        EXPECT_EQ(a.color, b.color);
    }
    EXPECT_EQ(read.m_chain, written.m_chain);
    EXPECT_EQ(read.m_elementIndex, written.m_elementIndex);
    ExpectSame(read.m_boundingVolume.GetSphereCentre().x, written.m_boundingVolume.GetSphereCentre().x, binary);
    ExpectSame(read.m_boundingVolume.GetSphereRadius(), written.m_boundingVolume.GetSphereRadius(), binary);
}
}  // namespace

TEST(GBSPTreeRecord, TreesReadBackWholeAndWriteTheSameBytesInBothForms)
{
    TestRandom random(0x7EE);
    std::vector<auBSPTriangle> triangles;
    for (int index = 0; index < 12; ++index)
    {
        auBSPTriangle triangle;
        for (auBSPVertex& corner : triangle.corners)
        {
            corner.position = random.Vector(5.0f);
            corner.color = random.Next();
            corner.u = random.Uniform(0, 1);
        }
        // Gives element 0 or 1, matching the two elements that MakeTree adds below.
        triangle.element = random.Below(2);
        triangles.push_back(triangle);
    }
    const std::unique_ptr<zlxGBSPTree> tree = MakeTree(auBuildBSPTree(triangles), 2);
    tree->SetFarClipScale(0.75f);
    for (const bool binary : {true, false})
    {
        const std::string written = nodeRecord::Write(*tree, c_block, binary);
        ASSERT_FALSE(written.empty());
        zlxGBSPTree read;
        ASSERT_TRUE(nodeRecord::Read(written, read, c_block, binary)) << binary;
        // Holds for text too, although the floats read back may differ slightly from the
        // originals: printing them again to six digits gives the same digits.
        EXPECT_EQ(nodeRecord::Write(read, c_block, binary), written) << binary;

        // 0.75 is exact in binary and short in decimal, so it needs no tolerance in either form.
        EXPECT_EQ(read.GetFarClipScale(), 0.75f);
        EXPECT_EQ(read.GetRootIndex(), tree->GetRootIndex());
        EXPECT_EQ(read.ElementCount(), 2);
        EXPECT_EQ(read.GetElement(1)->m_renderBehaviour, nullptr);
        // Both counts have to match before the loops below index the two trees side by side.
        ASSERT_EQ(read.GetNodeCount(), tree->GetNodeCount());
        ASSERT_EQ(read.GetLeafCount(), tree->GetLeafCount());
        for (int index = 0; index < tree->GetNodeCount(); ++index)
        {
            const zlxGBSPNode& a = read.GetNodes()[index];
            const zlxGBSPNode& b = tree->GetNodes()[index];
            for (const auto field : {&zlxGBSPNode::m_a, &zlxGBSPNode::m_b, &zlxGBSPNode::m_c, &zlxGBSPNode::m_d})
            {
                ExpectSame(a.*field, b.*field, binary);
            }
            EXPECT_EQ(a.m_inside, b.m_inside);
            EXPECT_EQ(a.m_outside, b.m_outside);
            ExpectSameLeaf(a.m_polygon, b.m_polygon, binary);
        }
        for (int index = 0; index < tree->GetLeafCount(); ++index)
        {
            ExpectSameLeaf(read.GetLeaves()[index], tree->GetLeaves()[index], binary);
        }
    }
}

TEST(GBSPTreeRecord, TextFormLaysTheTreeOut)
{
    zlxGBSPTree tree;
    auto leaves = std::make_unique<zlxGBSPLeaf[]>(1);
    leaves[0] = Triangle(2.0f);
    // A tree may have no nodes at all; its root is then a leaf id, and the polygons hang from that
    // leaf's chain.
    tree.SetTree(nullptr, 0, std::move(leaves), 1, zlxGBSPLeafID(0));
    const std::string text = nodeRecord::Write(tree, c_block, false);
    // Each entry is looked for from the start of the text, so this checks presence and not order.
    // 4279246896 is the colour 0xFF102030 in decimal.
    for (const char* line : {"Version\t1", "StorePrimitiveVertices", "FarClipScale", "RootNodeIndex", "-1", "NodeCount",
                             "LeafCount", "VertexCount", "( 0 0 2 )4279246896 ( 0.25 0.5 )", "Chain", "ElementIndex",
                             "( 0.5 0.5 2 )", "0.75", "ElementCount"})
    {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    }
}

TEST(GBSPTreeRecord, DamagedTreesFailAndAreNeitherCulledNorSearched)
{
    struct Case
    {
        const char* name;
        void (*damage)(zlxGBSPTree&);
        bool good;
    };
    // What counts is whether a walk from the root can run in a circle. Two links to leaf 1 only
    // visit it twice, so that tree still reads, while a link back to something on the current path
    // would never end.
    const Case cases[] = {
        {"a subtree shared by two parents", [](zlxGBSPTree& tree) { tree.GetNodes()[0].m_inside = zlxGBSPLeafID(1); },
         true},
        {"a node inside itself", [](zlxGBSPTree& tree) { tree.GetNodes()[0].m_inside = zlxGBSPNodeID(0); }, false},
        {"a chain back to its start", [](zlxGBSPTree& tree) { tree.GetLeaves()[2].m_chain = zlxGBSPLeafID(1); }, false},
        {"a node polygon's chain looping",
         [](zlxGBSPTree& tree) {
             // The loop is entered from the node's own polygon: node 0 chains to leaf 2, which
             // chains to itself. A check that followed only the child links would miss this way
             // in.
             tree.GetNodes()[0].m_polygon.m_chain = zlxGBSPLeafID(2);
             tree.GetLeaves()[2].m_chain = zlxGBSPLeafID(2);
         },
         false},
        {"a leaf chained to itself", [](zlxGBSPTree& tree) { tree.GetLeaves()[0].m_chain = zlxGBSPLeafID(0); }, false},
        {"a loop no walk from the root reaches",
         [](zlxGBSPTree& tree) {
             // With the inside link cleared, nothing leads to leaf 0 any more, so its chain to
             // itself does no harm and the read succeeds.
             tree.GetNodes()[0].m_inside = 0;
             tree.GetLeaves()[0].m_chain = zlxGBSPLeafID(0);
         },
         true},
    };
    for (const Case& test : cases)
    {
        for (const bool binary : {true, false})
        {
            zlxGBSPTree tree;
            FillSmallTree(tree);
            test.damage(tree);
            const std::string record = nodeRecord::Write(tree, c_block, binary);
            zlxGBSPTree read;
            const bool good = nodeRecord::Read(record, read, c_block, binary);
            EXPECT_EQ(good, test.good) << test.name << (binary ? " binary" : " text");
            if (!good)
            {
                EXPECT_EQ(read.GetRootIndex(), 0) << test.name;
                // The segment runs down z at (0.2, 0.2), inside the triangles of the small tree,
                // and would hit them if the root were still set.
                EXPECT_FALSE(read.FindIntersection(mlVector3D(0.2f, 0.2f, 5), mlVector3D(0.2f, 0.2f, -5), 0).m_hit);
            }
        }
    }
}

TEST(GBSPTreeRecord, TreesNestingDeeperThanTheLimitFail)
{
    // Nodes in lines, each the inside child of the one before. With `rejoin`, a second line hangs outside the
    // root and ends in the first line's head: the walk meets every node of the first line at a depth within the
    // limit, but the path through the second line passes both.
    const auto lines = [](int length, bool rejoin) {
        const int lineCount = rejoin ? 2 : 1;
        const int nodeCount = 1 + lineCount * length;
        auto nodes = std::make_unique<zlxGBSPNode[]>(static_cast<size_t>(nodeCount));
        for (int index = 0; index < nodeCount; ++index)
        {
            nodes[index].m_c = 1.0f;
            nodes[index].m_d = static_cast<float>(-index);
            // Links each node to the next by index. The last node's link would point past the
            // array, and both shapes overwrite it below: with a leaf for a single line, with the
            // first line's head for two.
            nodes[index].m_inside = zlxGBSPNodeID(index + 1);
        }
        // Ends the first line, nodes 1 to `length`, in the leaf. Without this it would run
        // straight on into the second line.
        nodes[length].m_inside = zlxGBSPLeafID(0);
        if (rejoin)
        {
            nodes[0].m_outside = zlxGBSPNodeID(length + 1);
            nodes[nodeCount - 1].m_inside = zlxGBSPNodeID(1);
        }
        auto leaves = std::make_unique<zlxGBSPLeaf[]>(1);
        leaves[0] = Triangle(static_cast<float>(length + 1));
        auto tree = std::make_unique<zlxGBSPTree>();
        tree->SetTree(std::move(nodes), nodeCount, std::move(leaves), 1, zlxGBSPNodeID(0));
        return tree;
    };
    struct Case
    {
        const char* name;
        int length;
        bool rejoin;
        bool good;
    };
    constexpr int limit = zlxGBSPTree::c_maxDepth;
    // A path holds the root plus its lines, so a length of limit - 1 puts exactly `limit` nodes on
    // it. With `rejoin` the longest path has 1 + 2 * length nodes: limit / 2 + 100 gives about
    // limit + 201 and fails, limit / 2 - 10 gives about limit - 19 and passes.
    const Case cases[] = {
        {"as deep as the limit", limit - 1, false, true},
        {"one deeper", limit, false, false},
        {"a shared line met again farther down", limit / 2 + 100, true, false},
        {"a shared line within the limit both ways", limit / 2 - 10, true, true},
    };
    for (const Case& test : cases)
    {
        const std::unique_ptr<zlxGBSPTree> tree = lines(test.length, test.rejoin);
        const std::string record = nodeRecord::Write(*tree, c_block, true);
        zlxGBSPTree read;
        EXPECT_EQ(nodeRecord::Read(record, read, c_block, true), test.good) << test.name;
        EXPECT_EQ(read.GetRootIndex() != 0, test.good) << test.name;
    }
}

TEST(GBSPTreeRecord, VertexCountsBeyondAPolygonsRoomFail)
{
    zlxGBSPTree tree;
    FillSmallTree(tree);
    const std::string text = nodeRecord::Write(tree, c_block, false);
    const size_t leaves = text.find("LeafCount");
    // Starting at "LeafCount" skips the vertex count of the node's polygon, and starting again at
    // the next "VertexCount" skips the leaf count, which is also 3. What is found is the vertex
    // count of leaf 0.
    const size_t count = text.find('3', text.find("VertexCount", leaves));
    // 8 is one more than the 7 vertices a polygon has room for; -1 covers a count below zero.
    for (const char* damaged : {"8", "-1"})
    {
        std::string record = text;
        record.replace(count, 1, damaged);
        zlxGBSPTree read;
        EXPECT_FALSE(nodeRecord::Read(record, read, c_block, false)) << damaged;
        EXPECT_EQ(read.GetRootIndex(), 0);
    }
}

TEST(GBSPTreeRecord, TreesStoredWithoutPrimitiveVerticesAreReported)
{
    zlxGBSPTree tree;
    FillSmallTree(tree);
    std::string text = nodeRecord::Write(tree, c_block, false);
    // The search starts at the flag's name so that no other "true" in the record is changed.
    const size_t flag = text.find("true", text.find("StorePrimitiveVertices"));
    ASSERT_NE(flag, std::string::npos) << text;
    text.replace(flag, 4, "false");
    FatalErrorLog log;
    zlxGBSPTree read;
    EXPECT_TRUE(nodeRecord::Read(text, read, c_block, false)) << "the rest reads in the same layout";
    EXPECT_TRUE(FatalErrorLog::Holds("zlxGBSPTree::SerialiseData() -- GBSP tree was serialised out in "
                                     "incompatiable mode. Current mode: Store Primitive Vertices"));
    // The read goes on after the report, so all the leaves still arrive.
    EXPECT_EQ(read.GetLeafCount(), 3);
}
