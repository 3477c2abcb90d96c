#include "EffectTestSupport.h"
#include "ZLX_EffectGroup.h"
#include "ZLX_ParticleEmitterBallistic.h"
#include "ZL_Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
using Emitter = zlxParticleEmitterBase;

class ParticleEmitter : public ::testing::Test
{
protected:
    /// Live particles of the enabled part.
    static int LiveCount(const Emitter& emitter)
    {
        int live = 0;
        for (int index = 0; index < emitter.GetEnabledParticleCount(); ++index)
        {
            live += emitter.GetParticleArray()[index].age <= Emitter::c_lastLivingAge ? 1 : 0;
        }
        return live;
    }

    /// Releases counted by the ages that were 2 and are now below it, one update.
    static int ReleasesInOneUpdate(Emitter& emitter)
    {
        std::vector<float> before;
        for (int index = 0; index < emitter.GetParticleCount(); ++index)
        {
            before.push_back(emitter.GetParticleArray()[index].age);
        }
        emitter.Update();
        int released = 0;
        for (int index = 0; index < emitter.GetParticleCount(); ++index)
        {
            released += emitter.GetParticleArray()[index].age < before[static_cast<size_t>(index)] ? 1 : 0;
        }
        return released;
    }

    EffectManagerScope m_manager;
};
}  // namespace

TEST_F(ParticleEmitter, ParticlesFollowTheClosedFormOfAStraightFlight)
{
    // Released every 0.1 s for a life of 0.8 s at 2 units a second along y: after n steps of 1/32 s each particle
    // is at the release point plus v times its flight, its age that flight over the life. The flight is the time
    // since its release plus one step, as a new particle is advanced by its lead time and then by the whole step.
    Emitter emitter(16, false);
    emitter.SetPosition({1.0f, 2.0f, 3.0f});
    emitter.SetReleaseRate(10.0f);
    emitter.SetParticleLife(0.8f);
    emitter.SetReleaseVelocity({0.0f, 2.0f, 0.0f});
    const float step = 1.0f / 32.0f;
    Emitter::SetTimeStep(step);
    const int steps = 20;
    for (int update = 0; update < steps; ++update)
    {
        emitter.Update();
    }
    const double now = steps * double(step);
    const int released = static_cast<int>(std::floor(now / 0.1)) + 1;  // the first at time 0
    EXPECT_EQ(emitter.GetNextReleaseIndex(), released);
    for (int index = 0; index < released; ++index)
    {
        const double flight = now - 0.1 * index + step;
        const Emitter::ParticleBase& particle = emitter.GetParticleArray()[index];
        EXPECT_NEAR(particle.age, flight / 0.8, 1e-5) << index;
        ExpectNear(particle.position, {1.0f, 2.0f + 2.0f * static_cast<float>(flight), 3.0f}, 1e-5f);
    }
    EXPECT_GT(emitter.GetParticleArray()[released].age, Emitter::c_unreleasedAge);  // aged on, never alive
}

TEST_F(ParticleEmitter, BallisticParticlesFollowTheStepsOfTheirFall)
{
    // With one release and no damping, n steps of dt move a particle by v n dt + a dt^2 n (n - 1) / 2, on top of
    // its lead step; damping d takes a share d dt of the velocity each step.
    zlxParticleEmitterBallistic emitter;
    Emitter source(1, false);
    source.CloneData(emitter);
    emitter.SetReleaseRate(0.01f);
    emitter.SetParticleLife(10.0f);
    emitter.SetReleaseVelocity({1.0f, 0.0f, 4.0f});
    emitter.SetAcceleration({0.0f, 0.0f, -10.0f});
    const float step = 0.0625f;
    Emitter::SetTimeStep(step);
    const int steps = 8;
    for (int update = 0; update < steps; ++update)
    {
        emitter.Update();
    }
    // The first update advances the new particle twice: by its lead time (one step) and by the step itself.
    const double moves = steps + 1;
    const double z = 4.0 * moves * step - 10.0 * step * step * moves * (moves - 1) / 2;
    const Emitter::ParticleBase& particle = emitter.GetParticleArray()[0];
    ExpectNear(particle.position, {static_cast<float>(moves * step), 0.0f, static_cast<float>(z)}, 1e-4f);
    EXPECT_NEAR(particle.velocity.z, 4.0 - 10.0 * step * moves, 1e-4);

    emitter.SetDamping(0.5f);
    const mlVector3D before = emitter.GetParticleArray()[0].velocity;
    emitter.Update();
    ExpectNear(emitter.GetParticleArray()[0].velocity,
               (before + mlVector3D(0.0f, 0.0f, -10.0f * step)) * (1.0f - 0.5f * step));
}

