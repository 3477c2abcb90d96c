/*
 * Checks the controllers that compute a pose, aim-at and procedural, on an arm actor, and the
 * saving of their sources and of the IK source. The fixture hangs the actor under a plain node; a
 * test fills in a source, registers it to get a controller, applies that controller and measures
 * the node in some frame. A weighted Apply works from the pose the node has at that moment, so the
 * order of Reset and Apply matters. The last test needs no actor: it writes sources as text and as
 * binary, reads them into fresh objects and compares.
 */
#include "AnimationTestScene.h"
#include "AnimationTestSupport.h"
#include "RU_AnimationAimAtNode.h"
#include "RU_AnimationAimAtNodeController.h"
#include "RU_AnimationControllerProcedural.h"
#include "RU_AnimationIK.h"
#include "RU_AnimationProcedural.h"
#include "ZL_SceneUtil.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{
/// The arm (Root - Upper - Lower) as an actor inside a world node that is no scene.
class ArmActor : public ::testing::Test
{
protected:
    // Makes `m_world` the root of the tree, which is what the scene mode is measured against
    // further down.
    ArmActor() { m_actor->SetParent(&m_world, 0); }
    // Detaches the actor while both nodes still exist. The members then go in reverse order of
    // declaration: the actor, the world, and last the prototype that the actor was made from.
    ~ArmActor() override { m_actor->SetParent(nullptr, 0); }

    zlSceneNode* Node(const char* name) const { return m_actor->FindNode(name); }
    // The cast gives null when the source makes a controller of another class, so a test that is
    // not sure of the class asserts on the result before using it.
    template <typename Controller, typename Source>
    Controller* Register(Source& source)
    {
        return dynamic_cast<Controller*>(m_actor->RegisterAnimation(&source));
    }
    // Gives the node's origin as seen from `frame`. For Root seen from Lower, a result along +X
    // means that Lower's X axis points at Root.
    mlVector3D Translation(const zlSceneNode* node, const zlSceneNode* frame) const
    {
        mlVector3D position;
        zlSceneUtil::BuildTranslation(position, node, frame);
        return position;
    }
    mlQuaternion Rotation(const zlSceneNode* node, const zlSceneNode* frame) const
    {
        mlQuaternion rotation;
        zlSceneUtil::BuildQuaternion(rotation, node, frame);
        return rotation;
    }

    // Declared before `m_actor`, whose initialiser reads it.
    ArmPrototype m_arm;
    zlSceneNode m_world;
    std::unique_ptr<ruAnimationActor> m_actor = std::make_unique<ruAnimationActor>(m_arm.Get());
};

// A tolerance of 0 asks for equal components, as where a pose must come back or stay exactly as it
// was. A NaN fails at any tolerance.
void ExpectNear(const mlVector3D& actual, const mlVector3D& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The absolute value is taken because q and -q are the same rotation. For unit quaternions the dot
// product is the cosine of half the angle between them, so 1e-5 lets through about 0.009 radians
// and 1e-7 about 0.0009.
void ExpectSameRotation(const mlQuaternion& actual, const mlQuaternion& expected, float tolerance = 1e-5f)
{
    const float dot = actual.w * expected.w + actual.x * expected.x + actual.y * expected.y + actual.z * expected.z;
    EXPECT_NEAR(std::fabs(dot), 1.0f, tolerance);
}

// Both node names are plain strings here; registering the source with an actor resolves them to
// nodes.
ruAnimationAimAtNode MakeAim(const char* node, const char* target)
{
    ruAnimationAimAtNode aim;
    aim.SetName("Look");
    aim.SetNodeName(node);
    aim.SetTargetName(target);
    return aim;
}
}  // namespace

// Measures the aim from the node's side: after Apply the target's origin, seen from Lower and
// scaled to length 1, must be (1, 0, 0). Roll about the X axis is left open, as it does not change
// that direction.
TEST_F(ArmActor, AimTurnsTheNodesXAxisOntoItsTarget)
{
    ruAnimationAimAtNode aim = MakeAim("Lower", "Root");
    auto* controller = Register<ruAnimationAimAtNodeController>(aim);
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->GetNodeData(), nullptr);
    EXPECT_EQ(controller->GetAimAtTargetNode(), Node("Root"));
    EXPECT_EQ(controller->GetPriority(), 1.0f);
    // If the weight counted, the aim would cover a tenth of the way and miss the direction check.
    controller->SetWeight(0.1f);  // the weight is not used

    const mlQuaternion rest = Node("Lower")->GetLocalToParentTransform().GetRotation();
    for (const mlVector3D& place : {mlVector3D(0.5f, 2.0f, -1.0f), mlVector3D(-3.0f, 0.1f, 0.2f)})
    {
        Node("Lower")->SetPosition(place);
        // Takes the rotation back to rest, so that the second place is not aimed at from the
        // result of the first.
        controller->Reset();
        controller->Apply();
        mlVector3D direction = Translation(Node("Root"), Node("Lower"));
        direction.Normalise();
        ExpectNear(direction, {1.0f, 0.0f, 0.0f});
    }
    controller->Reset();
    ExpectSameRotation(Node("Lower")->GetLocalToParentTransform().GetRotation(), rest, 1e-7f);

    // A target on the node's origin leaves it as it is.
    controller->SetAimAtTargetNode(Node("Lower"));
    // The direction to the target has no length here, so there is nothing to normalise; a NaN from
    // a division by zero would fail the check.
    controller->Apply();
    ExpectSameRotation(Node("Lower")->GetLocalToParentTransform().GetRotation(), rest, 1e-7f);
}

