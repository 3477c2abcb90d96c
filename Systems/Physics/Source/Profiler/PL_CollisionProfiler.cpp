#include "PL_CollisionProfiler.h"

#include <algorithm>
#include <utility>

// In table order, the order of the arrays.
constinit plCollisionProfilerStatic<plCollisionProfilerRecordTimer> plCollisionProfiler::s_setupTimer("Setup");
constinit plCollisionProfilerStatic<plCollisionProfilerRecordTimer> plCollisionProfiler::s_sceneTestTimer("SceneTest");
constinit plCollisionProfilerStatic<plCollisionProfilerRecordTimer> plCollisionProfiler::s_pairSetupTimer("PairSetup");
constinit plCollisionProfilerStatic<plCollisionProfilerRecordTimer> plCollisionProfiler::s_pairEarlyOutTimer(
    "PairEarlyOut");
constinit plCollisionProfilerStatic<plCollisionProfilerRecordTimer> plCollisionProfiler::s_pairTotalTimer("PairTotal");
constinit plCollisionProfilerStatic<plCollisionProfilerRecordTimer> plCollisionProfiler::s_pairSceneTestTimer(
    "SceneTest");
constinit plCollisionProfilerStatic<plCollisionProfilerRecordTimer> plCollisionProfiler::s_pairGeoTestTimer(
    "PairGeoTest");
constinit plCollisionProfilerStatic<plCollisionProfilerRecordTimer> plCollisionProfiler::s_callbackTimer("Callbacks");
constinit plCollisionProfilerStatic<plCollisionProfilerRecordTimer> plCollisionProfiler::s_createEntityTimer(
    "CreateEntity");
constinit plCollisionProfilerStatic<plCollisionProfilerRecordTimer> plCollisionProfiler::s_destroyEntityTimer(
    "DestroyEntity");
constinit plCollisionProfilerStatic<plCollisionProfilerRecordTimer> plCollisionProfiler::s_testRayTimer("TestRay");
constinit plCollisionProfilerStatic<plCollisionProfilerRecordTimer> plCollisionProfiler::s_sceneIntersectionTimer(
    "SceneIntersection");
constinit plCollisionProfilerStatic<plCollisionProfilerRecordTimer> plCollisionProfiler::s_sceneCollisionTimer(
    "SceneCollision");
constinit plCollisionProfilerStatic<plCollisionProfilerRecordTimer> plCollisionProfiler::s_sceneRayTestTimer(
    "SceneRayTest");
constinit plCollisionProfilerStatic<plCollisionProfilerRecordTimer> plCollisionProfiler::s_sceneCylinderTestTimer(
    "SceneCylinderTest");
constinit plCollisionProfilerStatic<plCollisionProfilerRecordTimer> plCollisionProfiler::s_getHeightMapDataTimer(
    "GetHeightMapData");
constinit plCollisionProfilerStatic<plCollisionProfilerRecordTimer> plCollisionProfiler::s_tickTimer("Tick");

constinit plCollisionProfilerStatic<plCollisionProfilerRecordCounter> plCollisionProfiler::s_entityCount("Entities");
constinit plCollisionProfilerStatic<plCollisionProfilerRecordCounter> plCollisionProfiler::s_pairCount("Pairs");
constinit plCollisionProfilerStatic<plCollisionProfilerRecordCounter> plCollisionProfiler::s_pairsWithinRangeCount(
    "PairsWithinRange");
constinit plCollisionProfilerStatic<plCollisionProfilerRecordCounter> plCollisionProfiler::s_pairsTestedCount(
    "PairsTested");
constinit plCollisionProfilerStatic<plCollisionProfilerRecordCounter> plCollisionProfiler::s_pairsCollidedCount(
    "PairsCollided");
constinit plCollisionProfilerStatic<plCollisionProfilerRecordCounter> plCollisionProfiler::s_sceneTestCount(
    "SceneTests");
constinit plCollisionProfilerStatic<plCollisionProfilerRecordCounter> plCollisionProfiler::s_createdEntityCount(
    "EntitiesCreated");
