/*
 * Checks who deletes a node's behaviours, how several render behaviours are grouped and found, and
 * in which order updates run. The behaviours defined here append to one global log, which most
 * tests compare with an exact sequence, so that even destructor calls can be checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "ZL_SceneNode.h"
#include "ZL_SceneNodeBehaviourUtility.h"
#include "ZL_SceneNodeRenderBehaviourGroup.h"

namespace
{
// Shared by all tests here. Those that compare it clear it first, because a behaviour destroyed at
// the end of an earlier test writes its "~" entry after that test's own last clear.
std::vector<std::string> g_calls;

struct Marker : zlSceneNodeRenderBehaviour
{
    explicit Marker(const char* name) : m_name(name) {}
    ~Marker() override { g_calls.push_back(std::string("~") + m_name); }
    void PreRender() override { g_calls.push_back(std::string("pre ") + m_name); }
    void PostRender() override { g_calls.push_back(std::string("post ") + m_name); }
    const char* m_name;
};
// Adds nothing but a distinct dynamic type for the lookup by typeid.
struct OtherMarker : Marker
{
    OtherMarker() : Marker("other") {}
};

struct Recorder : zlSceneNodeUpdateBehaviour
{
    // The base constructor installs the behaviour on `node`, which is why the tests can write `new
    // Recorder(&root)` and drop the result.
    explicit Recorder(zlSceneNode* node) : zlSceneNodeUpdateBehaviour(node) {}
    void Update() override { g_calls.emplace_back(GetOwner()->GetName()); }
};
}  // namespace

TEST(SceneNodeBehaviour, OwnedBehavioursAreReplacedAndSharedOnesLeftAlone)
{
    g_calls.clear();
    zlSceneNode node;
    auto* first = new Marker("first");
    node.SetRenderBehaviour(first, zlSceneNodeBehaviourUsage_Owned);
    EXPECT_EQ(first->GetOwner(), &node);

    // Installing the same one again as shared detaches it without deleting it.
    node.SetRenderBehaviour(first, zlSceneNodeBehaviourUsage_Shared);
    EXPECT_EQ(first->GetOwner(), nullptr);
    EXPECT_TRUE(g_calls.empty());

    // Declared after `node`, so it is destroyed before it. The node must have let go of it by
    // then, which the next replacement sees to.
    Marker shared("shared");
    node.SetRenderBehaviour(&shared, zlSceneNodeBehaviourUsage_Shared);  // the shared first is not deleted
    EXPECT_TRUE(g_calls.empty());
    node.SetRenderBehaviour(first, zlSceneNodeBehaviourUsage_Owned);
    // Passing null removes the behaviour, and since `first` was owned again, this deletes it. The
    // log shows one deletion, none for `shared`.
    node.SetRenderBehaviour(nullptr, zlSceneNodeBehaviourUsage_Owned);
    EXPECT_EQ(g_calls, std::vector<std::string>{"~first"});
    g_calls.clear();
}

TEST(SceneNodeBehaviour, AddedRenderBehavioursRunInOrderAndGrowPastFour)
{
    g_calls.clear();
    {
        // Declared before `node`, so it outlives the group that refers to it.
        Marker shared("s");
        zlSceneNode node;
        node.SetRenderBehaviour(&shared, zlSceneNodeBehaviourUsage_Shared);
        const char* names[] = {"a", "b", "c", "d", "e"};
        for (const char* name : names)
        {
            zlSceneNodeBehaviourUtility::AddRenderBehaviour(&node, new Marker(name));
        }
        auto* group = dynamic_cast<zlSceneNodeRenderBehaviourGroup*>(node.GetRenderBehaviour());
        ASSERT_NE(group, nullptr);
        // The shared behaviour plus the five added ones.
        EXPECT_EQ(group->GetMemberCount(), 6);
        EXPECT_EQ(group->GetMember(0), &shared);  // the one that was there stays first

        node.GetRenderBehaviour()->PreRender();
        node.GetRenderBehaviour()->PostRender();
        // PostRender runs in the same order as PreRender, not in reverse.
        const std::vector<std::string> expected = {"pre s",  "pre a",  "pre b",  "pre c",  "pre d",  "pre e",
                                                   "post s", "post a", "post b", "post c", "post d", "post e"};
        EXPECT_EQ(g_calls, expected);
        g_calls.clear();
    }
    // The group deleted its owned members, not the shared one (whose destructor runs last, at its scope's end).
    const std::vector<std::string> deleted = {"~a", "~b", "~c", "~d", "~e", "~s"};
    EXPECT_EQ(g_calls, deleted);
    g_calls.clear();
}

TEST(SceneNodeBehaviour, FindRenderBehaviourOfTypeMatchesTheExactType)
{
    zlSceneNode node;
    auto* marker = new Marker("m");
    zlSceneNodeBehaviourUtility::AddRenderBehaviour(&node, marker);
    EXPECT_EQ(zlSceneNodeBehaviourUtility::FindRenderBehaviourOfType(&node, typeid(Marker)), marker);
    EXPECT_EQ(zlSceneNodeBehaviourUtility::FindRenderBehaviourOfType(&node, typeid(OtherMarker)), nullptr);

    auto* other = new OtherMarker;
    zlSceneNodeBehaviourUtility::AddRenderBehaviour(&node, other);
    EXPECT_EQ(zlSceneNodeBehaviourUtility::FindRenderBehaviourOfType(&node, typeid(OtherMarker)), other);
    // An OtherMarker is also a Marker, yet each search returns the object whose own type was asked
    // for.
    EXPECT_EQ(zlSceneNodeBehaviourUtility::FindRenderBehaviourOfType(&node, typeid(Marker)), marker);
    // Both members derive from this type, so a search that accepted derived classes would return
    // one of them here.
    EXPECT_EQ(zlSceneNodeBehaviourUtility::FindRenderBehaviourOfType(&node, typeid(zlSceneNodeRenderBehaviour)),
              nullptr);
    g_calls.clear();
}

TEST(SceneNodeBehaviour, UpdateRunsEachNodesBehaviourBeforeItsChildren)
{
    g_calls.clear();
    zlSceneNode root;
    root.SetName("root");
    new Recorder(&root);
    for (const char* name : {"a", "b"})
    {
        auto* child = new zlSceneNode;
        child->SetName(name);
        // Appending keeps "a" before "b", the order the expected sequence relies on.
        child->SetParent(&root, zlSceneNode::c_lastPosition);
        new Recorder(child);
        auto* grandchild = new zlSceneNode;
        // The string is a temporary that dies with this statement, so the node has to keep its own
        // copy for Recorder to read during Update.
        grandchild->SetName((std::string(name) + "1").c_str());
        grandchild->SetParent(child, 0);
        new Recorder(grandchild);
    }
    root.Update();
    // Depth first: "a1" runs before "b", so a whole subtree is finished before the next sibling
    // starts.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"root", "a", "a1", "b", "b1"}));
    g_calls.clear();
}
