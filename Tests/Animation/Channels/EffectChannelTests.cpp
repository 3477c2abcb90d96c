/*
 * Applies effect and emitter channels to the effects of an actor and checks the resulting values
 * against those of its prototype. The fixture builds a prototype with one group of two effects and
 * makes an actor from it; Bind then ties a channel to one of these effects, and the tests apply,
 * read and reset. Applications accumulate until ResetNode restores the prototype's values, so the
 * order of these calls decides each expected number. A last test reduces the splines of a channel
 * without an actor.
 */
#include "AnimationTestSupport.h"
#include "EffectTestSupport.h"
#include "RU_AnimationActor.h"
#include "RU_AnimationEffect.h"
#include "RU_AnimationEmitter.h"
#include "RU_AnimationEmitterBallistic.h"
#include "RU_AnimationPrototype.h"
#include "SceneTestSupport.h"
#include "ZLX_EffectGroup.h"
#include "ZLX_ParticleEmitterBallistic.h"
#include "ZLX_Sprite.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{
/// A prototype whose group "Sparks" holds a ballistic emitter at index 0 and a plain effect at 1, and an actor of it.
class EffectChannel : public ::testing::Test
{
protected:
    EffectChannel()
    {
        auto* emitter = new zlxParticleEmitterBallistic;
        emitter->SetPosition({1.0f, 2.0f, 3.0f});
        emitter->SetRadius(2.0f);
        // The arguments are alpha, red, green, blue, the same order ExpectColor uses.
        emitter->SetColor(zlColor(1.0f, 0.2f, 0.4f, 0.6f));
        emitter->SetReleaseVelocity({0.0f, 5.0f, 0.0f});
        emitter->SetReleaseVelocitySpread(1.0f);
        emitter->SetAcceleration({0.0f, -10.0f, 0.0f});
        auto* group = new zlxEffectGroup;
        group->SetName("Sparks");
        group->AddEffect(emitter);
        group->AddEffect(new zlxSprite);
        // The group has to hang under the prototype before the actor is built, because the actor
        // gets its nodes from the prototype at that point.
        group->SetParent(&m_prototype, 0);
        m_actor = std::make_unique<ruAnimationActor>(&m_prototype);
    }

    // The name and index must be set before CreateInstance, which looks up the target with them.
    // One channel can be bound to several actors, and each binding returns its own instance data.
    template <typename Channel>
    std::unique_ptr<ruAnimationChannel::InstanceData> Bind(Channel& channel, int index,
                                                           ruAnimationActor* actor = nullptr)
    {
        channel.SetName("Sparks");
        channel.SetEffectIndex(index);
        return channel.CreateInstance(actor != nullptr ? actor : m_actor.get());
    }

    // Returns the actor's effect, not the prototype's. Node 0 must be the group, since the result
    // of the cast is not checked.
    zlxEffectBase* Effect(int index, ruAnimationActor* actor = nullptr) const
    {
        return dynamic_cast<zlxEffectGroup*>((actor != nullptr ? actor : m_actor.get())->GetNode(0))->GetEffect(index);
    }
    zlxParticleEmitterBallistic* Emitter() const { return dynamic_cast<zlxParticleEmitterBallistic*>(Effect(0)); }

    // Members are destroyed in reverse order, so the actor goes before the prototype it was made
    // from, and the factory scope lasts longer than both.
    SceneNodeFactoryScope m_factory;
    ruAnimationPrototype m_prototype;
    std::unique_ptr<ruAnimationActor> m_actor;
};

// The value is the same at both keys, so the time passed to ApplyToNode does not matter and a
// result depends only on the weight.
template <typename T>
ruAnimationSplineLinear<T>* Constant(const T& value)
{
    return MakeLinear<T>({{0.0f, value}, {1.0f, value}});
}