constinit plCollisionProfilerStatic<plCollisionProfilerRecordCounter> plCollisionProfiler::s_destroyedEntityCount(
    "EntitiesDestroyed");
constinit plCollisionProfilerStatic<plCollisionProfilerRecordCounter> plCollisionProfiler::s_testedRayCount(
    "RaysTested");
constinit plCollisionProfilerStatic<plCollisionProfilerRecordCounter> plCollisionProfiler::s_sceneTestCallCount(
    "SceneTestCalls");
constinit plCollisionProfilerStatic<plCollisionProfilerRecordCounter> plCollisionProfiler::s_getHeightMapDataCallCount(
    "GetHeightMapDataCalls");

constinit int32_t plCollisionProfiler::s_timerCount = c_timerCount;
constinit std::unique_ptr<plCollisionProfilerRecordTimer*[]> plCollisionProfiler::s_timerArray1;
constinit std::unique_ptr<std::unique_ptr<plCollisionProfilerRecordTimer>[]> plCollisionProfiler::s_timerArray2;
constinit int32_t plCollisionProfiler::s_counterCount = c_counterCount;
constinit std::unique_ptr<plCollisionProfilerRecordCounter*[]> plCollisionProfiler::s_counterArray;
constinit int32_t plCollisionProfiler::s_tickCount = 0;
constinit int32_t plCollisionProfiler::s_framesBeforeReset = c_framesBeforeReset;
constinit std::unique_ptr<plCollisionEventDescription[]> plCollisionProfiler::s_collisionEventDescriptonArray;
constinit int32_t plCollisionProfiler::s_collisionEventDescriptionCountMax = 0;
constinit int32_t plCollisionProfiler::s_collisionEventDescriptionCount = 0;
constinit float plCollisionProfiler::s_eventColourIntensity = c_firstEventIntensity;

void plCollisionProfilerRecordTimer::Accumulate()
{
    ++m_count;
    m_total += m_current;
    m_minimum = std::min(m_minimum, m_current);
    m_maximum = std::max(m_maximum, m_current);
    m_average = m_total / static_cast<float>(m_count);
    m_current = 0.0f;
}

void plCollisionProfilerRecordTimer::Reset()
{
    m_current = 0.0f;
    m_minimum = c_startMinimum;
    m_maximum = 0.0f;
    m_average = 0.0f;
    m_total = 0.0f;
    m_count = 0;
}

void plCollisionProfilerRecordCounter::Accumulate()
{
    m_total += m_current;
    m_maximum = std::max(m_maximum, m_current);
    m_current = 0;
    ++m_count;
}

void plCollisionProfilerRecordCounter::Reset()
{
    m_current = 0;
    m_total = 0;
    m_maximum = 0;
    m_count = 0;
}

