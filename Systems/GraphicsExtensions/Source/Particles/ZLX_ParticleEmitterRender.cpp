#include "ML_Matrix3x4.h"
#include "ZLX_ParticleEmitterBase.h"
#include "ZL_RenderDeviceBase.h"
#include "ZL_RenderDevicePrimitive.h"
#include "ZL_RenderDevicePrimitive_GameCube.h"

namespace
{
using Particle = zlxParticleEmitterBase::ParticleBase;

/// Quads go to the device 16 at a time.
constexpr int c_queueLength = 64;
constexpr int c_quadVertices = 4;
/// A streak whose length across the line of sight is below this is widened along the camera's left axis.
constexpr float c_shortestCrossLength = 0.001f;
/// The strip's neighbour mask: a live predecessor and a live successor.
constexpr uint32_t c_livePredecessor = 2;
constexpr uint32_t c_liveSuccessor = 1;

// The state of the Render call in progress; the queue itself lives on that call's stack.
constinit zlPrimitiveVertex* vertexBuffer = nullptr;
constinit int32_t vertexBufferIndex = 0;
constinit const zlxParticleEmitterBase* currentEmitter = nullptr;
constinit zlxParticleEmitterBase::VertexFunction vertexFunction = nullptr;

void DrawQueue(int first, int count)
{
    zlRenderDeviceBase* device = zlGetRenderDevice();
    if (device != nullptr && count > 0)
    {
        device->RenderPrimitive(zlRenderPrimitive_QuadList, vertexBuffer + first, count);
    }
}

void SetPosition(zlPrimitiveVertex& vertex, const mlVector3D& position)
{
    vertex.x = position.x;
    vertex.y = position.y;
    vertex.z = position.z;
}

/// Draws the quads between consecutive ribs, from the third queued vertex on; the queue empties.
void FlushStrip()
{
    if (vertexBufferIndex > c_quadVertices)
    {
        DrawQueue(2, vertexBufferIndex - c_quadVertices);
    }
    vertexBufferIndex = 0;
}

/// Queues one rib across the strip: a and b, then a copy of both, which the next rib's quad starts from.
void SubmitStripRib(Particle* particle, const mlVector3D& a, const mlVector3D& b)
{
    zlPrimitiveVertex* rib = vertexBuffer + vertexBufferIndex;
    SetPosition(rib[0], a);
    SetPosition(rib[1], b);
    vertexFunction(rib, *currentEmitter, *particle);
    rib[2] = rib[0];
    rib[3] = rib[1];
    vertexBufferIndex += c_quadVertices;
    if (vertexBufferIndex == c_queueLength)
    {
        // The rib closing this batch opens the next one too, so the ribbon goes on unbroken.
        FlushStrip();
        SubmitStripRib(particle, a, b);
    }
}

/// Queues the streak of a particle that travels `step` in one frame; `toParticle` runs from the camera to it.
/// Returns false when the particle is at the camera. With `blurAlpha`, the emitter's alpha becomes the share of the
/// quad that the particle itself covers.
bool QueueStreak(zlxParticleEmitterBase& emitter, const Particle& particle, mlVector3D step, mlVector3D toParticle,
                 const mlMatrix3x4& camera, bool blurAlpha)
{
    if (toParticle.MagnitudeSquared() == 0.0f)
    {
        return false;
    }
    toParticle.Normalise();
    const float radius = emitter.GetRadiusFunction()(emitter, particle);
    mlVector3D across = step - toParticle * (step * toParticle);
    const float crossLength = across.Magnitude();
    if (blurAlpha)
    {
        zlColor color = emitter.GetColor();
        color.a = crossLength < radius ? 1.0f : radius / crossLength;
        emitter.SetColor(color);
    }
    across = crossLength < c_shortestCrossLength ? camera.row[1] * radius : across * (radius / crossLength);
    step += across;
    const mlVector3D width = mlVectorCross(across, camera.row[0]);

    zlPrimitiveVertex* quad = vertexBuffer + vertexBufferIndex;
    const mlVector3D q0 = particle.position - step - width;
    const mlVector3D q1 = q0 + step * 2.0f;
    const mlVector3D q3 = q1 + width * 2.0f;
    const mlVector3D q2 = q3 - step * 2.0f;
    SetPosition(quad[0], q0);
    SetPosition(quad[1], q1);
    SetPosition(quad[2], q2);
    SetPosition(quad[3], q3);
    vertexFunction(quad, emitter, particle);
    vertexBufferIndex += c_quadVertices;
    if (vertexBufferIndex == c_queueLength)
    {
        DrawQueue(0, vertexBufferIndex);
        vertexBufferIndex = 0;
    }
    return true;
}
}  // namespace

void zlxParticleEmitterBase::Render(const mlMatrix3x4& cameraMatrix)
{
    currentEmitter = this;
    vertexFunction = m_vertexFunction;
    if (m_renderStyle == RenderStyle_Balls)
    {
        RenderBall(cameraMatrix);
    }
    else if (m_renderStyle == RenderStyle_Streaks || m_renderStyle == RenderStyle_MotionBlur ||
             m_renderStyle == RenderStyle_Strip)
    {
        zlPrimitiveVertex queue[c_queueLength];
        vertexBuffer = queue;
        vertexBufferIndex = 0;
        if (m_renderStyle == RenderStyle_Streaks)
        {
            RenderStreak(cameraMatrix);
        }
        else if (m_renderStyle == RenderStyle_MotionBlur)
        {
            RenderMotionBlur(cameraMatrix);
        }
        else
        {
            RenderStrip(cameraMatrix);
        }
        vertexBuffer = nullptr;
        vertexBufferIndex = 0;
    }
    currentEmitter = nullptr;
    vertexFunction = nullptr;
}