void ExpectColor(const zlColor& color, float a, float r, float g, float b)
{
    EXPECT_FLOAT_EQ(color.a, a);
    EXPECT_FLOAT_EQ(color.r, r);
    EXPECT_FLOAT_EQ(color.g, g);
    EXPECT_FLOAT_EQ(color.b, b);
}
}  // namespace

TEST_F(EffectChannel, MovesScalesAndColoursRelativeToThePrototypeAndResetsToIt)
{
    ruAnimationEffect channel;
    channel.SetPositionSpline(Constant(mlVector3D(2.0f, 0.0f, 0.0f)));
    channel.SetRadiusSpline(Constant(3.0f));
    channel.SetColorSpline(Constant(mlVector3D(0.5f, 0.9f, 0.0f)));
    const auto instance = Bind(channel, 0);
    ASSERT_NE(instance, nullptr);
    zlxEffectBase* effect = Effect(0);

    channel.ApplyToNode(instance.get(), 0.5f, 0.5f);
    // The spline is a weighted offset: x is 1 + 2 * 0.5 = 2.
    ExpectNear(effect->GetPosition(), {2.0f, 2.0f, 3.0f});
    // The radius is multiplied by a factor blended between 1 and the spline's value, here 2 * 2 =
    // 4.
    EXPECT_FLOAT_EQ(effect->GetRadius(), 2.0f * ((3.0f - 1.0f) * 0.5f + 1.0f));
    // The colour moves by the full difference although the weight is 0.5: red goes from 0.2 to 0.5
    // and blue from 0.6 to 0.
    ExpectColor(effect->GetColor(), 1.0f, 0.5f, 0.9f, 0.0f);
    // A second application adds to the first: the colour moves by the spline's difference from the prototype again.
    channel.ApplyToNode(instance.get(), 0.5f, 1.0f);
    // The factor at full weight is 3 and acts on the 4 left by the first application.
    EXPECT_FLOAT_EQ(effect->GetRadius(), 12.0f);
    // Red gains another 0.3. Green would reach 1.4 and blue -0.6, so both are held within 0 to 1.
    ExpectColor(effect->GetColor(), 1.0f, 0.8f, 1.0f, 0.0f);

    channel.ResetNode(instance.get());
    ExpectNear(effect->GetPosition(), {1.0f, 2.0f, 3.0f});
    EXPECT_FLOAT_EQ(effect->GetRadius(), 2.0f);
    ExpectColor(effect->GetColor(), 1.0f, 0.2f, 0.4f, 0.6f);
}

TEST_F(EffectChannel, VisibilityFollowsASumOfEachActorStartingAtThePrototypesState)
{
    ruAnimationEffect channel;
    // Each application adds the spline's value less the prototype's state, which is 1 for shown
    // and 0 for hidden.
    auto* visibility = MakeLinear<float>({{0.0f, 1.0f}, {1.0f, 0.4f}});
    channel.SetVisibilitySpline(visibility);
    const auto instance = Bind(channel, 1);
    ruAnimationActor other(&m_prototype);
    const auto otherInstance = Bind(channel, 1, &other);

    // A spline saying shown keeps a shown effect shown from the first application on.
    channel.ApplyToNode(instance.get(), 0.0f, 1.0f);
    EXPECT_FALSE(Effect(1)->IsHidden());
    // 1 + 0.4 - 1 = 0.4 hides it, and the other actor's sum is its own.
    channel.ResetNode(instance.get());
    channel.ApplyToNode(instance.get(), 1.0f, 1.0f);
    EXPECT_TRUE(Effect(1)->IsHidden());
    channel.ApplyToNode(otherInstance.get(), 0.0f, 1.0f);
    EXPECT_FALSE(Effect(1, &other)->IsHidden());
    channel.ResetNode(instance.get());
    EXPECT_FALSE(Effect(1)->IsHidden());

    // From a hidden prototype effect the sum starts at 0.
    dynamic_cast<zlxEffectGroup*>(m_prototype.GetFirstChild())->GetEffect(1)->SetHidden(true);
    // A new actor is needed, because the earlier ones were made while the prototype's effect was
    // still shown.
    ruAnimationActor hiddenActor(&m_prototype);
    const auto hiddenInstance = Bind(channel, 1, &hiddenActor);
    channel.ApplyToNode(hiddenInstance.get(), 1.0f, 1.0f);
    // One application gives 0 + 0.4, which is still too little to show the effect.
    EXPECT_TRUE(Effect(1, &hiddenActor)->IsHidden());
    channel.ApplyToNode(hiddenInstance.get(), 1.0f, 1.0f);
    EXPECT_FALSE(Effect(1, &hiddenActor)->IsHidden()) << "without a reset the sum reaches 0.8";
}