TEST_F(ArmActor, AnAimWithoutATargetWaitsForTheGameToGiveOne)
{
    ruAnimationAimAtNode aim = MakeAim("Upper", ruAnimationAimAtNode::c_noTarget);
    auto* controller = Register<ruAnimationAimAtNodeController>(aim);
    EXPECT_EQ(controller->GetAimAtTargetNode(), nullptr);
    // With no target Apply must not touch the node, hence the tolerance of 0 in the check that
    // follows.
    const mlQuaternion rest = Node("Upper")->GetLocalToParentTransform().GetRotation();
    controller->Apply();
    ExpectSameRotation(Node("Upper")->GetLocalToParentTransform().GetRotation(), rest, 0.0f);
    // The target may lie outside the actor: this one is the actor's own parent.
    controller->SetAimAtTargetNode(&m_world);
    controller->Apply();
    mlVector3D direction = Translation(&m_world, Node("Upper"));
    direction.Normalise();
    ExpectNear(direction, {1.0f, 0.0f, 0.0f});

    // A missing node leaves the controller inert.
    ruAnimationAimAtNode lost = MakeAim("Nowhere", "Root");
    // Registration still returns a controller when the node is not found; null node data is what
    // marks it.
    auto* inert = Register<ruAnimationAimAtNodeController>(lost);
    EXPECT_EQ(inert->GetNodeData(), nullptr);
    // Both calls must return without reaching for the node that is not there.
    inert->Apply();
    inert->Reset();
}

namespace
{
// A procedural source takes the node to animate from its own name, unlike the aim source, which
// has a separate node name.
ruAnimationProcedural MakeProcedural(const char* node, ruAnimationProcedural::TranslationMode translation,
                                     ruAnimationProcedural::RotationMode rotation)
{
    ruAnimationProcedural procedural;
    procedural.SetName(node);
    procedural.SetTranslationMode(translation);
    procedural.SetRotationMode(rotation);
    return procedural;
}
}  // namespace

// For the set modes the result is measured in the frame that the mode names, where the node's
// origin must lie on `value` whatever the transforms in between. For the add modes the expected
// local translation is computed from the rest pose.
TEST_F(ArmActor, ProceduralTranslationsLandInTheFrameTheirModeNames)
{
    const mlVector3D value(0.5f, -1.0f, 2.0f);
    zlSceneNode* upper = Node("Upper");
    zlSceneNode* root = Node("Root");
    const mlVector3D rest = upper->GetLocalToParentTransform().GetTranslation();
    const mlTransform restPose = upper->GetLocalToParentTransform();
    struct Case
    {
        ruAnimationProcedural::TranslationMode mode;
        const zlSceneNode* frame;  ///< where the node's origin lands on `value`; null for an offset
    };
    const Case cases[] = {
        {ruAnimationProcedural::TranslationMode_Set, root},
        {ruAnimationProcedural::TranslationMode_SetActor, m_actor.get()},
        {ruAnimationProcedural::TranslationMode_SetScene, &m_world},  // no scene: the tree's root
        {ruAnimationProcedural::TranslationMode_AddLocal, nullptr},
    };
    for (const Case& test : cases)
    {
        ruAnimationProcedural source = MakeProcedural("Upper", test.mode, ruAnimationProcedural::RotationMode_None);
        auto* controller = Register<ruAnimationControllerProcedural>(source);
        controller->SetTranslation(value);
        controller->Reset();
        controller->Apply();
        if (test.frame != nullptr)
        {
            ExpectNear(Translation(upper, test.frame), value);
        }
        else
        {
            // The offset is in the node's own axes, so the rest pose carries it into the parent's.
            // It goes through as a vector, without the pose's translation, which `rest` already
            // brings in.
            ExpectNear(upper->GetLocalToParentTransform().GetTranslation(), rest + restPose.TransformVector(value));
        }
        controller->Reset();
        // Reset must give back the stored translation itself, not one worked out by undoing the
        // move.
        ExpectNear(upper->GetLocalToParentTransform().GetTranslation(), rest, 0.0f);
        controller->SetPlaying(false);
    }

    // Adding in the actor's frame adds the point, expressed in the parent's frame.
    ruAnimationProcedural source = MakeProcedural("Upper", ruAnimationProcedural::TranslationMode_AddActor,
                                                  ruAnimationProcedural::RotationMode_None);
    auto* controller = Register<ruAnimationControllerProcedural>(source);
    controller->SetTranslation(value);
    controller->Apply();
    mlTransform actorToParent;
    zlSceneUtil::BuildTransform(actorToParent, m_actor.get(), root);
    // `value` goes through as a point, so the actor's origin as seen from Root is part of the sum:
    // even a value of zero would move the node by that much.
    ExpectNear(upper->GetLocalToParentTransform().GetTranslation(), rest + actorToParent.TransformPoint(value), 2e-5f);
}

