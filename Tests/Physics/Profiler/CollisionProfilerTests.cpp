/*
 * Drives the static collision profiler through start-up, ticks and shutdown, and checks its ring
 * of event descriptions and its per-tick statistics. Values gathered during a tick are folded into
 * the totals by the next StartOfTick, and EndOfTick puts the live timers back. The records are
 * static and outlast a single test, so counts are compared with those read beforehand.
 */
#include "PL_CollisionProfiler.h"

#include <gtest/gtest.h>

namespace
{

/// The profiler started for one test, with the ring the collision manager gives it.
class ProfilerFixture : public ::testing::Test
{
protected:
    ProfilerFixture() { plCollisionProfiler::Startup(8); }
    ~ProfilerFixture() override { plCollisionProfiler::Shutdown(); }
};

}  // namespace

TEST_F(ProfilerFixture, TheRingKeepsTheNewestEventsAndBrightensAfterATicksFirst)
{
    const nuxString a("a");
    const nuxString b("b");
    plCollisionProfiler::StartOfTick();
    for (int event = 0; event < 9; ++event)
    {
        // Nine events go into eight entries: 0 to 7 are filled in turn and the ninth lands in
        // entry 0. It alone carries a name in first place, which identifies it.
        plCollisionProfiler::NotifyCollisionEvent(event == 8 ? &a : nullptr, &b);
    }
    const plCollisionEventDescription* const ring = plCollisionProfiler::s_collisionEventDescriptonArray.get();
    EXPECT_EQ(ring[0].m_firstName, &a);  // the ninth overwrote the first
    // This is the index of the next entry to write, not the number of events seen.
    EXPECT_EQ(plCollisionProfiler::s_collisionEventDescriptionCount, 1);
    EXPECT_EQ(ring[1].m_colour.r, 0.9f);
    EXPECT_EQ(ring[0].m_colour.g, 0.9f);
    plCollisionProfiler::EndOfTick();

    plCollisionProfiler::StartOfTick();
    // The write position carries over between ticks, so this event goes to entry 1, and as the
    // first of its tick it gets the dimmer colour.
    plCollisionProfiler::NotifyCollisionEvent(nullptr, nullptr);
    EXPECT_EQ(ring[1].m_colour.b, 0.5f);
    EXPECT_EQ(ring[1].m_colour.a, 1.0f);
    plCollisionProfiler::EndOfTick();
}

TEST_F(ProfilerFixture, StatisticsFoldEachTickAndClearOnThe241st)
{
    plCollisionProfilerRecordCounter& counter = *plCollisionProfiler::s_pairsTestedCount;
    plCollisionProfilerRecordTimer& timer = *plCollisionProfiler::s_pairGeoTestTimer;
    const int countBefore = counter.m_count;
    counter.m_current = 5;
    const int totalBefore = counter.m_total;
    plCollisionProfiler::StartOfTick();
    EXPECT_EQ(counter.m_total, totalBefore + 5);
    EXPECT_GE(counter.m_maximum, 5);
    EXPECT_EQ(counter.m_current, 0);
    EXPECT_EQ(counter.m_count, countBefore + 1);
    // During the tick the static timer holds the snapshot; after it, the live statistics again.
    EXPECT_EQ(timer.m_name, "PairGeoTest");
    plCollisionProfiler::EndOfTick();
    // The tick just folded had no time recorded, which brings the minimum down to 0.
    EXPECT_EQ(timer.m_minimum, 0.0f);
    EXPECT_EQ(plCollisionProfiler::s_pairSceneTestTimer->m_name, "SceneTest");

    // Starts at 1 because one tick has already run: 1 + 239 = 240.
    for (int tick = 1; tick < 240; ++tick)
    {
        plCollisionProfiler::StartOfTick();
        plCollisionProfiler::EndOfTick();
    }
    EXPECT_EQ(counter.m_count, countBefore + 240);
    plCollisionProfiler::StartOfTick();
    plCollisionProfiler::EndOfTick();
    // Zero and not one: the tick that clears the statistics is not counted in them.
    EXPECT_EQ(counter.m_count, 0);
    EXPECT_EQ(counter.m_total, 0);
    EXPECT_EQ(timer.m_count, 0);
    EXPECT_EQ(timer.m_minimum, plCollisionProfilerRecordTimer::c_startMinimum);
}

TEST(CollisionProfiler, ARingOfNoEntriesHoldsOne)
{
    plCollisionProfiler::Startup(0);
    const nuxString a("a");
    plCollisionProfiler::NotifyCollisionEvent(nullptr, nullptr);
    // With one entry the position wraps to 0 after each event, so the second replaces the first.
    plCollisionProfiler::NotifyCollisionEvent(&a, nullptr);
    EXPECT_EQ(plCollisionProfiler::s_collisionEventDescriptionCountMax, 1);
    EXPECT_EQ(plCollisionProfiler::s_collisionEventDescriptionCount, 0);
    EXPECT_EQ(plCollisionProfiler::s_collisionEventDescriptonArray[0].m_firstName, &a);
    plCollisionProfiler::Shutdown();
}

TEST(CollisionProfiler, AStaticRecordIsConstantInitialisedAndNamedOnFirstUse)
{
    // With constinit the build fails if the initialiser is not constant, so the record needs no
    // code run before its first use.
    static constinit plCollisionProfilerStatic<plCollisionProfilerRecordTimer> timer("Probe");
    EXPECT_EQ(timer->m_name, "Probe");
    EXPECT_EQ(timer->m_minimum, plCollisionProfilerRecordTimer::c_startMinimum);
    // Written through the arrow and read through Get: building the record again would lose the 2.
    timer->m_current = 2.0f;
    EXPECT_EQ(timer.Get().m_current, 2.0f);  // built once
}
