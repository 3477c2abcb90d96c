/*
 * Reads and writes emitters through one field sequence, so the order of calls is the stored
 * layout. The ballistic emitter runs the base part first, then its own version and fields. On
 * input the base converts the stored rate, life and function ids into the interval, age rate and
 * function pointers that the emitter runs on.
 */
#include "QL_Serialiser.h"
#include "ZLX_EffectRecords.h"
#include "ZLX_ParticleEmitterBallistic.h"
#include "ZLX_ParticleFunctionTables.h"
#include "ZL_Serialise.h"

bool zlxParticleEmitterBase::SerialiseData(qlSerialiser& serialiser)
{
    if (!zlxEffectBase::SerialiseData(serialiser) || !SerialiseVersion(serialiser, c_codeVersion))
    {
        return false;
    }
    int particleCount = m_particleCount;
    // The stored form is a rate and a life: an interval of 0.05 is written as 20, an age rate of
    // 0.25 as 4.
    float releaseRate = 1.0f / m_releaseInterval;
    float particleLife = 1.0f / m_ageRate;
    int renderStyle = m_renderStyle;
    zlxSerialiseEffectField(serialiser, "Particle count: ", particleCount);
    zlxSerialiseEffectField(serialiser, "Release rate: ", releaseRate);
    zlxSerialiseEffectField(serialiser, "Particle life: ", particleLife);
    zlxSerialiseEffectField(serialiser, "Release velocity: (", m_releaseVelocity);
    zlxSerialiseEffectField(serialiser, "Radius delta: ", m_radiusDelta);
    zlxSerialiseEffectField(serialiser, "Release enabled: ", m_releaseEnabled);
    zlxSerialiseEffectField(serialiser, "Update in world space: ", m_inWorldSpace);
    zlSerialise(serialiser, renderStyle, "RenderStyle:");
    zlSerialise(serialiser, m_radiusFunctionId, "RadiusFunction:");
    zlSerialise(serialiser, m_colorFunctionId, "ColorFunction:");
    zlSerialise(serialiser, m_vertexFunctionId, "VertexFunction:");
    if (!serialiser.IsInput())
    {
        return true;
    }
    // The locals may hold nothing useful after a failed read, so they reach the members after this
    // check.
    if (!serialiser.Good())
    {
        return false;
    }
    // Runs before AllocateParticles, so a damaged count cannot ask for a huge array.
    if (particleCount < 0 || particleCount > c_maxParticleCount)
    {
        serialiser.SetGood(false);  // a count no emitter has: the file is damaged
        return false;
    }

    using namespace zlxParticleFunctionTables;
    m_releaseInterval = 1.0f / releaseRate;
    m_ageRate = 1.0f / particleLife;
    m_renderStyle = static_cast<RenderStyle>(renderStyle);
    // Loading drops the particles in flight and enables the full count.
    AllocateParticles(particleCount);
    m_releaseTimer = 0.0f;
    // Function addresses can differ between builds, so the ids are stored and looked up again
    // here.
    Select(c_radiusFunctions, m_radiusFunctionId, m_radiusFunction);
    Select(c_colorFunctions, m_colorFunctionId, m_colorFunction);
    Select(c_vertexFunctions, m_vertexFunctionId, m_vertexFunction);
    return true;
}

bool zlxParticleEmitterBallistic::SerialiseData(qlSerialiser& serialiser)
{
    // The base call must succeed before the version is read, because the short circuit leaves the
    // stream untouched after a failure.
    if (!zlxParticleEmitterBase::SerialiseData(serialiser) || !SerialiseVersion(serialiser, c_codeVersion))
    {
        return false;
    }
    zlxSerialiseEffectField(serialiser, "Release velocity spread: ", m_releaseVelocitySpread);
    zlxSerialiseEffectField(serialiser, "Acceleration: (", m_acceleration);
    zlxSerialiseEffectField(serialiser, "Damping: ", m_damping);
    return serialiser.Good();
}
