#include "PL_CollisionPair.h"

#include "NUX_IntrusiveList.h"
#include "PL_CollisionEntity.h"
#include "PL_CollisionEvent.h"
#include "PL_CollisionManager.h"
#include "PL_CollisionMaterial.h"
#include "PL_CollisionModelPath.h"
#include "PL_PhysicsKinematicParticle.h"

#include <bit>
#include <utility>

constinit float plCollisionPair::s_timer = 0.0f;
constinit float plCollisionPair::s_timeStep = 0.0f;
constinit float plCollisionPair::s_endOfFrameTime = 0.0f;

namespace
{

constexpr uint32_t c_collidedBit = 1u;
/// Below this squared length the two centres give no direction to part along.
constexpr float c_smallestDirectionSquared = 0.01f;

/// Whether the pair under test collided at its previous test, for the new-contacts-only rule.
constinit bool s_collidedAtPreviousTest = false;

/// One narrow-phase test case serves every pair.
plCollisionTestCase& SharedTestCase()
{
    static plCollisionTestCase testCase;
    return testCase;
}

bool Shares(int32_t mask, int32_t type)
{
    return (mask & type) != 0;
}

/// Neither reacts to nor is pushed by the other: one contact tells all that a pair test needs.
bool OnlyTested(const plCollisionMaterial& first, const plCollisionMaterial& second)
{
    return !Shares(first.m_reactMask | first.m_normaliseMask, second.m_type) &&
           !Shares(second.m_reactMask | second.m_normaliseMask, first.m_type);
}

mlVector3D Scaled(const mlVector3D& v, const mlVector3D& scale)
{
    return {v.x * scale.x, v.y * scale.y, v.z * scale.z};
}

}  // namespace

bool plCollisionPair::HasCollided() const
{
    return (std::bit_cast<uint32_t>(m_inverseClosingSpeed) & c_collidedBit) != 0;
}

void plCollisionPair::SetCollided(bool collided)
{
    const uint32_t bits = std::bit_cast<uint32_t>(m_inverseClosingSpeed);
    m_inverseClosingSpeed = std::bit_cast<float>(collided ? bits | c_collidedBit : bits & ~c_collidedBit);
}

float plCollisionPair::GetInverseClosingSpeed() const
{
    return m_inverseClosingSpeed;
}

void plCollisionPair::AddToList(plCollisionPair*& head)
{
    nuxIntrusiveList<plCollisionPair>::PushFront<&plCollisionPair::m_next, &plCollisionPair::m_previous>(head, *this);
    SetCollided(false);
}

void plCollisionPair::RemoveFromList(plCollisionPair*& head)
{
    nuxIntrusiveList<plCollisionPair>::Remove<&plCollisionPair::m_next, &plCollisionPair::m_previous>(head, *this);
}

void plCollisionPair::RefreshMaxVelocities()
{
    const float closingSpeed = m_firstEntity->GetCachedMaxSpeed() + m_secondEntity->GetCachedMaxSpeed();
    const bool collided = HasCollided();
    m_inverseClosingSpeed = closingSpeed == 0.0f ? c_stoppedInverseClosingSpeed : 1.0f / closingSpeed;
    SetCollided(collided);
    if (!g_plUseSweepAndPrune)
    {
        RefreshNextTestTime();
    }
}

void plCollisionPair::RefreshNextTestTime()
{
    const float distanceSquared =
        (m_firstEntity->GetCachedCentre() - m_secondEntity->GetCachedCentre()).MagnitudeSquared();
    const float distance = distanceSquared > 0.0f ? mlSquareRoot(distanceSquared) : 0.0f;
    const float reach = m_firstEntity->GetCachedRadius() + m_secondEntity->GetCachedRadius();
    m_nextTestTime = s_timer + m_inverseClosingSpeed * (distance - reach);
}

bool plCollisionPair::Test()
{
    s_collidedAtPreviousTest = HasCollided();
    SetCollided(false);

    plCollisionEntity& first = *m_firstEntity;
    plCollisionEntity& second = *m_secondEntity;
    if (((first.GetFlags() | second.GetFlags()) & plCollisionEntity::c_invisibleToEntities) != 0 ||
        (first.IsStationary() && second.IsStationary()) || first.GetPath() == nullptr || second.GetPath() == nullptr)
    {
        return false;
    }
    const plCollisionMaterial& firstMaterial = *first.GetMaterial();
    const plCollisionMaterial& secondMaterial = *second.GetMaterial();
    if (!Shares(firstMaterial.m_normaliseMask, secondMaterial.m_type) &&
        !Shares(secondMaterial.m_normaliseMask, firstMaterial.m_type))
    {
        TestGeometry();  // events and impulses only
        return false;
    }

    const mlVector3D firstStart = first.GetBody()->GetPosition();
    const mlVector3D secondStart = second.GetBody()->GetPosition();
    if (!TestGeometry())
    {
        return false;
    }
    // A push into a wall is corrected by the scene before it is gathered; the body goes back and the push waits
    // for the end of the pass. The path's current model keeps it until the next set-up (games rely on it).
    for (auto [entity, start] : {std::pair{&first, firstStart}, std::pair{&second, secondStart}})
    {
        entity->SceneTest();
        plPhysicsKinematicParticle* const body = entity->GetBody();
        entity->AddToPushVector(body->GetPosition() - start);
        body->SetPosition(start);
    }
    return true;
}

