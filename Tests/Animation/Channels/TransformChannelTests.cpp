/*
 * Applies each kind of transform channel to a node of an actor and compares the node with its rest
 * pose, the weighted value and the state after a reset. A channel finds its node by name when its
 * instance is created; a trigger needs no node and reports to a handler instead. Further tests
 * cover streams with channels whose node is absent, splines without keys, and the effect lists an
 * instance keeps for an effect group. The expected numbers depend on the pose of the arm
 * prototype, so a change to that pose changes them too.
 */
#include "AnimationTestScene.h"
#include "AnimationTestSupport.h"
#include "RU_AnimationAbsoluteRotation.h"
#include "RU_AnimationControllerStream.h"
#include "RU_AnimationRotation.h"
#include "RU_AnimationScale.h"
#include "RU_AnimationStream.h"
#include "RU_AnimationTranslation.h"
#include "RU_AnimationTrigger.h"
#include "RU_AnimationVisibility.h"
#include "RU_RotationSplines.h"
#include "ZLX_EffectGroup.h"
#include "ZLX_ParticleEmitterBallistic.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{
/// An actor of the arm, and a channel's instance data on it.
class ChannelOnArm : public ::testing::Test
{
protected:
    template <typename Channel>
    std::unique_ptr<ruAnimationChannel::InstanceData> Bind(Channel& channel, const char* node)
    {
        // The name has to be set before the instance is created, because CreateInstance uses it to
        // find the node in the actor. A name the actor doesn't have gives no usable instance.
        channel.SetName(node);
        return channel.CreateInstance(&m_actor);
    }
    zlSceneNode* Node(const char* name) { return m_actor.FindNode(name); }

    // The actor is built from the prototype, so m_arm has to stay declared above it. The
    // visibility test also reads the prototype's node as the state a reset goes back to.
    ArmPrototype m_arm;
    ruAnimationActor m_actor{m_arm.Get()};
};

// The sign of the four-component product tells whether the two quaternions point the same way. For
// an actual (-1, 0, 0, 0) and an expected (1, 0, 0, 0) it is -1, so the expected value is turned
// round and the comparison holds.
void ExpectRotation(const mlQuaternion& actual, const mlQuaternion& expected, float tolerance = 1e-6f)
{
    // q and -q are one rotation.
    const float sign =
        actual.w * expected.w + actual.x * expected.x + actual.y * expected.y + actual.z * expected.z < 0.0f ? -1.0f
                                                                                                             : 1.0f;
    EXPECT_NEAR(actual.w, sign * expected.w, tolerance);
    EXPECT_NEAR(actual.x, sign * expected.x, tolerance);
    EXPECT_NEAR(actual.y, sign * expected.y, tolerance);
    EXPECT_NEAR(actual.z, sign * expected.z, tolerance);
}

// Keeps the user data and time of each call in order, so a test can check how often a trigger
// fired as well as with what.
class RecordingHandler : public ruAnimationTriggerHandler
{
public:
    void Fire(int32_t userData, float timeSinceTrigger) override { m_fired.emplace_back(userData, timeSinceTrigger); }
    const nuxString& GetClassName() const override { return m_name; }

    std::vector<std::pair<int32_t, float>> m_fired;
    // GetClassName returns a reference, so the name has to live in the object and not in the
    // function.
    nuxString m_name{"Recorder"};
};
}  // namespace

