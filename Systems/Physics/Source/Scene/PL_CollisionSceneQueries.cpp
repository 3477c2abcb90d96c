/*
 * Answers ray, cylinder, moving-model, overlap and height queries by passing one result through
 * the databases that support each. The result is first set to values that mean no hit, then each
 * database of a matching type may change it, and the final time or depth decides the return value.
 * The height query differs: it takes no type and combines the databases' own answers. All of them
 * use the registry unchecked, so Startup must have run.
 */
#include "PL_CollisionMaterial.h"
#include "PL_CollisionModelPath.h"
#include "PL_CollisionScene.h"
#include "PL_CollisionSceneCacheSet.h"
#include "PL_CollisionSceneData.h"
#include "PL_SceneIntersectionResult.h"

namespace
{

// Lies above the limit of 1 that the swept queries test, so an untouched result reads as a miss.
constexpr float c_noContactTime = 2.0f;
constexpr float c_noOverlapTime = 3.0f;
constexpr float c_farDistance = 300000000.0f;
constexpr float c_noDepth = -1.0f;
// For example, flags of 0xFF000001 become 0x80000001: bit 31 and the low 24 bits stay.
constexpr uint32_t c_heightFlagsKept = 0x80FFFFFF;  // bits 24 to 30 are the material type and the area kind

// A database without a material matches no type and is skipped.
bool Matches(const plCollisionSceneDatabase& database, plCollisionScene::plCollisionSceneType type)
{
    const plCollisionMaterial* const material = database.GetMaterial();
    return material != nullptr && (static_cast<uint32_t>(material->m_type) & type) != 0;
}

void StartSweptQuery(plSceneIntersectionResult& result)
{
    result.m_time = c_noContactTime;
    result.m_distance = c_farDistance;
    result.m_depth = c_noDepth;
}

}  // namespace

plCollisionSceneCache* plCollisionScene::CacheOf(const plCollisionSceneCacheSet* cacheSet,
                                                 const plCollisionSceneDatabase& database)
{
    const int32_t index = database.GetCacheIndex();
    // A null set or an index of -1 means the database is queried without a cache.
    if (cacheSet == nullptr || index < 0 || index >= plCollisionSceneCacheSet::s_cacheCount)
    {
        return nullptr;
    }
    return cacheSet->m_caches[index].get();
}

bool plCollisionScene::GetIntersection(plSceneIntersectionResult& result, const mlVector3D& start,
                                       const mlVector3D& end, plCollisionSceneType type)
{
    StartSweptQuery(result);
    for (plCollisionSceneDatabase* database : s_data->m_ray)
    {
        if (Matches(*database, type))
        {
            database->TestRay(result, start, end);
        }
    }
    // A time of exactly 1 counts as a miss.
    return result.m_time < 1.0f;
}

bool plCollisionScene::GetIntersection(plSceneIntersectionResult& result, const mlVector3D& start,
                                       const mlVector3D& end, float radius, plCollisionSceneType type)
{
    StartSweptQuery(result);
    for (plCollisionSceneDatabase* database : s_data->m_cylinder)
    {
        if (Matches(*database, type))
        {
            database->TestCylinder(result, start, end, radius);
        }
    }
    return result.m_time < 1.0f;
}

bool plCollisionScene::GetFirstCollision(plSceneIntersectionResult& result, const plCollisionModelPath& path,
                                         plCollisionSceneType type)
{
    StartSweptQuery(result);
    for (plCollisionSceneDatabase* database : s_data->m_collision)
    {
        if (Matches(*database, type))
        {
            database->GetFirstCollision(result, path, CacheOf(path.GetSceneCacheSet(), *database));
        }
    }
    return result.m_time < 1.0f;
}

bool plCollisionScene::GetIntersection(plSceneIntersectionResult& result, const plCollisionModel& model,
                                       plCollisionSceneCacheSet* cacheSet, plCollisionSceneType type)
{
    result.m_time = c_noOverlapTime;
    result.m_distance = c_farDistance;
    result.m_depth = 0.0f;
    for (plCollisionSceneDatabase* database : s_data->m_intersection)
    {
        if (Matches(*database, type))
        {
            database->GetIntersection(result, model, CacheOf(cacheSet, *database));
        }
    }
    // Overlap is judged by depth, not time; it starts at 0, so some database must report a
    // positive depth.
    return result.m_depth > 0.0f;
}

bool plCollisionScene::GetHeightMapData(plHeightMapResult& result, const mlVector3D& point, plHeightMapHint hint)
{
    bool found = false;
    for (plCollisionSceneDatabase* database : s_data->m_height)
    {
        // The call stands left of the || so that every database is asked, even after one has found
        // a height.
        found = database->GetHeightAboveGround(result, point, hint) || found;
    }
    if (found)
    {
        result.m_flags &= c_heightFlagsKept;
    }
    return found;
}
