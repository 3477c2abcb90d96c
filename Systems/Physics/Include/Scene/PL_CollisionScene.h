#pragma once

#include "PL_CollisionSceneDatabase.h"

#include <cstdint>

class qlSerialiser;
class plCollisionSceneCacheSet;
class zlSceneNode;

/// The static world that moving entities and the game's queries are tested against: one process-wide registry of
/// scene databases, each answering some of five queries. A query runs over the databases of its kind in
/// registration order, those whose material's type word shares a bit with the query's scene type, and gathers
/// their answers in one result; each database decides whether its contact replaces an earlier one's, so the order
/// matters. After Startup the order is edge, face, height map; reading a scene file puts its face database last.
///
/// Calling order: plCollisionManager::Startup (with room for the three scene materials), Startup, Serialise on an
/// input serialiser to load the world, queries, Shutdown. No query may be made while the scene is not started.
/// Game thread only: the databases share static scratch storage.
class plCollisionScene
{
public:
    /// Compared with the type word of each database's material.
    using plCollisionSceneType = uint32_t;
    static constexpr plCollisionSceneType c_faceType = 0x1000000;
    static constexpr plCollisionSceneType c_edgeType = 0x2000000;
    static constexpr plCollisionSceneType c_heightmapType = 0x4000000;
    static constexpr plCollisionSceneType c_allTypes = 0xFFFFFFFF;

    static constexpr const char s_edgeDatabaseName[] = "sceneEdge";
    static constexpr const char s_faceDatabaseName[] = "sceneFace";
    static constexpr const char s_heightmapDatabaseName[] = "sceneHeightmap";

    /// The versions of the scene file that can be read. 108 names no face layout and is refused.
    static constexpr int32_t c_faceVersion107 = 107;
    static constexpr int32_t c_quadTreeVersion109 = 109;
    static constexpr int32_t c_currentVersion = 110;

    /// Creates and registers the empty edge, version-107 face and height-map databases with their materials;
    /// does nothing when started.
    static void Startup();
    /// Deletes every registered database, also those the game registered; the materials stay with the manager.
    static void Shutdown();
    static bool IsStarted() { return s_data != nullptr; }

    /// The scene owns `database` from now on. No duplicate check is made.
    static void RegisterDatabase(plCollisionSceneDatabase* database);
    /// Takes the database out of the scene's lists without deleting it; one that is not registered changes nothing.
    static void DeregisterDatabase(plCollisionSceneDatabase* database);

    /// The registered databases in registration order, the order of every query.
    static int GetDatabaseCount();
    static plCollisionSceneDatabase* GetDatabase(int index);

    /// The first database whose material has that name, or null.
    static plCollisionSceneDatabase* GetEdgeData();
    static plCollisionSceneDatabase* GetFaceData();
    static plCollisionSceneDatabase* GetHeightmapData();

    /// Ray query; true when something was hit before the end (m_time < 1).
    static bool GetIntersection(plSceneIntersectionResult& result, const mlVector3D& start, const mlVector3D& end,
                                plCollisionSceneType type);
    /// A sphere of `radius` swept from start to end; true when it touches something before the end.
    static bool GetIntersection(plSceneIntersectionResult& result, const mlVector3D& start, const mlVector3D& end,
                                float radius, plCollisionSceneType type);
    /// The first contact of a model moving along its path during the tick, with the path's cache set.
    static bool GetFirstCollision(plSceneIntersectionResult& result, const plCollisionModelPath& path,
                                  plCollisionSceneType type);
    /// The overlap of a model at rest; true when something overlaps it (m_depth > 0). `cacheSet` may be null.
    static bool GetIntersection(plSceneIntersectionResult& result, const plCollisionModel& model,
                                plCollisionSceneCacheSet* cacheSet, plCollisionSceneType type);
    /// The ground under a point, over every height database whatever its type; `hint` is the m_area of an earlier
    /// answer, or 0. True when any database found ground; the answer's flags then lose bits 24 to 30.
    static bool GetHeightMapData(plHeightMapResult& result, const mlVector3D& point, plHeightMapHint hint);

    /// Set the rebound or friction of the material of every database of a matching type, once per database.
    static void SetRebound(float rebound, plCollisionSceneType type);
    static void SetFriction(float friction, plCollisionSceneType type);

    /// A new cache set for the model, owned by the caller and given back with Release...; null when the scene is
    /// not started.
    static plCollisionSceneCacheSet* GetCollisionModelCacheSet(const plCollisionModel* model);
    /// Deletes the set and its caches; the pointer becomes null, whatever it was.
    static void ReleaseCollisionModelCacheSet(plCollisionSceneCacheSet*& cacheSet);

    /// Reads or writes the "Physics Collision Scene" file: its version, then the sections of the edge, face and
    /// height-map databases. Reading replaces the face database with one of the file's layout. False, with the
    /// scene unchanged, for a version outside 107, 109 and 110 or when the edge or height-map database (writing:
    /// also the face database) is not registered; false when the stream fails, the database being read then left
    /// empty. Writes the version of the registered face layout.
    static bool Serialise(qlSerialiser& serialiser);

    /// Debug displays of the static scene, new trees that the caller owns. CreateDisplay gathers the height map,
    /// the face normals, the faces and the edges, in that order, under a node that draws them depth-tested; a
    /// database that is not registered is left out. The other two are null without their database.
    static zlSceneNode* CreateDisplay();
    static zlSceneNode* CreateDisplayFaceNormals();
    static zlSceneNode* CreateDisplayGroundNormals();

    /// Added to by the collision manager's scene test for its duration; geometry whose flags share a bit with it is
    /// ignored by the tests that say so.
    static uint32_t s_geometryIgnoreMask;

private:
    struct InternalData;

    static plCollisionSceneDatabase* FindDatabase(const char* materialName);
    static void RebuildCaches();
    static plCollisionSceneCache* CacheOf(const plCollisionSceneCacheSet* cacheSet,
                                          const plCollisionSceneDatabase& database);
    static bool ReadFaceLayout(int32_t version);

    static InternalData* s_data;
};
