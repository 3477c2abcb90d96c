/*
 * Owns the registry of collision databases and the model caches built from them. Startup creates
 * the registry and registers the edge, face and height-map databases; registration sorts each one
 * into a list per query it supports, and the queries walk those lists. Databases with cache data
 * also get an index, which is their slot in every cache set, so a change to that list renumbers
 * the databases and refills all sets. Startup has to run before registration has any effect, and
 * Shutdown deletes what is still registered.
 */
#include "PL_CollisionScene.h"

#include "NUX_IntrusiveList.h"
#include "PL_CollisionManager.h"
#include "PL_CollisionMaterial.h"
#include "PL_CollisionSceneCacheSet.h"
#include "PL_CollisionSceneData.h"
#include "PL_CollisionSceneEdgeData.h"
#include "PL_CollisionSceneFaceData.h"
#include "PL_CollisionSceneHeightMapData.h"

#include <algorithm>

// Null outside Startup and Shutdown; the registration and lookup methods here test it and then do
// nothing or return an empty answer.
constinit plCollisionScene::InternalData* plCollisionScene::s_data = nullptr;
constinit uint32_t plCollisionScene::s_geometryIgnoreMask = 0;
// Head of the chain of all live cache sets, through which RebuildCaches reaches sets handed out
// earlier.
constinit plCollisionSceneCacheSet* plCollisionSceneCacheSet::s_first = nullptr;
constinit int plCollisionSceneCacheSet::s_cacheCount = 0;

namespace
{

plCollisionMaterial* CreateSceneMaterial(const char* name, plCollisionScene::plCollisionSceneType type)
{
    plCollisionMaterial* const material = plCollisionManager::CreateMaterial(nuxString(name));
    if (material != nullptr)
    {
        // The type is stored as bits, because SetRebound, SetFriction and the queries select
        // databases by masking it.
        material->m_type = static_cast<int32_t>(type);
    }
    return material;
}

bool RemoveFirst(std::vector<plCollisionSceneDatabase*>& list, const plCollisionSceneDatabase* database)
{
    const auto found = std::find(list.begin(), list.end(), database);
    if (found == list.end())
    {
        return false;
    }
    list.erase(found);
    return true;
}

// The array does not know its own length, so the count must be the one in force when the set was
// filled.
void DeleteCaches(plCollisionSceneCacheSet& cacheSet, int count)
{
    for (int index = 0; index < count; ++index)
    {
        cacheSet.m_caches[index].reset();
    }
}

void FillCaches(plCollisionSceneCacheSet& cacheSet, const std::vector<plCollisionSceneDatabase*>& cacheDatabases)
{
    // The slots start out null, and with no cached databases the array is simply empty.
    cacheSet.m_caches = std::make_unique<std::unique_ptr<plCollisionSceneCache>[]>(cacheDatabases.size());
    for (size_t index = 0; index < cacheDatabases.size(); ++index)
    {
        // The set takes ownership of the cache; a database that returns null leaves a null slot,
        // which CacheOf passes on as no cache.
        cacheSet.m_caches[index].reset(cacheDatabases[index]->GetCache(cacheSet.m_model));
    }
}

}  // namespace

void plCollisionScene::Startup()
{
    if (s_data != nullptr)
    {
        return;
    }
    // This has to come before the registrations, since RegisterDatabase returns without storing
    // anything while the registry is null.
    s_data = new InternalData;
    RegisterDatabase(new plCollisionSceneEdgeData(CreateSceneMaterial(s_edgeDatabaseName, c_edgeType)));
    RegisterDatabase(new plCollisionSceneFaceData(CreateSceneMaterial(s_faceDatabaseName, c_faceType)));
    RegisterDatabase(new plCollisionSceneHeightMapData(CreateSceneMaterial(s_heightmapDatabaseName, c_heightmapType)));
}

void plCollisionScene::Shutdown()
{
    if (s_data == nullptr)
    {
        return;
    }
    // Deregistering shortens m_all, which is what ends the loop. It also comes before the delete
    // so that caches are destroyed while their database still exists.
    while (!s_data->m_all.empty())
    {
        plCollisionSceneDatabase* const database = s_data->m_all.front();
        DeregisterDatabase(database);
        delete database;
    }
    delete s_data;
    s_data = nullptr;
}

void plCollisionScene::RegisterDatabase(plCollisionSceneDatabase* database)
{
    if (s_data == nullptr || database == nullptr)
    {
        return;
    }
    s_data->m_all.push_back(database);
    if (database->HasRayTest())
    {
        s_data->m_ray.push_back(database);
    }
    if (database->HasCylinderTest())
    {
        s_data->m_cylinder.push_back(database);
    }
    if (database->HasCollisionTest())
    {
        s_data->m_collision.push_back(database);
    }
    if (database->HasIntersectionTest())
    {
        s_data->m_intersection.push_back(database);
    }
    if (database->HasHeightTest())
    {
        s_data->m_height.push_back(database);
    }
    // Sets that already exist need a slot for the newcomer too, hence the rebuild.
    if (database->HasCacheData())
    {
        s_data->m_cache.push_back(database);
        RebuildCaches();
    }
}

