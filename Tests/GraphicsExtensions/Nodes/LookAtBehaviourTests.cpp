#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ML_Transform.h"
#include "ZLX_SceneNodeLookAtBehaviour.h"
#include "ZL_SceneNode.h"
#include "ZL_SceneUtil.h"

namespace
{
/// The node's x and z axes in world space.
void WorldAxes(const zlSceneNode& node, mlVector3D& x, mlVector3D& z)
{
    mlTransform toWorld;
    zlSceneUtil::BuildLocalToWorldTransform(toWorld, &node);
    x = toWorld.TransformVector(mlVector3D(1, 0, 0));
    z = toWorld.TransformVector(mlVector3D(0, 0, 1));
}

void ExpectNear(const mlVector3D& a, const mlVector3D& b, const char* what)
{
    EXPECT_LT((a - b).Magnitude(), 1e-5f) << what << ": (" << a.x << " " << a.y << " " << a.z << ")";
}

/// A parent turned a quarter about x and moved, and a child of it at (1, 2, 3) in the parent's frame.
struct Rig
{
    Rig()
    {
        node->SetParent(&parent, 0);
        parent.SetOrientation(mlQuaternion(0.70710678f, 0.70710678f, 0.0f, 0.0f));
        parent.SetPosition(mlVector3D(5, 0, 0));
        node->SetPosition(mlVector3D(1, 2, 3));
        target->SetParent(&world, 0);
        parent.SetParent(&world, 0);
    }

    zlSceneNode world;
    zlSceneNode parent;
    zlSceneNode* node = new zlSceneNode;
    zlSceneNode* target = new zlSceneNode;
};
}  // namespace

TEST(LookAtBehaviour, NodesXAxisPointsAtTheTargetAboutTheUpVector)
{
    Rig rig;
    const mlVector3D eye = zlSceneUtil::GetWorldSpacePosition(rig.node);
    rig.target->SetPosition(eye + mlVector3D(0, 3, 4));
    auto* behaviour = new zlxSceneNodeLookAtBehaviour(rig.node, rig.target);
    EXPECT_EQ(rig.node->GetUpdateBehaviour(), behaviour) << "the node owns it";

    // Up in world space: x towards the target, z as near to world +Z as that allows.
    behaviour->SetUpVector(mlVector3D(0, 0, 1), false);
    rig.world.Update();
    mlVector3D x;
    mlVector3D z;
    WorldAxes(*rig.node, x, z);
    ExpectNear(x, mlVector3D(0, 0.6f, 0.8f), "x axis");
    ExpectNear(z, mlVector3D(0, -0.8f, 0.6f), "z axis");

    // Up in the parent's space (+Z there is world -Y): still facing the target.
    behaviour->SetUpVector(mlVector3D(0, 0, 1), true);
    rig.world.Update();
    WorldAxes(*rig.node, x, z);
    ExpectNear(x, mlVector3D(0, 0.6f, 0.8f), "x axis");
    EXPECT_LT(z * mlVector3D(0, -1, 0), 1.0f);
    EXPECT_NEAR(z * x, 0.0f, 1e-5f);
}

TEST(LookAtBehaviour, TargetAtTheNodeFacesPlusXAboutTheUpVector)
{
    Rig rig;
    rig.target->SetPosition(zlSceneUtil::GetWorldSpacePosition(rig.node));
    auto* behaviour = new zlxSceneNodeLookAtBehaviour(rig.node, rig.target);
    behaviour->Update();
    // Stood up along parent +Z, then no turn: the node's own frame is the parent's.
    mlVector3D x;
    mlVector3D z;
    WorldAxes(*rig.node, x, z);
    ExpectNear(x, mlVector3D(1, 0, 0), "x axis");
    ExpectNear(z, mlVector3D(0, -1, 0), "z axis, the parent's +Z");
}

TEST(LookAtBehaviour, LookAtPointTurnsOnceTowardsAWorldPoint)
{
    Rig rig;
    const mlVector3D eye = zlSceneUtil::GetWorldSpacePosition(rig.node);
    LookAtPoint(rig.node, eye + mlVector3D(-2, 0, 0), mlVector3D(0, 0, 5));
    mlVector3D x;
    mlVector3D z;
    WorldAxes(*rig.node, x, z);
    ExpectNear(x, mlVector3D(-1, 0, 0), "x axis");
    ExpectNear(z, mlVector3D(0, 0, 1), "z axis");
}

TEST(LookAtBehaviour, NodesWithoutParentStayAsTheyAre)
{
    auto node = std::make_unique<zlSceneNode>();
    zlSceneNode target;
    target.SetPosition(mlVector3D(0, 5, 0));
    node->SetOrientation(mlQuaternion(0.6f, 0.8f, 0.0f, 0.0f));
    LookAtPoint(node.get(), mlVector3D(0, 5, 0), mlVector3D(0, 0, 1));
    auto* behaviour = new zlxSceneNodeLookAtBehaviour(node.get(), &target);
    behaviour->Update();
    const mlQuaternion& rotation = node->GetLocalToParentTransform().GetRotation();
    EXPECT_EQ(rotation.w, 0.6f);
    EXPECT_EQ(rotation.x, 0.8f);
}
