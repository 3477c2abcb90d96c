// One frame of a ballistic emitter whose ring is full: the releases due, every particle stepped under gravity and
// damping, then drawn as streaks facing the camera into a device that only counts the vertices it is given. The
// cost should grow with the particles and nothing else: ten times as many should take about ten times as long.

#include <benchmark/benchmark.h>

#include "ML_Matrix3x4.h"
#include "ZLX_EffectManager.h"
#include "ZLX_ParticleEmitterBallistic.h"
#include "ZL_RenderDeviceBase.h"

namespace
{
constexpr float c_frameTime = 1.0f / 60.0f;
constexpr float c_particleLife = 2.0f;

class CountingDevice : public zlRenderDeviceBase
{
public:
    void RenderPrimitive(zlRenderPrimitiveType, const zlPrimitiveVertex*, int count) override { m_vertices += count; }

    int64_t m_vertices = 0;
};

void EffectsParticles(benchmark::State& state)
{
    const auto particles = static_cast<int>(state.range(0));
    zlxEffectManager::Startup();
    CountingDevice device;
    zlxParticleEmitterBallistic emitter;
    zlxParticleEmitterBase(particles, false).CloneData(emitter);
    emitter.SetParticleLife(c_particleLife);
    emitter.SetReleaseRate(static_cast<float>(particles) / c_particleLife);
    emitter.SetReleaseVelocity({0.0f, 2.0f, 6.0f});
    emitter.SetReleaseVelocitySpread(1.5f);
    emitter.SetAcceleration({0.0f, 0.0f, -9.8f});
    emitter.SetDamping(0.2f);
    emitter.SetRenderStyle(zlxParticleEmitterBase::RenderStyle_Streaks);
    emitter.Backdate(c_particleLife);  // a full ring from the first frame on
    const mlMatrix3x4 camera({1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {-20.0f, 0.0f, 2.0f});
    zlxEffectManager::Update(c_frameTime);

    for (auto _ : state)
    {
        zlxEffectManager::Update(c_frameTime);
        emitter.Render(camera);
    }
    state.counters["vertices"] = static_cast<double>(device.m_vertices) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * particles);
    zlxEffectManager::Shutdown();
}
}  // namespace

BENCHMARK(EffectsParticles)->Name("Effects/Particles")->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