void zlxParticleEmitterBase::RenderBall(const mlMatrix3x4& cameraMatrix)
{
    zlRenderDeviceBase* device = zlGetRenderDevice();
    zlRenderDevicePrimitive* batcher = device != nullptr ? device->GetPrimitiveRenderer() : nullptr;
    if (batcher == nullptr)
    {
        return;
    }
    const bool fixedColor = m_colorFunction == ColorFunction_Default;
    const bool fixedRadius = m_radiusFunction == RadiusFunction_Default ||
                             (m_radiusFunction == RadiusFunction_LinearGrowth && m_radiusDelta == 0.0f);
    const unsigned color = fixedColor ? ColorFunction_Default(*this, ParticleBase()) : 0;

    zlRenderDevicePrimitive_GameCube::SetCameraMatrix(&cameraMatrix);
    batcher->PrimitiveStartSpriteSet();
    for (int index = 0; index < m_enabledParticleCount; ++index)
    {
        const ParticleBase& particle = m_particles[static_cast<size_t>(index)];
        if (!(particle.age <= c_lastLivingAge))
        {
            continue;
        }
        batcher->PrimitiveAddSpriteVertex(particle.position.x, particle.position.y, particle.position.z,
                                          fixedColor ? color : m_colorFunction(*this, particle),
                                          fixedRadius ? m_radius : m_radiusFunction(*this, particle));
    }
    batcher->PrimitiveEndSpriteSet();
    zlRenderDevicePrimitive_GameCube::SetCameraMatrix(nullptr);
}

void zlxParticleEmitterBase::RenderStreak(const mlMatrix3x4& cameraMatrix)
{
    const mlVector3D& cameraPosition = cameraMatrix.GetTranslation();
    for (int index = 0; index < m_particleCount; ++index)
    {
        const ParticleBase& particle = m_particles[static_cast<size_t>(index)];
        if (particle.age <= c_lastLivingAge)
        {
            QueueStreak(*this, particle, particle.velocity * s_timeStep, particle.position - cameraPosition,
                        cameraMatrix, false);
        }
    }
    DrawQueue(0, vertexBufferIndex);
    vertexBufferIndex = 0;
}

void zlxParticleEmitterBase::RenderMotionBlur(const mlMatrix3x4& cameraMatrix)
{
    const mlVector3D cameraLinear = GetCameraDeltaLinear();
    const mlVector3D cameraAngular = GetCameraDeltaAngular();
    const mlVector3D& cameraPosition = cameraMatrix.GetTranslation();
    for (int index = 0; index < m_particleCount; ++index)
    {
        const ParticleBase& particle = m_particles[static_cast<size_t>(index)];
        if (particle.age <= c_lastLivingAge)
        {
            // The particle's motion as the camera sees it: its own, less the camera's travel and turn.
            const mlVector3D toParticle = particle.position - cameraPosition;
            const mlVector3D step =
                particle.velocity * s_timeStep - cameraLinear - mlVectorCross(cameraAngular, toParticle);
            QueueStreak(*this, particle, step, toParticle, cameraMatrix, true);
        }
    }
    DrawQueue(0, vertexBufferIndex);
    vertexBufferIndex = 0;
}

void zlxParticleEmitterBase::RenderStrip(const mlMatrix3x4& cameraMatrix)
{
    const int count = m_particleCount;
    if (count <= 0)
    {
        return;
    }
    ParticleBase* ring = m_particles.get();
    const auto ringIndex = [count](int index) { return static_cast<size_t>(index % count); };
    const int oldest = m_nextReleaseIndex;
    // The newest particle is pinned to the emitter, even when particles live in world space; files rely on it.
    ring[ringIndex(oldest + count - 1)].position = m_position;

    const mlVector3D& cameraPosition = cameraMatrix.GetTranslation();
    mlVector3D previousSide;
    for (int step = 0; step < count; ++step)
    {
        ParticleBase& particle = ring[ringIndex(oldest + step)];
        const ParticleBase& predecessor = ring[ringIndex(oldest + step + count - 1)];
        const ParticleBase& successor = ring[ringIndex(oldest + step + 1)];
        if (particle.age > c_lastLivingAge)
        {
            continue;
        }
        uint32_t mask = 0;
        if (step > 0 && predecessor.age < c_lastLivingAge)
        {
            mask += c_livePredecessor;
        }
        if (step < count - 1 && successor.age < c_lastLivingAge)
        {
            mask += c_liveSuccessor;
        }
        mlVector3D tangent;
        switch (mask)
        {
        case c_livePredecessor | c_liveSuccessor:
            tangent = successor.position - predecessor.position;
            break;
        case c_livePredecessor:
            tangent = particle.position - predecessor.position;
            break;
        case c_liveSuccessor:
            tangent = successor.position - particle.position;
            break;
        default:
            continue;  // an isolated particle makes no ribbon
        }
        mlVector3D side = mlVectorCross(tangent, particle.position - cameraPosition);
        const float sideLength = side.Magnitude();
        if (sideLength == 0.0f)
        {
            continue;
        }
        side *= m_radiusFunction(*this, particle) / sideLength;
        if (side * previousSide < 0.0f)
        {
            side = -side;  // keeps the ribbon from twisting
        }
        previousSide = side;
        particle.pad = mask;
        SubmitStripRib(&particle, particle.position - side, particle.position + side);
        if ((mask & c_liveSuccessor) == 0)
        {
            FlushStrip();
        }
    }
    FlushStrip();
}
