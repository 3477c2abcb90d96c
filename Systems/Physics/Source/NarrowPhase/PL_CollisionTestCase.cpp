/*
 * Decides whether two moving models meet during a movement and whether they overlap at its end.
 * Cheap early outs come first: face separation for two boxes, bounding spheres for other pairs.
 * The pairs that remain go through a table, indexed by both model types, to a test that writes
 * into m_result. For boxes the collision early out fills the caches that the intersection early
 * out later updates, so it must have run to its end beforehand. Each cache is named for the box
 * whose frame it uses and describes the other box in that frame.
 */
#include "PL_CollisionTestCase.h"

#include "PL_CollisionMaths.h"
#include "PL_CollisionModelBox.h"
#include "PL_CollisionModelPath.h"

#include <utility>

namespace
{
/// Below this squared relative movement the swept sphere test has no direction to sweep along.
constexpr float c_smallestSquaredMovement = 1e-6f;
/// The contact time of spheres that overlap at the start without moving: before the tick, so no swept contact.
constexpr float c_alreadyOverlappingTime = -1.0f;

using Test = plCollisionTestCase::TestFunction;
using T = plCollisionTestCase;

/// The face of a box beyond which an outcode's lowest side lies: +x, -x, +y, -y, +z, and -z when none of those.
int FaceOfOutcode(uint32_t outcode)
{
    // Only one face is returned even if several bits are set: with +y and -z it is +y, because the
    // axes are tried in order.
    for (int axis = 0; axis < plAxisCount; ++axis)
    {
        const plBoxSide side = plSideLeft(outcode, axis);
        if (side.m_face >= 0)
        {
            return side.m_face;
        }
    }
    return plAxisCount - 1 + plOppositeFace;
}

/// Whether the face `face` of `owner`, at the start and now, still has the other box wholly outside.
bool FaceStillSeparates(int face, const plCollisionModelPath& owner, const plCollisionModelPath& other)
{
    return plCollisionModelBox::CheckPlanesAgainstBoxes(
        owner.GetStartModel()->GetPlane(face), owner.GetCurrentModel()->GetPlane(face), plAsBox(other.GetStartModel()),
        plAsBox(other.GetCurrentModel()));
}
}  // namespace

// clang-format off
const Test plCollisionTestCase::s_aCollisionFunctions[c_tableSize] = {
    &T::GetFirstCollisionSphereSphere,   &T::GetFirstCollisionSpherePolytope,   &T::GetFirstCollisionSpherePolytope,   &T::GetFirstCollisionSphereSphere, &T::GetFirstCollisionSphereSphere,
    &T::GetFirstCollisionPolytopeSphere, &T::GetFirstCollisionPolytopePolytope, &T::GetFirstCollisionPolytopePolytope, &T::GetFirstCollisionSphereSphere, &T::GetFirstCollisionSphereSphere,
    &T::GetFirstCollisionPolytopeSphere, &T::GetFirstCollisionPolytopePolytope, &T::GetFirstCollisionBoxBox,           &T::GetFirstCollisionSphereSphere, &T::GetFirstCollisionSphereSphere,
    &T::GetFirstCollisionSphereSphere,   &T::GetFirstCollisionSphereSphere,     &T::GetFirstCollisionSphereSphere,     &T::GetFirstCollisionSphereSphere, &T::GetFirstCollisionSphereSphere,
    &T::GetFirstCollisionSphereSphere,   &T::GetFirstCollisionSphereSphere,     &T::GetFirstCollisionSphereSphere,     &T::GetFirstCollisionSphereSphere, &T::GetFirstCollisionSphereSphere,
};

