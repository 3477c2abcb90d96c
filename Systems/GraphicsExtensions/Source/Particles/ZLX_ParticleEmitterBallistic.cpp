/*
 * Extends the base emitter with a random spread of release velocity, a constant acceleration and
 * damping. The base Update drives the release timer and the ring, while Release and Tick here add
 * the spread and integrate the motion. The factory makes instances under the type name that
 * GetEffectType also returns.
 */
#include "ZLX_ParticleEmitterBallistic.h"

#include "ZLX_EffectFactory.h"

namespace
{
const nuxString& zlxEffectEmitterBallistic_TypeName()
{
    // A local static is built on first use, so the name is ready even when asked for during static
    // initialisation.
    static const nuxString name("EmitterBallistic");
    return name;
}

class zlxParticleEmitterBallisticFactory : public zlxEffectFactory
{
public:
    zlxEffectBase* CreateInstance() override { return new zlxParticleEmitterBallistic; }
    const nuxString& GetEffectName() override { return zlxEffectEmitterBallistic_TypeName(); }
};

zlxParticleEmitterBallisticFactory zlxParticleEmitterBallisticFactoryInstance;
}  // namespace

zlxParticleEmitterBallistic::zlxParticleEmitterBallistic() : zlxParticleEmitterBase(true)
{
    // Must follow the base constructor, whose Initialise sets RenderStyle_Balls.
    SetRenderStyle(RenderStyle_Streaks);
}

zlxParticleEmitterBallistic::~zlxParticleEmitterBallistic() = default;

void zlxParticleEmitterBallistic::TransformCoordinates(const mlTransform& transform)
{
    zlxParticleEmitterBase::TransformCoordinates(transform);
    m_acceleration = transform.TransformVector(m_acceleration);
}

const nuxString& zlxParticleEmitterBallistic::GetEffectType() const
{
    return zlxEffectEmitterBallistic_TypeName();
}

void zlxParticleEmitterBallistic::CloneData(zlxEffectBase& target) const
{
    zlxParticleEmitterBase::CloneData(target);
    if (auto* ballistic = dynamic_cast<zlxParticleEmitterBallistic*>(&target))
    {
        ballistic->m_releaseVelocitySpread = m_releaseVelocitySpread;
        ballistic->m_acceleration = m_acceleration;
        ballistic->m_damping = m_damping;
    }
}

zlBoundingVolume zlxParticleEmitterBallistic::GetBoundingVolume() const
{
    const float life = 1.0f / GetAgeRate();
    // The acceleration term is twice the undamped distance of half a t squared: a life of 2 and an
    // acceleration of 1 add 4, not 2.
    const float reach = GetRadiusDelta() + life * (m_releaseVelocitySpread + GetReleaseVelocity().Magnitude()) +
                        life * life * m_acceleration.Magnitude();
    return {m_position, reach};
}

void zlxParticleEmitterBallistic::Release(int index)
{
    // The base overwrites the velocity, so the spread has to be added afterwards.
    zlxParticleEmitterBase::Release(index);
    if (m_releaseVelocitySpread > 0.0f)
    {
        mlVector3D& velocity = GetParticleArray()[index].velocity;
        velocity.x += m_releaseVelocitySpread * Random();
        velocity.y += m_releaseVelocitySpread * Random();
        velocity.z += m_releaseVelocitySpread * Random();
    }
}

void zlxParticleEmitterBallistic::Tick(float timeStep, int first, int last)
{
    ParticleBase* particles = GetParticleArray();
    const float ageRate = GetAgeRate();
    for (int index = first; index <= last; ++index)
    {
        ParticleBase& particle = particles[index];
        particle.age += timeStep * ageRate;
        particle.position += particle.velocity * timeStep;
        const mlVector3D accelerated = particle.velocity + m_acceleration * timeStep;
        // Damping acts on the velocity after acceleration: 10 with acceleration -10, damping 0.5
        // and a step of 0.1 becomes 9, then 9 - 0.45 = 8.55. The position above has already moved
        // with the old velocity.
        particle.velocity = accelerated - (accelerated * m_damping) * timeStep;
    }
}
