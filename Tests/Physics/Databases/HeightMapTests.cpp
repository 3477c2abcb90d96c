#include "PL_CollisionModelBox.h"
#include "PL_CollisionModelSphere.h"
#include "PL_CollisionSceneCacheSet.h"
#include "PL_CollisionSceneHeightMapData.h"
#include "PL_SceneIntersectionResult.h"
#include "PL_TestScene.h"

#include <gtest/gtest.h>

namespace
{

constexpr uint32_t c_lookHigher = plHeightMapArea::c_lookHigherFlag;
constexpr uint32_t c_notRecorded = plHeightMapArea::c_notRecordedFlag;

/// Flat areas over the square 0 to 8: the first at height 1, the second, over the same ground, at height 2.
auCollisionScene TwoFloors(uint32_t firstFlags, uint32_t secondFlags)
{
    auCollisionScene scene;
    scene.grid = {.cellSizeX = 4.0f, .cellSizeY = 4.0f, .blocksX = 1, .blocksY = 1, .subGridSize = 2};
    scene.areas = {{{0, 0, 1}, {0, 8, 1}, {8, 0, 1}, firstFlags | plHeightMapArea::c_parallelogramFlag},
                   {{0, 0, 2}, {0, 8, 2}, {8, 0, 2}, secondFlags | plHeightMapArea::c_parallelogramFlag}};
    scene.snapUpDistance = 0.5f;
    return scene;
}

plCollisionSceneHeightMapData& HeightMap()
{
    return *static_cast<plCollisionSceneHeightMapData*>(plCollisionScene::GetHeightmapData());
}

}  // namespace

TEST(HeightMap, TheFirstSuitableAreaWinsUnlessItAsksForHigherGround)
{
    plTestScene world;
    struct Case
    {
        uint32_t firstFlags;
        uint32_t secondFlags;
        float z;
        bool found;
        float height;
        int area;  // -1 for none
    };
    const Case cases[] = {
        {0, 0, 5.0f, true, 4.0f, 0},                             // the first, though the second is higher
        {c_lookHigher, 0, 5.0f, true, 3.0f, 1},                  // the second, as it is at least as high
        {c_notRecorded, 0, 5.0f, true, 4.0f, -1},                // height and normal, but no area recorded
        {0, 0, 0.7f, true, -0.3f, 0},                            // 0.3 below, within the snap-up distance of 0.5
        {0, 0, 0.4f, false, 0.4f + 300.0f, -1},                  // 0.6 below: the default ground answers
        {plCollisionScene::c_faceType, 0, 5.0f, true, 4.0f, 0},  // flags outside the ignore mask change nothing
    };
    for (const Case& test : cases)
    {
        ASSERT_TRUE(plTestScene::Load(
            plTestWrite(TwoFloors(test.firstFlags, test.secondFlags), plCollisionScene::c_currentVersion)));
        EXPECT_EQ(HeightMap().GetSnapUpDistance(), -0.5f);
        plHeightMapResult result;
        EXPECT_EQ(HeightMap().GetHeightAboveGround(result, mlVector3D(3, 3, test.z), 0), test.found) << test.z;
        EXPECT_FLOAT_EQ(result.m_height, test.height) << test.z;
        EXPECT_EQ(result.m_area, test.area < 0 ? nullptr : HeightMap().GetAreas() + test.area) << test.z;
        EXPECT_EQ(result.m_normal, mlVectorZ);
    }
    // Outside every area but inside the grid: the default ground, and false.
    plHeightMapResult outside;
    EXPECT_FALSE(HeightMap().GetHeightAboveGround(outside, mlVector3D(9, 9, 1), 0));
    EXPECT_EQ(outside.m_flags, plCollisionSceneHeightMapData::c_noAreaFlags);
}