// Rows are the first model's type and columns the second's, so the order of both tables is tied to
// the values of the type enumeration. Types in the last two rows and columns are tested as spheres
// against everything.
const Test plCollisionTestCase::s_aIntersectionFunctions[c_tableSize] = {
    &T::GetIntersectionSphereSphere,   &T::GetIntersectionSpherePolytope,   &T::GetIntersectionSphereBox,        &T::GetIntersectionSphereSphere, &T::GetIntersectionSphereSphere,
    &T::GetIntersectionPolytopeSphere, &T::GetIntersectionPolytopePolytope, &T::GetIntersectionPolytopePolytope, &T::GetIntersectionSphereSphere, &T::GetIntersectionSphereSphere,
    &T::GetIntersectionBoxSphere,      &T::GetIntersectionPolytopePolytope, &T::GetIntersectionBoxBox,           &T::GetIntersectionSphereSphere, &T::GetIntersectionSphereSphere,
    &T::GetIntersectionSphereSphere,   &T::GetIntersectionSphereSphere,     &T::GetIntersectionSphereSphere,     &T::GetIntersectionSphereSphere, &T::GetIntersectionSphereSphere,
    &T::GetIntersectionSphereSphere,   &T::GetIntersectionSphereSphere,     &T::GetIntersectionSphereSphere,     &T::GetIntersectionSphereSphere, &T::GetIntersectionSphereSphere,
};
// clang-format on

plCollisionTestCase::plCollisionTestCase()
{
    for (int index = 0; index < c_cacheCount; ++index)
    {
        // Tests reach the caches through these pointers, which lets SwapSides exchange the two
        // sides without copying matrices or corners.
        m_cache[index] = &m_boxCache[index];
    }
}

void plCollisionTestCase::Setup(plCollisionModelPath& first, plCollisionModelPath& second)
{
    m_firstPath = &first;
    m_secondPath = &second;
}

bool plCollisionTestCase::BothBoxes() const
{
    return m_firstPath->GetSourceModel()->GetType() == plCollisionModelType_Box &&
           m_secondPath->GetSourceModel()->GetType() == plCollisionModelType_Box;
}

int plCollisionTestCase::TableIndex() const
{
    // With five types, a first type of 1 and a second of 2 give 1 * 5 + 2 = 7, the third entry of
    // the second row.
    return m_firstPath->GetSourceModel()->GetType() * plCollisionModelType_Count +
           m_secondPath->GetSourceModel()->GetType();
}

bool plCollisionTestCase::CollisionEarlyOut(int32_t& cache)
{
    return BothBoxes() ? BoxCollisionEarlyOut(cache) : SphereEarlyOut();
}

bool plCollisionTestCase::IntersectionEarlyOut()
{
    return BothBoxes() ? BoxIntersectionEarlyOut() : SphereEarlyOut();
}

bool plCollisionTestCase::GetFirstCollision()
{
    // Cleared before the dispatch, so that a test that finds nothing leaves no result from an
    // earlier pair.
    m_result.m_depth = 0.0f;
    m_result.m_time = c_noCollisionTime;
    (this->*s_aCollisionFunctions[TableIndex()])();
    return m_result.m_time < c_latestCollisionTime;
}

bool plCollisionTestCase::GetIntersection(const mlVector3D& direction)
{
    // Must be set before the dispatch, because the box tests measure depth along it. Depth starts
    // at zero since they replace a result only with a deeper one.
    m_preferredDirection = direction;
    m_result.m_depth = 0.0f;
    m_result.m_time = c_noCollisionTime;
    (this->*s_aIntersectionFunctions[TableIndex()])();
    return m_result.m_depth > 0.0f;
}

