#pragma once

#include "ML_Vector3D.h"
#include "NUX_String.h"

class plCollisionEntity;
class plCollisionEvent;
class plCollisionMaterial;
class plCollisionModel;
class plCollisionModelPath;
class plPhysicsKinematicParticle;

/// Selects the broad phase: sweep and prune when set, else the manager's own pair table. Set it before Startup
/// and leave it until Shutdown.
extern bool g_plUseSweepAndPrune;
/// The time step of the last Tick, in seconds.
extern float plCollisionManager_timeStep;

/// The collision library's spine: fixed pools of entities, pairs, events and materials allocated once by Startup
/// and given back by Shutdown, and the collision tick.
///
/// Every phase of the tick, entity creation and TestRay visit the entities in one order: the used materials from
/// the newest to the oldest, and within each material its entities from the most recently filed. Materials are
/// taken from their pool by CreateMaterial and never returned before Shutdown; the collision scene's three surface
/// materials count against it.
///
/// Reports go through the fatal-error stream and the operation goes on: an empty entity pool gives a null entity,
/// a full pair pool (list mode) leaves the pair out, an empty event pool drops the event. Only destruction waits
/// for the end of a tick; an entity created from a handler is filed at once and takes part from the next tick.
/// Game thread only.
class plCollisionManager
{
public:
    static constexpr int c_defaultPairPassCount = 2;
    static constexpr int c_defaultScenePassCount = 2;

    /// Starts the manager with pools of the given sizes; does nothing when it is already started.
    static void Startup(int maxEntities, int maxPairs, int maxEvents, int maxMaterials);
    static void Shutdown();
    static bool IsStarted() { return s_data != nullptr; }

    /// One collision tick of `timeStep` seconds: set-up, scene tests, pairs, update, callbacks, then the
    /// destructions that were asked for meanwhile. Allocates nothing.
    static void Tick(float timeStep);

    /// The lowest free material, initialised and named. Reports "material count exceded" once all but one
    /// material are in use and "material already exists" for each material of the same name, and creates it all
    /// the same; null, after the first report, when the pool is empty or the manager is not started.
    static plCollisionMaterial* CreateMaterial(const nuxString& name);
    /// The newest material of that name, or null.
    static plCollisionMaterial* GetMaterial(const nuxString& name);

    /// An entity of `body` swept along `path` (both the caller's); null, after the report, when the pool is empty.
    static plCollisionEntity* CreateCollisionEntity(plPhysicsKinematicParticle* body, plCollisionModelPath* path,
                                                    plCollisionMaterial* material);
    /// The same with a new path of `model`, which the entity owns; the model must outlive the entity.
    static plCollisionEntity* CreateCollisionEntity(plPhysicsKinematicParticle* body, plCollisionModel* model,
                                                    plCollisionMaterial* material);
    /// At once outside a tick; during one, at its end, however often it is asked. An entity that is already free
    /// (destroyed before, outside a tick) is left alone.
    static void DestroyCollisionEntity(plCollisionEntity* entity);
    /// True while a destruction asked for during this tick waits for its end: the entity is still whole, and a
    /// client that deletes what it lent the entity must Abandon it.
    static bool IsDestructionPending(const plCollisionEntity* entity);

    /// The nearest entity whose material type shares a bit with `typeMask` that the segment from `from` to `to`
    /// enters, and the point where it does; null and the point at twice the segment when none is hit. Entities of
    /// `ignoredOwner` are skipped, and so are those without an owner when it is null (games rely on it).
    static void TestRay(plCollisionEntity*& hit, mlVector3D& point, const mlVector3D& from, const mlVector3D& to,
                        int typeMask, const void* ignoredOwner);

    static int GetEntityCount();
    /// The broad phase's pairs in sweep-and-prune mode, else the pair table's.
    static int GetPairCount();
    static void SetPairPassCount(int count);
    static void SetMaxSceneFacesPassCount(int count);
    static int GetMaxSceneFacesPassCount();

    /// The next event of this tick's pool, or null when all are taken.
    static plCollisionEvent* GetNextFreeEvent();

    /// The list-mode pair table, kept by the entities; each does nothing in sweep-and-prune mode. AddPairs files
    /// the pairs of `entity` with every entity it can meet, RemovePairs takes them out and keeps the pool packed,
    /// RefreshPairCache reschedules them after a change of speed or state.
    static void AddPairs(plCollisionEntity* entity);
    static void RemovePairs(plCollisionEntity* entity);
    static void RefreshPairCache(plCollisionEntity* entity);

    /// The pair phase of the tick: passes of pair tests until nothing is pushed or the pass count is reached.
    static void DoEntityPairTests(float timeStep);

private:
    struct Data;

    /// Runs `phase` on every entity in the manager's order; the next entity is read before the call, so a phase
    /// may move the entity it runs on.
    static void ForEachEntity(void (plCollisionEntity::*phase)());
    static void ApplyPushVectors();
    static void ReleaseEntity(plCollisionEntity* entity);
    static void GatherOverlappingPairs();
    static void DoSweepAndPrunePass(bool& collided);
    static void DoPairTablePass(bool& collided);

    static Data* s_data;
};