TEST(HeightMap, HintsOfAnotherFileAreNotFollowed)
{
    plTestScene world;
    ASSERT_TRUE(plTestScene::Load(plTestWrite(TwoFloors(c_lookHigher, 0), plCollisionScene::c_currentVersion)));
    plHeightMapResult first;
    ASSERT_TRUE(plCollisionScene::GetHeightMapData(first, mlVector3D(3, 3, 5), 0));
    ASSERT_EQ(first.m_area, HeightMap().GetAreas() + 1);
    const auto hint = reinterpret_cast<plHeightMapHint>(first.m_area);
    plHeightMapResult hinted;
    ASSERT_TRUE(plCollisionScene::GetHeightMapData(hinted, mlVector3D(3, 3, 5), hint));
    EXPECT_EQ(hinted.m_area, first.m_area);

    // Another level of one area: the old hint points at freed storage, or past the new array if that took its
    // place, and is passed over.
    auCollisionScene oneFloor = TwoFloors(0, 0);
    oneFloor.areas.pop_back();
    ASSERT_TRUE(plTestScene::Load(plTestWrite(oneFloor, plCollisionScene::c_currentVersion)));
    plHeightMapResult later;
    ASSERT_TRUE(plCollisionScene::GetHeightMapData(later, mlVector3D(3, 3, 5), hint));
    EXPECT_EQ(later.m_area, HeightMap().GetAreas());
    EXPECT_FLOAT_EQ(later.m_height, 4.0f);
    // A hint inside the array but not at an area's start is none either.
    plHeightMapResult misaligned;
    ASSERT_TRUE(plCollisionScene::GetHeightMapData(misaligned, mlVector3D(3, 3, 0.8f),
                                                   reinterpret_cast<plHeightMapHint>(HeightMap().GetAreas()) + 4));
    EXPECT_EQ(misaligned.m_area, HeightMap().GetAreas());
    EXPECT_FLOAT_EQ(misaligned.m_height, -0.2f);
}

TEST(HeightMap, ModelsOverlapTheGroundAtTheirQueryPoints)
{
    plTestScene world;
    ASSERT_TRUE(plTestScene::Load(plTestWrite(TwoFloors(0, 0), plCollisionScene::c_currentVersion)));
    // A sphere of radius 1 whose centre is 0.4 above the ground.
    const plCollisionModelSphere sphere(mlVector3D(3, 2, 1.4f), 1.0f);
    plSceneIntersectionResult resting;
    ASSERT_TRUE(plCollisionScene::GetIntersection(resting, sphere, nullptr, plCollisionScene::c_heightmapType));
    EXPECT_FLOAT_EQ(resting.m_depth, 0.6f);
    EXPECT_EQ(resting.m_position, mlVector3D(3, 2, 1));
    EXPECT_EQ(resting.m_normal, mlVectorZ);
    EXPECT_EQ(resting.m_material, HeightMap().GetMaterial());

    // A box sunk 0.25 into it, its four lowest corners tested and remembered.
    const plCollisionModelBox box(mlVector3D(2, 2, 0.75f), mlVector3D(4, 3, 1.75f));
    plCollisionSceneCacheSet* set = plCollisionScene::GetCollisionModelCacheSet(&box);
    plSceneIntersectionResult sunk;
    ASSERT_TRUE(plCollisionScene::GetIntersection(sunk, box, set, plCollisionScene::c_heightmapType));
    EXPECT_FLOAT_EQ(sunk.m_depth, 0.25f);
    const auto& cache = static_cast<const plHeightMapCache&>(*set->m_caches[HeightMap().GetCacheIndex()]);
    ASSERT_EQ(cache.m_count, 4);
    for (int corner = 0; corner < 4; ++corner)
    {
        EXPECT_EQ(cache.m_lastAreas[corner], HeightMap().GetAreas()) << corner;
    }
    plCollisionScene::ReleaseCollisionModelCacheSet(set);
}

TEST(HeightMap, RaysHitOnlyWhereTheyFallThroughTheGround)
{
    plTestScene world;
    ASSERT_TRUE(plTestScene::Load(plTestWrite(TwoFloors(0, 0), plCollisionScene::c_currentVersion)));
    struct Case
    {
        mlVector3D start;
        mlVector3D end;
        float time;
    };
    const Case cases[] = {
        {{1, 1, 5}, {3, 1, 0}, 0.6f},     // through the upper floor first
        {{1, 1, 2}, {7, 1, 2}, 2.0f},     // along the upper floor
        {{1, 1, 1.5f}, {1, 1, 3}, 2.0f},  // rising through it
        {{1, 1, 5}, {1, 1, 2.5f}, 2.0f},  // ending above the ground
    };
    for (const Case& ray : cases)
    {
        plSceneIntersectionResult result;
        const bool hit =
            plCollisionScene::GetIntersection(result, ray.start, ray.end, plCollisionScene::c_heightmapType);
        EXPECT_EQ(hit, ray.time < 1.0f) << ray.start.z;
        EXPECT_FLOAT_EQ(result.m_time, ray.time) << ray.start.z;
    }
}