// Solves for the times at which the centres are exactly the two radii apart, with the offset
// between them taken as startOffset + t * movement. For a reach of 2 and an offset going from x =
// 4 to x = 0, a, b and c are 16, -32 and 12, which gives 0.5 for the entry and 1.5 for the exit.
// Returns true when the pair can be dropped; otherwise the entry time is kept in
// m_sphereContactTime.
bool plCollisionTestCase::SphereEarlyOut()
{
    const plCollisionModel& firstStart = *m_firstPath->GetStartModel();
    const plCollisionModel& secondStart = *m_secondPath->GetStartModel();
    const float reach = firstStart.GetRadius() + secondStart.GetRadius();
    const mlVector3D startOffset = secondStart.GetCenter() - firstStart.GetCenter();
    const mlVector3D currentOffset =
        m_secondPath->GetCurrentModel()->GetCenter() - m_firstPath->GetCurrentModel()->GetCenter();
    const mlVector3D movement = currentOffset - startOffset;

    const float a = movement * movement;
    const float b = 2.0f * (movement * startOffset);
    // Negative when the spheres overlap at the start, zero when they just touch.
    const float c = startOffset * startOffset - reach * reach;
    if (a < c_smallestSquaredMovement)
    {
        // Without relative movement the quadratic cannot place a contact: apart at both ends is apart throughout,
        // and an overlap from the start is no swept contact but is still to be parted.
        if (c > 0.0f && currentOffset * currentOffset > reach * reach)
        {
            return true;
        }
        if (c < 0.0f)
        {
            m_sphereContactTime = c_alreadyOverlappingTime;
            return false;
        }
    }
    // A tiny movement also arrives here when the spheres touch at the start, or are apart at the
    // start but not at the end.
    float entry = 0.0f;
    float exit = 0.0f;
    if (!plSphereCrossing(a, b, c, c_smallestSquaredMovement, entry, exit))
    {
        return true;
    }
    m_sphereContactTime = entry;
    return false;
}

// Looks for one face of either box that has the other box outside both at the start and now. The
// cache word carries such a face to later calls: the low bits are an outcode against the first
// box, the shifted bits one against the second. A true return through the remembered face leaves
// the word as it was.
bool plCollisionTestCase::BoxCollisionEarlyOut(int32_t& cache)
{
    // A face that separated the two at an earlier tick is likely to separate them still: two plane tests.
    if ((cache & c_firstBoxCacheMask) != 0)
    {
        if (FaceStillSeparates(FaceOfOutcode(static_cast<uint32_t>(cache)), *m_firstPath, *m_secondPath))
        {
            return true;
        }
    }
    if ((cache & c_secondBoxCacheMask) != 0)
    {
        const uint32_t outcode = static_cast<uint32_t>(cache) >> c_secondBoxCacheShift;
        if (FaceStillSeparates(FaceOfOutcode(outcode), *m_secondPath, *m_firstPath))
        {
            return true;
        }
    }

    const plCollisionModelBox& firstStart = plAsBox(m_firstPath->GetStartModel());
    const plCollisionModelBox& firstCurrent = plAsBox(m_firstPath->GetCurrentModel());
    const plCollisionModelBox& secondStart = plAsBox(m_secondPath->GetStartModel());
    const plCollisionModelBox& secondCurrent = plAsBox(m_secondPath->GetCurrentModel());

    firstStart.GetCacheMatrix(m_cache[c_cacheFirstStart]->m_matrix, secondStart);
    firstCurrent.GetCacheMatrix(m_cache[c_cacheFirstCurrent]->m_matrix, secondCurrent);
    m_cache[c_cacheFirstStart]->BuildOutcode();
    m_cache[c_cacheFirstCurrent]->BuildOutcode();
    // Only a face present at both ends counts: +x and +y at the start with +x now leave +x, while
    // +x followed by +y leaves nothing, since the box may have passed through the corner between.
    const uint32_t firstShared = m_cache[c_cacheFirstStart]->m_outcode & m_cache[c_cacheFirstCurrent]->m_outcode;
    if (firstShared != 0)
    {
        cache = static_cast<int32_t>(firstShared);
        return true;
    }

    secondStart.GetCacheMatrix(m_cache[c_cacheSecondStart]->m_matrix, firstStart);
    secondCurrent.GetCacheMatrix(m_cache[c_cacheSecondCurrent]->m_matrix, firstCurrent);
    m_cache[c_cacheSecondStart]->BuildOutcode();
    m_cache[c_cacheSecondCurrent]->BuildOutcode();
    const uint32_t secondShared = m_cache[c_cacheSecondStart]->m_outcode & m_cache[c_cacheSecondCurrent]->m_outcode;
    if (secondShared != 0)
    {
        cache = static_cast<int32_t>(secondShared << c_secondBoxCacheShift);
        return true;
    }

    // No separating face is known any more. The corners are built only here, so pairs that were
    // dropped above never pay for them.
    cache = 0;
    for (plCollisionBoxCache* boxCache : m_cache)
    {
        BuildPointCache(*boxCache);
    }
    return false;
}

