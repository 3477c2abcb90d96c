/*
 * Checks a node's transform edits, the helpers that walk between frames and the optimiser's
 * collapse and bake passes against a separate model of affine frames in double precision. The
 * tests on trees build a RandomTree from a fixed seed, so a failure repeats, and get the expected
 * points from NodeToRoot, Then, Inverse and Apply. The engine's answer is then compared through
 * PointNear. Where a test edits nodes, the model's values must be taken before the edit, because
 * the model reads the same nodes that the edit changes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MathsExpectations.h"
#include "SceneTestSupport.h"
#include "ZL_SceneNode.h"
#include "ZL_SceneOptimiser.h"
#include "ZL_SceneUtil.h"

using frameModel::Affine;
using frameModel::Apply;
using frameModel::Inverse;
using frameModel::NodeToRoot;
using frameModel::Of;
using frameModel::Point;
using frameModel::Then;

namespace
{
/// Points of a frame agree with the model to single-precision rounding of coordinates up to a few hundred.
constexpr double c_tolerance = 2e-3;

// The model's doubles are narrowed to float first, so both sides reach ComponentsNear as engine
// vectors.
testing::AssertionResult PointNear(const mlVector3D& actual, const Point& expected)
{
    return ComponentsNear(
        actual,
        mlVector3D(static_cast<float>(expected.x), static_cast<float>(expected.y), static_cast<float>(expected.z)),
        c_tolerance);
}

// Three different non-zero components of mixed sign, so that swapped axes, a lost sign or a
// missing turn shows; the origin alone would show the translation only.
const mlVector3D c_probe(1.5f, -2.0f, 0.25f);

/// A random tree with a scene-like root that has its own transform, which the world helpers leave out.
struct RandomTree
{
    explicit RandomTree(uint32_t seed) : random(seed)
    {
        // The root's transform takes the generator's first values, so moving this line below the
        // build would change the whole tree that a seed stands for.
        root.SetLocalToParentTransform(random.Transform());
        nodes = BuildRandomTree(random, &root, 30);
    }
    TestRandom random;
    zlSceneNode root;
    // These pointers own nothing: the nodes go when root is destroyed, as a node deletes its
    // subtree.
    std::vector<zlSceneNode*> nodes;
};
}  // namespace

// GetTransform returns null while a node stores no transform of its own. The steps share one node,
// so each relies on the state the step before it left behind.
TEST(SceneNodeTransform, TransformsAppearOnlyWhileTheyDifferFromTheIdentity)
{
    zlSceneNode node;
    // Each of these five calls passes a value that changes nothing, so the check after them fails
    // if even one stores a transform needlessly.
    node.SetPosition(mlVector3D());
    node.SetOrientation(mlQuaternion());
    node.SetScale(1.0f);
    node.Scale(1.0f);
    node.Translate(zlSceneNode::TranslationType_Parent, mlVector3D());
    EXPECT_EQ(node.GetTransform(), nullptr);

    // The first call makes the node store a transform, so that the second has one to set back to
    // the identity.
    node.SetPosition(mlVector3D(1, 2, 3));
    node.SetPosition(mlVector3D());
    ASSERT_NE(node.GetTransform(), nullptr);  // the setters never free it
    EXPECT_TRUE(node.GetTransform()->IsIdentity());

    // Even a zero move is enough: the stored transform is the identity, so the node gives it up.
    node.Translate(zlSceneNode::TranslationType_Parent, mlVector3D());
    EXPECT_EQ(node.GetTransform(), nullptr);  // operations that may return to the identity do

    node.SetOrientation(mlQuaternion(mlAxis_Z, 1.0f));
    node.Rotate(zlSceneNode::RotationType_Local, mlQuaternion(mlAxis_Z, -1.0f));
    // Turns of 1 and -1 about the same axis cancel. Whether the node drops the transform or keeps
    // an identity one is left open.
    EXPECT_TRUE(node.GetTransform() == nullptr || node.GetTransform()->IsIdentity());
}

TEST(SceneNodeTransform, FrameWalksAgreeWithTheModelBetweenAnyTwoNodes)
{
    RandomTree tree(11);
    TestRandom pick(5);
    for (int trial = 0; trial < 60; ++trial)
    {
        // Both picks come from the whole list, so a trial may take one node twice, or an ancestor
        // with its descendant, where one half of the walk is empty.
        const zlSceneNode* from = tree.nodes[static_cast<size_t>(pick.Below(static_cast<int>(tree.nodes.size())))];
        const zlSceneNode* to = tree.nodes[static_cast<size_t>(pick.Below(static_cast<int>(tree.nodes.size())))];
        // Then applies its first argument first: up from one node to the root, then down into the
        // other. With unturned frames at (5,0,0) and (2,0,0) under the root, the first origin
        // lands at (3,0,0).
        const Affine expected = Then(NodeToRoot(from), Inverse(NodeToRoot(to)));

        mlTransform transform;
        zlSceneUtil::BuildTransform(transform, from, to);
        EXPECT_TRUE(PointNear(transform.TransformPoint(c_probe), Apply(expected, Of(c_probe)))) << trial;

        mlVector3D origin;
        // The translation is where the origin of the first frame lies in the second, which is the
        // model's t.
        zlSceneUtil::BuildTranslation(origin, from, to);
        EXPECT_TRUE(PointNear(origin, expected.t)) << trial;

        // The rotation alone turns directions as the model does once its scale is divided out.
        mlQuaternion rotation;
        zlSceneUtil::BuildQuaternion(rotation, from, to);
        // Passing false leaves the translation out, as a direction has no place. Scales are
        // uniform, so the length of the turned unit vector is the scale: (0,2,0) means a scale of
        // 2 and the direction (0,1,0).
        const Point turned = Apply(expected, Of(mlVectorX), false);
        const double scale =
            mlSquareRoot(static_cast<float>(turned.x * turned.x + turned.y * turned.y + turned.z * turned.z));
        EXPECT_TRUE(
            PointNear(rotation.TransformVector(mlVectorX), {turned.x / scale, turned.y / scale, turned.z / scale}))
            << trial;
    }
}

// The model's walk stops below the root's own transform too, so a helper that applied it would
// miss the expected points.
TEST(SceneNodeTransform, WorldHelpersLeaveOutTheRootsOwnTransform)
{
    RandomTree tree(12);
    for (const zlSceneNode* node : tree.nodes)
    {
        const Affine toRoot = NodeToRoot(node);
        EXPECT_TRUE(PointNear(zlSceneUtil::GetWorldSpacePosition(node), toRoot.t));
        mlTransform toWorld;
        zlSceneUtil::BuildLocalToWorldTransform(toWorld, node);
        EXPECT_TRUE(PointNear(toWorld.TransformPoint(c_probe), Apply(toRoot, Of(c_probe))));
        // Orientations are compared by what they do to a vector, not by components, since a
        // quaternion and its negative are the same rotation.
        const mlQuaternion orientation = zlSceneUtil::GetWorldSpaceOrientation(node);
        mlQuaternion built;
        zlSceneUtil::BuildQuaternion(built, node, &tree.root);
        EXPECT_TRUE(PointNear(orientation.TransformVector(mlVectorY), Of(built.TransformVector(mlVectorY))));
    }
    mlQuaternion self;
    // With w at -1 this is still the identity rotation, so only a check of the component itself
    // can see the sign.
    zlSceneUtil::BuildQuaternion(self, tree.nodes[3], tree.nodes[3]);
    EXPECT_EQ(self.w, -1.0f);  // the inversion negates w, which games rely on
}

// Each node gets one kind of edit, chosen by its index: 1 moves in the parent's frame, 7 along its
// own axes. Edits stay in the tree, so a later node may hang below one already changed.
TEST(SceneNodeTransform, EditsInEachFrameMoveTheNodeAsTheModelSays)
{
    RandomTree tree(13);
    for (size_t index = 1; index < tree.nodes.size(); ++index)
    {
        zlSceneNode* node = tree.nodes[index];
        // Taken afresh for each node and before the switch, because the edit overwrites the local
        // transform and earlier edits may have moved the parent.
        const Affine toParent = Of(node->GetLocalToParentTransform());
        const Affine parentToRoot = NodeToRoot(node->GetParent());
        const Affine before = NodeToRoot(node);
        const mlVector3D offset = tree.random.Vector(3.0f);
        const mlQuaternion turn = tree.random.Rotation();
        // The turn as a frame with no offset and a scale of 1, so it can be composed on either
        // side of the node's transform.
        const Affine turnModel = Of(mlTransform(turn, mlVector3D(), 1.0f));

        switch (index % 7)
        {
        case 0:  // along its own axes: its origin goes where the offset point of its frame was
            // The offset passes through the node's own scale and turn: an unturned node at (1,0,0)
            // with scale 2 and offset (0,3,0) ends at (1,6,0).
            node->Translate(zlSceneNode::TranslationType_Local, offset);
            EXPECT_TRUE(PointNear(node->GetLocalToParentTransform().GetTranslation(), Apply(toParent, Of(offset))));
            break;
        case 1:
        {
            // Here the offset is added as it stands, whatever the node's scale: (1,0,0) with
            // offset (0,3,0) gives (1,3,0).
            node->Translate(zlSceneNode::TranslationType_Parent, offset);
            const Point moved = Apply(toParent, {0, 0, 0});
            EXPECT_TRUE(PointNear(node->GetLocalToParentTransform().GetTranslation(),
                                  {moved.x + offset.x, moved.y + offset.y, moved.z + offset.z}));
            break;
        }
        case 2:  // along the root's axes: the origin moves by exactly the offset there
            // The node stores its position in the parent's frame, so the offset must be converted:
            // below an unturned parent of scale 2, a move of 4 is stored as 2.
            node->Translate(zlSceneNode::TranslationType_World, offset);
            EXPECT_TRUE(PointNear(zlSceneUtil::GetWorldSpacePosition(node),
                                  {before.t.x + offset.x, before.t.y + offset.y, before.t.z + offset.z}));
            break;
        case 3:
            // The turn comes first in the composition, so the node's origin stays where it was.
            node->Rotate(zlSceneNode::RotationType_Local, turn);
            EXPECT_TRUE(PointNear(node->GetLocalToParentTransform().TransformPoint(c_probe),
                                  Apply(Then(turnModel, toParent), Of(c_probe))));
            break;
        case 4:
            // The turn comes last, so it also swings the node's position about the parent's
            // origin.
            node->Rotate(zlSceneNode::RotationType_Parent, turn);
            EXPECT_TRUE(PointNear(node->GetLocalToParentTransform().TransformPoint(c_probe),
                                  Apply(Then(toParent, turnModel), Of(c_probe))));
            break;
        case 5:  // about its own origin in the parent's axes
        {
            node->Rotate(zlSceneNode::RotationType_ParentInPlace, turn);
            // Composed as for a turn in the parent's frame, then the old translation is put back,
            // which leaves only the change of direction.
            Affine expected = Then(toParent, turnModel);
            expected.t = toParent.t;
            EXPECT_TRUE(
                PointNear(node->GetLocalToParentTransform().TransformPoint(c_probe), Apply(expected, Of(c_probe))));
            break;
        }
        default:  // about its own origin in the root's axes
        {
            node->Rotate(zlSceneNode::RotationType_WorldInPlace, turn);
            Affine expected = Then(before, turnModel);
            expected.t = before.t;
            EXPECT_TRUE(PointNear(zlSceneUtil::GetWorldSpacePosition(node), before.t));
            // The parent's path was taken before the edit and still holds, since turning a node
            // changes nothing above it.
            const Point probe = Apply(Then(Of(node->GetLocalToParentTransform()), parentToRoot), Of(c_probe));
            EXPECT_TRUE(PointNear(
                mlVector3D(static_cast<float>(probe.x), static_cast<float>(probe.y), static_cast<float>(probe.z)),
                Apply(expected, Of(c_probe))));
            break;
        }
        }
    }
}

TEST(SceneNodeTransform, CollapsingAndBakingMoveNoPointInTheWorld)
{
    // The two bakes run alone and together, as their combination must keep the points in place
    // too.
    const unsigned int passes[] = {
        zlSceneOptimiser::CollapseTransform,
        zlSceneOptimiser::BakeRotation,
        zlSceneOptimiser::BakeScale,
        zlSceneOptimiser::BakeRotation | zlSceneOptimiser::BakeScale,
    };
    for (const unsigned int pass : passes)
    {
        // A fresh tree from the same seed, so each pass starts from the same nodes and not from
        // the results of the last.
        RandomTree tree(14);
        // Each node's content is a sphere; its centre and a point on it are the points that must stay.
        std::vector<std::pair<Point, Point>> before;
        for (zlSceneNode* node : tree.nodes)
        {
            const mlVector3D centre = tree.random.Vector(2.0f);
            node->SetBoundingVolume(zlBoundingVolume(centre, 0.5f));
            const Affine toRoot = NodeToRoot(node);
            before.emplace_back(Apply(toRoot, Of(centre)), Apply(toRoot, Of(centre + mlVector3D(0.5f, 0, 0))));
        }
        // A separate loop, because optimising a node may change the frames of those below it; all
        // the points must be recorded first.
        for (zlSceneNode* node : tree.nodes)
        {
            // The root is passed over: the points are measured in its frame, and pushing its own
            // transform down would move them there.
            if (node != &tree.root)
            {
                zlSceneOptimiser::Optimise(node, pass, nullptr);
            }
        }
        for (size_t index = 0; index < tree.nodes.size(); ++index)
        {
            const zlSceneNode* node = tree.nodes[index];
            // Only the product of frame and content has to stay. A node at (2,0,0) with its centre
            // at (1,0,0) may become one at the origin with its centre at (3,0,0).
            const Affine toRoot = NodeToRoot(node);
            const zlBoundingVolume& volume = node->GetBoundingVolume();
            const Point centre = Apply(toRoot, Of(volume.GetSphereCentre()));
            EXPECT_TRUE(PointNear(
                mlVector3D(static_cast<float>(centre.x), static_cast<float>(centre.y), static_cast<float>(centre.z)),
                before[index].first))
                << pass << " node " << index;
            // The radius covers the same length in the world: compare squares, as the model takes no roots.
            const double radiusSquared = frameModel::DistanceSquared(before[index].first, before[index].second);
            // The new radius is carried as a direction, so only scale affects its length. A radius
            // of 0.5 under scale 2 and a radius of 1 under scale 1 both give a square of 1.
            const Point across = Apply(toRoot, {volume.GetSphereRadius(), 0, 0}, false);
            // The allowance grows with the square itself, so large spheres are judged by relative
            // error and tiny ones by a fixed one.
            EXPECT_NEAR(across.x * across.x + across.y * across.y + across.z * across.z, radiusSquared,
                        c_tolerance * (1.0 + radiusSquared))
                << pass << " node " << index;
        }
    }
}