// Each Apply goes on from where the last one left the node. At weight 0.5 a component that starts
// at 0 with a target of 4 goes to 2 and then to 3, which is a quarter of the start plus three
// quarters of the target.
TEST_F(ArmActor, AWeightBelowOneMovesAShareOfTheWayAtEachApplication)
{
    ruAnimationProcedural source =
        MakeProcedural("Upper", ruAnimationProcedural::TranslationMode_Set, ruAnimationProcedural::RotationMode_None);
    auto* controller = Register<ruAnimationControllerProcedural>(source);
    zlSceneNode* upper = Node("Upper");
    const mlVector3D start = upper->GetLocalToParentTransform().GetTranslation();
    const mlVector3D target(4.0f, 4.0f, -4.0f);
    controller->SetTranslation(target);
    controller->SetWeight(0.5f);
    controller->Apply();
    ExpectNear(upper->GetLocalToParentTransform().GetTranslation(), (start + target) * 0.5f);
    controller->Apply();
    ExpectNear(upper->GetLocalToParentTransform().GetTranslation(), start * 0.25f + target * 0.75f);

    // A weight whose square is below the threshold, a LOD below one half or disabling stop it.
    const mlVector3D now = upper->GetLocalToParentTransform().GetTranslation();
    // The square is 8.1e-7.
    controller->SetWeight(0.0009f);
    controller->Apply();
    controller->SetWeight(1.0f);
    // The weight is back at 1, so only the LOD can hold this application back.
    controller->SetLOD(0.4f);
    controller->Apply();
    ExpectNear(upper->GetLocalToParentTransform().GetTranslation(), now, 0.0f);

    // The tween moves the weight while playing; time does not run.
    controller->SetLOD(1.0f);
    // The weight stands at 1 when the tween starts, and half a second of updating brings it to
    // 0.5.
    controller->StartTween(ruAnimationTweenType_Linear, 0.0f, 1.0f);
    controller->Update(0.5f);
    EXPECT_FLOAT_EQ(controller->GetWeight(), 0.5f);
    EXPECT_EQ(controller->GetTime(), 0.0f);
}

TEST_F(ArmActor, ProceduralRotationsTurnInTheAxesTheirModeNames)
{
    // The axis has unit length, as 0.36 + 0.64 = 1, and lies on no coordinate axis, so a product
    // taken in the wrong order shows.
    const mlQuaternion turn(mlVector3D(0.0f, 0.6f, 0.8f), 0.9f);
    zlSceneNode* upper = Node("Upper");
    const mlQuaternion rest = upper->GetLocalToParentTransform().GetRotation();
    const mlQuaternion restInActor = Rotation(upper, m_actor.get());
    // A turn in the node's own axes multiplies on the right of the rest rotation; setting drops
    // the rest rotation altogether.
    const std::pair<ruAnimationProcedural::RotationMode, mlQuaternion> cases[] = {
        {ruAnimationProcedural::RotationMode_AddLocal, rest * turn},
        {ruAnimationProcedural::RotationMode_Set, turn},
    };
    for (const auto& [mode, expected] : cases)
    {
        ruAnimationProcedural source = MakeProcedural("Upper", ruAnimationProcedural::TranslationMode_None, mode);
        auto* controller = Register<ruAnimationControllerProcedural>(source);
        controller->SetRotation(turn);
        controller->Apply();
        ExpectSameRotation(upper->GetLocalToParentTransform().GetRotation(), expected);
        controller->Reset();
        ExpectSameRotation(upper->GetLocalToParentTransform().GetRotation(), rest, 1e-7f);
        controller->SetPlaying(false);
    }

    // In the actor's axes: setting gives the node that rotation relative to the actor, adding turns it further.
    const std::pair<ruAnimationProcedural::RotationMode, mlQuaternion> actorCases[] = {
        {ruAnimationProcedural::RotationMode_SetActor, turn},
        {ruAnimationProcedural::RotationMode_AddActor, turn * restInActor},
    };
    for (const auto& [mode, expected] : actorCases)
    {
        ruAnimationProcedural source = MakeProcedural("Upper", ruAnimationProcedural::TranslationMode_None, mode);
        auto* controller = Register<ruAnimationControllerProcedural>(source);
        controller->SetRotation(turn);
        controller->Reset();
        controller->Apply();
        // The local rotation is relative to Root, so the controller has to take Root's rotation
        // out to land on a value given in the actor's axes.
        ExpectSameRotation(Rotation(upper, m_actor.get()), expected);
        controller->Reset();
        controller->SetPlaying(false);
    }

    // Add turns the controller's own rotation further.
    ruAnimationProcedural source =
        MakeProcedural("Upper", ruAnimationProcedural::TranslationMode_None, ruAnimationProcedural::RotationMode_Set);
    auto* controller = Register<ruAnimationControllerProcedural>(source);
    controller->SetRotation(turn);
    const mlQuaternion more(mlVector3D(1.0f, 0.0f, 0.0f), 0.3f);
    // The new turn goes on the left, after the one already held. Apply is not called: this changes
    // the controller's value, not the node.
    controller->Add(more);
    ExpectSameRotation(controller->GetRotation(), more * turn);
}