// Takes the database out of every list but does not delete it; that is left to the caller, as in
// Shutdown and ReadFaceLayout.
void plCollisionScene::DeregisterDatabase(plCollisionSceneDatabase* database)
{
    if (s_data == nullptr || database == nullptr)
    {
        return;
    }
    RemoveFirst(s_data->m_all, database);
    RemoveFirst(s_data->m_ray, database);
    RemoveFirst(s_data->m_cylinder, database);
    RemoveFirst(s_data->m_collision, database);
    RemoveFirst(s_data->m_intersection, database);
    RemoveFirst(s_data->m_height, database);
    if (RemoveFirst(s_data->m_cache, database))
    {
        // With index -1 CacheOf returns null for this database. The rest are renumbered: of
        // indices 0, 1 and 2, removing 1 turns 2 into 1.
        database->SetCacheIndex(-1);
        RebuildCaches();
    }
}

int plCollisionScene::GetDatabaseCount()
{
    return s_data != nullptr ? static_cast<int>(s_data->m_all.size()) : 0;
}

plCollisionSceneDatabase* plCollisionScene::GetDatabase(int index)
{
    // The count is 0 without a registry, so the range test also keeps s_data from being
    // dereferenced when null.
    return index >= 0 && index < GetDatabaseCount() ? s_data->m_all[index] : nullptr;
}

// Returns the first match in registration order, so of two databases with the same material name
// the later one stays hidden.
plCollisionSceneDatabase* plCollisionScene::FindDatabase(const char* materialName)
{
    if (s_data == nullptr)
    {
        return nullptr;
    }
    for (plCollisionSceneDatabase* database : s_data->m_all)
    {
        const plCollisionMaterial* const material = database->GetMaterial();
        if (material != nullptr && material->m_name == materialName)
        {
            return database;
        }
    }
    return nullptr;
}

plCollisionSceneDatabase* plCollisionScene::GetEdgeData()
{
    return FindDatabase(s_edgeDatabaseName);
}

// Look this up afresh after reading a scene, because ReadFaceLayout deletes the old face database
// and registers another.
plCollisionSceneDatabase* plCollisionScene::GetFaceData()
{
    return FindDatabase(s_faceDatabaseName);
}

plCollisionSceneDatabase* plCollisionScene::GetHeightmapData()
{
    return FindDatabase(s_heightmapDatabaseName);
}

// Needs a registry; both callers have checked for it.
void plCollisionScene::RebuildCaches()
{
    // The old caches go first, while s_cacheCount still gives the length of the existing arrays
    // and before any index changes.
    for (plCollisionSceneCacheSet* set = plCollisionSceneCacheSet::s_first; set != nullptr; set = set->m_next)
    {
        DeleteCaches(*set, plCollisionSceneCacheSet::s_cacheCount);
    }
    const std::vector<plCollisionSceneDatabase*>& cacheDatabases = s_data->m_cache;
    for (size_t index = 0; index < cacheDatabases.size(); ++index)
    {
        cacheDatabases[index]->SetCacheIndex(static_cast<int32_t>(index));
    }
    plCollisionSceneCacheSet::s_cacheCount = static_cast<int>(cacheDatabases.size());
    for (plCollisionSceneCacheSet* set = plCollisionSceneCacheSet::s_first; set != nullptr; set = set->m_next)
    {
        FillCaches(*set, cacheDatabases);
    }
}

plCollisionSceneCacheSet* plCollisionScene::GetCollisionModelCacheSet(const plCollisionModel* model)
{
    if (s_data == nullptr)
    {
        return nullptr;
    }
    auto* const set = new plCollisionSceneCacheSet;
    // FillCaches hands this model to each database, and so does every later rebuild, so the model
    // has to outlive the set.
    set->m_model = model;
    FillCaches(*set, s_data->m_cache);
    nuxIntrusiveForwardList<plCollisionSceneCacheSet>::PushFront<&plCollisionSceneCacheSet::m_next>(
        plCollisionSceneCacheSet::s_first, *set);
    return set;
}

void plCollisionScene::ReleaseCollisionModelCacheSet(plCollisionSceneCacheSet*& cacheSet)
{
    if (cacheSet != nullptr)
    {
        // Unlinking comes before the delete, or the next rebuild would walk into freed memory. No
        // registry is needed, so a set can still be released after Shutdown.
        nuxIntrusiveForwardList<plCollisionSceneCacheSet>::Remove<&plCollisionSceneCacheSet::m_next>(
            plCollisionSceneCacheSet::s_first, *cacheSet);
        delete cacheSet;
    }
    // The caller's pointer is cleared, which makes a second release through it do nothing.
    cacheSet = nullptr;
}

void plCollisionScene::SetRebound(float rebound, plCollisionSceneType type)
{
    if (s_data == nullptr)
    {
        return;
    }
    for (plCollisionSceneDatabase* database : s_data->m_all)
    {
        plCollisionMaterial* const material = database->GetMaterial();
        // One shared bit is enough: a material of type 2 is picked by a mask of 6, but not by a
        // mask of 4.
        if (material != nullptr && (static_cast<uint32_t>(material->m_type) & type) != 0)
        {
            material->SetRebound(rebound);
        }
    }
}

void plCollisionScene::SetFriction(float friction, plCollisionSceneType type)
{
    if (s_data == nullptr)
    {
        return;
    }
    for (plCollisionSceneDatabase* database : s_data->m_all)
    {
        plCollisionMaterial* const material = database->GetMaterial();
        if (material != nullptr && (static_cast<uint32_t>(material->m_type) & type) != 0)
        {
            material->SetFriction(friction);
        }
    }
}
