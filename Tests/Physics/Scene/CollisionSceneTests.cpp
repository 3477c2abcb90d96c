/*
 * Exercises the collision scene's static interface: which databases it holds and in what order,
 * what reading a scene file replaces, how cache sets follow the registered databases, and how type
 * masks steer queries and material settings. Each test first builds a plTestScene, which starts
 * the manager and the scene and stops them when it goes out of scope, so state held in static
 * members does not leak between tests. OneOfEach supplies the scene that gets written and read
 * back, and ProbeDatabase is registered where a test must observe the calls, caches or deletion of
 * a database.
 */
#include "PL_CollisionMaterial.h"
#include "PL_CollisionModelSphere.h"
#include "PL_CollisionSceneCacheSet.h"
#include "PL_CollisionSceneEdgeData.h"
#include "PL_CollisionSceneFaceData.h"
#include "PL_CollisionSceneFaceDataTwo.h"
#include "PL_CollisionSceneHeightMapData.h"
#include "PL_SceneIntersectionResult.h"
#include "PL_TestScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

/// A database that answers every query kind, keeps caches and notes what it was handed.
class ProbeDatabase : public plCollisionSceneDatabase
{
public:
    explicit ProbeDatabase(plCollisionMaterial* material, bool* deleted = nullptr)
        : plCollisionSceneDatabase(material), m_deleted(deleted)
    {
    }
    // Reports the deletion through the caller's flag, so the flag must outlive the probe.
    ~ProbeDatabase() override
    {
        if (m_deleted != nullptr)
        {
            *m_deleted = true;
        }
    }
    // Leaves the result untouched, so a query that reaches only the probe still counts as
    // unanswered.
    void GetIntersection(plSceneIntersectionResult&, const plCollisionModel&, plCollisionSceneCache* cache) override
    {
        m_caches.push_back(cache);
    }
    plCollisionSceneCache* GetCache(const plCollisionModel*) override { return new plCollisionSceneCache; }
    // Answering true is what earns the probe a cache index and a slot in every cache set once it
    // is registered.
    bool HasCacheData() override { return true; }
    bool HasIntersectionTest() override { return true; }

    // One entry per intersection call, null caches included, so the size also counts the calls.
    std::vector<plCollisionSceneCache*> m_caches;

private:
    bool* m_deleted = nullptr;
};

// Takes a snapshot in registration order. The pointers are borrowed, and the vector does not
// follow later changes to the scene, which lets a test compare before with after.
std::vector<plCollisionSceneDatabase*> Databases()
{
    std::vector<plCollisionSceneDatabase*> databases;
    for (int index = 0; index < plCollisionScene::GetDatabaseCount(); ++index)
    {
        databases.push_back(plCollisionScene::GetDatabase(index));
    }
    return databases;
}

auCollisionScene OneOfEach()
{
    auCollisionScene scene;
    scene.grid = {.cellSizeX = 2.0f, .cellSizeY = 2.0f, .blocksX = 2, .blocksY = 2, .subGridSize = 2};
    scene.triangles = {{{1, 1, 0}, {3, 1, 0}, {1, 3, 0}}};
    scene.edges = {{{0.5f, 5, 0}, {7, 5, 0}, {0, 1, 0}}};
    // The area is flat at height 1 and covers x + y <= 8. The top hex digit of its flags is F so
    // that a height query can show which of those bits it drops.
    scene.areas = {{{0, 0, 1}, {0, 8, 1}, {8, 0, 1}, 0xF0123456}};
    return scene;
}

}  // namespace

