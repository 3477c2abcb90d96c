/*
 * Checks what copying a scene node carries over: its own state, its behaviours and its subtree.
 * Clone and CloneTree create nodes through the factory, so the tests that expect a copy keep a
 * factory scope alive. A copy joins its source's parent as first child, while the copy of a
 * parentless source belongs to the caller.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <typeinfo>

#include "SceneTestSupport.h"
#include "ZL_SceneNode.h"
#include "ZL_SceneUtil.h"

namespace
{
// Its Clone returns a behaviour without an owner; the node that receives it becomes the owner.
struct CopyableUpdate : zlSceneNodeUpdateBehaviour
{
    zlSceneNodeBehaviour* Clone() const override { return new CopyableUpdate; }
    void Update() override {}
};

struct PlainUpdate : zlSceneNodeUpdateBehaviour
{
    void Update() override {}
};

/// A class the factory does not know, with a field of its own that a copy must not try to fill.
struct Unregistered : zlSceneNode
{
    void CloneData(zlSceneNode& target) const override
    {
        // The base part goes first and fits any target; the cast below fits only when the target
        // really is an Unregistered.
        zlSceneNode::CloneData(target);
        static_cast<Unregistered&>(target).m_payload = m_payload;  // would write past a plain node
    }
    std::array<char, 256> m_payload = {};
};
}  // namespace

TEST(SceneNodeClone, CloneCopiesTheNodesStateAndJoinsTheParentFirst)
{
    SceneNodeFactoryScope factory;
    zlSceneNode parent;
    (new zlSceneNode)->SetParent(&parent, 0);
    auto* source = new zlSceneNode;
    source->SetParent(&parent, zlSceneNode::c_lastPosition);
    source->SetName("source");
    source->SetAttributes(0x12345);
    source->SetDisplayListIndex(3);
    source->SetPosition(mlVector3D(1, 2, 3));
    source->SetBoundingVolume(zlBoundingVolume(mlVector3D(1, 0, 0), 2.0f));
    source->SetUpdateBehaviour(new CopyableUpdate, zlSceneNodeBehaviourUsage_Owned);
    source->SetRenderBehaviour(new zlSceneNodeRenderBehaviour, zlSceneNodeBehaviourUsage_Owned);

    zlSceneNode* copy = source->Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(parent.GetFirstChild(), copy);
    EXPECT_STREQ(copy->GetName(), "source");
    EXPECT_EQ(copy->GetAttributes(), 0x12345u);
    EXPECT_EQ(copy->GetDisplayListIndex(), 3);
    EXPECT_EQ(copy->GetLocalToParentTransform().GetTranslation(), mlVector3D(1, 2, 3));
    EXPECT_EQ(copy->GetBoundingVolume().GetSphereRadius(), 2.0f);
    ASSERT_NE(copy->GetUpdateBehaviour(), nullptr);
    EXPECT_NE(copy->GetUpdateBehaviour(), source->GetUpdateBehaviour());
    // The copy must not keep pointing at the source node, or it would act on the wrong one.
    EXPECT_EQ(copy->GetUpdateBehaviour()->GetOwner(), copy);
    EXPECT_EQ(copy->GetRenderBehaviour(), nullptr);  // a behaviour without a copy is missing from the copy
}

TEST(SceneNodeClone, SharedBehavioursAreSharedAndAMissingKindLeavesTheTargetsOwn)
{
    SceneNodeFactoryScope factory;
    // Declared before both nodes, so it outlives the two that end up using it.
    PlainUpdate shared;
    zlSceneNode source;
    source.SetUpdateBehaviour(&shared, zlSceneNodeBehaviourUsage_Shared);
    zlSceneNode target;
    auto* ownRender = new zlSceneNodeRenderBehaviour;
    target.SetRenderBehaviour(ownRender, zlSceneNodeBehaviourUsage_Owned);
    source.CloneData(target);
    EXPECT_EQ(target.GetUpdateBehaviour(), &shared);
    EXPECT_EQ(shared.GetOwner(), nullptr);
    // The source has no render behaviour, and that absence is not copied: the target's own one is
    // neither removed nor deleted.
    EXPECT_EQ(target.GetRenderBehaviour(), ownRender);
}

TEST(SceneNodeClone, CloneTreeKeepsTheChildOrder)
{
    SceneNodeFactoryScope factory;
    TestRandom random(3);
    zlSceneNode parent;
    auto* source = new zlSceneNode;
    source->SetParent(&parent, 0);
    BuildRandomTree(random, source, 25);
    (new zlSceneNode)->SetParent(&parent, 0);

    zlSceneNode* copy = source->CloneTree();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(parent.GetFirstChild(), copy);
    // The source, the plain sibling and the copy.
    EXPECT_EQ(parent.GetChildCount(), 3);
    const zlSceneNode* original = source;
    const zlSceneNode* copied = copy;
    // Walks both trees in step. Comparing child count and depth at every stop pins the shape, and
    // the depths can match because both roots hang under the same parent.
    while (original != nullptr)
    {
        ASSERT_NE(copied, nullptr);
        EXPECT_EQ(copied->GetChildCount(), original->GetChildCount());
        EXPECT_EQ(copied->GetDepth(), original->GetDepth());
        EXPECT_EQ(copied->GetLocalToParentTransform().GetTranslation(),
                  original->GetLocalToParentTransform().GetTranslation());
        original = zlSceneUtil::GetNextInTreeTraversal(source, const_cast<zlSceneNode*>(original));
        copied = zlSceneUtil::GetNextInTreeTraversal(copy, const_cast<zlSceneNode*>(copied));
    }
    // Both walks must end together; a node left over here would mean that the copy is larger than
    // its source.
    EXPECT_EQ(copied, nullptr);
}

TEST(SceneNodeClone, AnUnregisteredClassIsCopiedAsAPlainNodeWithoutTheClassMarks)
{
    SceneNodeFactoryScope factory;
    Unregistered source;
    source.SetName("odd");
    source.SetAttribute(zlSceneNodeAttribute_MeshSurface | zlSceneNodeAttribute_Scene | zlSceneNodeAttribute_Visible);
    // The source has no parent, so nothing else owns the copy and the unique_ptr may delete it.
    std::unique_ptr<zlSceneNode> copy(source.Clone());
    ASSERT_NE(copy, nullptr);
    const zlSceneNode& copied = *copy;
    // Through a reference to a polymorphic class typeid gives the object's real type, so this
    // proves a plain node was made.
    EXPECT_EQ(typeid(copied), typeid(zlSceneNode));
    EXPECT_STREQ(copy->GetName(), "odd");
    // The whole value is compared, so a mark for a class the copy does not have would show up, as
    // would a lost ordinary attribute.
    EXPECT_EQ(copy->GetAttributes(), 0xF3u);
    EXPECT_EQ(copy->GetScene(), nullptr);
}

TEST(SceneNodeClone, NothingIsCopiedWhileTheFactoryIsDown)
{
    // No factory scope here: both calls have to answer null instead of making a node some other
    // way.
    zlSceneNode source;
    EXPECT_EQ(source.Clone(), nullptr);
    EXPECT_EQ(source.CloneTree(), nullptr);
}