TEST_F(ChannelOnArm, TranslationAddsTheWeightedValueToTheResetPose)
{
    ruAnimationTranslation channel;
    channel.SetSpline(MakeLinear<mlVector3D>({{0.0f, {0, 0, 0}}, {1.0f, {2.0f, 0, -4.0f}}}));
    const auto instance = Bind(channel, "Root");
    ASSERT_NE(instance, nullptr);
    EXPECT_TRUE(instance->m_nodeData->HasFlag(ruAnimationActorNodeData::Flag_Translation));

    // At time 0.5 the spline gives (1, 0, -2), and the weight halves that to (0.5, 0, -1). Added
    // to the rest position (1, 2, 3) it gives (1.5, 2, 2).
    channel.ApplyToNode(instance.get(), 0.5f, 0.5f);
    const mlVector3D moved = Node("Root")->GetLocalToParentTransform().GetTranslation();
    EXPECT_FLOAT_EQ(moved.x, 1.5f);
    EXPECT_FLOAT_EQ(moved.y, 2.0f);
    EXPECT_FLOAT_EQ(moved.z, 2.0f);
    channel.ResetNode(instance.get());
    EXPECT_FLOAT_EQ(Node("Root")->GetLocalToParentTransform().GetTranslation().x, 1.0f);
}

TEST_F(ChannelOnArm, RotationTurnsPartWayFromTheIdentityBeforeTheCurrentRotation)
{
    const mlVector3D axis(1.0f, 0.0f, 0.0f);
    ruAnimationRotation channel;
    // Both keys hold the same turn of 1 radian, so only the weight can change the result.
    channel.SetSpline(MakeLinear<mlVector4D>({{0.0f, RotationValue(axis, 1.0f)}, {2.0f, RotationValue(axis, 1.0f)}}));
    const auto instance = Bind(channel, "Upper");
    channel.ApplyToNode(instance.get(), 1.0f, 0.5f);
    // The weight of 0.5 leaves half a radian about x, which is multiplied on the left of this rest
    // rotation. The order matters because the two axes differ.
    const mlQuaternion rest(mlVector3D(0, 0, 1), 0.3f);
    ExpectRotation(Node("Upper")->GetLocalToParentTransform().GetRotation(), mlQuaternion(axis, 0.5f) * rest);

    channel.ResetNode(instance.get());
    ExpectRotation(Node("Upper")->GetLocalToParentTransform().GetRotation(), rest);

    ruAnimationAbsoluteRotation absolute;
    absolute.SetSpline(MakeLinear<mlVector4D>({{0.0f, RotationValue(axis, 1.0f)}}));
    const auto absoluteInstance = Bind(absolute, "Upper");
    // The absolute channel replaces the rotation, so the rest turn about z no longer appears in
    // the expected value.
    absolute.ApplyToNode(absoluteInstance.get(), 0.0f, 1.0f);
    ExpectRotation(Node("Upper")->GetLocalToParentTransform().GetRotation(), mlQuaternion(axis, 1.0f));
}

TEST_F(ChannelOnArm, PackedRotationsAreKeyedInTenthsOfASecond)
{
    const mlVector3D axis(0.0f, 1.0f, 0.0f);
    std::unique_ptr<ruAnimationSpline<mlVector4D>> keys(
        MakeLinear<mlVector4D>({{0.0f, RotationValue(axis, 0.0f)}, {1.0f, RotationValue(axis, 1.0f)}}));
    ruAnimationRotation channel;
    // packSpline makes a separate spline for the channel to take, while the unpacked one stays
    // with the local pointer.
    channel.SetPackedSpline(packSpline(*keys));
    // The packed key at 10 has to be reported as 1 second. ApplyToNode below is also given
    // seconds, so the channel does the conversion and its callers don't.
    EXPECT_FLOAT_EQ(channel.GetLength(), 1.0f);
    const auto instance = Bind(channel, "Lower");
    channel.ApplyToNode(instance.get(), 1.0f, 1.0f);
    // Packing keeps about 1/30000 of each component.
    ExpectRotation(Node("Lower")->GetLocalToParentTransform().GetRotation(), mlQuaternion(axis, 1.0f), 1e-4f);
}

