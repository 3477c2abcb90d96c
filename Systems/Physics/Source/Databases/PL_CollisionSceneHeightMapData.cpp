/*
 * Stores ground as flat-surfaced areas, found through a grid over x and y, and answers height, ray
 * and model queries against it. Each area refers by index to a surface, which gives the ground
 * height at a point, and to a normal; Serialise checks those indices once so that the queries can
 * use them directly. GetIntersection reduces a model to a few query points and sends each through
 * GetHeightAboveGround. A plHeightMapCache keeps the last area per point as a hint, which is
 * checked before use because the areas may have been replaced.
 */
#include "PL_CollisionSceneHeightMapData.h"

#include "PL_CollisionModelBox.h"
#include "PL_CollisionModelCylinder.h"
#include "PL_SceneIntersectionResult.h"
#include "QL_Serialiser.h"

#include <algorithm>
#include <limits>

namespace
{

constexpr int c_areaAlignment = 32;
// Used both as the least stream size of an area and as its size in the allocation, so
// plHeightMapArea must not grow beyond it.
constexpr int c_areaBytes = 32;
constexpr int c_surfaceBytes = 12;
constexpr int c_normalBytes = 12;
constexpr int32_t c_boxQueryPoints = 4;
constexpr float c_leastDescent = -0.001f;  // how much a ray must fall through a ground plane to hit it
const mlVector3D c_down(0.0f, 0.0f, -1.0f);

}  // namespace

// Also empties a half-read database. m_areas only points into m_areaBlock and must be cleared with
// it; the default height, snap distance and material are kept.
void plCollisionSceneHeightMapData::Free()
{
    m_grid.Free();
    m_areaBlock.Deallocate();
    m_areas = nullptr;
    m_areaCount = 0;
    m_surfaces.reset();
    m_surfaceCount = 0;
    m_normals.reset();
    m_normalCount = 0;
}

void plCollisionSceneHeightMapData::Serialise(qlSerialiser& serialiser)
{
    const bool reading = serialiser.IsInput();
    if (reading)
    {
        Free();
    }
    // Counts are read into locals, so that the members stay zero until the arrays they describe
    // exist.
    int32_t areaCount = m_areaCount;
    int32_t surfaceCount = m_surfaceCount;
    int32_t normalCount = m_normalCount;
    serialiser.TextFormatting("No. Areas: ");
    serialiser.SerialiseCount(areaCount, c_areaBytes);
    serialiser.TextNewLine();
    serialiser.TextFormatting("No. Surfaces: ");
    serialiser.SerialiseCount(surfaceCount, c_surfaceBytes);
    serialiser.TextNewLine();
    serialiser.TextFormatting("No. Normals: ");
    serialiser.SerialiseCount(normalCount, c_normalBytes);
    serialiser.TextNewLine();
    serialiser.TextFormatting("Default height: ");
    serialiser.Serialise(m_defaultHeight);
    serialiser.TextNewLine();
    serialiser.TextFormatting("Snap up distance: ");
    // The file holds the distance itself, memory its negation.
    float snapUpDistance = -m_snapUpDistance;
    serialiser.Serialise(snapUpDistance);
    m_snapUpDistance = -snapUpDistance;
    serialiser.TextNewLine();
    serialiser.TextNewLine();
    if (reading)
    {
        // The limit keeps the byte count within an int: at 32 bytes each, 67108863 areas still
        // fit.
        if (serialiser.Good() && areaCount <= std::numeric_limits<int>::max() / c_areaBytes)
        {
            m_areas = static_cast<plHeightMapArea*>(m_areaBlock.Allocate(areaCount * c_areaBytes, c_areaAlignment));
        }
        // Free left the pointer null, so this catches a failed stream, too large a count and a
        // failed allocation alike.
        if (m_areas == nullptr)
        {
            serialiser.SetGood(false);
            Free();
            return;
        }
        m_areaCount = areaCount;
        m_surfaceCount = surfaceCount;
        m_surfaces = std::make_unique<plHeightMapSurface[]>(surfaceCount);
        m_normalCount = normalCount;
        m_normals = std::make_unique<mlVector3D[]>(normalCount);
    }
    m_grid.Serialise(serialiser);

    serialiser.TextFormatting("Areas: \n\n");
    for (int32_t index = 0; index < m_areaCount && serialiser.Good(); ++index)
    {
        plHeightMapArea& area = m_areas[index];
        serialiser.Serialise(area.m_uX);
        serialiser.Serialise(area.m_uY);
        serialiser.Serialise(area.m_uC);
        serialiser.TextNewLine();
        serialiser.Serialise(area.m_wX);
        serialiser.Serialise(area.m_wY);
        serialiser.Serialise(area.m_wC);
        serialiser.TextNewLine();
        serialiser.Serialise(area.m_flags);
        serialiser.Serialise(area.m_surfaceIndex);
        serialiser.Serialise(area.m_normalIndex);
        serialiser.TextNewLine();
        serialiser.TextNewLine();
    }
    serialiser.TextFormatting("Surfaces: \n\n");
    for (int32_t index = 0; index < m_surfaceCount && serialiser.Good(); ++index)
    {
        plHeightMapSurface& surface = m_surfaces[index];
        serialiser.Serialise(surface.m_a);
        serialiser.Serialise(surface.m_b);
        serialiser.Serialise(surface.m_c);
        serialiser.TextNewLine();
    }
    serialiser.TextNewLine();
    serialiser.TextFormatting("Normals: \n\n");
    for (int32_t index = 0; index < m_normalCount && serialiser.Good(); ++index)
    {
        serialiser.Serialise(m_normals[index].x);
        serialiser.Serialise(m_normals[index].y);
        serialiser.Serialise(m_normals[index].z);
        serialiser.TextNewLine();
    }
    serialiser.TextNewLine();

    if (reading)
    {
        // Checked after everything is read, because the queries use the surface, normal and area
        // numbers without testing them again.
        const bool indicesInRange = std::all_of(m_areas, m_areas + m_areaCount, [this](const plHeightMapArea& area) {
            return area.m_surfaceIndex < m_surfaceCount && area.m_normalIndex < m_normalCount;
        });
        if (!serialiser.Good() || !indicesInRange || !m_grid.NamesOnly(m_areaCount))
        {
            serialiser.SetGood(false);
            Free();
        }
    }
}

