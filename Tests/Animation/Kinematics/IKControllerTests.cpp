#include "RU_AnimationActor.h"
#include "RU_AnimationIK.h"
#include "RU_AnimationIKController.h"
#include "RU_AnimationPrototype.h"
#include "SceneTestSupport.h"
#include "ZL_SceneUtil.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace
{
constexpr float c_upperLength = 2.0f;
constexpr float c_lowerLength = 1.5f;

zlSceneNode* AddNode(zlSceneNode* parent, const char* name, const mlVector3D& position,
                     const mlQuaternion& rotation = mlQuaternion())
{
    auto* node = new zlSceneNode;
    node->SetName(name);
    node->SetParent(parent, zlSceneNode::c_lastPosition);
    node->SetLocalToParentTransform(mlTransform(rotation, position, 1.0f));
    return node;
}

/// A leg: Hip turned off the axes, Upper - Middle - End along +X (bones of 2 and 1.5), and the nulls Goal, Up and
/// Sub under the hip; an actor of it and an IK controller on the actor.
class TwoBoneLimb : public ::testing::Test
{
protected:
    TwoBoneLimb()
    {
        m_prototype.SetName("AnimProto_Leg");
        zlSceneNode* hip = AddNode(&m_prototype, "Hip", {1.0f, 0.0f, 0.5f}, mlQuaternion(mlVector3D(0, 1, 0), 0.4f));
        zlSceneNode* upper = AddNode(hip, "Upper", {0.0f, 1.0f, 0.0f}, mlQuaternion(mlVector3D(0, 0, 1), -0.3f));
        zlSceneNode* middle = AddNode(upper, "Middle", {c_upperLength, 0.0f, 0.0f});
        AddNode(middle, "End", {c_lowerLength, 0.0f, 0.0f});
        AddNode(hip, "Goal", {1.0f, -1.0f, 1.0f});
        AddNode(hip, "Up", {0.0f, 1.0f, 3.0f});
        AddNode(hip, "Sub", {0.0f, 0.0f, 0.0f}, mlQuaternion(mlVector3D(1, 0, 0), 0.7f));
        const char* names[] = {"Upper", "Middle", "End", "Goal", "Up", "Sub"};
        for (int name = 0; name < ruAnimationIK::NodeName_Count; ++name)
        {
            m_source.SetNodeName(static_cast<ruAnimationIK::NodeName>(name), names[name]);
        }
        m_actor = std::make_unique<ruAnimationActor>(&m_prototype);
        m_controller = dynamic_cast<ruAnimationIKController*>(m_actor->RegisterAnimation(&m_source));
    }

    zlSceneNode* Node(const char* name) const { return m_actor->FindNode(name); }
    /// Where `name`'s origin lies in the upper joint's parent's frame.
    mlVector3D InHip(const char* name) const
    {
        mlVector3D position;
        zlSceneUtil::BuildTranslation(position, Node(name), Node("Hip"));
        return position;
    }
    void PlaceGoal(const mlVector3D& position) const { Node("Goal")->SetPosition(position); }

    SceneNodeFactoryScope m_factory;
    ruAnimationPrototype m_prototype;
    ruAnimationIK m_source;
    std::unique_ptr<ruAnimationActor> m_actor;
    ruAnimationIKController* m_controller = nullptr;
};

void ExpectNear(const mlVector3D& actual, const mlVector3D& expected, float tolerance, const std::string& where = "")
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << where;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << where;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << where;
}

std::string Describe(const mlVector3D& v)
{
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

/// The cosine of the knee: the angle between the two bones' directions.
float KneeCosine(const mlVector3D& upper, const mlVector3D& middle, const mlVector3D& end)
{
    mlVector3D first = middle - upper;
    mlVector3D second = end - middle;
    first.Normalise();
    second.Normalise();
    return first * second;
}
}  // namespace

TEST_F(TwoBoneLimb, TheEndJointReachesEveryGoalWithinReach)
{
    ASSERT_NE(m_controller, nullptr);
    ASSERT_TRUE(m_controller->IsValid());
    EXPECT_TRUE(m_controller->IsPlaying());
    EXPECT_EQ(m_controller->GetPriority(), 1.0f);
    EXPECT_NEAR(m_controller->GetIKData().m_upperLength, c_upperLength, 1e-6f);
    EXPECT_NEAR(m_controller->GetIKData().m_lowerLength, c_lowerLength, 1e-6f);

    // Around the hip in every octant, near and far, above and below the upper joint.
    const mlVector3D upper = InHip("Upper");
    const mlVector3D offsets[] = {{1.0f, -1.0f, 1.0f}, {-2.0f, 0.5f, 1.0f}, {0.3f, 2.5f, -1.2f},  {-0.5f, -0.5f, -3.0f},
                                  {3.2f, 0.0f, 0.1f},  {0.0f, 0.2f, 1.5f},  {-1.0f, -2.0f, 0.0f}, {0.7f, 0.7f, 0.7f}};
    for (const mlVector3D& offset : offsets)
    {
        PlaceGoal(upper + offset);
        m_controller->Apply();
        ExpectNear(InHip("End"), upper + offset, 2e-5f, Describe(offset));
        EXPECT_NEAR((InHip("Middle") - upper).Magnitude(), c_upperLength, 1e-5f) << Describe(offset);
    }
}