TEST_F(EffectChannel, AnIndexOutsideTheGroupOrANodeOfAnotherKindChangesNothing)
{
    // The group has indices 0 and 1, so these are the nearest values outside on either side.
    for (const int index : {-1, 2})
    {
        ruAnimationEffect channel;
        channel.SetPositionSpline(Constant(mlVector3D(2.0f, 0.0f, 0.0f)));
        channel.SetVisibilitySpline(Constant(0.0f));
        const auto instance = Bind(channel, index);
        // A bad index still yields an instance, so a null check at binding does not catch it and
        // both ApplyToNode and ResetNode have to tolerate it.
        ASSERT_NE(instance, nullptr);
        channel.ApplyToNode(instance.get(), 0.5f, 1.0f);
        channel.ResetNode(instance.get());
        ExpectNear(Effect(0)->GetPosition(), {1.0f, 2.0f, 3.0f});
        EXPECT_FALSE(Effect(1)->IsHidden());
    }
    // The emitter channels on an effect that is no emitter apply only the effect's part.
    ruAnimationEmitterBallistic channel;
    channel.SetPositionSpline(Constant(mlVector3D(2.0f, 0.0f, 0.0f)));
    channel.SetReleaseVelocitySpline(Constant(mlVector3D(1.0f, 0.0f, 0.0f)));
    channel.SetAccelerationSpline(Constant(mlVector3D(1.0f, 0.0f, 0.0f)));
    const auto instance = Bind(channel, 1);
    channel.ApplyToNode(instance.get(), 0.5f, 1.0f);
    // The position still moves, from 0 by 2 at full weight, while the velocity and acceleration
    // splines find nothing to act on.
    EXPECT_FLOAT_EQ(Effect(1)->GetPosition().x, 2.0f);
    channel.ResetNode(instance.get());
    EXPECT_FLOAT_EQ(Effect(1)->GetPosition().x, 0.0f);
}

TEST_F(EffectChannel, EmittersSetTheReleaseVelocityAndMoveSpreadAndAccelerationByTheirDifference)
{
    ruAnimationEmitterBallistic channel;
    // The prototype's velocity is 5, so the result shows whether it takes part. It does not: 8 *
    // 0.5 = 4.
    channel.SetReleaseVelocitySpline(Constant(mlVector3D(0.0f, 8.0f, 0.0f)));
    channel.SetReleaseVelocitySpreadSpline(Constant(3.0f));
    channel.SetAccelerationSpline(Constant(mlVector3D(0.0f, -4.0f, 2.0f)));
    channel.SetVisibilitySpline(MakeLinear<float>({{0.0f, 1.0f}, {1.0f, 0.0f}}));
    const auto instance = Bind(channel, 0);
    zlxParticleEmitterBallistic* emitter = Emitter();

    channel.ApplyToNode(instance.get(), 0.0f, 0.5f);
    ExpectNear(emitter->GetReleaseVelocity(), {0.0f, 4.0f, 0.0f});  // replaced by the weighted value
    EXPECT_FLOAT_EQ(emitter->GetReleaseVelocitySpread(), (3.0f - 1.0f) * 0.5f + 1.0f);
    // Half the difference is added: y is -10 + (-4 + 10) * 0.5 = -7 and z is 0 + 2 * 0.5 = 1.
    ExpectNear(emitter->GetAcceleration(), {0.0f, -10.0f + 3.0f, 1.0f});
    EXPECT_TRUE(emitter->IsReleaseEnabled());
    EXPECT_FALSE(emitter->IsHidden());

    // Hidden, a ballistic emitter stays drawn and stops releasing.
    channel.ResetNode(instance.get());
    // At time 1 the visibility spline is 0, so the sum falls to 1 + 0 - 1 = 0.
    channel.ApplyToNode(instance.get(), 1.0f, 1.0f);
    EXPECT_FALSE(emitter->IsHidden());
    EXPECT_FALSE(emitter->IsReleaseEnabled());

    channel.ResetNode(instance.get());
    ExpectNear(emitter->GetReleaseVelocity(), {0.0f, 5.0f, 0.0f});
    EXPECT_FLOAT_EQ(emitter->GetReleaseVelocitySpread(), 1.0f);
    ExpectNear(emitter->GetAcceleration(), {0.0f, -10.0f, 0.0f});
    // The reset has to switch releasing on again too, or an emitter once hidden would stay silent.
    EXPECT_TRUE(emitter->IsReleaseEnabled());
}