TEST_F(ParticleEmitter, ReleasesFollowTheRateAcrossUpdates)
{
    Emitter emitter(8, false);
    emitter.SetReleaseRate(10.0f);
    Emitter::SetTimeStep(0.05f);
    EXPECT_EQ(emitter.GetReleaseCountExpectedNextUpdate(), 1);
    EXPECT_EQ(ReleasesInOneUpdate(emitter), 1);
    EXPECT_EQ(emitter.GetReleaseCountExpectedNextUpdate(), 0);
    EXPECT_EQ(ReleasesInOneUpdate(emitter), 0);
    EXPECT_EQ(ReleasesInOneUpdate(emitter), 1);

    // Disabled, the timer stands still and only what it already owes is counted.
    emitter.EnableRelease(false);
    EXPECT_EQ(emitter.GetReleaseCountExpectedNextUpdate(), 0);
    emitter.Backdate(0.25f);
    EXPECT_EQ(emitter.GetReleaseCountExpectedNextUpdate(), 3);
}

TEST_F(ParticleEmitter, ABackdatedEmitterReleasesWhatTheTimeBackWouldHave)
{
    Emitter emitter(8, false);
    emitter.SetReleaseRate(4.0f);
    emitter.SetParticleLife(4.0f);
    emitter.SetReleaseVelocity({1.0f, 0.0f, 0.0f});
    const float step = 1.0f / 30.0f;
    Emitter::SetTimeStep(step);
    emitter.Backdate(1.0f);
    EXPECT_EQ(emitter.GetReleaseCountExpectedNextUpdate(), 5);
    emitter.Update();
    // Due 1 + step, 0.75 + step, ... seconds back: each has flown its own time since then, and the step.
    for (int index = 0; index < 5; ++index)
    {
        const float flight = 1.0f + 2.0f * step - 0.25f * static_cast<float>(index);
        EXPECT_NEAR(emitter.GetParticleArray()[index].position.x, flight, 1e-5f) << index;
        EXPECT_NEAR(emitter.GetParticleArray()[index].age, flight / 4.0f, 1e-5f) << index;
    }
    EXPECT_GT(emitter.GetParticleArray()[5].age, Emitter::c_lastLivingAge);
    EXPECT_NEAR(emitter.GetReleaseTimer(), 0.25f - step, 1e-6f);
}

TEST_F(ParticleEmitter, TheEnabledCountLimitsTheRing)
{
    Emitter emitter(6, false);
    const std::pair<int, int> cases[] = {{0, 6}, {-3, 6}, {4, 4}, {9, 6}, {1, 1}};
    for (const auto& [asked, enabled] : cases)
    {
        emitter.SetEnabledParticleCount(asked);
        EXPECT_EQ(emitter.GetEnabledParticleCount(), enabled) << asked;
    }

    // Releases wrap round the enabled part; lowered below the ring index, the ring starts again at 0.
    emitter.SetEnabledParticleCount(4);
    emitter.SetReleaseRate(64.0f);
    emitter.SetParticleLife(100.0f);
    Emitter::SetTimeStep(3.0f / 64.0f);
    emitter.Update();
    EXPECT_EQ(emitter.GetNextReleaseIndex(), 3);
    emitter.SetEnabledParticleCount(2);
    emitter.Update();
    EXPECT_EQ(LiveCount(emitter), 2);
    const Emitter::ParticleBase* particles = emitter.GetParticleArray();
    EXPECT_LT(particles[2].age, Emitter::c_lastLivingAge);  // released while it was enabled, and left alone since
    EXPECT_GT(particles[3].age, Emitter::c_unreleasedAge);  // aged while enabled, never released
    EXPECT_EQ(particles[4].age, Emitter::c_unreleasedAge);
    EXPECT_EQ(particles[5].age, Emitter::c_unreleasedAge);
}

TEST_F(ParticleEmitter, IntervalsThatCannotRaiseTheTimerStopTheReleases)
{
    for (const float rate : {HUGE_VALF, -2.0f, 1e12f})
    {
        Emitter emitter(4, false);
        emitter.SetReleaseRate(rate);
        emitter.Backdate(1.0f);
        Emitter::SetTimeStep(0.5f);
        EXPECT_LE(emitter.GetReleaseCountExpectedNextUpdate(), 1000) << rate;
        emitter.Update();  // returns
        EXPECT_EQ(emitter.GetReleaseTimer(), 0.0f) << rate;
    }
    // A factory's emitter has no particles and does nothing.
    Emitter empty(true);
    empty.Backdate(1.0f);
    EXPECT_EQ(empty.GetReleaseCountExpectedNextUpdate(), 0);
    empty.Update();
    EXPECT_EQ(empty.GetReleaseTimer(), -1.0f);
    EXPECT_TRUE(empty.IsFinished());
}