void plCollisionProfiler::Startup(int maxEvents)
{
    plCollisionProfilerRecordTimer* const timers[c_timerCount] = {
        &s_setupTimer.Get(),
        &s_sceneTestTimer.Get(),
        &s_pairSetupTimer.Get(),
        &s_pairEarlyOutTimer.Get(),
        &s_pairTotalTimer.Get(),
        &s_pairSceneTestTimer.Get(),
        &s_pairGeoTestTimer.Get(),
        &s_callbackTimer.Get(),
        &s_createEntityTimer.Get(),
        &s_destroyEntityTimer.Get(),
        &s_testRayTimer.Get(),
        &s_sceneIntersectionTimer.Get(),
        &s_sceneCollisionTimer.Get(),
        &s_sceneRayTestTimer.Get(),
        &s_sceneCylinderTestTimer.Get(),
        &s_getHeightMapDataTimer.Get(),
        &s_tickTimer.Get(),
    };
    plCollisionProfilerRecordCounter* const counters[c_counterCount] = {
        &s_entityCount.Get(),
        &s_pairCount.Get(),
        &s_pairsWithinRangeCount.Get(),
        &s_pairsTestedCount.Get(),
        &s_pairsCollidedCount.Get(),
        &s_sceneTestCount.Get(),
        &s_createdEntityCount.Get(),
        &s_destroyedEntityCount.Get(),
        &s_testedRayCount.Get(),
        &s_sceneTestCallCount.Get(),
        &s_getHeightMapDataCallCount.Get(),
    };

    s_timerCount = c_timerCount;
    s_timerArray1 = std::make_unique<plCollisionProfilerRecordTimer*[]>(c_timerCount);
    s_timerArray2 = std::make_unique<std::unique_ptr<plCollisionProfilerRecordTimer>[]>(c_timerCount);
    for (int timer = 0; timer < c_timerCount; ++timer)
    {
        s_timerArray1[timer] = timers[timer];
        s_timerArray2[timer] = std::make_unique<plCollisionProfilerRecordTimer>(timers[timer]->m_name);
    }
    s_counterCount = c_counterCount;
    s_counterArray = std::make_unique<plCollisionProfilerRecordCounter*[]>(c_counterCount);
    std::copy(counters, counters + c_counterCount, s_counterArray.get());

    // The ring's entry is written before its position wraps, so it needs one at least.
    s_framesBeforeReset = c_framesBeforeReset;
    s_collisionEventDescriptionCountMax = std::max(maxEvents, 1);
    s_collisionEventDescriptionCount = 0;
    s_collisionEventDescriptonArray =
        std::make_unique<plCollisionEventDescription[]>(static_cast<size_t>(s_collisionEventDescriptionCountMax));
    s_eventColourIntensity = c_firstEventIntensity;
    s_tickCount = 0;
}

void plCollisionProfiler::Shutdown()
{
    s_timerArray2.reset();
    s_timerArray1.reset();
    s_counterArray.reset();
    s_collisionEventDescriptonArray.reset();
    s_collisionEventDescriptionCountMax = 0;
    s_collisionEventDescriptionCount = 0;
}

void plCollisionProfiler::SwapTimerRecords()
{
    for (int timer = 0; timer < s_timerCount; ++timer)
    {
        std::swap(*s_timerArray1[timer], *s_timerArray2[timer]);
    }
}

void plCollisionProfiler::StartOfTick()
{
    if (!IsStarted())
    {
        return;
    }
    for (int counter = 0; counter < s_counterCount; ++counter)
    {
        s_counterArray[counter]->Accumulate();
    }
    for (int timer = 0; timer < s_timerCount; ++timer)
    {
        s_timerArray1[timer]->Accumulate();
        s_timerArray2[timer]->Accumulate();
    }
    SwapTimerRecords();

    if (++s_tickCount > s_framesBeforeReset)
    {
        for (int counter = 0; counter < s_counterCount; ++counter)
        {
            s_counterArray[counter]->Reset();
        }
        for (int timer = 0; timer < s_timerCount; ++timer)
        {
            s_timerArray1[timer]->Reset();
            s_timerArray2[timer]->Reset();
        }
        s_tickCount = 0;
    }
}

void plCollisionProfiler::EndOfTick()
{
    if (!IsStarted())
    {
        return;
    }
    SwapTimerRecords();
    s_eventColourIntensity = c_firstEventIntensity;
}

void plCollisionProfiler::NotifyCollisionEvent(const nuxString* a, const nuxString* b)
{
    if (!IsStarted())
    {
        return;
    }
    plCollisionEventDescription& entry = s_collisionEventDescriptonArray[s_collisionEventDescriptionCount];
    entry.m_firstName = a;
    entry.m_secondName = b;
    entry.m_colour = zlColor(1.0f, s_eventColourIntensity, s_eventColourIntensity, s_eventColourIntensity);
    if (s_eventColourIntensity < c_laterEventIntensity)
    {
        s_eventColourIntensity = c_laterEventIntensity;
    }
    if (++s_collisionEventDescriptionCount >= s_collisionEventDescriptionCountMax)
    {
        s_collisionEventDescriptionCount = 0;
    }
}
