/*
 * Runs an emitter over a fixed array of particles used as a ring. Update counts a timer down by
 * the shared time step, releases the particles that have fallen due, and then ticks the enabled
 * range. Age is a share of the lifetime, with m_ageRate as the reciprocal of that lifetime, so 1
 * marks its end. Dead particles stay in the array until the ring reaches their place again.
 */
#include "ZLX_ParticleEmitterBase.h"

#include "ZLX_EffectFactory.h"
#include "ZLX_EffectManager.h"
#include "ZLX_ParticleFunctionTables.h"

#include <algorithm>

namespace
{
const nuxString& zlxEffectEmitterBase_TypeName()
{
    static const nuxString name("Emitter");
    return name;
}

/// The seed of Random, shared by every emitter.
constinit uint32_t s_randomSeed = 0;
constexpr uint32_t c_randomMultiplier = 1103515245u;
constexpr uint32_t c_randomIncrement = 12345u;
constexpr int c_randomShift = 16;
constexpr uint32_t c_randomMask = 0xFF;
constexpr float c_randomMiddle = 128.0f;

class zlxParticleEmitterBaseFactory : public zlxEffectFactory
{
public:
    zlxEffectBase* CreateInstance() override { return new zlxParticleEmitterBase(true); }
    const nuxString& GetEffectName() override { return zlxEffectEmitterBase_TypeName(); }
};

zlxParticleEmitterBaseFactory zlxParticleEmitterBaseFactoryInstance;
}  // namespace

zlxParticleEmitterBase::zlxParticleEmitterBase(int particleCount, bool addToUpdateList)
{
    AllocateParticles(particleCount);
    Initialise(addToUpdateList);
}

zlxParticleEmitterBase::zlxParticleEmitterBase(bool addToUpdateList)
{
    Initialise(addToUpdateList);
}

zlxParticleEmitterBase::~zlxParticleEmitterBase()
{
    zlxEffectManager::RemoveFromUpdateList(this);
}

// Leaves the particle array and its counts alone, which lets the other constructor allocate before
// calling this.
void zlxParticleEmitterBase::Initialise(bool addToUpdateList)
{
    m_nextReleaseIndex = 0;
    m_releaseTimer = 0.0f;
    m_releaseInterval = 1.0f;
    m_ageRate = 1.0f;
    m_radiusDelta = 0.0f;
    m_releaseEnabled = true;
    m_inWorldSpace = true;
    m_renderStyle = RenderStyle_Balls;
    m_radiusFunction = RadiusFunction_Default;
    m_colorFunction = ColorFunction_Default;
    m_vertexFunction = VertexFunction_Default;
    m_radiusFunctionId = 0;
    m_colorFunctionId = 0;
    m_vertexFunctionId = 0;
    if (addToUpdateList)
    {
        zlxEffectManager::AddToUpdateList(this);
    }
}

// Replaces the array, so existing particles are lost. A negative count becomes 0 with a null
// array. The enabled count goes back to the full count and the ring to its start, so callers that
// want other values must set them afterwards.
void zlxParticleEmitterBase::AllocateParticles(int count)
{
    m_particleCount = std::max(count, 0);
    m_enabledParticleCount = m_particleCount;
    m_particles =
        m_particleCount > 0 ? std::make_unique<ParticleBase[]>(static_cast<size_t>(m_particleCount)) : nullptr;
    m_nextReleaseIndex = 0;
}

void zlxParticleEmitterBase::Reset()
{
    // Covers the disabled particles too, so raising the enabled count later does not bring old
    // ones back.
    for (int index = 0; index < m_particleCount; ++index)
    {
        m_particles[static_cast<size_t>(index)].age = c_unreleasedAge;
    }
    m_releaseTimer = 0.0f;
    m_nextReleaseIndex = 0;
}

void zlxParticleEmitterBase::TransformCoordinates(const mlTransform& transform)
{
    zlxEffectBase::TransformCoordinates(transform);
    m_releaseVelocity = transform.TransformVector(m_releaseVelocity);
}

const nuxString& zlxParticleEmitterBase::GetEffectType() const
{
    return zlxEffectEmitterBase_TypeName();
}