TEST(CollisionScene, StartsOnceWithEdgeFaceAndHeightMapAndReadingPutsTheNewFacesLast)
{
    plTestScene world;
    // The constructor of plTestScene has already started the scene; this second call must not add
    // the databases again, hence the count of 3 below.
    plCollisionScene::Startup();
    const std::vector<plCollisionSceneDatabase*> started = Databases();
    ASSERT_EQ(started.size(), 3u);
    EXPECT_EQ(started[0], plCollisionScene::GetEdgeData());
    EXPECT_NE(dynamic_cast<plCollisionSceneFaceData*>(started[1]), nullptr);
    EXPECT_EQ(started[2], plCollisionScene::GetHeightmapData());
    // Fetched before the load, because reading replaces the face database at started[1] and that
    // pointer is not used afterwards.
    plCollisionMaterial* const faceMaterial = started[1]->GetMaterial();
    EXPECT_EQ(faceMaterial->m_type, int32_t(plCollisionScene::c_faceType));

    ASSERT_TRUE(plTestScene::Load(plTestWrite(OneOfEach(), plCollisionScene::c_currentVersion)));
    const std::vector<plCollisionSceneDatabase*> read = Databases();
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0], started[0]);
    // The height map moves from place 2 to place 1: the old face database left the list and its
    // successor was appended at the end.
    EXPECT_EQ(read[1], started[2]);
    EXPECT_NE(dynamic_cast<plCollisionSceneFaceDataTwo*>(read[2]), nullptr);
    EXPECT_EQ(read[2], plCollisionScene::GetFaceData());
    EXPECT_EQ(read[2]->GetMaterial(), faceMaterial);  // the "sceneFace" material is found again
}

TEST(CollisionScene, VersionsItCannotReadChangeNothing)
{
    plTestScene world;
    plCollisionSceneDatabase* const faces = plCollisionScene::GetFaceData();
    for (const int version : {106, 108, 111, -1})
    {
        // The bytes are written with a version that reads, then only the version word is patched,
        // so a refusal can come from nothing else. For 106 the word becomes 6A 00 00 00, for -1 it
        // becomes FF FF FF FF.
        std::vector<uint8_t> bytes = plTestWrite(OneOfEach(), plCollisionScene::c_currentVersion);
        bytes[4] = uint8_t(version);  // the version word follows the magic, little-endian
        bytes[5] = bytes[6] = bytes[7] = uint8_t(version < 0 ? 0xFF : 0);
        EXPECT_FALSE(plTestScene::Load(bytes)) << version;
        // The same face database must still be there, which shows that the version is checked
        // before anything is replaced.
        EXPECT_EQ(plCollisionScene::GetFaceData(), faces) << version;
        EXPECT_EQ(plCollisionScene::GetDatabaseCount(), 3);
    }
}

TEST(CollisionScene, CacheDatabasesComingAndGoingRemakeEveryCacheSet)
{
    plTestScene world;
    const plCollisionModelSphere sphere(mlVector3D(1, 2, 3), 0.5f);
    plCollisionSceneCacheSet* set = plCollisionScene::GetCollisionModelCacheSet(&sphere);
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(plCollisionSceneCacheSet::s_cacheCount, 1);  // the height map's
    // Good only until the next registration, which remakes the caches; later checks therefore
    // fetch the pointer from the set again.
    const plCollisionSceneCache* const heightCache = set->m_caches[0].get();
    EXPECT_NE(dynamic_cast<const plHeightMapCache*>(heightCache), nullptr);

    auto* const probe = new ProbeDatabase(plCollisionManager::CreateMaterial(nuxString("probe")));
    // Registering a database with cache data raises the shared count from 1 to 2 and refills the
    // set that already exists. The height map keeps index 0 and the probe gets the next one, 1.
    plCollisionScene::RegisterDatabase(probe);
    EXPECT_EQ(plCollisionScene::GetHeightmapData()->GetCacheIndex(), 0);
    EXPECT_EQ(probe->GetCacheIndex(), 1);
    ASSERT_EQ(plCollisionSceneCacheSet::s_cacheCount, 2);
    EXPECT_NE(dynamic_cast<const plHeightMapCache*>(set->m_caches[0].get()), nullptr);
    EXPECT_NE(set->m_caches[1].get(), nullptr);

    plCollisionScene::DeregisterDatabase(probe);
    EXPECT_EQ(plCollisionSceneCacheSet::s_cacheCount, 1);
    EXPECT_EQ(probe->GetCacheIndex(), -1);
    EXPECT_NE(dynamic_cast<const plHeightMapCache*>(set->m_caches[0].get()), nullptr);
    // Deregistering hands the probe back without deleting it, so the test deletes it here. A
    // database still registered at Shutdown is deleted there instead.
    delete probe;

    // Takes the pointer by reference and nulls it, which is why the second release below receives
    // null.
    plCollisionScene::ReleaseCollisionModelCacheSet(set);
    EXPECT_EQ(set, nullptr);
    EXPECT_EQ(plCollisionSceneCacheSet::s_first, nullptr);
    plCollisionScene::ReleaseCollisionModelCacheSet(set);  // null again: nothing happens
}