TEST_F(TwoBoneLimb, TheKneeStopsShortOfStraightAndOfFolded)
{
    const mlVector3D upper = InHip("Upper");
    const std::pair<mlVector3D, float> cases[] = {
        {upper + mlVector3D(10.0f, 2.0f, -3.0f), 0.95f},  // out of reach: bent at the clamp, never straight
        {upper, -0.95f},                                  // on the upper joint
        {upper + mlVector3D(0.0f, 0.0f, 2.0f), 0.0f},     // on the joint's Z axis: no NaN; knee from the distance
    };
    for (const auto& [goal, cosine] : cases)
    {
        PlaceGoal(goal);
        m_controller->Apply();
        const mlVector3D end = InHip("End");
        EXPECT_FALSE(std::isnan(end.x) || std::isnan(end.y) || std::isnan(end.z)) << Describe(goal);
        if (cosine != 0.0f)
        {
            // The knee's cosine in the solver's sense: of the angle the lower bone turns off the upper bone's line.
            EXPECT_NEAR(KneeCosine(upper, InHip("Middle"), end), cosine, 1e-5f) << Describe(goal);
        }
        else
        {
            ExpectNear(end, goal, 2e-5f, Describe(goal));
        }
    }
}

TEST_F(TwoBoneLimb, DegenerateUpVectorsAndBonesGiveNumbers)
{
    // An up vector on the goal line, and bones of no length.
    const mlVector3D upper = InHip("Upper");
    PlaceGoal(upper + mlVector3D(1.0f, 1.0f, 0.0f));
    Node("Up")->SetPosition(upper + mlVector3D(2.0f, 2.0f, 0.0f));
    m_controller->Apply();
    ExpectNear(InHip("End"), upper + mlVector3D(1.0f, 1.0f, 0.0f), 2e-5f);

    ruAnimationIK::ruIKData data = m_controller->GetIKData();
    data.m_upperLength = 0.0f;
    data.m_lowerLength = 0.0f;
    ruAnimationIK::DoIK(data);
    for (const char* name : {"Upper", "Middle", "End"})
    {
        const mlQuaternion q = Node(name)->GetLocalToParentTransform().GetRotation();
        EXPECT_FALSE(std::isnan(q.w) || std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z)) << name;
        EXPECT_NEAR(q.MagnitudeSquared(), 1.0f, 1e-5f) << name;
    }
}

TEST_F(TwoBoneLimb, TheKneeBendsAwayFromTheUpVectorUnlessInverted)
{
    const mlVector3D upper = InHip("Upper");
    const mlVector3D goal = upper + mlVector3D(2.0f, -1.0f, 0.5f);
    PlaceGoal(goal);
    const mlVector3D toGoal = goal - upper;
    const mlVector3D toUp = InHip("Up") - upper;
    for (const bool inverse : {false, true})
    {
        m_controller->SetInverseUVC(inverse);
        m_controller->Apply();
        const mlVector3D knee = InHip("Middle") - upper;
        // The knee lies in the plane of the goal line and the up vector...
        EXPECT_NEAR(mlVectorCross(toGoal, toUp) * knee, 0.0f, 1e-4f);
        // ...on the far side of the goal line from the up vector, or on its side when inverted.
        const float side = mlVectorCross(toGoal, knee) * mlVectorCross(toGoal, toUp);
        EXPECT_EQ(side > 0.0f, inverse);
    }
}