void zlxParticleEmitterBase::CloneData(zlxEffectBase& target) const
{
    zlxEffectBase::CloneData(target);
    if (auto* emitter = dynamic_cast<zlxParticleEmitterBase*>(&target))
    {
        CloneEmitterData(*emitter);
    }
}

void zlxParticleEmitterBase::CloneEmitterData(zlxParticleEmitterBase& target) const
{
    target.m_releaseEnabled = m_releaseEnabled;
    target.m_inWorldSpace = m_inWorldSpace;
    // Has to come before the copy, which needs an array of the right size, and before the enabled
    // count and ring index are assigned, since allocation resets both.
    target.AllocateParticles(m_particleCount);
    target.m_enabledParticleCount = m_enabledParticleCount;
    std::copy(m_particles.get(), m_particles.get() + m_particleCount, target.m_particles.get());
    target.m_renderStyle = m_renderStyle;
    target.m_nextReleaseIndex = m_nextReleaseIndex;
    target.m_releaseTimer = m_releaseTimer;
    target.m_releaseInterval = m_releaseInterval;
    target.m_ageRate = m_ageRate;
    target.m_releaseVelocity = m_releaseVelocity;
    target.m_radiusDelta = m_radiusDelta;
    target.m_radiusFunction = m_radiusFunction;
    target.m_colorFunction = m_colorFunction;
    target.m_vertexFunction = m_vertexFunction;
    target.m_radiusFunctionId = m_radiusFunctionId;
    target.m_colorFunctionId = m_colorFunctionId;
    target.m_vertexFunctionId = m_vertexFunctionId;
}

void zlxParticleEmitterBase::Update()
{
    if (m_particleCount <= 0)
    {
        return;  // made by a factory and never read or cloned into: nothing to release
    }
    if (m_releaseEnabled)
    {
        m_releaseTimer -= s_timeStep;
    }
    // One update can release several particles. With the timer at 0, a step of 0.1 and an interval
    // of 0.04, the timer runs through -0.1, -0.06 and -0.02, giving three releases, and ends at
    // 0.02, which carries over to the next update.
    while (m_releaseTimer < 0.0f)
    {
        // The enabled count may have been lowered past the ring index since the last release.
        if (m_nextReleaseIndex >= m_enabledParticleCount)
        {
            m_nextReleaseIndex = 0;
        }
        const int index = m_nextReleaseIndex;
        Release(index);
        // The negated timer is how long ago this release was due. Ticking by it spaces particles
        // of one update along their path instead of stacking them at the emitter.
        Tick(-m_releaseTimer, index, index);
        // The ring does not check whether the next particle is still alive. With 5 enabled, an
        // interval of 0.1 and a lifetime of 1, a place is reused after 0.5, at about half its
        // life.
        m_nextReleaseIndex = index + 1 < m_enabledParticleCount ? index + 1 : 0;

        // An interval that cannot raise the timer (0, negative or lost in rounding) would release for ever.
        const float nextTimer = m_releaseTimer + m_releaseInterval;
        if (!(nextTimer > m_releaseTimer))
        {
            m_releaseTimer = 0.0f;
            break;
        }
        m_releaseTimer = nextTimer;
    }
    Tick(s_timeStep, 0, m_enabledParticleCount - 1);
}

// Restarts age, position and velocity, and leaves `pad` as it was.
void zlxParticleEmitterBase::Release(int index)
{
    ParticleBase& particle = m_particles[static_cast<size_t>(index)];
    particle.age = 0.0f;
    if (s_isRootLevel)
    {
        particle.position = m_position;
        particle.velocity = m_releaseVelocity;
        return;
    }
    // Below root level the emitter's coordinates are local. The velocity is a direction, so it
    // goes through TransformVector, not TransformPoint.
    const mlTransform& localToWorld = GetLocalToWorld();
    particle.position = localToWorld.TransformPoint(m_position);
    particle.velocity = localToWorld.TransformVector(m_releaseVelocity);
}

void zlxParticleEmitterBase::Tick(float timeStep, int first, int last)
{
    for (int index = first; index <= last; ++index)
    {
        ParticleBase& particle = m_particles[static_cast<size_t>(index)];
        // With a lifetime of 4 the rate is 0.25, and a step of 0.1 adds 0.025. Age is not clamped
        // and keeps growing after death; readers compare it with c_lastLivingAge.
        particle.age += m_ageRate * timeStep;
        particle.position += particle.velocity * timeStep;
    }
}