// Works on addresses as integers and never reads through the hint. The offset must be a whole
// number of records and inside the array: if a record takes 32 bytes, offset 96 gives area 3 and
// offset 100 gives null.
plHeightMapArea* plCollisionSceneHeightMapData::AreaOf(plHeightMapHint hint) const
{
    // A hint may come from an earlier scene file, whose areas are gone: only one of these areas counts.
    const uintptr_t first = reinterpret_cast<uintptr_t>(m_areas);
    const auto address = static_cast<uintptr_t>(hint);
    if (hint == 0 || m_areas == nullptr || address < first)
    {
        return nullptr;
    }
    const uintptr_t offset = address - first;
    if (offset % sizeof(plHeightMapArea) != 0 ||
        offset / sizeof(plHeightMapArea) >= static_cast<uintptr_t>(m_areaCount))
    {
        return nullptr;
    }
    return m_areas + offset / sizeof(plHeightMapArea);
}

// The height is that of the point above the ground, not the ground's own z. m_area is left to the
// caller, as not every area may be recorded.
void plCollisionSceneHeightMapData::Take(plHeightMapResult& result, const plHeightMapArea& area, float height) const
{
    result.m_normal = m_normals[area.m_normalIndex];
    result.m_flags = area.m_flags;
    result.m_height = height;
}

// An acceptable hinted area answers at once, without a look at the cell's list. Since
// m_snapUpDistance is negated, a stored distance of 0.5 accepts a point 0.3 below the ground
// (height -0.3) but not one 0.8 below. On false the result still holds the height above the
// default ground, which GetIntersection relies on.
bool plCollisionSceneHeightMapData::GetHeightAboveGround(plHeightMapResult& result, const mlVector3D& point,
                                                         plHeightMapHint hint)
{
    if (plHeightMapArea* const hinted = AreaOf(hint); hinted != nullptr && hinted->Covers(point.x, point.y))
    {
        const float height = point.z - m_surfaces[hinted->m_surfaceIndex].Height(point.x, point.y);
        if (height > m_snapUpDistance)
        {
            Take(result, *hinted, height);
            result.m_area = hinted;
            return true;
        }
    }

    result.m_normal = mlVectorZ;
    result.m_flags = c_noAreaFlags;
    result.m_height = point.z - m_defaultHeight;
    result.m_area = nullptr;
    const int32_t listStart = m_grid.GetListStart(plCollisionSceneGrid::ToCell(m_grid.CellCoordinateX(point.x)),
                                                  plCollisionSceneGrid::ToCell(m_grid.CellCoordinateY(point.y)));
    // Areas below the best ground so far are passed over, starting from the default height. For a
    // point at z = 5 and a snap distance of 0.5, ground at 2 that asks to look higher gives way to
    // ground at 4, while ground at 6 is too far above.
    float best = m_defaultHeight;
    bool found = false;
    m_grid.ForEachInList(listStart, [&](int32_t index) {
        plHeightMapArea& area = m_areas[index];
        if (!area.Covers(point.x, point.y))
        {
            return true;
        }
        const float ground = m_surfaces[area.m_surfaceIndex].Height(point.x, point.y);
        if (point.z - ground < m_snapUpDistance || ground < best)
        {
            return true;
        }
        found = true;
        // An area with this flag still supplies the height and normal, but m_area keeps its
        // earlier value, so the area does not become a hint.
        if ((area.m_flags & plHeightMapArea::c_notRecordedFlag) == 0)
        {
            result.m_area = &area;
        }
        Take(result, area, point.z - ground);
        if ((area.m_flags & plHeightMapArea::c_lookHigherFlag) == 0)
        {
            return false;
        }
        best = ground;
        return true;
    });
    return found;
}

