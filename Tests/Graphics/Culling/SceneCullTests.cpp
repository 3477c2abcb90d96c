/*
 * Culls small scene graphs through a real camera, viewport and set of display lists, and checks
 * which nodes arrive there, with which clip word and matrix. For random scenes the expected result
 * comes from a separate double-precision sphere test that looks at each node alone, so an error in
 * the pruning by tree volumes shows up as a difference. The remaining tests build tiny graphs by
 * hand for aborts, attributes, the matrix stack limit and the display list itself. The culling
 * ratio and the performance switches are globals, so tests that change them put the old values
 * back.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ML_Matrix3x4.h"
#include "SceneTestSupport.h"
#include "ZL_Camera.h"
#include "ZL_CameraSpaceFrustum.h"
#include "ZL_DisplayListPerNode.h"
#include "ZL_PerformanceManager.h"
#include "ZL_SceneNode.h"
#include "ZL_SceneOptimiser.h"
#include "ZL_SceneTraversalInfo.h"
#include "ZL_StaticSceneNodeGroup.h"
#include "ZL_Viewport.h"

using frameModel::Affine;
using frameModel::Apply;
using frameModel::Of;
using frameModel::Point;
using frameModel::Then;

namespace
{
constexpr int c_listCount = zlSceneTraversalInfo::c_maxDisplayLists;
constexpr int c_absentList = 5;  // a traversal slot with no list in it

/// A camera at the origin looking down +z with a 90-degree field of view over a 640 x 480 viewport, the
/// eight display lists but one, and a traversal over them with the camera's matrix pushed.
struct CullRig
{
    CullRig()
    {
        camera.SetClipRange(1.0f, 200.0f);
        camera.SetFieldOfView(90.0f);
        viewport.SetScreenRect({0.0f, 0.0f, 640.0f, 480.0f});
        for (int index = 0; index < c_listCount; ++index)
        {
            if (index != c_absentList)
            {
                // The 8 is only a starting capacity; the lists grow when a scene puts more nodes
                // on them.
                lists[index] = std::make_unique<zlDisplayListPerNode>(8);
                listPointers[index] = lists[index].get();
            }
        }
    }

    /// Culls `root` with the default filter; the lists keep what it found.
    void Cull(zlSceneNode& root)
    {
        for (auto& list : lists)
        {
            if (list)
            {
                list->Clear();
            }
        }
        // The order matters: the traversal needs a matrix on its stack and has to be the current
        // one before the root culls itself. It is built anew for each cull, so no stack or filter
        // state carries over from the previous run.
        zlSceneTraversalInfo traversal(listPointers, c_listCount, viewport, zlSceneNodeAttribute_Displayable,
                                       zlSceneNodeAttribute_Displayable, camera);
        traversal.PushMatrix(mlMatrix3x4Identity);
        zlSceneTraversalInfo::SetTraversalInfo(traversal);
        root.Cull();
    }

    zlCamera camera;
    zlViewport viewport;
    std::unique_ptr<zlDisplayListPerNode> lists[c_listCount];
    // The raw view of the lists that the traversal takes. The absent slot stays null, so a node
    // assigned to it has to be dropped without a crash.
    zlDisplayList* listPointers[c_listCount] = {};
};

/// One entry of a display list as the brute force expects it.
struct Listed
{
    int list = 0;
    uint32_t clip = 0;
    // The node's full transform into camera space, compared with the matrix stored in the display
    // list.
    Affine toCamera;
};

/// The frustum of CullRig in double precision: half-angle pairs (cos, sin) of the x planes and, for the
/// y planes, the pair of tan 45 x 480 / 640 normalised, that is (0.8, 0.6).
uint32_t BruteForceClip(const Point& centre, double radius)
{
    const double s = 0.70710678118654752;
    const double nearDistance = 1.0;
    const double farDistance = 200.0;
    // Signed distances of the centre from the side planes, positive inside. For y the half-height
    // at depth 1 is 0.75; dividing (0.75, 1) by its length 1.25 gives the factors 0.6 and 0.8.
    const double planes[4] = {
        s * centre.z + s * centre.x,
        s * centre.z - s * centre.x,
        0.6 * centre.z + 0.8 * centre.y,
        0.6 * centre.z - 0.8 * centre.y,
    };
    const uint32_t bits[4] = {zlClipPlane_NegativeX, zlClipPlane_PositiveX, zlClipPlane_NegativeY,
                              zlClipPlane_PositiveY};
    if (centre.z + radius <= nearDistance)
    {
        // Multiplying by 0x10001 copies the plane's bit into the upper half too, which marks a
        // rejection: 0x20 becomes 0x200020.
        return zlClipPlane_Near * 0x10001u;
    }
    if (centre.z - radius >= farDistance)
    {
        return zlClipPlane_Far * 0x10001u;
    }
    // The first rejecting plane wins, so the order near, far, x, y is part of the result when a
    // sphere lies outside several planes.
    for (int plane = 0; plane < 4; ++plane)
    {
        if (planes[plane] + radius <= 0.0)
        {
            return bits[plane] * 0x10001u;
        }
    }
    uint32_t clip = 0;
    // From here on the sphere is at least partly inside, so only the low half is filled. The
    // comparison is strict: a sphere that just touches a plane from inside does not straddle it.
    if (centre.z - radius < nearDistance)
    {
        clip |= zlClipPlane_Near;
    }
    if (centre.z + radius > farDistance)
    {
        clip |= zlClipPlane_Far;
    }
    for (int plane = 0; plane < 4; ++plane)
    {
        if (planes[plane] - radius < 0.0)
        {
            clip |= bits[plane];
        }
    }
    return clip;
}

/// A random scene in front of the camera: spheres on every node, some invisible, some filtered out, some on
/// lists that do not exist.
struct RandomScene
{
    explicit RandomScene(uint32_t seed) : random(seed)
    {
        root.SetAttribute(zlSceneNodeAttribute_Visible);
        // Pushes the scene out to depth 60, between the near plane at 1 and the far plane at 200,
        // so that nodes fall both inside and outside the view.
        root.SetPosition(mlVector3D(0, 0, 60));
        nodes = BuildRandomTree(random, &root, 300);
        for (zlSceneNode* node : nodes)
        {
            node->SetBoundingVolume(zlBoundingVolume(random.Vector(3.0f), random.Uniform(0.2f, 4.0f)));
            if (random.Below(5) != 0)
            {
                node->SetAttribute(zlSceneNodeAttribute_Visible);
            }
            // About one node in forty fails the filter, which takes its whole subtree out. The
            // root is spared because losing it would leave nothing to compare.
            if (node != &root && random.Below(40) == 0)
            {
                node->ClearAttribute(zlSceneNodeAttribute_Displayable);
            }
            // List 0 appears three times in twelve, so it gets about a quarter of the nodes. Index
            // 5 is the empty slot, 8 lies one past the last list and -1 before the first; nodes
            // with these must not be listed.
            const int lists[] = {0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, -1};
            node->SetDisplayListIndex(lists[random.Below(12)]);
        }
    }

    /// What every sphere test on its own says: node by node, without looking at any tree volume.
    std::map<const zlSceneNode*, Listed> BruteForce() const
    {
        std::map<const zlSceneNode*, Listed> expected;
        for (const zlSceneNode* node : nodes)
        {
            bool filtered = false;
            // The filter attribute is checked on the node and all its ancestors, since a filtered
            // node hides its subtree. Visibility is checked on the node alone: an invisible parent
            // still lets its children through.
            for (const zlSceneNode* up = node; up != nullptr; up = up->GetParent())
            {
                filtered = filtered || !up->HasAttribute(zlSceneNodeAttribute_Displayable);
            }
            const int list = node->GetDisplayListIndex();
            if (filtered || !node->HasAttribute(zlSceneNodeAttribute_Visible) || list < 0 || list >= c_listCount ||
                list == c_absentList)
            {
                continue;
            }
            // Starts with the node's own transform and appends the parents' on the way up. The
            // camera sits at the origin looking down +z, so the result in world space is also the
            // one in camera space.
            Affine toCamera = Of(node->GetLocalToParentTransform());
            for (const zlSceneNode* up = node->GetParent(); up != nullptr; up = up->GetParent())
            {
                toCamera = Then(toCamera, Of(up->GetLocalToParentTransform()));
            }
            const zlBoundingVolume& volume = node->GetBoundingVolume();
            // Transforms carry a single scale factor, so the length of one column gives the scale
            // of the whole chain, and the sphere's radius is multiplied by it.
            const Point column{toCamera.m[0][0], toCamera.m[1][0], toCamera.m[2][0]};
            const double scale = mlSquareRoot(static_cast<float>(frameModel::DistanceSquared(column, {})));
            const uint32_t clip =
                BruteForceClip(Apply(toCamera, Of(volume.GetSphereCentre())), volume.GetSphereRadius() * scale);
            // Straddling nodes are kept with their clip word; only those with a reject bit are
            // left out.
            if ((clip & c_clipRejectMask) == 0)
            {
                expected[node] = {list, clip, toCamera};
            }
        }
        return expected;
    }

    TestRandom random;
    zlSceneNode root;
    std::vector<zlSceneNode*> nodes;
};

/// Every entry of the rig's lists, checked against the brute force: same nodes, lists, clip words and matrices.
void ExpectListsMatch(const CullRig& rig, const std::map<const zlSceneNode*, Listed>& expected)
{
    // Counts the entries over all lists. The lookup below catches a node that should not be
    // listed, while a node that is missing shows only in the final comparison with the expected
    // size.
    size_t listed = 0;
    for (int index = 0; index < c_listCount; ++index)
    {
        if (!rig.lists[index])
        {
            continue;
        }
        zlDisplayListPerNode& list = *rig.lists[index];
        for (int entry = 0; entry < list.GetNodeCount(); ++entry)
        {
            const zlSceneNode* node = list.GetSceneNode(entry);
            const auto found = expected.find(node);
            // Stops at the first unexpected node, because the lines below read through the
            // iterator, which is not valid at end().
            ASSERT_NE(found, expected.end()) << "listed but rejected: " << node->GetName();
            EXPECT_EQ(found->second.list, index);
            EXPECT_EQ(found->second.clip, list.GetClip(entry));
            const mlMatrix3x4& matrix = list.GetMatrix(entry);
            for (int row = 0; row < 3; ++row)
            {
                EXPECT_NEAR(matrix.row[row].x, found->second.toCamera.m[row][0], 1e-3);
                EXPECT_NEAR(matrix.row[row].y, found->second.toCamera.m[row][1], 1e-3);
                EXPECT_NEAR(matrix.row[row].z, found->second.toCamera.m[row][2], 1e-3);
            }
            // The translation sits in the fourth row. Its depth is compared with a wider tolerance
            // than the axes.
            EXPECT_NEAR(matrix.row[3].z, found->second.toCamera.t.z, 1e-2);
            ++listed;
        }
    }
    EXPECT_EQ(listed, expected.size());
}

/// Switches the screen-size test off, which a sphere test of each node alone cannot reproduce under a tree
/// sphere that was judged as a whole.
class ScreenSizeOff
{
public:
    ScreenSizeOff() : m_saved(g_currentScreenspaceCullingRatio) { g_currentScreenspaceCullingRatio = 0.0f; }
    // Copying is ruled out because a copy's destructor would put the ratio back while the first
    // object still needs it at 0.
    ScreenSizeOff(const ScreenSizeOff&) = delete;
    ScreenSizeOff& operator=(const ScreenSizeOff&) = delete;
    ~ScreenSizeOff() { g_currentScreenspaceCullingRatio = m_saved; }

private:
    float m_saved;
};
}  // namespace

TEST(SceneCull, ListsWhatABruteForceSphereTestListsWithInfiniteTreeVolumes)
{
    const ScreenSizeOff screenSize;
    for (const uint32_t seed : {1u, 2u, 3u})
    {
        // The optimiser is not run here, so the node spheres alone have to decide what is listed.
        // Each seed gets its own scene and a fresh rig.
        RandomScene scene(seed);
        CullRig rig;
        rig.Cull(scene.root);
        ExpectListsMatch(rig, scene.BruteForce());
    }
}

TEST(SceneCull, ListsTheSameWithOptimisedTreeVolumes)
{
    const ScreenSizeOff screenSize;
    for (const uint32_t seed : {4u, 5u, 6u})
    {
        RandomScene scene(seed);
        // Runs once the scene is complete, since the tree volumes are derived from the nodes'
        // spheres and transforms and would be out of date after a later change. Clip words still
        // have to agree: inside a tree sphere that crosses no plane, a node's sphere crosses none
        // either, so both sides say 0.
        zlSceneOptimiser::Optimise(&scene.root, zlSceneOptimiser::Recurse | zlSceneOptimiser::UpdateBoundingVolumeTree,
                                   nullptr);
        CullRig rig;
        rig.Cull(scene.root);
        ExpectListsMatch(rig, scene.BruteForce());
    }
}

TEST(SceneCull, ACullAllocatesNothing)
{
    RandomScene scene(7);
    zlSceneOptimiser::Optimise(&scene.root, zlSceneOptimiser::Recurse | zlSceneOptimiser::UpdateBoundingVolumeTree,
                               nullptr);
    CullRig rig;
    rig.Cull(scene.root);  // the lists grow to the frame's size once
    {
        // Proves that the counter works before a count of zero is relied on. The inner scope ends
        // this counter, so the one below starts afresh.
        const AllocationCounter counter;
        delete new int(0);  // the counter sees the engine's requests
        EXPECT_EQ(AllocationCounter::Count(), 1);
    }
    const AllocationCounter counter;
    // The second cull covers clearing the lists and building the traversal as well, so none of
    // that may allocate. It depends on Clear keeping the memory that the first cull obtained.
    rig.Cull(scene.root);
    EXPECT_EQ(AllocationCounter::Count(), 0);
    // Rules out that nothing was allocated merely because nothing was listed.
    EXPECT_GT(rig.lists[0]->GetNodeCount(), 0);
}

TEST(SceneCull, AnInvisibleOrAbortedNodeAndTheFilter)
{
    struct Abort : zlSceneNodeCullBehaviour
    {
        // An abort before the node's own test leaves out the node and everything below it, so
        // belowAbort must be missing although it is visible itself.
        CullResult PreCull() override { return CullResult_Abort; }
    };
    zlSceneNode root;  // invisible: not listed, but its children are
    auto* child = new zlSceneNode;
    child->SetAttribute(zlSceneNodeAttribute_Visible);
    child->SetParent(&root, 0);
    auto* aborted = new zlSceneNode;
    aborted->SetAttribute(zlSceneNodeAttribute_Visible);
    aborted->SetPosition(mlVector3D(0, 0, 5));
    aborted->SetCullBehaviour(new Abort, zlSceneNodeBehaviourUsage_Owned);
    aborted->SetParent(&root, 0);
    auto* belowAbort = new zlSceneNode;
    belowAbort->SetAttribute(zlSceneNodeAttribute_Visible);
    belowAbort->SetParent(aborted, 0);

    CullRig rig;
    rig.Cull(root);
    // An assertion rather than an expectation, because the next line reads entry 0.
    ASSERT_EQ(rig.lists[0]->GetNodeCount(), 1);
    EXPECT_EQ(rig.lists[0]->GetSceneNode(0), child);

    // The child was listed a moment ago and stays visible, so only the attribute filter can remove
    // it now.
    child->ClearAttribute(zlSceneNodeAttribute_Displayable);
    rig.Cull(root);
    EXPECT_EQ(rig.lists[0]->GetNodeCount(), 0);
}

TEST(SceneCull, EntriesCarryClipZeroInsideAWhollyVisibleTree)
{
    zlSceneNode root;
    root.SetPosition(mlVector3D(0, 0, 50));
    // The tree sphere covers depths 45 to 55 and lies at least 0.6 x 50 = 30 from the side planes,
    // far more than its radius 5. The whole subtree is therefore in view, and the child can be
    // listed without testing its planes.
    root.SetBoundingVolumeTree(zlBoundingVolume(mlVector3D(), 5.0f));
    auto* child = new zlSceneNode;
    child->SetAttribute(zlSceneNodeAttribute_Visible);
    child->SetBoundingVolume(zlBoundingVolume(mlVector3D(), 1.0f));
    child->SetParent(&root, 0);
    CullRig rig;
    rig.Cull(root);
    ASSERT_EQ(rig.lists[0]->GetNodeCount(), 1);
    EXPECT_EQ(rig.lists[0]->GetClip(0), 0u);
    EXPECT_EQ(zlCullTraversalInternal::g_allInView, 0);  // put back after the children
}

TEST(SceneCull, ABranchDeeperThanTheMatrixStackIsLeftOut)
{
    zlSceneNode root;
    zlSceneNode* parent = &root;
    std::vector<zlSceneNode*> chain;
    for (int depth = 0; depth < 70; ++depth)
    {
        auto* node = new zlSceneNode;
        node->SetAttribute(zlSceneNodeAttribute_Visible);
        // Each node gets a transform of its own so that it takes a matrix stack entry. With 70
        // levels the chain is longer than the stack, and the nodes that no longer fit must be left
        // out instead of being written past its end.
        node->SetPosition(mlVector3D(0, 0, 1));
        node->SetParent(parent, 0);
        chain.push_back(node);
        parent = node;
    }
    CullRig rig;
    rig.Cull(root);
    // The camera's matrix takes the first entry; 63 nodes with transforms fit below it.
    EXPECT_EQ(rig.lists[0]->GetNodeCount(), zlSceneTraversalInfo::c_matrixStackSize - 1);
}

TEST(DisplayListPerNode, GrowsPastItsReservationAndAnswersNullOutsideItsEntries)
{
    zlDisplayListPerNode list(2);
    zlSceneNode nodes[5];
    for (zlSceneNode& node : nodes)
    {
        list.Add(node, mlMatrix3x4Identity, 0);
    }
    EXPECT_EQ(list.GetNodeCount(), 5);
    // The first nodes exceed the reservation of 2, so this also shows that growing keeps the order
    // in which nodes were added.
    EXPECT_EQ(list.GetSceneNode(4), &nodes[4]);
    EXPECT_EQ(list.GetSceneNode(-1), nullptr);
    EXPECT_EQ(list.GetSceneNode(5), nullptr);
    list.Clear();
    EXPECT_EQ(list.GetNodeCount(), 0);
    // Index 0 is out of range again after Clear, even if the list still holds its memory.
    EXPECT_EQ(list.GetSceneNode(0), nullptr);
}

TEST(DisplayListPerNode, RenderBracketsEachNodeAndTheListAndObeysItsSwitch)
{
    // Static because member functions of the local classes below cannot use the function's
    // automatic variables. It survives between runs of this test in one process, hence the clear
    // before use.
    static std::vector<std::string> calls;
    struct ListHooks : zlDisplayListRenderBehaviour
    {
        void PreRender() override { calls.emplace_back("list pre"); }
        void PostRender() override { calls.emplace_back("list post"); }
    };
    struct NodeHooks : zlSceneNodeRenderBehaviour
    {
        void PreRender() override { calls.emplace_back("node pre"); }
        void PostRender() override { calls.emplace_back("node post"); }
    };
    struct Drawn : zlSceneNode
    {
        void Render() override { calls.emplace_back(GetName()); }
    };
    calls.clear();
    ListHooks listHooks;
    zlDisplayListPerNode list(4);
    list.SetRenderBehaviour(&listHooks);
    Drawn first;
    first.SetName("first");
    first.SetRenderBehaviour(new NodeHooks, zlSceneNodeBehaviourUsage_Owned);
    Drawn second;
    second.SetName("second");
    list.Add(first, mlMatrix3x4Identity, 0);
    list.Add(second, mlMatrix3x4Identity, 0);

    uint8_t& displayListSwitch =
        zlPerformanceManagerInternal::g_performanceSwitchArray[zlPerformanceSwitch_DisplayListRender];
    const uint8_t saved = displayListSwitch;
    // With the switch off, not even the list's own hooks may run.
    displayListSwitch = 0;
    list.Render();
    EXPECT_TRUE(calls.empty());
    displayListSwitch = 1;
    list.Render();
    displayListSwitch = saved;
    // The second node has no behaviour, so its name stands alone between the first node's last
    // hook and the list's.
    const std::vector<std::string> expected = {"list pre", "node pre", "first", "node post", "second", "list post"};
    EXPECT_EQ(calls, expected);
}

TEST(SceneCull, AStaticGroupListsTheSameNodesWithTheSwitchOnAndOff)
{
    const ScreenSizeOff screenSize;
    uint8_t& staticGroups =
        zlPerformanceManagerInternal::g_performanceSwitchArray[zlPerformanceSwitch_StaticSceneNodeGroupEnable];
    const uint8_t saved = staticGroups;
    for (const uint8_t on : {uint8_t{0}, uint8_t{1}})
    {
        staticGroups = on;
        // The same seed in both passes gives the same scene, so the switch is the only difference.
        RandomScene scene(8);
        // A static subtree: nodes without transforms of their own under a placed, invisible group.
        auto* group = new zlStaticSceneNodeGroup(4);
        group->SetPosition(mlVector3D(2, -3, 10));
        group->SetParent(&scene.root, 0);
        std::vector<zlSceneNode*> members{group};
        for (int index = 0; index < 40; ++index)
        {
            auto* node = new zlSceneNode;
            node->SetAttribute(zlSceneNodeAttribute_Visible);
            node->SetBoundingVolume(zlBoundingVolume(scene.random.Vector(40.0f), scene.random.Uniform(0.2f, 2.0f)));
            // Picks a parent among the nodes made so far, starting with the group, so every member
            // ends up below it and no cycle can form.
            node->SetParent(members[static_cast<size_t>(scene.random.Below(static_cast<int>(members.size())))], 0);
            members.push_back(node);
            // Adds the member to what the brute force examines. The group itself is left out, so
            // it never appears among the expected nodes.
            scene.nodes.push_back(node);
        }
        std::map<const zlSceneNode*, Listed> expected = scene.BruteForce();

        CullRig rig;
        rig.Cull(scene.root);
        std::set<const zlSceneNode*> listed;
        for (const auto& list : rig.lists)
        {
            for (int entry = 0; list && entry < list->GetNodeCount(); ++entry)
            {
                const zlSceneNode* node = list->GetSceneNode(entry);
                if (node == group)
                {
                    // With the switch on, the group can be listed in place of its members; its
                    // entries are then the nodes that survived the cull. Unfolding them makes both
                    // passes comparable as plain sets, regardless of order.
                    for (int member = 0; member < group->GetEntryCount(); ++member)
                    {
                        listed.insert(group->GetEntryNode(member));
                    }
                    continue;
                }
                listed.insert(node);
            }
        }
        std::set<const zlSceneNode*> wanted;
        for (const auto& [node, entry] : expected)
        {
            wanted.insert(node);
        }
        EXPECT_EQ(listed, wanted) << "static groups " << (on != 0 ? "on" : "off");
        // Keeps the comparison from passing on two nearly empty sets.
        EXPECT_GT(wanted.size(), 10u);
    }
    staticGroups = saved;
}

TEST(SceneCull, OnlyABehavioursAbortEndsASubtreeAndAnOutsideNodeCanAskForIt)
{
    struct Watch : zlSceneNodeCullBehaviour
    {
        explicit Watch(CullResult answer) : m_answer(answer) {}
        CullResult PostCull(CullResult result) override
        {
            m_seen = result;
            // The return value replaces the result handed in, so a behaviour can overrule an abort
            // as well as confirm it.
            return m_answer;
        }
        CullResult m_answer;
        // Starts at a value other than the expected one, so the later check also proves that
        // PostCull was called.
        CullResult m_seen = CullResult_Unchanged;
    };
    // A node whose own sphere lies behind the camera, with a visible child in front of it.
    for (const auto answer :
         {zlSceneNodeCullBehaviour::CullResult_Unchanged, zlSceneNodeCullBehaviour::CullResult_Abort})
    {
        zlSceneNode root;
        root.SetAttribute(zlSceneNodeAttribute_Visible | zlSceneNodeAttribute_AbortOnNodeCull);
        // The sphere reaches only to z = -9, behind the near plane at 1, so the root is rejected.
        // Together with AbortOnNodeCull this makes the cull propose an abort to PostCull.
        root.SetBoundingVolume(zlBoundingVolume(mlVector3D(0, 0, -10), 1.0f));
        auto* watch = new Watch(answer);
        root.SetCullBehaviour(watch, zlSceneNodeBehaviourUsage_Owned);
        auto* child = new zlSceneNode;
        child->SetAttribute(zlSceneNodeAttribute_Visible);
        child->SetBoundingVolume(zlBoundingVolume(mlVector3D(0, 0, 20), 1.0f));
        child->SetParent(&root, 0);

        CullRig rig;
        rig.Cull(root);
        EXPECT_EQ(watch->m_seen, zlSceneNodeCullBehaviour::CullResult_Abort);
        // Answering Unchanged lets the traversal go on and the child is listed; answering Abort
        // ends the subtree. The root is outside the view, so it adds no entry either way.
        const int expected = answer == zlSceneNodeCullBehaviour::CullResult_Abort ? 0 : 1;
        EXPECT_EQ(rig.lists[0]->GetNodeCount(), expected) << answer;
    }
}
