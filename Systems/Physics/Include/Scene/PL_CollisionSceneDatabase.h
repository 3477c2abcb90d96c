#pragma once

#include "ML_Vector3D.h"

#include <cstdint>

class plCollisionMaterial;
class plCollisionModel;
class plCollisionModelPath;
class plCollisionSceneCache;
struct plHeightMapResult;
struct plSceneIntersectionResult;

/// A hint of a height query: the m_area of an earlier plHeightMapResult, as a pointer-sized number; 0 is none.
using plHeightMapHint = intptr_t;

/// One kind of static geometry of the collision scene (edges, faces, a height map, a BSP tree), answering some of
/// the scene's five queries. The Has...() answers are asked once, at registration, and put the database in the
/// scene's list for that query. The tests report by updating the result; the base's do nothing.
///
/// The material is not owned; its type word decides which queries reach the database.
class plCollisionSceneDatabase
{
public:
    explicit plCollisionSceneDatabase(plCollisionMaterial* material) : m_material(material) {}
    plCollisionSceneDatabase(const plCollisionSceneDatabase&) = delete;
    plCollisionSceneDatabase& operator=(const plCollisionSceneDatabase&) = delete;
    virtual ~plCollisionSceneDatabase() = default;

    virtual void TestRay(plSceneIntersectionResult& result, const mlVector3D& start, const mlVector3D& end);
    /// A sphere of `radius` swept from start to end.
    virtual void TestCylinder(plSceneIntersectionResult& result, const mlVector3D& start, const mlVector3D& end,
                              float radius);
    /// The first contact of a model moving along its path during the tick.
    virtual void GetFirstCollision(plSceneIntersectionResult& result, const plCollisionModelPath& path,
                                   plCollisionSceneCache* cache);
    /// The overlap of a model at rest.
    virtual void GetIntersection(plSceneIntersectionResult& result, const plCollisionModel& model,
                                 plCollisionSceneCache* cache);
    /// True when ground was found under the point.
    virtual bool GetHeightAboveGround(plHeightMapResult& result, const mlVector3D& point, plHeightMapHint hint);
    /// A new cache for the model, owned by the caller; null when the database keeps none.
    virtual plCollisionSceneCache* GetCache(const plCollisionModel* model);
    virtual bool HasCacheData() { return false; }
    virtual bool HasRayTest() { return false; }
    virtual bool HasCylinderTest() { return false; }
    virtual bool HasCollisionTest() { return false; }
    virtual bool HasIntersectionTest() { return false; }
    virtual bool HasHeightTest() { return false; }

    plCollisionMaterial* GetMaterial() const { return m_material; }
    int32_t GetCacheIndex() const { return m_cacheIndex; }
    void SetCacheIndex(int32_t index) { m_cacheIndex = index; }

protected:
    plCollisionMaterial* m_material = nullptr;
    int32_t m_cacheIndex = -1;  ///< a cache database's place in the scene's cache list; -1 for the others
};
