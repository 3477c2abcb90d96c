#pragma once

#include "ML_Vector3D.h"
#include "ZLX_EffectBase.h"

#include <cstdint>
#include <memory>

struct zlPrimitiveVertex;

/// An effect that owns a fixed ring of particles: it releases them one after another from its position at a steady
/// rate with a release velocity, ages them over a fixed life and moves them in straight lines every update. How
/// they are drawn is the render style: camera-facing balls, streaks along the velocity, streaks blurred by the
/// camera's motion too, or one ribbon through the particles in release order.
///
/// Particles of an emitter that renders in world space inside a group that is not at root level live in world
/// space; all others live in the group's space. Updates allocate nothing: the ring is allocated when the emitter
/// is made, read or cloned.
class zlxParticleEmitterBase : public zlxEffectBase
{
public:
    static constexpr float c_unreleasedAge = 2.0f;
    static constexpr float c_lastLivingAge = 1.0f;
    /// The most particles a file may ask for; a larger count is damage.
    static constexpr int c_maxParticleCount = 65536;

    struct ParticleBase
    {
        /// 0 at release, alive up to 1, c_unreleasedAge when never released or reset.
        float age = c_unreleasedAge;
        mlVector3D position;
        mlVector3D velocity;  ///< per second
        /// A packed ARGB colour for ColorFunction_UsePad; the strip style keeps its neighbour mask here.
        uint32_t pad = 0;
    };

    enum RenderStyle : int32_t
    {
        RenderStyle_Balls = 0,
        RenderStyle_Streaks = 1,
        RenderStyle_MotionBlur = 2,
        RenderStyle_Strip = 3,
    };

    using RadiusFunction = float (*)(const zlxParticleEmitterBase&, const ParticleBase&);
    /// Returns packed ARGB.
    using ColorFunction = unsigned (*)(const zlxParticleEmitterBase&, const ParticleBase&);
    /// Fills the colour and texture coordinates of four vertices from `first` (two for the strip tiling).
    using VertexFunction = void (*)(zlPrimitiveVertex* first, const zlxParticleEmitterBase&, const ParticleBase&);

    /// `particleCount` particles, all unreleased; joins the manager's update list when asked.
    zlxParticleEmitterBase(int particleCount, bool addToUpdateList);
    /// No particles, as the factories make it: it does nothing until it is read or cloned into.
    explicit zlxParticleEmitterBase(bool addToUpdateList);
    /// Leaves the update list and the group.
    ~zlxParticleEmitterBase() override;

    /// The defaults again, but not the particles, the release velocity or the effect fields.
    void Initialise(bool addToUpdateList);

    // Effect operations.
    /// Every particle unreleased, the release timer and ring index back to 0.
    void Reset() override;
    /// The position and radius, and the release velocity; particles in flight stay where they are.
    void TransformCoordinates(const mlTransform& transform) override;
    const nuxString& GetEffectType() const override;
    void CloneData(zlxEffectBase& target) const override;
    bool SerialiseData(qlSerialiser& serialiser) override;
    int GetCodeVersion() const override { return c_codeVersion; }
    void Render(const mlMatrix3x4& cameraMatrix) override;
    /// Releases what is due, then advances every enabled particle by the time step.
    void Update() override;
    bool RenderInWorldSpace() override { return m_inWorldSpace; }
    /// The sphere the particles can reach over one life.
    zlBoundingVolume GetBoundingVolume() const override;
    /// Starts particle `index` from the emitter.
    virtual void Release(int index);
    /// Advances particles `first` to `last` by `timeStep` seconds.
    virtual void Tick(float timeStep, int first, int last);