// Finds the earliest point where a falling segment passes through an area from above. With the
// start 3 above the plane and the end 1 below, the time is 3 / (3 + 1) = 0.75 and the depth 1. A
// start below the plane gives a negative time and no hit. The callback keeps returning true
// because a later entry may be hit earlier.
void plCollisionSceneHeightMapData::TestRay(plSceneIntersectionResult& result, const mlVector3D& start,
                                            const mlVector3D& end)
{
    if (m_areaCount == 0)
    {
        return;
    }
    const mlVector3D direction = end - start;
    m_grid.WalkSegment(start, end, [&](int32_t listStart) {
        m_grid.ForEachInList(listStart, [&](int32_t index) {
            const plHeightMapArea& area = m_areas[index];
            const plHeightMapSurface& surface = m_surfaces[area.m_surfaceIndex];
            const float endHeight = end.z - surface.Height(end.x, end.y);
            if (endHeight > 0.0f)
            {
                return true;  // The end is above the ground plane.
            }
            const float startHeight = start.z - surface.Height(start.x, start.y);
            // Besides level and rising rays, this turns away a difference of zero, which the
            // division below could not take.
            if (endHeight - startHeight > c_leastDescent)
            {
                return true;
            }
            const float time = startHeight / (startHeight - endHeight);
            if (time < 0.0f)
            {
                return true;
            }
            const mlVector3D point = start + direction * time;
            // The heights came from the plane extended without limit, so only now is the hit point
            // held against the area's outline. Comparing with result.m_time also keeps an earlier
            // hit from a previous test.
            if (!area.Covers(point.x, point.y) || time > result.m_time || time > 1.0f)
            {
                return true;
            }
            const mlVector3D& normal = m_normals[area.m_normalIndex];
            result.m_time = time;
            result.m_depth = -endHeight;
            result.m_push = normal * result.m_depth;
            result.m_normal = normal;
            result.m_position = point;
            result.m_flags = area.m_flags;
            result.m_material = m_material;
            return true;
        });
    });
}

// Must agree with QueryPoint on the model types, as its result bounds the index passed there and
// sizes the cache.
int32_t plCollisionSceneHeightMapData::QueryPointCount(const plCollisionModel& model)
{
    switch (model.GetType())
    {
    case plCollisionModelType_Polytope:
        return model.GetPointCount();
    case plCollisionModelType_Box:
        return c_boxQueryPoints;
    default:
        return 1;
    }
}

mlVector3D plCollisionSceneHeightMapData::QueryPoint(const plCollisionModel& model, int32_t index)
{
    switch (model.GetType())
    {
    case plCollisionModelType_Polytope:
        return model.GetPoint(index);
    case plCollisionModelType_Box:
        return *static_cast<const plCollisionModelBox&>(model).GetLowestFourPoints(index);
    case plCollisionModelType_Cylinder:
        return static_cast<const plCollisionModelCylinder&>(model).GetLowestPoint(c_down);
    default:
        return model.GetCenter();
    }
}

// Holds one hint per query point of this model. No pointer to it is kept here; it comes back
// through GetIntersection.
plCollisionSceneCache* plCollisionSceneHeightMapData::GetCache(const plCollisionModel* model)
{
    return new plHeightMapCache(QueryPointCount(*model));
}

// The cache may be null, but otherwise must come from GetCache, as it is cast unchecked. Query
// points beyond its count are tested without a hint. The result changes only for a depth greater
// than the one it already holds, so the deepest point wins.
void plCollisionSceneHeightMapData::GetIntersection(plSceneIntersectionResult& result, const plCollisionModel& model,
                                                    plCollisionSceneCache* cache)
{
    auto* const hints = static_cast<plHeightMapCache*>(cache);
    const bool sphereLike = model.GetType() != plCollisionModelType_Polytope &&
                            model.GetType() != plCollisionModelType_Box &&
                            model.GetType() != plCollisionModelType_Cylinder;
    const int32_t pointCount = QueryPointCount(model);
    for (int32_t index = 0; index < pointCount; ++index)
    {
        const bool hinted = hints != nullptr && index < hints->m_count;
        const mlVector3D point = QueryPoint(model, index);
        plHeightMapResult ground;
        GetHeightAboveGround(ground, point, hinted ? reinterpret_cast<plHeightMapHint>(hints->m_lastAreas[index]) : 0);
        // The default ground counts as ground.
        const float depth = sphereLike ? model.GetRadius() - ground.m_height : -ground.m_height;
        if (depth > result.m_depth)
        {
            result.m_depth = depth;
            result.m_push = ground.m_normal * depth;
            result.m_normal = ground.m_normal;
            result.m_position = mlVector3D(point.x, point.y, point.z - ground.m_height);
            result.m_flags = ground.m_flags;
            result.m_material = m_material;
        }
        // Stored even without contact, so the next query starts from the area now below the point;
        // null clears an outdated hint.
        if (hinted)
        {
            hints->m_lastAreas[index] = ground.m_area;
        }
    }
}
