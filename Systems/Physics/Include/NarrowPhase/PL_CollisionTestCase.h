#pragma once

#include "PL_CollisionBoxCache.h"
#include "PL_CollisionModel.h"
#include "PL_CollisionTestResult.h"

#include <cstdint>

class plCollisionModelPath;

/// The narrow phase for one pair of swept paths. It answers two questions, always about the first path's model:
///
/// - the first collision: when and where the first model, moving from its start copy to its current copy, first
///   touches the second during the tick (GetFirstCollision; a contact time up to 1.01);
/// - the intersection: how far the two current copies overlap and how to part them along a preferred direction
///   (GetIntersection).
///
/// Each question goes through a 5 x 5 table of member functions indexed by the two source models' types. Cylinders
/// and the unused type 4 are tested as their bounding spheres. One test runs Setup, CollisionEarlyOut (which builds
/// the box caches and must come first), then any number of the other calls; the next Setup overwrites it all, so one
/// test case serves every pair. The caller keeps a 32-bit early-out word per pair between ticks (0 at first):
/// for two boxes it remembers a face that separated them (bits 0-5 of the first box, bits 8-13 of the second).
///
/// Tests of boxes work on the caches: each box's corners in the other's normalised frame, where a face test is a
/// comparison with 1 or -1. Other convex models go through the generic point-against-plane and edge-against-edge
/// tests of the model's GetPoint, GetPlane and edge queries.
class plCollisionTestCase
{
public:
    using TestFunction = void (plCollisionTestCase::*)();
    static constexpr int c_tableSize = plCollisionModelType_Count * plCollisionModelType_Count;
    static constexpr int c_cacheCount = 4;
    /// GetFirstCollision's "nothing found" time, and the latest time that still counts as a contact.
    static constexpr float c_noCollisionTime = 2.0f;
    static constexpr float c_latestCollisionTime = 1.01f;
    /// Bits of the early-out word that hold the second box's separating face.
    static constexpr int c_secondBoxCacheShift = 8;
    static constexpr int32_t c_firstBoxCacheMask = 0x3F;
    static constexpr int32_t c_secondBoxCacheMask = 0x3F00;

    /// The first-collision and intersection tables, indexed by first type x 5 + second type.
    static const TestFunction s_aCollisionFunctions[c_tableSize];
    static const TestFunction s_aIntersectionFunctions[c_tableSize];

    plCollisionTestCase();
    plCollisionTestCase(const plCollisionTestCase&) = delete;
    plCollisionTestCase& operator=(const plCollisionTestCase&) = delete;

    void Setup(plCollisionModelPath& first, plCollisionModelPath& second);

    /// True when the two cannot collide during this tick. `cache` is the pair's early-out word.
    bool CollisionEarlyOut(int32_t& cache);
    /// Clears the result's depth, sets its time to 2.0 and runs the table's test; true for a contact at a time
    /// below 1.01.
    bool GetFirstCollision();
    /// True when the current copies, which a response may have moved, can no longer overlap.
    bool IntersectionEarlyOut();
    /// Keeps `direction` as the preferred one, clears the result and runs the table's test; true for a depth above 0.
    bool GetIntersection(const mlVector3D& direction);

    const plCollisionTestResult& GetResult() const { return m_result; }
    /// The entry time of the last swept bounding-sphere test; negative when the spheres already overlapped.
    float GetSphereContactTime() const { return m_sphereContactTime; }

    /// The corners of a cache from its matrix, and their outcodes.
    static void BuildPointCache(plCollisionBoxCache& cache);

    // The tables' entries.
    void GetFirstCollisionSphereSphere();
    void GetFirstCollisionSpherePolytope();
    void GetFirstCollisionPolytopeSphere();
    void GetFirstCollisionPointPlane();
    void GetFirstCollisionPolytopePolytope();
    void GetFirstCollisionBoxPointPlane();
    void GetFirstCollisionBoxBox();

    void GetIntersectionSphereSphere();
    void GetIntersectionSphereBox();
    void GetIntersectionBoxSphere();
    void ProcessIntersectionSphereBox(bool boxIsFirst);
    void GetIntersectionBoxPointPlane();
    void GetIntersectionBoxEdgeEdge();
    void GetIntersectionBoxBox();
    void GetIntersectionPointPlane();
    void GetIntersectionEdgeEdge();
    void GetIntersectionPolytopePolytope();
    /// Neither reports an overlap: a sphere against a general polytope is answered by the swept test alone.
    void GetIntersectionSpherePolytope();
    void GetIntersectionPolytopeSphere();

    /// Flags the edges (12) of the box whose corners `cache` holds that pass through a face of the normalised box;
    /// true when any does.
    static bool GetIntersectingEdges(bool* flags, const plCollisionBoxCache& cache);

private:
    enum CacheIndex
    {
        c_cacheFirstStart = 0,     ///< the second box's start copy in the first box's start frame
        c_cacheFirstCurrent = 1,   ///< the second box's current copy in the first box's current frame
        c_cacheSecondStart = 2,    ///< the first box's start copy in the second box's start frame
        c_cacheSecondCurrent = 3,  ///< the first box's current copy in the second box's current frame
    };

    /// The swept bounding-sphere test: true when the two cannot touch.
    bool SphereEarlyOut();
    bool BoxCollisionEarlyOut(int32_t& cache);
    bool BoxIntersectionEarlyOut();
    bool BothBoxes() const;
    int TableIndex() const;

    /// Runs a one-sided test from the other path's side and turns the result back. `swapStartCaches` also exchanges
    /// caches 0 and 2 (the current caches 1 and 3 are always exchanged); `negateDirection` turns the preferred
    /// direction round for the run.
    void RunSwapped(TestFunction test, bool swapStartCaches, bool negateDirection);
    void SwapSides(bool swapStartCaches, bool negateDirection);

    plCollisionModelPath* m_firstPath = nullptr;
    plCollisionModelPath* m_secondPath = nullptr;
    plCollisionBoxCache* m_cache[c_cacheCount] = {};
    plCollisionTestResult m_result;
    float m_sphereContactTime = 0.0f;
    mlVector3D m_preferredDirection;
    plCollisionBoxCache m_boxCache[c_cacheCount];
};