zlBoundingVolume zlxParticleEmitterBase::GetBoundingVolume() const
{
    // Encloses the straight path of one lifetime from its midpoint. Velocity (3, 0, 0) at rate 0.5
    // travels 6, so the centre lies 3 ahead of the emitter and the radius is 3 plus the growth.
    const float life = 1.0f / m_ageRate;
    const mlVector3D travel = m_releaseVelocity * life;
    return {m_position + travel * 0.5f, travel.Magnitude() * 0.5f + m_radiusDelta};
}

// Also switches the radius function to linear growth, so a caller wanting a different function
// must set it after this call.
void zlxParticleEmitterBase::SetRadiusDelta(float delta)
{
    m_radiusDelta = delta;
    SetRadiusFunction(RadiusFunction_LinearGrowth);
}

void zlxParticleEmitterBase::SetRadiusFunction(RadiusFunction function)
{
    using namespace zlxParticleFunctionTables;
    m_radiusFunction = function;
    const int32_t id = IdOf(c_radiusFunctions, function);
    // SerialiseData stores the id, not the pointer. A function without a table entry leaves the
    // former id in place, so a saved emitter then names the earlier function. The colour and
    // vertex setters work the same way.
    m_radiusFunctionId = id != c_noId ? id : m_radiusFunctionId;
}

void zlxParticleEmitterBase::SetColorFunction(ColorFunction function)
{
    using namespace zlxParticleFunctionTables;
    m_colorFunction = function;
    const int32_t id = IdOf(c_colorFunctions, function);
    m_colorFunctionId = id != c_noId ? id : m_colorFunctionId;
}

void zlxParticleEmitterBase::SetVertexFunction(VertexFunction function)
{
    using namespace zlxParticleFunctionTables;
    m_vertexFunction = function;
    const int32_t id = IdOf(c_vertexFunctions, function);
    m_vertexFunctionId = id != c_noId ? id : m_vertexFunctionId;
}

void zlxParticleEmitterBase::SetEnabledParticleCount(int count)
{
    // Zero or less means the full count. Of 100 particles, 0 and 250 both enable 100, while 30
    // enables 30.
    m_enabledParticleCount = count <= 0 ? m_particleCount : std::min(count, m_particleCount);
}

bool zlxParticleEmitterBase::IsFinished() const
{
    for (int index = 0; index < m_enabledParticleCount; ++index)
    {
        // Written as a negation so that a NaN age counts as unfinished. An emitter with no
        // particles skips the loop and reports finished.
        if (!(m_particles[static_cast<size_t>(index)].age >= c_lastLivingAge))
        {
            return false;
        }
    }
    return true;
}

// Replays the timer arithmetic of Update on a copy, without releasing anything. The two loops must
// change together or the forecast drifts from the real count.
int zlxParticleEmitterBase::GetReleaseCountExpectedNextUpdate() const
{
    if (m_particleCount <= 0)
    {
        return 0;  // the update does nothing
    }
    float timer = m_releaseEnabled ? m_releaseTimer - s_timeStep : m_releaseTimer;
    int count = 0;
    while (timer < 0.0f)
    {
        ++count;
        const float nextTimer = timer + m_releaseInterval;
        if (!(nextTimer > timer))
        {
            break;  // the update stops releasing here too
        }
        timer = nextTimer;
    }
    return count;
}

float zlxParticleEmitterBase::Random()
{
    // A linear congruential generator; the unsigned product wraps by definition. Emitters share
    // the seed, so an extra draw in one changes the values the others get.
    s_randomSeed = s_randomSeed * c_randomMultiplier + c_randomIncrement;
    // Takes bits 16 to 23, since the lowest bits of such a generator repeat after short cycles.
    // The byte 0 to 255 maps to -1 up to 0.9921875, with 128 giving 0. From seed 0 the first draw
    // is 12345 >> 16 = 0, hence -1.
    return (static_cast<float>((s_randomSeed >> c_randomShift) & c_randomMask) - c_randomMiddle) / c_randomMiddle;
}