// Repeats the face test after the current models have been pushed, against the start outcodes that
// BoxCollisionEarlyOut left in the caches. On a false return the matrices, corners and outcodes of
// both current caches agree again.
bool plCollisionTestCase::BoxIntersectionEarlyOut()
{
    const plCollisionModelBox& firstCurrent = plAsBox(m_firstPath->GetCurrentModel());
    const plCollisionModelBox& secondCurrent = plAsBox(m_secondPath->GetCurrentModel());
    plCollisionBoxCache& firstCache = *m_cache[c_cacheFirstCurrent];
    plCollisionBoxCache& secondCache = *m_cache[c_cacheSecondCurrent];

    // Read before the matrix is updated, as the corners below need the difference between the old
    // and new translation.
    const mlVector3D firstBefore = firstCache.m_matrix.GetTranslation();
    firstCurrent.GetCacheMatrixTonly(firstCache.m_matrix, secondCurrent);
    firstCache.BuildOutcode();
    if ((firstCache.m_outcode & m_cache[c_cacheFirstStart]->m_outcode) != 0)
    {
        return true;
    }
    const mlVector3D secondBefore = secondCache.m_matrix.GetTranslation();
    secondCurrent.GetCacheMatrixTonly(secondCache.m_matrix, firstCurrent);
    secondCache.BuildOutcode();
    if ((secondCache.m_outcode & m_cache[c_cacheSecondStart]->m_outcode) != 0)
    {
        return true;
    }

    // The pushes only translated the boxes: the corners move with the translation.
    const mlVector3D firstShift = firstCache.m_matrix.GetTranslation() - firstBefore;
    const mlVector3D secondShift = secondCache.m_matrix.GetTranslation() - secondBefore;
    for (int corner = 0; corner < plCollisionBoxCache::c_pointCount; ++corner)
    {
        firstCache.m_points[corner].m_point += firstShift;
        // A shift can carry a corner across a face: from x = 0.9 a shift of 0.25 leads to 1.15,
        // which is now outside.
        firstCache.m_points[corner].m_outcode = plCollisionGetOutcode(firstCache.m_points[corner].m_point);
        secondCache.m_points[corner].m_point += secondShift;
        secondCache.m_points[corner].m_outcode = plCollisionGetOutcode(secondCache.m_points[corner].m_point);
    }
    return false;
}

// Its own inverse when called twice with the same flags, which RunSwapped relies on to restore the
// state. The start caches need swapping only for a test that reads them.
void plCollisionTestCase::SwapSides(bool swapStartCaches, bool negateDirection)
{
    std::swap(m_firstPath, m_secondPath);
    if (swapStartCaches)
    {
        std::swap(m_cache[c_cacheFirstStart], m_cache[c_cacheSecondStart]);
    }
    std::swap(m_cache[c_cacheFirstCurrent], m_cache[c_cacheSecondCurrent]);
    if (negateDirection)
    {
        m_preferredDirection = -m_preferredDirection;
    }
}

// Lets a test written for the first model against the second run the other way round. The result
// is flipped along with the sides, so the test compares its depth with an earlier result seen from
// the same side, and the caller gets it back in its own view.
void plCollisionTestCase::RunSwapped(TestFunction test, bool swapStartCaches, bool negateDirection)
{
    m_result.Flip();
    SwapSides(swapStartCaches, negateDirection);
    (this->*test)();
    m_result.Flip();
    SwapSides(swapStartCaches, negateDirection);
}
