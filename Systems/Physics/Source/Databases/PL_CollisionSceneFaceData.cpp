#include "PL_CollisionSceneFaceData.h"

#include "PL_CollisionModel.h"
#include "PL_CollisionModelPath.h"
#include "PL_CollisionScene.h"
#include "PL_CollisionSceneFaceDataTwo.h"
#include "PL_GridFaces.h"
#include "PL_SceneIntersectionResult.h"
#include "QL_Serialiser.h"

#include <algorithm>
#include <cmath>

mlVector3D plCollisionSceneFaceData::s_boxLineDirWorld[c_boxCorners];

namespace
{

constexpr int c_faceBytes = 52;  // twelve plane floats and the flags
constexpr int32_t c_faceMemoryBytes = 68;
constexpr float c_smallestCorridor = 0.00001f;
constexpr float c_corridorWidthSquared = 8.0f;  // times r^2: narrower movements visit the whole rectangle

/// How far in plan from a line a face can be met by a ray from it with the face thickness raised by `radius`:
/// the ray meets the face between its plane and the plane so raised, while the face is listed in the cells of its
/// plan at the thickness it was read with.
float Reach(float radius)
{
    return std::fabs(plCollisionFace::s_faceThickness) + std::fabs(radius);
}

}  // namespace

plCollisionSceneFaceData::plCollisionSceneFaceData(plCollisionMaterial* material) : plCollisionSceneFaces(material)
{
    plCollisionFace::s_faceThickness = 0.0f;
}

void plCollisionSceneFaceData::Free()
{
    m_grid.Free();
    m_faces.reset();
    m_faceCount = 0;
}

int32_t plCollisionSceneFaceData::GetMemorySize()
{
    return m_grid.GetMemorySize() + c_faceMemoryBytes * m_faceCount;
}

int32_t plCollisionSceneFaceData::GetSceneFileVersion() const
{
    return m_faceCount > 0 ? c_sceneFileVersion : plCollisionSceneFaceDataTwo::c_sceneFileVersion;
}

void plCollisionSceneFaceData::Serialise(qlSerialiser& serialiser)
{
    plGridFaces<plCollisionFace>::Serialise(
        serialiser, m_grid, m_faceCount, m_faces.get(), c_faceBytes,
        [this](int32_t count) {
            m_faces = std::make_unique<plCollisionFace[]>(static_cast<size_t>(count));
            return m_faces.get();
        },
        [this] { Free(); });
}

void plCollisionSceneFaceData::TestRay(plSceneIntersectionResult& result, const mlVector3D& start,
                                       const mlVector3D& end)
{
    if (m_faceCount == 0)
    {
        return;
    }
    const mlVector3D direction = end - start;
    plGridFaces<plCollisionFace>::WalkRay(m_grid, m_faces.get(), start, end, [&](const plCollisionFace& face) {
        face.GetLinePenetration(result, start, direction);
    });
}

void plCollisionSceneFaceData::TestCylinder(plSceneIntersectionResult& result, const mlVector3D& start,
                                            const mlVector3D& end, float radius)
{
    if (m_faceCount == 0)
    {
        return;
    }
    const uint32_t stamp = ++plCollisionSceneFaces::s_testStamp;
    const mlVector3D direction = end - start;
    const float reach = Reach(radius);
    TestThickenedRay(result, radius, [&] {
        plGridFaces<plCollisionFace>::WalkSweep(
            m_grid, m_faces.get(), start, end, reach, std::max(start.z, end.z), stamp,
            [](int32_t, int32_t) { return true; },
            [&](const plCollisionFace& face) { face.GetLinePenetration(result, start, direction); });
    });
}

void plCollisionSceneFaceData::GetFirstCollision(plSceneIntersectionResult& result, const plCollisionModelPath& path,
                                                 plCollisionSceneCache* /*cache*/)
{
    const plCollisionModel& startModel = *path.GetStartModel();
    const plCollisionModel& endModel = *path.GetCurrentModel();
    switch (path.GetSourceModel()->GetType())
    {
    case plCollisionModelType_Sphere:
        TestCylinder(result, startModel.GetCenter(), endModel.GetCenter(), path.GetSourceModel()->GetRadius());
        break;
    case plCollisionModelType_Polytope:
        for (int point = 0; point < endModel.GetPointCount(); ++point)
        {
            TestRay(result, startModel.GetPoint(point), endModel.GetPoint(point));
        }
        break;
    case plCollisionModelType_Box:
        TestBox(result, path);
        break;
    default:
        break;
    }
}