TEST(KinematicSources, RecordsHoldTheirNamesAndTheTranslationModeOnly)
{
    for (const bool binary : {false, true})
    {
        ruAnimationIK ik;
        // One entry for each value below NodeName_Count, since the loop indexes this table with
        // them.
        const char* names[] = {"Hip", "Knee", "Ankle", "Target", "Pole", "Foot"};
        for (int name = 0; name < ruAnimationIK::NodeName_Count; ++name)
        {
            ik.SetNodeName(static_cast<ruAnimationIK::NodeName>(name), names[name]);
        }
        ruAnimationIK readIK;
        // The same SerialiseData writes and reads; the direction comes from the serialiser.
        ASSERT_TRUE(qlTestRead(binary, qlTestWritten(binary, [&](qlSerialiser& s) { ik.SerialiseData(s); }),
                               [&](qlSerialiser& s) { readIK.SerialiseData(s); }));
        ASSERT_EQ(readIK.GetAnimatedNodeNameCount(), 6);
        for (int name = 0; name < 6; ++name)
        {
            EXPECT_EQ(readIK.GetAnimatedNodeName(name), names[name]);
        }
        // An index one past the last name yields the empty string.
        EXPECT_EQ(readIK.GetAnimatedNodeName(6), nuxEmptyString);

        ruAnimationAimAtNode aim = MakeAim("Head", "NULL");
        ruAnimationAimAtNode readAim;
        ASSERT_TRUE(qlTestRead(binary, qlTestWritten(binary, [&](qlSerialiser& s) { aim.SerialiseData(s); }),
                               [&](qlSerialiser& s) { readAim.SerialiseData(s); }));
        EXPECT_EQ(readAim.GetNodeName(), "Head");
        EXPECT_EQ(readAim.GetTargetName(), "NULL");

        ruAnimationProcedural procedural = MakeProcedural("Spine", ruAnimationProcedural::TranslationMode_SetScene,
                                                          ruAnimationProcedural::RotationMode_AddActor);
        ruAnimationProcedural readProcedural;
        ASSERT_TRUE(qlTestRead(binary, qlTestWritten(binary, [&](qlSerialiser& s) { procedural.SerialiseData(s); }),
                               [&](qlSerialiser& s) { readProcedural.SerialiseData(s); }));
        EXPECT_EQ(readProcedural.GetTranslationMode(), ruAnimationProcedural::TranslationMode_SetScene);
        // The record does not carry the rotation mode: saved as AddActor, it comes back as None.
        EXPECT_EQ(readProcedural.GetRotationMode(), ruAnimationProcedural::RotationMode_None);

        // Clones keep both modes.
        const std::unique_ptr<ruAnimationSource> clone(procedural.Clone());
        // The cast relies on Clone returning an object of the source's own class. The caller owns
        // that object.
        EXPECT_EQ(static_cast<ruAnimationProcedural&>(*clone).GetRotationMode(),
                  ruAnimationProcedural::RotationMode_AddActor);
        EXPECT_EQ(clone->GetAnimatedNodeName(0), "Spine");
    }
    for (const char* type : {"ruAnimationIK", "ruAnimationAimAtNode", "ruAnimationProcedural"})
    {
        const std::unique_ptr<ruAnimationSource> made(ruAnimationSource::CreateSource(type));
        // Stops here on an unknown type name, because the next lines use the object.
        ASSERT_NE(made, nullptr) << type;
        EXPECT_EQ(made->GetSourceType(), type);
        EXPECT_EQ(made->GetLength(), 0.0f);
    }
}