    // Settings.
    void SetReleaseVelocity(const mlVector3D& velocity) { m_releaseVelocity = velocity; }
    const mlVector3D& GetReleaseVelocity() const { return m_releaseVelocity; }
    void EnableRelease(bool enable) { m_releaseEnabled = enable; }
    bool IsReleaseEnabled() const { return m_releaseEnabled; }
    void UpdateInWorldSpace(bool inWorldSpace) { m_inWorldSpace = inWorldSpace; }
    void SetRenderStyle(RenderStyle style) { m_renderStyle = style; }
    RenderStyle GetRenderStyle() const { return m_renderStyle; }
    /// Particles a second.
    void SetReleaseRate(float rate) { m_releaseInterval = 1.0f / rate; }
    float GetReleaseInterval() const { return m_releaseInterval; }
    void SetParticleLife(float seconds) { m_ageRate = 1.0f / seconds; }
    float GetAgeRate() const { return m_ageRate; }
    /// Growth of the radius over a life; switches to linear growth.
    void SetRadiusDelta(float delta);
    float GetRadiusDelta() const { return m_radiusDelta; }
    /// A function of no table keeps the previous id.
    void SetRadiusFunction(RadiusFunction function);
    void SetColorFunction(ColorFunction function);
    void SetVertexFunction(VertexFunction function);
    RadiusFunction GetRadiusFunction() const { return m_radiusFunction; }
    ColorFunction GetColorFunction() const { return m_colorFunction; }
    VertexFunction GetVertexFunction() const { return m_vertexFunction; }
    int32_t GetRadiusFunctionId() const { return m_radiusFunctionId; }
    int32_t GetColorFunctionId() const { return m_colorFunctionId; }
    int32_t GetVertexFunctionId() const { return m_vertexFunctionId; }
    /// 0 or less enables all, otherwise at most the particle count.
    void SetEnabledParticleCount(int count);
    int32_t GetEnabledParticleCount() const { return m_enabledParticleCount; }
    int32_t GetParticleCount() const { return m_particleCount; }
    /// The next update releases what the last `seconds` would have released.
    void Backdate(float seconds) { m_releaseTimer = -seconds; }
    static void SetTimeStep(float timeStep) { s_timeStep = timeStep; }

    // State.
    ParticleBase* GetParticleArray() const { return m_particles.get(); }
    int32_t GetNextReleaseIndex() const { return m_nextReleaseIndex; }
    float GetReleaseTimer() const { return m_releaseTimer; }
    /// True when no enabled particle is alive.
    bool IsFinished() const;
    /// How many particles the next update will release.
    int GetReleaseCountExpectedNextUpdate() const;

    /// -1 to 127/128 in steps of 1/128, from one seed that every emitter shares.
    static float Random();

    // The functions of the tables that files name by id.
    static float RadiusFunction_Default(const zlxParticleEmitterBase& emitter, const ParticleBase& particle);
    static float RadiusFunction_LinearGrowth(const zlxParticleEmitterBase& emitter, const ParticleBase& particle);
    static unsigned ColorFunction_Default(const zlxParticleEmitterBase& emitter, const ParticleBase& particle);
    static unsigned ColorFunction_FadeToBlack(const zlxParticleEmitterBase& emitter, const ParticleBase& particle);
    static unsigned ColorFunction_Rainbow(const zlxParticleEmitterBase& emitter, const ParticleBase& particle);
    static unsigned ColorFunction_BlackBody(const zlxParticleEmitterBase& emitter, const ParticleBase& particle);
    static unsigned ColorFunction_UsePad(const zlxParticleEmitterBase& emitter, const ParticleBase& particle);
    static void VertexFunction_Default(zlPrimitiveVertex* first, const zlxParticleEmitterBase& emitter,
                                       const ParticleBase& particle);
    static void VertexFunction_Spinning(zlPrimitiveVertex* first, const zlxParticleEmitterBase& emitter,
                                        const ParticleBase& particle);
    static void VertexFunction_8FramesInU(zlPrimitiveVertex* first, const zlxParticleEmitterBase& emitter,
                                          const ParticleBase& particle);
    static void VertexFunction_StripTiling(zlPrimitiveVertex* first, const zlxParticleEmitterBase& emitter,
                                           const ParticleBase& particle);

protected:
    static constexpr int c_codeVersion = 2;

    /// Copies the emitter part; the ballistic emitter adds its own.
    void CloneEmitterData(zlxParticleEmitterBase& target) const;
    /// A new ring of `count` unreleased particles, enabled count and ring index reset.
    void AllocateParticles(int count);

private:
    void RenderBall(const mlMatrix3x4& cameraMatrix);
    void RenderStreak(const mlMatrix3x4& cameraMatrix);
    void RenderMotionBlur(const mlMatrix3x4& cameraMatrix);
    void RenderStrip(const mlMatrix3x4& cameraMatrix);

    int32_t m_particleCount = 0;
    int32_t m_enabledParticleCount = 0;
    std::unique_ptr<ParticleBase[]> m_particles;
    int32_t m_nextReleaseIndex = 0;
    float m_releaseTimer = 0.0f;
    float m_releaseInterval = 1.0f;
    float m_ageRate = 1.0f;
    mlVector3D m_releaseVelocity;
    float m_radiusDelta = 0.0f;
    RadiusFunction m_radiusFunction = RadiusFunction_Default;
    ColorFunction m_colorFunction = ColorFunction_Default;
    VertexFunction m_vertexFunction = VertexFunction_Default;
    int32_t m_radiusFunctionId = 0;
    int32_t m_colorFunctionId = 0;
    int32_t m_vertexFunctionId = 0;
    bool m_releaseEnabled = true;
    bool m_inWorldSpace = true;
    RenderStyle m_renderStyle = RenderStyle_Balls;
};
