/*
 * Tests a spline path and the scene node that owns it. The path is sampled directly at chosen
 * parameters, while the node is drawn on a recording device, written to a record and read back,
 * fitted with a bounding sphere, validated, transformed and cloned. Two helpers build the paths
 * and nodes, and most checks go through GetSplinePath, which gives access to the path inside the
 * node. Drawing changes that path's mode, so the order of drawing and checking matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "NodeRecord.h"
#include "RecordingDevice.h"
#include "ZLX_SplineNode.h"
#include "ZL_MeshOptimiseOptions.h"
#include "ZL_SceneOptimiser.h"
#include "ZL_SceneValidationInfo.h"
#include "ZL_ValidationManager.h"

namespace
{
// Takes the points by value and moves them in, so the shared c_square can be passed without being
// changed.
zlxSplinePath Path(std::vector<mlVector3D> points, int32_t mode)
{
    zlxSplinePath path;
    path.m_points = std::move(points);
    path.m_interpolationMode = mode;
    return path;
}

// Hands the node its own heap copy of the path, so whatever the node does to it leaves the
// caller's path alone.
std::unique_ptr<zlxSplineNode> NodeWith(const zlxSplinePath& path)
{
    auto node = std::make_unique<zlxSplineNode>();
    node->SetSplinePath(std::make_unique<zlxSplinePath>(path));
    return node;
}

// Four corners of a square and a fifth point above the first. As the fifth alone has a z other
// than 0, a sample that takes it in shows in z.
const std::vector<mlVector3D> c_square = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {0, 0, 8}};
}  // namespace

TEST(SplinePath, SamplesFollowTheClosedPath)
{
    const zlxSplinePath linear = Path({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}, zlxSplinePath::InterpolationMode_Linear);
    const zlxSplinePath cubic = Path(c_square, zlxSplinePath::InterpolationMode_Cubic);
    // The weights of a B-spline add up to 1, so equal points must give that same point at any
    // parameter.
    const zlxSplinePath still =
        Path({{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}}, zlxSplinePath::InterpolationMode_Cubic);
    struct Case
    {
        const char* name;
        // A reference, so the paths must be declared before the table and outlive it.
        const zlxSplinePath& path;
        float t;
        mlVector3D expected;
    };
    // The parameter counts in points and wraps at their number. With three points, 2.5 is halfway
    // from (2, 2, 0) back to (0, 0, 0), 3.5 is the same as 0.5, and -0.5 the same as 2.5. A cubic
    // knot lies near the point after its index: at 4 of five points the sum is P4 + 4 P0 + P1 =
    // (0, 0, 8) + (0, 0, 0) + (4, 0, 0), divided by 6.
    const Case cases[] = {
        {"linear at a point", linear, 1.0f, {2, 0, 0}},
        {"linear between the last and the first", linear, 2.5f, {1, 1, 0}},
        {"linear past the end wraps", linear, 3.5f, {1, 0, 0}},
        {"linear before the start wraps back", linear, -0.5f, {1, 1, 0}},
        // The uniform B-spline at a knot is (P0 + 4 P1 + P2) / 6.
        {"cubic at a knot", cubic, 0.0f, mlVector3D(4 + 16, 4, 0) * 0.16666667f},
        {"cubic wrapping round", cubic, 4.0f, mlVector3D(4, 0, 8) * 0.16666667f},
        {"cubic of equal points", still, 2.37f, {1, 2, 3}},
    };
    for (const Case& test : cases)
    {
        const mlVector3D position = test.path.GetPosition(test.t);
        EXPECT_NEAR(position.x, test.expected.x, 1e-5f) << test.name;
        EXPECT_NEAR(position.y, test.expected.y, 1e-5f) << test.name;
        EXPECT_NEAR(position.z, test.expected.z, 1e-5f) << test.name;
    }
    // A mode that is neither linear nor cubic, or a path with nothing to sample, gives the zero
    // vector.
    EXPECT_EQ(Path(c_square, 5).GetPosition(1.5f), mlVector3D()) << "an unknown mode";
    EXPECT_EQ(Path({}, zlxSplinePath::InterpolationMode_Linear).GetPosition(1.5f), mlVector3D()) << "no points";
    EXPECT_EQ(Path({}, zlxSplinePath::InterpolationMode_Cubic).GetPosition(1.5f), mlVector3D()) << "no points";
}

TEST(SplineNode, RenderDrawsTheCubicPathAsOneLine)
{
    RecordingDevice device;
    const std::unique_ptr<zlxSplineNode> node = NodeWith(Path(c_square, zlxSplinePath::InterpolationMode_Linear));
    node->Render();
    EXPECT_EQ(node->GetSplinePath()->m_interpolationMode, zlxSplinePath::InterpolationMode_Cubic)
        << "drawing switches the path to cubic for good";
    // The whole path must go out in one call. Its 200 samples at 100 a segment are two segments
    // for five points, so the drawn line does not close the loop as GetPosition does.
    const std::vector<std::string> calls = device.GetCalls("RenderPrimitive");
    ASSERT_EQ(calls.size(), 1u);
    const std::string head = "RenderPrimitive(2, 200)";
    ASSERT_EQ(calls[0].rfind(head, 0), 0u) << "a line of 100 samples a segment";
    // The first sample is the knot (P0 + 4 P1 + P2) / 6, in opaque green.
    char first[64];
    // The products are formed in float and widened afterwards for the variadic call. They print as
    // 3.33333 and 0.666667, the six digits that %g keeps.
    std::snprintf(first, sizeof first, "(%g %g %g #ff00ff00)", static_cast<double>(20.0f * 0.16666667f),
                  static_cast<double>(4.0f * 0.16666667f), 0.0);
    // Found exactly at the end of the head, the text is the first vertex and not a later one. The
    // message is cut to 80 characters because the call lists 200 vertices.
    EXPECT_EQ(calls[0].find(first), head.size()) << calls[0].substr(0, 80);

    for (const std::vector<mlVector3D>& points : {std::vector<mlVector3D>(3), std::vector<mlVector3D>{}})
    {
        // Recorded calls pile up, so without this the line drawn above would be found again.
        device.ClearCalls();
        NodeWith(Path(points, zlxSplinePath::InterpolationMode_Cubic))->Render();
        EXPECT_TRUE(device.GetCalls("RenderPrimitive").empty()) << points.size() << " points";
    }
    device.ClearCalls();
    // A new node has no path at all, which is a different case from a path with no points.
    zlxSplineNode withoutPath;
    withoutPath.Render();
    EXPECT_TRUE(device.GetCalls("RenderPrimitive").empty());
}

TEST(SplineNode, RecordsReadBackAndWriteTheSameBytesInBothForms)
{
    // Linear is not the mode that a node without a path writes, so a mode lost on the way would
    // show.
    const std::unique_ptr<zlxSplineNode> node = NodeWith(Path(c_square, zlxSplinePath::InterpolationMode_Linear));
    for (const bool binary : {true, false})
    {
        const std::string written = nodeRecord::Write(*node, "SplineNode", binary);
        zlxSplineNode read;
        ASSERT_TRUE(nodeRecord::Read(written, read, "SplineNode", binary));
        ASSERT_NE(read.GetSplinePath(), nullptr);
        EXPECT_EQ(read.GetSplinePath()->m_points, c_square);
        EXPECT_EQ(read.GetSplinePath()->m_interpolationMode, zlxSplinePath::InterpolationMode_Linear);
        EXPECT_TRUE(read.HasAttribute(zlSceneNodeAttribute_Visible));
        // Writing the node again and comparing bytes also covers fields that are not checked one
        // by one above.
        EXPECT_EQ(nodeRecord::Write(read, "SplineNode", binary), written);
    }
    const std::string text = nodeRecord::Write(*node, "SplineNode", false);
    for (const char* expected : {"InterpolationMode 0", "pointCount: 5", "~pointArray", "( 4 4 0 )"})
    {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
}

TEST(SplineNode, NodeWithoutPathWritesAnEmptyCubicOne)
{
    zlxSplineNode node;
    const std::string text = nodeRecord::Write(node, "SplineNode", false);
    EXPECT_NE(text.find("InterpolationMode 1"), std::string::npos) << text;
    EXPECT_NE(text.find("pointCount: 0"), std::string::npos) << text;
    zlxSplineNode read;
    ASSERT_TRUE(nodeRecord::Read(text, read, "SplineNode", false));
    // The node read back holds a path with no points, not a null one, so the missing path does not
    // survive the round trip.
    EXPECT_EQ(read.GetSplinePath()->GetPointCount(), 0);
}

TEST(SplineNode, DamagedPointCountsFail)
{
    const std::unique_ptr<zlxSplineNode> node = NodeWith(Path(c_square, zlxSplinePath::InterpolationMode_Cubic));
    std::string text = nodeRecord::Write(*node, "SplineNode", false);
    for (const char* count : {"pointCount: 999999", "pointCount: -1"})
    {
        std::string damaged = text;
        // The 13 characters replaced are "pointCount: 5", so the five points behind the count
        // stay. The record then promises far more points than it holds, or a negative number.
        damaged.replace(damaged.find("pointCount: 5"), 13, count);
        zlxSplineNode read;
        EXPECT_FALSE(nodeRecord::Read(damaged, read, "SplineNode", false)) << count;
    }
}

TEST(SplineNode, OptimiseFitsTheSphereAndValidationReportsPointsOutside)
{
    const std::unique_ptr<zlxSplineNode> node =
        NodeWith(Path({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, zlxSplinePath::InterpolationMode_Cubic));
    zlSceneOptimiserInfo info(zlMeshOptimise_BoundingSphere);
    node->Optimise(info);
    // The centre is the middle of the square and the corners are sqrt(2) from it. The radius adds
    // one percent, about 1.428.
    EXPECT_EQ(node->GetBoundingVolume().GetSphereCentre(), mlVector3D(1, 1, 0));
    EXPECT_FLOAT_EQ(node->GetBoundingVolume().GetSphereRadius(), 1.01f * std::sqrt(2.0f));

    // Moved without another Optimise, the point is 4 from the old centre and so outside the old
    // sphere.
    node->GetSplinePath()->m_points[2] = mlVector3D(5, 1, 0);
    // The finding count is shared by the whole program, so the test compares it with its value
    // before Validate.
    const uint32_t before = zlValidationManager::GetFindingCount();
    zlSceneValidationInfo validation(zlSceneValidationOption_VertexSets);
    node->Validate(validation);
    EXPECT_EQ(zlValidationManager::GetFindingCount(), before + 1);
    EXPECT_NE(std::string(zlValidationManager::GetLastFinding().c_str())
                  .find("spline control point #2 (  5.000000   1.000000   0.000000) exceeds node's bounding sphere by"),
              std::string::npos)
        << zlValidationManager::GetLastFinding().c_str();
}

TEST(SplineNode, TransformsAndClonesCarryThePath)
{
    const std::unique_ptr<zlxSplineNode> node =
        NodeWith(Path({{1, 0, 0}, {0, 1, 0}}, zlxSplinePath::InterpolationMode_Linear));
    node->TransformCoordinates(mlTransform(mlQuaternion(), mlVector3D(0, 0, 5), 2.0f));
    // Scale comes before translation: (1, 0, 0) doubled and then moved by 5 along z is (2, 0, 5).
    EXPECT_EQ(node->GetSplinePath()->m_points, (std::vector<mlVector3D>{{2, 0, 5}, {0, 2, 5}}));

    zlxSplineNode copy;
    node->CloneData(copy);
    ASSERT_NE(copy.GetSplinePath(), nullptr);
    // The clone must have a path of its own, as two nodes owning one path would both delete it.
    EXPECT_NE(copy.GetSplinePath(), node->GetSplinePath());
    EXPECT_EQ(copy.GetSplinePath()->m_points, node->GetSplinePath()->m_points);
    EXPECT_EQ(copy.GetSplinePath()->m_interpolationMode, zlxSplinePath::InterpolationMode_Linear);
}
