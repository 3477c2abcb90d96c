#pragma once

#include "PL_CollisionProfilerRecords.h"
#include "PL_CollisionProfilerStatic.h"

#include <memory>

/// Statistics of the collision tick for a debugging front end: 17 timers, 11 counters and a ring of recent contacts
/// with a display colour each. The library marks every tick and reports every scene contact, but sets no timer or
/// counter and reads nothing back: feeding and showing them is the front end's.
///
/// Each timer has a live record, the static one, and a snapshot made by Startup. At the start of a tick both fold
/// their current value into running statistics and then exchange contents, names included; the end of the tick
/// exchanges them back. Every 241st start of a tick clears all statistics. The static records are built on first
/// use, by Startup or by a front end's first access, and keep their values across Startup and Shutdown. Game
/// thread only.
class plCollisionProfiler
{
public:
    static constexpr int32_t c_timerCount = 17;
    static constexpr int32_t c_counterCount = 11;
    static constexpr int32_t c_framesBeforeReset = 240;
    /// The brightness of a tick's first contact in the ring, and of every later one.
    static constexpr float c_firstEventIntensity = 0.5f;
    static constexpr float c_laterEventIntensity = 0.9f;

    /// Builds the arrays and a ring of `maxEvents` entries, at least 1.
    static void Startup(int maxEvents);
    static void Shutdown();
    static bool IsStarted() { return s_timerArray1 != nullptr; }
    static void StartOfTick();
    static void EndOfTick();
    /// Records a contact of the two named parties (either may be null) in the ring, overwriting the oldest.
    static void NotifyCollisionEvent(const nuxString* a, const nuxString* b);

    static plCollisionProfilerStatic<plCollisionProfilerRecordTimer> s_setupTimer;
    static plCollisionProfilerStatic<plCollisionProfilerRecordTimer> s_sceneTestTimer;
    static plCollisionProfilerStatic<plCollisionProfilerRecordTimer> s_pairSetupTimer;
    static plCollisionProfilerStatic<plCollisionProfilerRecordTimer> s_pairEarlyOutTimer;
    static plCollisionProfilerStatic<plCollisionProfilerRecordTimer> s_pairTotalTimer;
    static plCollisionProfilerStatic<plCollisionProfilerRecordTimer> s_pairSceneTestTimer;  ///< named "SceneTest" too
    static plCollisionProfilerStatic<plCollisionProfilerRecordTimer> s_pairGeoTestTimer;
    static plCollisionProfilerStatic<plCollisionProfilerRecordTimer> s_callbackTimer;
    static plCollisionProfilerStatic<plCollisionProfilerRecordTimer> s_createEntityTimer;
    static plCollisionProfilerStatic<plCollisionProfilerRecordTimer> s_destroyEntityTimer;
    static plCollisionProfilerStatic<plCollisionProfilerRecordTimer> s_testRayTimer;
    static plCollisionProfilerStatic<plCollisionProfilerRecordTimer> s_sceneIntersectionTimer;
    static plCollisionProfilerStatic<plCollisionProfilerRecordTimer> s_sceneCollisionTimer;
    static plCollisionProfilerStatic<plCollisionProfilerRecordTimer> s_sceneRayTestTimer;
    static plCollisionProfilerStatic<plCollisionProfilerRecordTimer> s_sceneCylinderTestTimer;
    static plCollisionProfilerStatic<plCollisionProfilerRecordTimer> s_getHeightMapDataTimer;
    static plCollisionProfilerStatic<plCollisionProfilerRecordTimer> s_tickTimer;

    static plCollisionProfilerStatic<plCollisionProfilerRecordCounter> s_entityCount;
    static plCollisionProfilerStatic<plCollisionProfilerRecordCounter> s_pairCount;
    static plCollisionProfilerStatic<plCollisionProfilerRecordCounter> s_pairsWithinRangeCount;
    static plCollisionProfilerStatic<plCollisionProfilerRecordCounter> s_pairsTestedCount;
    static plCollisionProfilerStatic<plCollisionProfilerRecordCounter> s_pairsCollidedCount;
    static plCollisionProfilerStatic<plCollisionProfilerRecordCounter> s_sceneTestCount;
    static plCollisionProfilerStatic<plCollisionProfilerRecordCounter> s_createdEntityCount;
    static plCollisionProfilerStatic<plCollisionProfilerRecordCounter> s_destroyedEntityCount;
    static plCollisionProfilerStatic<plCollisionProfilerRecordCounter> s_testedRayCount;
    static plCollisionProfilerStatic<plCollisionProfilerRecordCounter> s_sceneTestCallCount;
    static plCollisionProfilerStatic<plCollisionProfilerRecordCounter> s_getHeightMapDataCallCount;

    static int32_t s_timerCount;
    /// The live records, the static timers in table order.
    static std::unique_ptr<plCollisionProfilerRecordTimer*[]> s_timerArray1;
    /// The snapshots, one per timer, of the same names.
    static std::unique_ptr<std::unique_ptr<plCollisionProfilerRecordTimer>[]> s_timerArray2;
    static int32_t s_counterCount;
    static std::unique_ptr<plCollisionProfilerRecordCounter*[]> s_counterArray;
    static int32_t s_tickCount;
    static int32_t s_framesBeforeReset;
    /// The name keeps its old spelling, which front ends use.
    static std::unique_ptr<plCollisionEventDescription[]> s_collisionEventDescriptonArray;
    static int32_t s_collisionEventDescriptionCountMax;
    static int32_t s_collisionEventDescriptionCount;  ///< where the next contact is written
    static float s_eventColourIntensity;

private:
    static void SwapTimerRecords();
};
