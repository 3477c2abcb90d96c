/*
 * Finds what a ray, moving sphere or moving box hits among faces kept in one memory block and
 * listed by a grid. Rays and spheres go through the grid straight to each face's own test, which
 * updates the result. A box needs several passes: it gathers candidate faces once, finds the first
 * touch, then pushes the box out of remaining overlaps and reports the total push. Sweeps share a
 * static stamp counter that also writes to the face records, so they must not run at the same
 * time.
 */
#include "PL_CollisionSceneFaceDataTwo.h"

#include "PL_CollisionFace.h"
#include "PL_CollisionModelBox.h"
#include "PL_CollisionModelPath.h"
#include "PL_CollisionScene.h"
#include "PL_GridFaces.h"
#include "PL_SceneIntersectionResult.h"
#include "QL_Serialiser.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>

constinit uint32_t plCollisionSceneFaceDataTwo::s_testStamp = 0;

namespace
{

constexpr int c_recordBytes = static_cast<int>(sizeof(plCollisionFaceTwo));
constexpr int c_recordAlignment = 64;
constexpr int c_smallestRecordBytes = 4;  // a record without a triangle stores its flags only
constexpr int32_t c_memoryOverhead = 120;
constexpr int c_maxPushRounds = 10;
constexpr float c_smallestPush = 0.000001f;

/// The box query's candidates: room for c_step in the call's own storage, then on the heap, c_step more at a time.
class CandidateList
{
public:
    static constexpr int c_step = 250;

    void Add(const plCollisionFaceTwo* face)
    {
        if (m_count == m_capacity)
        {
            // The old entries are copied before m_heap is replaced, because m_faces may point into
            // the array which that assignment frees. The 251st face raises the capacity from 250
            // to 500.
            auto grown = std::make_unique<const plCollisionFaceTwo*[]>(m_capacity + c_step);
            std::copy(m_faces, m_faces + m_count, grown.get());
            m_heap = std::move(grown);
            m_faces = m_heap.get();
            m_capacity += c_step;
        }
        m_faces[m_count++] = face;
    }
    const plCollisionFaceTwo* const* begin() const { return m_faces; }
    const plCollisionFaceTwo* const* end() const { return m_faces + m_count; }

private:
    std::array<const plCollisionFaceTwo*, c_step> m_local{};
    std::unique_ptr<const plCollisionFaceTwo*[]> m_heap;
    // Points into the object's own storage at first, so a list must not be moved: the new one
    // would still refer to the old one's array.
    const plCollisionFaceTwo** m_faces = m_local.data();
    int m_count = 0;
    int m_capacity = c_step;
};

}  // namespace

plCollisionSceneFaceDataTwo::plCollisionSceneFaceDataTwo(plCollisionMaterial* material)
    : plCollisionSceneFaces(material)
{
    plCollisionFace::s_faceThickness = 0.0f;
}

void plCollisionSceneFaceDataTwo::Free()
{
    m_grid.Free();
    // The block owns the records and m_faces only points into it, so both are cleared together.
    m_faceBlock.Deallocate();
    m_faces = nullptr;
    m_faceCount = 0;
}

int32_t plCollisionSceneFaceDataTwo::GetMemorySize()
{
    return c_recordBytes * m_faceCount + m_grid.GetMemorySize() + c_memoryOverhead;
}

void plCollisionSceneFaceDataTwo::Serialise(qlSerialiser& serialiser)
{
    plGridFaces<plCollisionFaceTwo>::Serialise(
        serialiser, m_grid, m_faceCount, m_faces, c_smallestRecordBytes,
        [this](int32_t count) {
            // Keeps the byte size within int. Above the limit nothing is allocated and m_faces is
            // returned as it stands.
            if (count <= std::numeric_limits<int>::max() / c_recordBytes)
            {
                // This is raw memory and no constructor runs here, so a record's fields have to be
                // set by its own Serialise, which also zeroes its stamp.
                m_faces =
                    static_cast<plCollisionFaceTwo*>(m_faceBlock.Allocate(count * c_recordBytes, c_recordAlignment));
            }
            return m_faces;
        },
        [this] { Free(); });
}

void plCollisionSceneFaceDataTwo::TestRay(plSceneIntersectionResult& result, const mlVector3D& start,
                                          const mlVector3D& end)
{
    if (m_faceCount == 0)
    {
        return;
    }
    const mlVector3D direction = end - start;
    plGridFaces<plCollisionFaceTwo>::WalkRay(
        m_grid, m_faces, start, end, [&](const plCollisionFaceTwo& face) { face.TestRay(result, start, direction); });
}

template <typename Visit>
void plCollisionSceneFaceDataTwo::ForEachFaceOfSweep(const mlVector3D& start, const mlVector3D& end, float radius,
                                                     Visit&& visit)
{
    // Each sweep takes a new number, so marks left on faces by an earlier sweep do not count for
    // this one.
    const uint32_t stamp = ++s_testStamp;
    plGridFaces<plCollisionFaceTwo>::WalkSweep(
        m_grid, m_faces, start, end, radius, std::max(start.z + radius, end.z + radius), stamp,
        [](int32_t, int32_t) { return true; }, visit);
}

