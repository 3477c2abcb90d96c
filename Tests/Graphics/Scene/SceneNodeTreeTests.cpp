/*
 * Checks the tree side of scene nodes: sibling order, depths, ownership, searching, walking,
 * descriptions and statistics. Children are made with new because a parent deletes them, while
 * nodes on the stack have to be detached before their parent goes. Order is checked through
 * ChildNames, which turns the sibling list into a short string.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "ZL_SceneNode.h"
#include "ZL_SceneUtil.h"

namespace
{
// Follows the forward links from the first child and joins the names, so "cab" means that c comes
// first. A parent without children gives an empty string.
std::string ChildNames(const zlSceneNode& parent)
{
    std::string names;
    for (const zlSceneNode* child = parent.GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        names += child->GetName();
    }
    return names;
}

/// Three named children "a", "b", "c" under a parent.
struct Family
{
    Family()
    {
        for (const char* name : {"a", "b", "c"})
        {
            auto* child = new zlSceneNode;
            child->SetName(name);
            child->SetParent(&parent, zlSceneNode::c_lastPosition);
        }
    }
    // Returns the first match in the search order, so a node of the same name nested under an
    // earlier child hides the later one.
    zlSceneNode* Child(const char* name) { return parent.FindNode(name); }

    zlSceneNode parent;
};

/// Counts the behaviours deleted, to see who deletes what.
int g_deletedBehaviours = 0;
// The constructor that takes a node attaches the behaviour to it as owned; one made without a node
// belongs to nobody until it is set.
struct CountedUpdate : zlSceneNodeUpdateBehaviour
{
    CountedUpdate() = default;
    explicit CountedUpdate(zlSceneNode* node) : zlSceneNodeUpdateBehaviour(node) {}
    ~CountedUpdate() override { ++g_deletedBehaviours; }
    void Update() override {}
};
}  // namespace

TEST(SceneNode, NewNodeHasTheDocumentedDefaults)
{
    const zlSceneNode node;
    EXPECT_EQ(node.GetAttributes(), 0xF2u);
    EXPECT_FALSE(node.HasAttribute(zlSceneNodeAttribute_Visible));
    EXPECT_STREQ(node.GetName(), "");
    EXPECT_EQ(node.GetDepth(), 0);
    EXPECT_EQ(node.GetDisplayListIndex(), 0);
    EXPECT_TRUE(node.GetBoundingVolumeTree().IsInfinite());
    EXPECT_TRUE(node.GetBoundingVolume().IsZero());
    EXPECT_EQ(node.GetTransform(), nullptr);
    // Compares addresses: a node without a transform hands out the shared identity instead of
    // making its own.
    EXPECT_EQ(&node.GetLocalToParentTransform(), &mlTransformIdentity);
}

TEST(SceneNode, SetParentAndAddChildPlaceByPosition)
{
    // The position is the number of siblings that stay in front of the new node. Anything past the
    // three present, up to INT_MAX, puts it last.
    const std::pair<int, const char*> cases[] = {
        {0, "nabc"}, {1, "anbc"}, {2, "abnc"}, {3, "abcn"}, {99, "abcn"}, {INT_MAX, "abcn"},
    };
    for (const auto& [position, order] : cases)
    {
        Family family;
        auto* node = new zlSceneNode;
        node->SetName("n");
        node->SetParent(&family.parent, position);
        EXPECT_EQ(ChildNames(family.parent), order) << position;
        EXPECT_EQ(node->GetDepth(), 1);

        // AddChild links the list alone: the caller sets the parent and the depths.
        Family other;
        auto* linked = new zlSceneNode;
        linked->SetName("n");
        other.parent.AddChild(linked, position);
        EXPECT_EQ(ChildNames(other.parent), order) << position;
        EXPECT_EQ(linked->GetParent(), nullptr);
        EXPECT_EQ(linked->GetDepth(), 0);
        // The node has no parent pointer by which to unlink itself, so it must leave the list
        // before it is deleted, or the family would still lead to it.
        other.parent.RemoveChild(linked);
        EXPECT_EQ(ChildNames(other.parent), "abc");
        delete linked;
    }
}

TEST(SceneNode, MovingWithinTheSameParentKeepsDepthsAndMovingAcrossRenumbers)
{
    Family family;
    zlSceneNode* c = family.Child("c");
    auto* grandchild = new zlSceneNode;
    grandchild->SetParent(c, 0);
    // Setting the same parent again only reorders the list, from abc to cab.
    c->SetParent(&family.parent, 0);
    EXPECT_EQ(ChildNames(family.parent), "cab");
    EXPECT_EQ(c->GetDepth(), 1);
    EXPECT_EQ(grandchild->GetDepth(), 2);

    zlSceneNode top;
    zlSceneNode middle;
    middle.SetParent(&top, 0);
    // The move carries the whole subtree: top is 0, middle 1, the family's parent 2, so c becomes
    // 3 and its child 4.
    family.parent.SetParent(&middle, 0);
    EXPECT_EQ(c->GetDepth(), 3);
    EXPECT_EQ(grandchild->GetDepth(), 4);
    EXPECT_TRUE(grandchild->IsDescendentOf(&top));
    EXPECT_FALSE(top.IsDescendentOf(grandchild));
    // Nodes on the stack must leave their parents before the scope ends, since a parent deletes
    // its children and these were not made with new.
    family.parent.SetParent(nullptr, 0);
    EXPECT_EQ(grandchild->GetDepth(), 2);
    middle.SetParent(nullptr, 0);
}

TEST(SceneNode, DeletingDeletesTheSubtreeAndOwnedBehavioursButNotSharedOnes)
{
    // The counter is shared by the program's tests here and keeps its value, so it starts again
    // from zero.
    g_deletedBehaviours = 0;
    CountedUpdate shared;
    {
        // The inner scope destroys the root, and the subtree with it, before the checks run.
        zlSceneNode root;
        auto* child = new zlSceneNode;
        child->SetParent(&root, 0);
        new CountedUpdate(child);  // owned by the child from its construction
        auto* grandchild = new zlSceneNode;
        grandchild->SetParent(child, 0);
        // This behaviour lives on the stack, so it must be marked as shared; deleting it with the
        // node would be invalid.
        grandchild->SetUpdateBehaviour(&shared, zlSceneNodeBehaviourUsage_Shared);
        root.SetUpdateBehaviour(new CountedUpdate, zlSceneNodeBehaviourUsage_Owned);
    }
    // One from the child and one from the root. The shared one is destroyed only when the test
    // ends, after this check.
    EXPECT_EQ(g_deletedBehaviours, 2);
    EXPECT_EQ(shared.GetOwner(), nullptr);
}

TEST(SceneNode, FindNodeSearchesInPreOrder)
{
    Family family;
    auto* inner = new zlSceneNode;
    inner->SetName("c");
    inner->SetParent(family.Child("a"), 0);
    EXPECT_EQ(family.parent.FindNode("c"), inner);  // a's subtree comes before the later sibling c
    EXPECT_EQ(family.parent.FindNode(""), &family.parent);
    // The search stays inside b's subtree and does not go on to its sibling a.
    EXPECT_EQ(family.Child("b")->FindNode("a"), nullptr);
}

TEST(SceneNode, NextInTreeTraversalWalksTheSubtreeInPreOrder)
{
    TestRandom random(7);
    zlSceneNode root;
    const std::vector<zlSceneNode*> nodes = BuildRandomTree(random, &root, 40);

    std::vector<zlSceneNode*> expected;
    // A lambda cannot name itself, so it is passed in as its own first argument to recurse.
    auto visit = [&expected](auto& self, zlSceneNode* node) -> void {
        expected.push_back(node);
        for (zlSceneNode* child = node->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        {
            self(self, child);
        }
    };
    // Starting at inner nodes shows that the walk ends with the start's subtree and does not run
    // on into its siblings.
    for (zlSceneNode* start : {&root, nodes[5], nodes[17]})
    {
        expected.clear();
        visit(visit, start);
        std::vector<zlSceneNode*> walked;
        for (zlSceneNode* node = start; node != nullptr; node = zlSceneUtil::GetNextInTreeTraversal(start, node))
        {
            walked.push_back(node);
        }
        EXPECT_EQ(walked, expected);
    }
    zlSceneNode leaf;
    EXPECT_EQ(zlSceneUtil::GetNextInTreeTraversal(&leaf, &leaf), nullptr);
}

TEST(SceneNode, DescriptionsNameTheClassTheNameAndThePath)
{
    zlSceneNode root;
    EXPECT_EQ(std::string(GetSceneNodePathString(&root).c_str()), "zlSceneNode / ");
    auto* child = new zlSceneNode;
    child->SetName("arm");
    child->SetParent(&root, 0);
    EXPECT_EQ(std::string(GetSceneNodePathString(child).c_str()), "zlSceneNode / zlSceneNode(\"arm\") / ");
    const std::string description = zlSceneUtil::GetSceneNodeDescription(child).c_str();
    // The 21 characters are the class name with its bracket (12), the quoted name (5), the closing
    // bracket, a space and 0x, which leaves eight digits for the address.
    EXPECT_EQ(description.substr(0, 21), "zlSceneNode(\"arm\") 0x");
    EXPECT_EQ(description.size(), 29u);
}

TEST(SceneNode, StatisticsAddFiveCountsAndKeepTheLargestSixth)
{
    struct Counting : zlSceneNode
    {
        explicit Counting(int value) : m_value(value) {}
        // The sixth value is assigned, not added, so whoever combines the children has to keep the
        // largest.
        void GenerateStats(int* a, int* b, int* c, int* d, int* e, int* f) override
        {
            *a += m_value;
            *b += 1;
            *c += 0;
            *d += 0;
            *e += 2 * m_value;
            *f = m_value;
        }
        int m_value;
    };
    // Both children go in at position 0, so the list runs 5, 3. A walk in that order that merely
    // kept the last sixth value would end with 3 instead of 5.
    zlSceneNode root;
    (new Counting(3))->SetParent(&root, 0);
    (new Counting(5))->SetParent(&root, 0);
    int counts[6] = {};
    root.GenerateStats(&counts[0], &counts[1], &counts[2], &counts[3], &counts[4], &counts[5]);
    EXPECT_EQ(counts[0], 8);
    EXPECT_EQ(counts[1], 2);
    EXPECT_EQ(counts[4], 16);
    EXPECT_EQ(counts[5], 5);
}