TEST(EffectChannelReduction, ReducesEachSplineByItsToleranceAndKeepsTheChannel)
{
    // Straight ramps of 21 keys: two keys hold each within any tolerance.
    std::vector<std::pair<float, mlVector3D>> path;
    std::vector<std::pair<float, float>> ramp;
    for (int key = 0; key <= 20; ++key)
    {
        // Keys are 0.1 apart from 0 to 2, and each value equals its time, so the points lie on a
        // straight line.
        const float time = static_cast<float>(key) / 10.0f;
        path.emplace_back(time, mlVector3D(time, 0.0f, 0.0f));
        ramp.emplace_back(time, time);
    }
    ruAnimationEmitterBallistic channel;
    channel.SetPositionSpline(MakeLinear<mlVector3D>(path));
    channel.SetRadiusSpline(MakeLinear<float>(ramp));
    channel.SetVisibilitySpline(MakeLinear<float>(ramp));
    channel.SetReleaseVelocitySpline(MakeLinear<mlVector3D>(path));
    channel.SetAccelerationSpline(MakeLinear<mlVector3D>(path));
    channel.SetReleaseVelocitySpreadSpline(MakeLinear<float>(ramp));
    channel.SetColorSpline(new ruAnimationSplineLinear<mlVector3D>);  // keyless, as a damaged record leaves it

    ruAnimationStream_ReductionParameters parameters;
    // Release velocity, spread and acceleration are reduced below with no tolerance but this one
    // set, so they follow the translation tolerance.
    parameters.m_translationTolerance = 0.01f;
    parameters.m_reduceToLinear = true;
    // False means that the channel is still needed and must not be dropped.
    EXPECT_FALSE(channel.Reduce(parameters));
    EXPECT_EQ(channel.GetPositionSpline()->GetKeyCount(), 2);
    EXPECT_EQ(channel.GetReleaseVelocitySpline()->GetKeyCount(), 2);
    EXPECT_EQ(channel.GetAccelerationSpline()->GetKeyCount(), 2);
    EXPECT_EQ(channel.GetReleaseVelocitySpreadSpline()->GetKeyCount(), 2);
    EXPECT_EQ(channel.GetVisibilitySpline()->GetKeyCount(), 2);  // its own tolerance
    EXPECT_EQ(channel.GetRadiusSpline()->GetKeyCount(), 21);     // no scale tolerance given
    EXPECT_EQ(channel.GetColorSpline()->GetKeyCount(), 0);
    // The reduction keeps the last key of each ramp, and the keyless colour spline does not
    // disturb the length.
    EXPECT_FLOAT_EQ(channel.GetLength(), 2.0f);
}