void plCollisionSceneFaceDataTwo::TestCylinder(plSceneIntersectionResult& result, const mlVector3D& start,
                                               const mlVector3D& end, float radius)
{
    if (m_faceCount == 0)
    {
        return;
    }
    const mlVector3D movement = end - start;
    ForEachFaceOfSweep(start, end, radius,
                       [&](plCollisionFaceTwo& face) { face.TestSphere(result, start, movement, radius); });
}

void plCollisionSceneFaceDataTwo::GetFirstCollision(plSceneIntersectionResult& result, const plCollisionModelPath& path,
                                                    plCollisionSceneCache* /*cache*/)
{
    switch (path.GetSourceModel()->GetType())
    {
    // Only spheres and boxes are handled; for another model type the result stays as it was.
    case plCollisionModelType_Sphere:
        GetFirstCollisionSphere(result, path);
        break;
    case plCollisionModelType_Box:
        GetFirstCollisionBox(result, path);
        break;
    default:
        break;
    }
}

void plCollisionSceneFaceDataTwo::GetFirstCollisionSphere(plSceneIntersectionResult& result,
                                                          const plCollisionModelPath& path)
{
    TestCylinder(result, path.GetStartModel()->GetCenter(), path.GetCurrentModel()->GetCenter(),
                 path.GetSourceModel()->GetRadius());
}

void plCollisionSceneFaceDataTwo::GetFirstCollisionBox(plSceneIntersectionResult& result,
                                                       const plCollisionModelPath& path)
{
    if (m_faceCount == 0)
    {
        return;
    }
    // The cast relies on the start model being a box, like the source model whose type chose this
    // method.
    const auto& startBox = static_cast<const plCollisionModelBox&>(*path.GetStartModel());
    const mlVector3D startCentre = startBox.GetCenter();
    const mlVector3D endCentre = path.GetCurrentModel()->GetCenter();
    const mlVector3D movement = endCentre - startCentre;
    const float radius = startBox.GetRadius();

    CandidateList candidates;
    ForEachFaceOfSweep(startCentre, endCentre, radius, [&](const plCollisionFaceTwo& face) {
        // Faces whose normal points along the movement are dropped, while a box at rest gives 0
        // and keeps them. The push rounds below see only these candidates, so a face left out here
        // cannot push the box later.
        if (face.HoldsTriangle() && face.m_normal * movement <= 0.0f &&
            (face.m_flags & plCollisionScene::s_geometryIgnoreMask) == 0)
        {
            candidates.Add(&face);
        }
    });

    // Taken as axis-aligned, whatever the box's turn (games rely on it).
    plCollisionFaceTwo::Box box{startCentre, startBox.GetRadii(), mlVectorX, mlVectorY, mlVectorZ, radius};
    mlVector3D push;
    const plCollisionFaceTwo* bestFace = nullptr;
    if (movement.MagnitudeSquared() > 0.0f)
    {
        // Starting at 1, the value TestCollisionBox returns for no touch, means such a face is not
        // chosen.
        float bestTime = 1.0f;
        for (const plCollisionFaceTwo* face : candidates)
        {
            const float time = face->TestCollisionBox(box, movement);
            if (time < bestTime)
            {
                bestTime = time;
                bestFace = face;
            }
        }
        // Only the part of the movement along the normal is undone, so the box can slide. For
        // normal (0,0,1), movement (3,0,-4) and time 0.25, the way back is (-2.25,0,3) and the
        // push (0,0,3).
        if (bestFace != nullptr)
        {
            // Back to where it first touched, along the face's normal only.
            push = bestFace->m_normal * ((movement * (bestTime - 1.0f)) * bestFace->m_normal);
        }
    }
    box.m_centre = endCentre + push;
    const plCollisionFaceTwo* reportedFace = bestFace;

    // Freeing the box from one face can drive it into another, so the search repeats from the new
    // position. The limit ends it when opposing faces keep passing the box between them.
    for (int round = 0; round < c_maxPushRounds; ++round)
    {
        // The overlapped face that the shortest push along its normal frees the box of.
        const plCollisionFaceTwo* nearestWayOut = nullptr;
        float shortest = 0.0f;
        for (const plCollisionFaceTwo* face : candidates)
        {
            const float distance = face->TestIntersectionBox(box);
            if (distance > 0.0f && (nearestWayOut == nullptr || distance < shortest))
            {
                nearestWayOut = face;
                shortest = distance;
            }
        }
        if (nearestWayOut == nullptr)
        {
            break;
        }
        // Box and total push move together, so the box's centre stays at the end centre plus the
        // push.
        box.m_centre += nearestWayOut->m_normal * shortest;
        push += nearestWayOut->m_normal * shortest;
        reportedFace = nearestWayOut;
    }

    const float pushLength = push.Magnitude();
    // Written as a negation so that a NaN length also returns. It also keeps the division below
    // away from zero.
    if (reportedFace == nullptr || !(pushLength > c_smallestPush))
    {
        return;
    }
    // The result is replaced without comparing it with an earlier contact. A push of (0,0,3) gives
    // normal (0,0,1) and depth 3 plus the margin, and the position is the unpushed end centre, not
    // a point on the face.
    result.m_time = 0.0f;
    result.m_depth = pushLength + plCollisionFaceTwo::c_depthMargin;
    result.m_normal = push * (1.0f / pushLength);
    result.m_push = result.m_normal * result.m_depth;
    result.m_position = endCentre;
    result.m_flags = reportedFace->m_flags;
    result.m_material = m_material;
}
