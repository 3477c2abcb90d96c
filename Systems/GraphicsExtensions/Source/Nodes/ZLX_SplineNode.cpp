/*
 * Holds a spline path as a scene node: draws it as a line strip, transforms and bounds its control
 * points, and saves, loads and clones it. The path is optional, and each method copes with a node
 * that has none. Apart from Render, the methods also call their zlSceneNode counterparts, so the
 * base node's own data is handled along with the path. Optimise fits the sphere that Validate
 * later checks the points against.
 */
#include "ZLX_SplineNode.h"

#include "QL_Serialiser.h"
#include "ZL_MeshOptimiseOptions.h"
#include "ZL_RenderDeviceBase.h"
#include "ZL_SceneOptimiser.h"
#include "ZL_SceneValidationInfo.h"
#include "ZL_Serialise.h"
#include "ZL_ValidationManager.h"

#include <algorithm>
#include <vector>

const zlSceneNodeClassRegistration zlxSplineNodeMaker::s_registration("SplineNode", typeid(zlxSplineNode),
                                                                      &zlxSplineNodeMaker::CreateInstance);

namespace
{
/// The least number of points a drawn path has: one cubic segment.
constexpr int c_pointsPerSegment = 4;
constexpr float c_sampleStep = 0.01f;
/// The fitted sphere's share of room beyond the farthest point.
constexpr float c_sphereGrowth = 1.01f;
/// The least a point takes in a binary record: three floats.
constexpr int c_pointRecordBytes = 12;
}  // namespace

void zlxSplineNode::Render()
{
    zlRenderDeviceBase* device = zlGetRenderDevice();
    if (!m_path)
    {
        return;
    }
    // Set even when nothing is drawn below, and SerialiseData writes the mode, so a path saved
    // after a Render is saved as cubic.
    m_path->m_interpolationMode = zlxSplinePath::InterpolationMode_Cubic;  // stays so, as games expect
    // Neighbouring segments share three points: 4 points make 1 segment and 7 make 4.
    const int segments = m_path->GetPointCount() - (c_pointsPerSegment - 1);
    if (segments <= 0 || device == nullptr)
    {
        return;
    }
    std::vector<zlPrimitiveVertex> vertices(static_cast<size_t>(segments * c_samplesPerSegment));
    for (int segment = 0; segment < segments; ++segment)
    {
        for (int step = 0; step < c_samplesPerSegment; ++step)
        {
            // The whole part of the parameter picks the segment: step 25 of segment 2 samples the
            // path at 2.25.
            const mlVector3D position =
                m_path->GetPosition(static_cast<float>(segment) + c_sampleStep * static_cast<float>(step));
            vertices[static_cast<size_t>(segment * c_samplesPerSegment + step)] = {position.x,  position.y, position.z,
                                                                                   c_pathColor, 0.0f,       0.0f};
        }
    }
    device->RenderPrimitive(zlRenderPrimitive_LineStrip, vertices.data(), static_cast<int>(vertices.size()));
}

void zlxSplineNode::TransformCoordinates(const mlTransform& transform)
{
    if (m_path && !m_path->m_points.empty())
    {
        // Source and destination are the same array, so the points are transformed in place.
        transform.TransformPoints(m_path->m_points.data(), m_path->m_points.data(), m_path->GetPointCount());
    }
    zlSceneNode::TransformCoordinates(transform);
}

void zlxSplineNode::Optimise(zlSceneOptimiserInfo& info)
{
    const bool fit = info.HasOption(zlMeshOptimise_BoundingSphere) ||
                     (info.HasOption(zlMeshOptimise_BoundingSphereWhenMissing) && !GetBoundingVolume().IsSphere());
    if (fit && m_path)
    {
        // The centre is the mean of the control points, which need not give the smallest sphere:
        // points at x = 0, 0, 0 and 4 give centre 1 and radius 3, stored as 3.03. The extra share
        // keeps the farthest point inside despite rounding. The drawn curve itself is not
        // measured.
        mlVector3D centre;
        for (const mlVector3D& point : m_path->m_points)
        {
            centre += point;
        }
        if (!m_path->m_points.empty())
        {
            centre *= 1.0f / static_cast<float>(m_path->GetPointCount());
        }
        float radius = 0.0f;
        for (const mlVector3D& point : m_path->m_points)
        {
            radius = std::max(radius, mlDistanceBetween(point, centre));
        }
        SetBoundingVolume(zlBoundingVolume(centre, radius * c_sphereGrowth));
    }
    zlSceneNode::Optimise(info);
}

void zlxSplineNode::Validate(zlSceneValidationInfo& info)
{
    if (info.HasOption(zlSceneValidationOption_VertexSets) && m_path)
    {
        const zlBoundingVolume& volume = GetBoundingVolume();
        for (int index = 0; index < m_path->GetPointCount(); ++index)
        {
            const mlVector3D& point = m_path->m_points[static_cast<size_t>(index)];
            // Each point outside is reported on its own, with its index and its distance from the
            // volume.
            if (!volume.Contains(point))
            {
                zlValidationManager::ThrowError(
                    "spline control point #%d (%10.6f %10.6f %10.6f) exceeds node's bounding sphere by %10.6f units\n",
                    index, static_cast<double>(point.x), static_cast<double>(point.y), static_cast<double>(point.z),
                    static_cast<double>(volume.GetDistanceTo(point)));
            }
        }
    }
    zlSceneNode::Validate(info);
}

// One routine both reads and writes, so the order of the calls is the file layout, and changing it
// would make existing files unreadable. Reading replaces the path held before with a new one.
void zlxSplineNode::SerialiseData(qlSerialiser& serialiser)
{
    if (serialiser.IsInput())
    {
        m_path = std::make_unique<zlxSplinePath>();
    }
    // A node without a path writes an empty one.
    zlxSplinePath empty;
    zlxSplinePath& path = m_path ? *m_path : empty;

    int mode = path.m_interpolationMode;
    serialiser.TextLabel("InterpolationMode");
    serialiser.Serialise(mode);
    serialiser.TextNewLine();
    path.m_interpolationMode = mode;

    int count = path.GetPointCount();
    serialiser.TextFormatting("pointCount: ");
    serialiser.SerialiseCount(count, c_pointRecordBytes);
    serialiser.TextNewLine();

    serialiser.BeginBlock("pointArray", nullptr);
    if (serialiser.IsInput())
    {
        // Only reading resizes. When writing, the count came from this same array.
        path.m_points.resize(static_cast<size_t>(count));
    }
    for (mlVector3D& point : path.m_points)
    {
        if (!serialiser.Good())
        {
            // After a failure the remaining points keep the values resize gave them, and EndBlock
            // still runs to match BeginBlock.
            break;
        }
        zlSerialise(serialiser, point);
    }
    serialiser.EndBlock(qlSerialiser::c_defaultComment);

    SetAttribute(zlSceneNodeAttribute_Visible);
    zlSceneNode::SerialiseData(serialiser);
}

void zlxSplineNode::CloneData(zlSceneNode& target) const
{
    zlSceneNode::CloneData(target);
    if (auto* copy = dynamic_cast<zlxSplineNode*>(&target); copy != nullptr && m_path)
    {
        // The copy gets a path object of its own, so moving the points of one node does not move
        // the other's. Without a path here, the target's is left alone.
        copy->m_path = std::make_unique<zlxSplinePath>(*m_path);
    }
}