void plCollisionSceneFaceData::TestBox(plSceneIntersectionResult& result, const plCollisionModelPath& path)
{
    if (m_faceCount == 0)
    {
        return;
    }
    const uint32_t stamp = ++plCollisionSceneFaces::s_testStamp;
    const plCollisionModel& startModel = *path.GetStartModel();
    const plCollisionModel& endModel = *path.GetCurrentModel();
    const mlVector3D start = startModel.GetCenter();
    const mlVector3D movement = endModel.GetCenter() - start;
    const float radius = path.GetSourceModel()->GetRadius();
    const float thickness = plCollisionFace::s_faceThickness;
    // Its corners stay within the radius of its centre, and their rays meet faces lifted by the thickness.
    const float reach = Reach(radius);

    // Only the cells within reach of the movement's line, when it is long enough to be worth the test.
    mlVector2D across(-movement.y, movement.x);
    const float acrossSquared = across.MagnitudeSquared();
    const bool corridor =
        acrossSquared > c_corridorWidthSquared * radius * radius && acrossSquared > c_smallestCorridor;
    if (corridor)
    {
        across.Normalise();
    }
    // The top of each box from its centre and its first three planes (stored scenes are tuned to this height).
    const auto top = [](const plCollisionModel& box) {
        return box.GetCenter().z + std::fabs(box.GetPlane(0).m_d) + std::fabs(box.GetPlane(1).m_d) +
               std::fabs(box.GetPlane(2).m_d);
    };
    const float highest = std::max(top(startModel), top(endModel));
    const mlVector2D& cellSize = m_grid.GetCellSize();
    const mlVector3D& minCorner = m_grid.GetMinCorner();
    bool cornersFilled = false;

    const auto inCorridor = [&](int32_t column, int32_t row) {
        if (!corridor)
        {
            return true;
        }
        const float cornerX = static_cast<float>(column) * cellSize.x + minCorner.x;
        const float cornerY = static_cast<float>(row) * cellSize.y + minCorner.y;
        const float offset = (cornerX - start.x) * across.x + (cornerY - start.y) * across.y;
        if (offset * offset < reach * reach)
        {
            return true;
        }
        const float side = offset > 0.0f ? 1.0f : -1.0f;
        return side * (offset + across.x * cellSize.x) < reach ||
               side * (offset + across.x * cellSize.x + across.y * cellSize.y) < reach ||
               side * (offset + across.y * cellSize.y) < reach;
    };

    plGridFaces<plCollisionFace>::WalkSweep(
        m_grid, m_faces.get(), start, endModel.GetCenter(), reach, highest, stamp, inCorridor,
        [&](const plCollisionFace& face) {
            if (!cornersFilled)
            {
                for (int corner = 0; corner < c_boxCorners; ++corner)
                {
                    s_boxLineDirWorld[corner] = endModel.GetPoint(corner) - startModel.GetPoint(corner);
                }
                cornersFilled = true;
            }

            // The swept bounding sphere first: a face that it cannot reach is passed over.
            const mlVector3D normal = face.Normal();
            const float closing = normal * movement - (thickness + radius);
            const float height = normal * start - face.m_facePlane.w;
            if (closing >= 0.0f || -height > 0.0f || -height <= closing)
            {
                return;
            }
            const mlVector3D touch = start + movement * (-height / closing);
            if (!face.Covers(face.U(touch), face.W(touch), radius * face.m_uScale, radius * face.m_wScale) ||
                (face.m_flags & plCollisionScene::s_geometryIgnoreMask) != 0)
            {
                return;
            }
            for (int corner = 0; corner < c_boxCorners; ++corner)
            {
                face.GetLinePenetration(result, startModel.GetPoint(corner), s_boxLineDirWorld[corner]);
            }
        });
}