TEST_F(ParticleEmitter, FinishedWhenNoEnabledParticleLives)
{
    Emitter emitter(3, false);
    EXPECT_TRUE(emitter.IsFinished());
    emitter.SetParticleLife(0.25f);
    emitter.SetReleaseRate(0.5f);
    Emitter::SetTimeStep(0.1f);
    emitter.Update();
    EXPECT_FALSE(emitter.IsFinished());
    emitter.EnableRelease(false);
    for (int update = 0; update < 3; ++update)
    {
        emitter.Update();
    }
    EXPECT_TRUE(emitter.IsFinished());
    emitter.Reset();
    EXPECT_EQ(emitter.GetParticleArray()[0].age, Emitter::c_unreleasedAge);
    EXPECT_EQ(emitter.GetReleaseTimer(), 0.0f);
}

TEST_F(ParticleEmitter, TheSpreadStaysWithinItsRange)
{
    for (int call = 0; call < 512; ++call)
    {
        const float value = Emitter::Random();
        EXPECT_GE(value, -1.0f);
        EXPECT_LE(value, 127.0f / 128.0f);
        EXPECT_EQ(value * 128.0f, std::floor(value * 128.0f));  // steps of 1/128
    }

    zlxParticleEmitterBallistic emitter;
    Emitter(64, false).CloneData(emitter);
    emitter.SetReleaseRate(1000.0f);
    emitter.SetReleaseVelocity({1.0f, -2.0f, 3.0f});
    Emitter::SetTimeStep(0.0f);
    emitter.Backdate(0.063f);
    emitter.Update();
    for (int index = 0; index < 64; ++index)
    {
        EXPECT_EQ(emitter.GetParticleArray()[index].velocity, mlVector3D(1.0f, -2.0f, 3.0f)) << index;
    }
    emitter.SetReleaseVelocitySpread(0.5f);
    emitter.Backdate(0.063f);
    emitter.Update();
    float lowest = 1.0f;
    float highest = -1.0f;
    for (int index = 0; index < 64; ++index)
    {
        const mlVector3D offset = emitter.GetParticleArray()[index].velocity - mlVector3D(1.0f, -2.0f, 3.0f);
        for (const float component : {offset.x, offset.y, offset.z})
        {
            EXPECT_GE(component, -0.5f);
            EXPECT_LE(component, 0.5f * 127.0f / 128.0f);
            lowest = std::fmin(lowest, component);
            highest = std::fmax(highest, component);
        }
    }
    EXPECT_LT(lowest, -0.3f);
    EXPECT_GT(highest, 0.3f);
}

TEST_F(ParticleEmitter, ColourAndRadiusFunctionsFollowTheAge)
{
    Emitter emitter(1, false);
    emitter.SetColor({0.5f, 1.0f, 0.5f, 0.25f});
    emitter.SetRadius(2.0f);
    Emitter::ParticleBase particle;
    particle.pad = 0x12345678;
    struct Case
    {
        Emitter::ColorFunction function;
        float age;
        uint32_t color;
    };
    const Case cases[] = {
        {Emitter::ColorFunction_Default, 0.5f, 0x7FFF7F3F},
        {Emitter::ColorFunction_FadeToBlack, 0.5f, 0x3F7F3F1F},
        {Emitter::ColorFunction_Rainbow, 0.0f, 0x7FFF0000},
        {Emitter::ColorFunction_Rainbow, 0.25f, 0x7F7FFF00},  // h = 1.5: green, red falling
        {Emitter::ColorFunction_Rainbow, 0.5f, 0x7F00FFFF},   // h = 3: blue, green falling from 1
        {Emitter::ColorFunction_Rainbow, 0.75f, 0x7F7F00FF},  // h = 4.5: blue, red rising
        {Emitter::ColorFunction_Rainbow, 1.0f, 0x7FFF0000},
        {Emitter::ColorFunction_BlackBody, 0.5f, 0xFF7F3F1F},
        {Emitter::ColorFunction_UsePad, 0.5f, 0x12345678},
    };
    for (const Case& test : cases)
    {
        particle.age = test.age;
        EXPECT_EQ(test.function(emitter, particle), test.color) << test.age;
    }

    particle.age = 0.75f;
    EXPECT_EQ(Emitter::RadiusFunction_Default(emitter, particle), 2.0f);
    emitter.SetRadiusDelta(4.0f);
    EXPECT_EQ(emitter.GetRadiusFunction(), Emitter::RadiusFunction_LinearGrowth);
    EXPECT_EQ(emitter.GetRadiusFunctionId(), 1);
    EXPECT_EQ(emitter.GetRadiusFunction()(emitter, particle), 5.0f);

    // A function of no table keeps the id that the file will hold.
    emitter.SetColorFunction(Emitter::ColorFunction_BlackBody);
    emitter.SetColorFunction([](const Emitter&, const Emitter::ParticleBase&) { return 0u; });
    EXPECT_EQ(emitter.GetColorFunctionId(), 3);
}

