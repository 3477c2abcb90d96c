#pragma once

#include "PL_CollisionTestCase.h"

#include <cstdint>

class plCollisionEntity;

/// Two entities that may collide, tested and answered in the pair phase of the collision tick.
///
/// In list mode a pair lives in a cell of the manager's pair table from AddPairs to RemovePairs and is tested only
/// from its next test time on: the pair timer's value at which the two bounding spheres could first touch at their
/// maximum speeds. In sweep-and-prune mode a pair is a temporary made for each test from the broad phase's pair.
///
/// The lowest bit of the inverse closing speed is a flag: set while the pair collided at its last test. Writing the
/// speed keeps it; AddToList clears it.
class plCollisionPair
{
public:
    /// The pair timer's period in seconds, and the inverse closing speed of two entities that cannot move.
    static constexpr float c_timerPeriod = 3600.0f;
    static constexpr float c_stoppedInverseClosingSpeed = 3600.0f;
    /// The extra depth every push carries, so that a touching contact is parted.
    static constexpr float c_pushAllowance = 0.01f;
    static constexpr int c_sweptRounds = 3;
    static constexpr int c_overlapRounds = 3;

    /// The pair timer, advanced by each list-mode tick and wrapped at the period; the last time step; the latest
    /// next test time that is tested this tick.
    static float s_timer;
    static float s_timeStep;
    static float s_endOfFrameTime;

    /// True when the pair collided with a push-out, so that the pass must repeat.
    bool Test();
    /// True when at least one contact was processed.
    bool TestGeometry();
    /// The push-out, impulse and events of one contact, seen from the first entity.
    void ProcessCollision(const plCollisionTestResult& result);
    /// The inverse closing speed from the entities' cached maximum speeds and, in list mode, the next test time.
    void RefreshMaxVelocities();
    /// The next test time from the cached centres and radii at the present inverse closing speed.
    void RefreshNextTestTime();

    void AddToList(plCollisionPair*& head);
    void RemoveFromList(plCollisionPair*& head);

    bool HasCollided() const;
    void SetCollided(bool collided);
    float GetInverseClosingSpeed() const;

    plCollisionEntity* m_firstEntity = nullptr;
    plCollisionEntity* m_secondEntity = nullptr;
    plCollisionPair* m_previous = nullptr;
    plCollisionPair* m_next = nullptr;
    float m_nextTestTime = 0.0f;
    float m_inverseClosingSpeed = 0.0f;  ///< lowest bit: collided at the last test
    int32_t m_earlyOutCache = 0;         ///< the narrow phase's, kept between ticks
};