TEST_F(TwoBoneLimb, SubChildModesOrientTheEndJoint)
{
    PlaceGoal(InHip("Upper") + mlVector3D(1.0f, 1.0f, 1.0f));
    mlQuaternion sub;
    zlSceneUtil::BuildQuaternion(sub, Node("Sub"), m_actor->GetNode(0));

    m_controller->SetSubChildMode(ruAnimationIK::SubChildMode_Orient);
    m_controller->Apply();
    mlQuaternion end;
    zlSceneUtil::BuildQuaternion(end, Node("End"), m_actor->GetNode(0));
    const float dot = std::fabs(end.w * sub.w + end.x * sub.x + end.y * sub.y + end.z * sub.z);
    EXPECT_NEAR(dot, 1.0f, 1e-5f);

    m_controller->SetSubChildMode(ruAnimationIK::SubChildMode_Identity);
    m_controller->Apply();
    EXPECT_EQ(Node("End")->GetLocalToParentTransform().GetRotation().w, 1.0f);

    const mlQuaternion turned(mlVector3D(0, 1, 0), 0.25f);
    Node("End")->SetOrientation(turned);
    m_controller->SetApplySubChildOrientation(false);
    m_controller->Apply();
    EXPECT_EQ(Node("End")->GetLocalToParentTransform().GetRotation().y, turned.y);

    FatalErrorLog log;
    m_controller->SetSubChildMode(7);
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_NE(log.Messages()[0].find("Illegal subchild mode 7 requested!"), std::string::npos);
    EXPECT_EQ(m_controller->GetIKData().m_subChildMode, ruAnimationIK::SubChildMode_Keep);
}

TEST_F(TwoBoneLimb, TheOverrideBlendsTheGoalByItsWeight)
{
    const mlVector3D upper = InHip("Upper");
    const mlVector3D nullGoal = upper + mlVector3D(1.0f, -1.0f, 1.0f);
    const mlVector3D overrideGoal = upper + mlVector3D(-1.0f, 1.0f, 1.0f);
    PlaceGoal(nullGoal);
    zlSceneNode* goal = AddNode(Node("Hip"), "OverrideGoal", overrideGoal);
    zlSceneNode* up = AddNode(Node("Hip"), "OverrideUp", InHip("Up"));
    zlSceneNode* sub = AddNode(Node("Hip"), "OverrideSub", {0, 0, 0});
    EXPECT_FALSE(m_controller->OverrideIKNulls(goal, nullptr, sub));
    ASSERT_TRUE(m_controller->OverrideIKNulls(goal, up, sub));

    const std::pair<float, mlVector3D> cases[] = {
        {1.0f, overrideGoal},
        {0.5f, (nullGoal + overrideGoal) * 0.5f},
        {0.0f, nullGoal},
    };
    for (const auto& [weight, expected] : cases)
    {
        m_controller->SetOverrideWeight(weight);
        m_controller->Apply();
        ExpectNear(InHip("End"), expected, 2e-5f, std::to_string(weight));
    }

    // The tween moves the weight; setting one stops it where it is set.
    m_controller->StartOverrideWeightTween(1.0f, 1.0f);
    m_controller->Update(0.25f);
    EXPECT_FLOAT_EQ(m_controller->GetOverrideWeight(), 0.25f);
    m_controller->SetOverrideWeight(0.5f);
    m_controller->Update(0.25f);
    EXPECT_FLOAT_EQ(m_controller->GetOverrideWeight(), 0.5f);
    EXPECT_FALSE(m_controller->IsOverrideTweenActive());
    EXPECT_EQ(m_controller->GetTime(), 0.0f);

    // Between the two, the game's interpolation decides; without one the goal lies on the straight line.
    const std::pair<ruAnimationIK::VectorInterpolateFunction, mlVector3D> functions[] = {
        {[](float, const mlVector3D&, const mlVector3D& to) { return to; }, overrideGoal},
        {nullptr, (nullGoal + overrideGoal) * 0.5f},
    };
    m_controller->SetOverrideWeight(0.5f);
    for (const auto& [function, expected] : functions)
    {
        m_controller->SetOverrideVectorInterpolateFunction(function);
        m_controller->Apply();
        ExpectNear(InHip("End"), expected, 2e-5f, function != nullptr ? "the game's" : "none");
    }
}

TEST_F(TwoBoneLimb, WithoutItsNullsTheControllerIsValidOnlyAtFullOverride)
{
    m_source.SetNodeName(ruAnimationIK::NodeName_Goal, "Nowhere");
    auto* controller = dynamic_cast<ruAnimationIKController*>(m_actor->RegisterAnimation(&m_source));
    EXPECT_FALSE(controller->IsValid());
    zlSceneNode* hip = Node("Hip");
    ASSERT_TRUE(controller->OverrideIKNulls(hip, Node("Up"), Node("Sub")));
    EXPECT_TRUE(controller->IsValid());
    // Below full override the missing goal null would be needed: the controller stops solving.
    controller->SetOverrideWeight(0.5f);
    EXPECT_FALSE(controller->IsValid());
    controller->Apply();
    controller->StartOverrideWeightTween(1.0f, 0.5f);
    controller->Update(1.0f);
    EXPECT_TRUE(controller->IsValid());
}