TEST_F(ParticleEmitter, BoundingVolumesHoldWhereParticlesCanReach)
{
    Emitter emitter(1, false);
    emitter.SetPosition({1.0f, 0.0f, 0.0f});
    emitter.SetParticleLife(2.0f);
    emitter.SetReleaseVelocity({0.0f, 3.0f, 0.0f});
    emitter.SetRadiusDelta(0.5f);
    const zlBoundingVolume straight = emitter.GetBoundingVolume();
    EXPECT_EQ(straight.GetSphereCentre(), mlVector3D(1.0f, 3.0f, 0.0f));
    EXPECT_EQ(straight.GetSphereRadius(), 3.5f);

    zlxParticleEmitterBallistic ballistic;
    emitter.CloneData(ballistic);
    ballistic.SetReleaseVelocitySpread(1.0f);
    ballistic.SetAcceleration({0.0f, 0.0f, -2.0f});
    const zlBoundingVolume thrown = ballistic.GetBoundingVolume();
    EXPECT_EQ(thrown.GetSphereCentre(), mlVector3D(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(thrown.GetSphereRadius(), 0.5f + 2.0f * (1.0f + 3.0f) + 4.0f * 2.0f);
}

TEST_F(ParticleEmitter, ACloneCopiesTheRingAndTransformsTurnOnlyTheSettings)
{
    zlxParticleEmitterBallistic source;
    Emitter(3, false).CloneData(source);
    source.SetReleaseVelocity({1.0f, 0.0f, 0.0f});
    source.SetAcceleration({0.0f, 0.0f, -1.0f});
    source.SetDamping(0.25f);
    source.SetEnabledParticleCount(2);
    Emitter::SetTimeStep(0.5f);
    source.Update();

    zlxParticleEmitterBallistic copy;
    source.CloneData(copy);
    ASSERT_EQ(copy.GetParticleCount(), 3);
    EXPECT_NE(copy.GetParticleArray(), source.GetParticleArray());
    EXPECT_EQ(copy.GetEnabledParticleCount(), 2);
    EXPECT_EQ(copy.GetNextReleaseIndex(), source.GetNextReleaseIndex());
    EXPECT_EQ(copy.GetReleaseTimer(), source.GetReleaseTimer());
    EXPECT_EQ(copy.GetDamping(), 0.25f);
    for (int index = 0; index < 3; ++index)
    {
        EXPECT_EQ(copy.GetParticleArray()[index].position, source.GetParticleArray()[index].position);
        EXPECT_EQ(copy.GetParticleArray()[index].age, source.GetParticleArray()[index].age);
    }

    // A quarter turn about z: the settings turn, the particles in flight stay.
    const mlVector3D flying = copy.GetParticleArray()[0].position;
    copy.TransformCoordinates(mlTransform(mlQuaternion(mlVector3D(0.0f, 0.0f, 1.0f), 1.5707964f), {}, 1.0f));
    ExpectNear(copy.GetReleaseVelocity(), {0.0f, 1.0f, 0.0f});
    ExpectNear(copy.GetAcceleration(), {0.0f, 0.0f, -1.0f});
    EXPECT_EQ(copy.GetParticleArray()[0].position, flying);
}

TEST_F(ParticleEmitter, EmittersBelowRootLevelReleaseIntoWorldSpace)
{
    zlScene scene;
    auto* parent = new zlSceneNode;
    parent->SetParent(&scene, 0);
    parent->SetPosition({0.0f, 10.0f, 0.0f});
    auto* group = new zlxEffectGroup;
    group->SetParent(parent, 0);
    group->SetPosition({5.0f, 0.0f, 0.0f});
    auto* emitter = new Emitter(2, true);
    emitter->SetPosition({1.0f, 0.0f, 0.0f});
    group->AddEffect(emitter);
    zlxEffectManager::SetAllowUpdateViaSceneTree(false);

    zlxEffectManager::Update(0.75f);
    EXPECT_EQ(emitter->GetParticleArray()[0].position, mlVector3D(6.0f, 10.0f, 0.0f));
    emitter->UpdateInWorldSpace(false);
    zlxEffectManager::Update(0.75f);
    EXPECT_EQ(emitter->GetParticleArray()[1].position, mlVector3D(1.0f, 0.0f, 0.0f));
}