bool plCollisionPair::TestGeometry()
{
    plCollisionTestCase& testCase = SharedTestCase();
    testCase.Setup(*m_firstEntity->GetPath(), *m_secondEntity->GetPath());
    if (testCase.CollisionEarlyOut(m_earlyOutCache))
    {
        return false;
    }
    const plCollisionMaterial& firstMaterial = *m_firstEntity->GetMaterial();
    const plCollisionMaterial& secondMaterial = *m_secondEntity->GetMaterial();

    bool hit = false;
    for (int round = 0; round < c_sweptRounds; ++round)
    {
        if (!testCase.GetFirstCollision())
        {
            break;
        }
        hit = true;
        ProcessCollision(testCase.GetResult());
        if (OnlyTested(firstMaterial, secondMaterial) || testCase.IntersectionEarlyOut())
        {
            return true;
        }
    }

    const mlVector3D scale = Scaled(firstMaterial.m_normaliseDirectionScale, secondMaterial.m_normaliseDirectionScale);
    mlVector3D direction = Scaled(m_firstEntity->GetPath()->GetStartModel()->GetCenter() -
                                      m_secondEntity->GetPath()->GetStartModel()->GetCenter(),
                                  scale);
    if (direction.MagnitudeSquared() < c_smallestDirectionSquared)
    {
        direction.Set(1.0f, 0.0f, 0.0f);
    }
    direction.Normalise();
    for (int round = 0; round < c_overlapRounds; ++round)
    {
        if (!testCase.GetIntersection(direction))
        {
            break;
        }
        ProcessCollision(testCase.GetResult());
        if (OnlyTested(firstMaterial, secondMaterial) || testCase.IntersectionEarlyOut())
        {
            return true;
        }
        hit = true;
    }
    return hit;
}

void plCollisionPair::ProcessCollision(const plCollisionTestResult& result)
{
    SetCollided(true);
    plCollisionEntity& first = *m_firstEntity;
    plCollisionEntity& second = *m_secondEntity;
    plCollisionMaterial& firstMaterial = *first.GetMaterial();
    plCollisionMaterial& secondMaterial = *second.GetMaterial();
    plPhysicsKinematicParticle& firstBody = *first.GetBody();
    plPhysicsKinematicParticle& secondBody = *second.GetBody();

    const float depth = result.m_depth + c_pushAllowance;
    const bool pushFirst = Shares(firstMaterial.m_normaliseMask, secondMaterial.m_type);
    const bool pushSecond = Shares(secondMaterial.m_normaliseMask, firstMaterial.m_type);
    if (depth > 0.0f)
    {
        if (pushFirst && pushSecond)
        {
            // The lighter one moves more.
            const float firstMass = firstBody.GetMass();
            const float secondMass = secondBody.GetMass();
            const float totalMass = firstMass + secondMass;
            first.Translate(result.m_pushDirection * (depth * secondMass / totalMass));
            second.Translate(result.m_pushDirection * (depth * -firstMass / totalMass));
        }
        else if (pushFirst)
        {
            first.Translate(result.m_pushDirection * depth);
        }
        else if (pushSecond)
        {
            second.Translate(result.m_pushDirection * -depth);
        }
        if (pushFirst)
        {
            first.SetTouched();
        }
        if (pushSecond)
        {
            second.SetTouched();
        }
    }

    float impulse = 0.0f;
    const bool firstReacts = Shares(firstMaterial.m_reactMask, secondMaterial.m_type);
    const bool secondReacts = Shares(secondMaterial.m_reactMask, firstMaterial.m_type);
    if (firstReacts || secondReacts)
    {
        // A pair's rebound is the mean and its friction the sum of the two materials' (games rely on it).
        impulse = firstBody.GetBaseCollisionImpulse(result.m_position, result.m_normal, secondBody);
        impulse *= 1.0f + 0.5f * (secondMaterial.m_rebound + firstMaterial.m_rebound);
        mlVector3D impulseVector = result.m_normal * impulse;
        const float friction = firstMaterial.m_friction + secondMaterial.m_friction;
        if (friction > 0.0f)
        {
            impulseVector +=
                firstBody.GetFrictionForce(result.m_position, result.m_normal, secondBody, impulse, friction);
        }
        if (firstReacts)
        {
            first.ApplyForce(result.m_position, impulseVector);
            first.SetTouched();
        }
        if (secondReacts)
        {
            second.ApplyForce(result.m_position, -impulseVector);
            second.SetTouched();
        }
    }

    const auto raiseEvent = [&](plCollisionEntity& receiver, plCollisionEntity& other, const mlVector3D& normal) {
        const plCollisionMaterial& material = *receiver.GetMaterial();
        if (!Shares(material.m_testMask, other.GetMaterial()->m_type) ||
            (material.m_newContactsOnly && s_collidedAtPreviousTest))
        {
            return;
        }
        plCollisionEvent* const event = receiver.GetNextFreeEvent();
        if (event != nullptr)
        {
            event->m_normal = normal;
            event->m_position = result.m_position;
            event->m_otherMaterial = other.GetMaterial();
            event->SetOtherEntity(&other);
            event->m_impulse = impulse;
        }
    };
    raiseEvent(first, second, result.m_normal);
    raiseEvent(second, first, -result.m_normal);
}