TEST(CollisionScene, QueriesThatNothingAnswersKeepTheirStartingValues)
{
    plTestScene world;
    plSceneIntersectionResult ray;
    EXPECT_FALSE(plCollisionScene::GetIntersection(ray, mlVector3D(0, 0, 5), mlVector3D(0, 0, -5),
                                                   plCollisionScene::c_allTypes));
    // These starting values belong to the ray overload; the model overload further down starts
    // from time 3 and depth 0.
    EXPECT_EQ(ray.m_time, 2.0f);
    EXPECT_EQ(ray.m_depth, -1.0f);
    EXPECT_EQ(ray.m_distance, 300000000.0f);

    bool deleted = false;
    auto* const probe = new ProbeDatabase(plCollisionManager::CreateMaterial(nuxString("probe")), &deleted);
    // A type bit of its own lets the mask 0x100 pick the probe and leave out the three built-in
    // databases.
    probe->GetMaterial()->m_type = 0x100;
    plCollisionScene::RegisterDatabase(probe);
    const plCollisionModelSphere sphere(mlVector3D(0, 0, 1000), 0.5f);
    plSceneIntersectionResult overlap;
    EXPECT_FALSE(plCollisionScene::GetIntersection(overlap, sphere, nullptr, 0x100));
    EXPECT_EQ(overlap.m_time, 3.0f);
    EXPECT_EQ(overlap.m_depth, 0.0f);
    // The query was given no cache set, so the probe is called once with a null cache although it
    // keeps cache data.
    EXPECT_EQ(probe->m_caches, std::vector<plCollisionSceneCache*>{nullptr});
    // A type the probe's material lacks leaves it out.
    EXPECT_FALSE(plCollisionScene::GetIntersection(overlap, sphere, nullptr, plCollisionScene::c_edgeType));
    EXPECT_EQ(probe->m_caches.size(), 1u);

    // Must run inside the test: `deleted` is destroyed before `world`, so leaving the probe to the
    // destructor of plTestScene would write to a flag that is gone. That destructor then calls
    // Shutdown a second time.
    plCollisionScene::Shutdown();  // deletes what the game registered too
    EXPECT_TRUE(deleted);
    EXPECT_EQ(plCollisionScene::GetDatabaseCount(), 0);
    EXPECT_EQ(plCollisionScene::GetCollisionModelCacheSet(&sphere), nullptr);
}

TEST(CollisionScene, HeightAnswersLoseTheMaterialAndAreaKindBits)
{
    plTestScene world;
    ASSERT_TRUE(plTestScene::Load(plTestWrite(OneOfEach(), plCollisionScene::c_currentVersion)));
    plHeightMapResult result;
    ASSERT_TRUE(plCollisionScene::GetHeightMapData(result, mlVector3D(2, 2, 4), 0));
    // Bits 28 to 30 are cleared and bit 31 stays: 0xF0123456 & 0x8FFFFFFF = 0x80123456.
    EXPECT_EQ(result.m_flags, 0x80123456u);
    // The height is the distance down to the area, not its z: the point is at 4 and the area at 1,
    // giving 3.
    EXPECT_FLOAT_EQ(result.m_height, 3.0f);
}

TEST(CollisionScene, ReboundAndFrictionReachTheMaterialsOfTheTypesNamed)
{
    plTestScene world;
    // The types are bits and can be combined. The face material is left out here and must keep its
    // default rebound, just as the edge material keeps its default friction after the next call.
    plCollisionScene::SetRebound(0.9f, plCollisionScene::c_edgeType | plCollisionScene::c_heightmapType);
    plCollisionScene::SetFriction(0.1f, plCollisionScene::c_faceType);
    EXPECT_EQ(plCollisionScene::GetEdgeData()->GetMaterial()->GetRebound(), 0.9f);
    EXPECT_EQ(plCollisionScene::GetHeightmapData()->GetMaterial()->GetRebound(), 0.9f);
    EXPECT_EQ(plCollisionScene::GetFaceData()->GetMaterial()->GetRebound(), plCollisionMaterial::c_defaultRebound);
    EXPECT_EQ(plCollisionScene::GetFaceData()->GetMaterial()->GetFriction(), 0.1f);
    EXPECT_EQ(plCollisionScene::GetEdgeData()->GetMaterial()->GetFriction(), plCollisionMaterial::c_defaultFriction);
}