TEST_F(ChannelOnArm, ScaleIsDrawnTowardsOneByTheWeight)
{
    ruAnimationScale channel;
    channel.SetSpline(MakeLinear<float>({{0.0f, 2.0f}}));
    const auto instance = Bind(channel, "Root");
    // The weight moves the key's 2 halfway towards 1: 1 + 0.5 x (2 - 1) = 1.5. A weight of 0 would
    // thus leave the pose's scale alone.
    channel.ApplyToNode(instance.get(), 0.0f, 0.5f);
    EXPECT_FLOAT_EQ(Node("Root")->GetLocalToParentTransform().GetScale(), 3.0f);  // 1.5 times the pose's 2
}

TEST_F(ChannelOnArm, VisibilityShowsAboveOneHalf)
{
    for (const bool hideTree : {false, true})
    {
        // Hiding the tree works through another attribute than hiding the node alone, so both
        // passes make the same checks on different bits.
        const uint32_t bit = hideTree ? zlSceneNodeAttribute_Displayable : zlSceneNodeAttribute_Visible;
        ruAnimationVisibility channel;
        channel.SetHideTree(hideTree);
        // The first key lies exactly on the threshold and has to hide the node; the second lies
        // just above it and has to show it.
        channel.SetSpline(MakeLinear<float>({{0.0f, 0.5f}, {1.0f, 0.5001f}}));
        const auto instance = Bind(channel, "Lower");
        channel.ApplyToNode(instance.get(), 0.0f, 1.0f);
        EXPECT_FALSE(Node("Lower")->HasAttribute(bit)) << hideTree;
        channel.ApplyToNode(instance.get(), 1.0f, 0.0f);  // the weight plays no part
        EXPECT_TRUE(Node("Lower")->HasAttribute(bit)) << hideTree;
        // Clearing the bit by hand makes sure that the reset has to restore it; otherwise the bit
        // left by the last application could pass for a reset.
        Node("Lower")->ClearAttribute(bit);
        channel.ResetNode(instance.get());
        EXPECT_EQ(Node("Lower")->HasAttribute(bit), m_arm.Node("Lower")->HasAttribute(bit)) << hideTree;
    }
}

TEST_F(ChannelOnArm, TriggersFireOnEveryCrossingOfTheirTime)
{
    RecordingHandler handler;
    ruAnimationTrigger trigger;
    trigger.SetTriggerTime(1.0f);
    trigger.SetHandler(&handler);
    trigger.SetUserData(7);
    const auto instance = trigger.CreateInstance(&m_actor);  // needs no node
    ASSERT_NE(instance, nullptr);
    // Time passes 1.0 going up from 0.9 to 1.1, stays above it, then passes it going down from 1.2
    // to 0.95. That makes two calls, and the first application has no earlier time to cross from.
    for (const float time : {0.9f, 1.1f, 1.2f, 0.95f})
    {
        trigger.ApplyToNode(instance.get(), time, 1.0f);
    }
    ASSERT_EQ(handler.m_fired.size(), 2u);
    EXPECT_EQ(handler.m_fired[0].first, 7);
    EXPECT_FLOAT_EQ(handler.m_fired[0].second, 0.1f);
    // After the backward crossing the time since the trigger is still positive: 1.0 - 0.95 = 0.05.
    EXPECT_FLOAT_EQ(handler.m_fired[1].second, 0.05f);

    const std::unique_ptr<ruAnimationChannel> copy(trigger.Clone());
    const auto* copied = dynamic_cast<ruAnimationTrigger*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetTriggerTime(), 1.0f);
    // The copy points to the same handler and doesn't clone it, so the handler has to outlive both
    // triggers.
    EXPECT_EQ(copied->GetHandler(), &handler);
    EXPECT_EQ(copied->GetUserData(), 7);
}

TEST_F(ChannelOnArm, ChannelsWithoutTheirNodeGetNoEntry)
{
    ruAnimationStream stream;
    auto* present = new ruAnimationTranslation;
    present->SetName("Lower");
    present->SetSpline(MakeLinear<mlVector3D>({{0.0f, {}}, {3.0f, {}}}));
    auto* absent = new ruAnimationScale;
    absent->SetName("Tail");
    stream.AddChannel(present);
    stream.AddChannel(absent);
    // The stream has to put up with a null channel, in its length as well as in the entries made
    // from it.
    stream.AddChannel(nullptr);
    // The length comes from the last key of the translation; the scale has no spline and adds
    // nothing.
    EXPECT_FLOAT_EQ(stream.GetLength(), 3.0f);

    ruAnimationControllerStream controller(&stream, &m_actor);
    // Only the channel whose node exists in the actor gets an entry, so an entry's index need not
    // match the channel's index in the stream.
    ASSERT_EQ(controller.GetEntryCount(), 1);
    EXPECT_EQ(controller.GetEntry(0).m_channel, present);
}

TEST_F(ChannelOnArm, KeylessSplinesApplyAndResetNothing)
{
    ruAnimationTranslation translation;
    // A spline object without keys and a channel without a spline are two separate cases, and both
    // have to be passed over.
    translation.SetSpline(new ruAnimationSplineLinear<mlVector3D>);
    ruAnimationScale scale;  // no spline at all
    const auto translated = Bind(translation, "Root");
    const auto scaled = Bind(scale, "Root");
    // The position is moved away from the rest pose so that a reset would show: x would go from 9
    // back to 1.
    Node("Root")->SetPosition({9.0f, 9.0f, 9.0f});
    translation.ApplyToNode(translated.get(), 0.5f, 1.0f);
    translation.ResetNode(translated.get());
    scale.ApplyToNode(scaled.get(), 0.5f, 1.0f);
    scale.ResetNode(scaled.get());
    EXPECT_EQ(Node("Root")->GetLocalToParentTransform().GetTranslation().x, 9.0f);
    EXPECT_EQ(Node("Root")->GetLocalToParentTransform().GetScale(), 2.0f);
}

TEST(ChannelInstance, AnEffectGroupNodeListsTheActorsAndThePrototypesEffects)
{
    SceneNodeFactoryScope factory;
    ruAnimationPrototype prototype;
    auto* group = new zlxEffectGroup;
    group->SetName("Sparks");
    group->AddEffect(new zlxParticleEmitterBallistic);
    group->AddEffect(new zlxParticleEmitterBallistic);
    // The group joins the prototype with its effects already added, and before the actor is made,
    // so that the actor's copy has both of them.
    group->SetParent(&prototype, 0);
    ruAnimationActor actor(&prototype);
    ASSERT_EQ(actor.GetNodeCount(), 1);
    const auto* copiedGroup = dynamic_cast<const zlxEffectGroup*>(actor.GetNode(0));
    ASSERT_NE(copiedGroup, nullptr);
    ASSERT_EQ(copiedGroup->GetEffectCount(), 2);

    ruAnimationTranslation channel;
    channel.SetName("Sparks");
    auto instance = channel.CreateInstance(&actor);
    ASSERT_NE(instance, nullptr);
    ASSERT_EQ(instance->m_effectCount, 2);
    for (int index = 0; index < 2; ++index)
    {
        // The two lists run in parallel: the same index gives the actor's own effect and the
        // prototype's effect it corresponds to.
        EXPECT_EQ(instance->m_effects[static_cast<size_t>(index)], copiedGroup->GetEffect(index));
        EXPECT_EQ(instance->m_prototypeEffects[static_cast<size_t>(index)], group->GetEffect(index));
    }

    // A plain node lists none.
    ArmPrototype arm;
    ruAnimationActor plain(arm.Get());
    // Renaming the channel affects only instances made from now on; the one for the effect group
    // keeps its two entries.
    channel.SetName("Root");
    EXPECT_EQ(channel.CreateInstance(&plain)->m_effectCount, 0);

    // Forgetting the prototype sets the count to 0 as well, so code that loops up to the count
    // doesn't reach the null list.
    instance->ForgetPrototype();
    EXPECT_EQ(instance->m_effectCount, 0);
    EXPECT_EQ(instance->m_prototypeEffects, nullptr);
}
