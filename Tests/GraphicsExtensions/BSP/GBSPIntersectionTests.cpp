#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "BSPTestSupport.h"
#include "SceneTestSupport.h"
#include "ZLX_GBSPTree.h"

namespace
{
zlPrimitiveVertex At(float x, float y, float z)
{
    return {x, y, z, 0xFFFFFFFF, 0.0f, 0.0f};
}

/// A polygon of the given strip vertices, with a sphere round them.
zlxGBSPLeaf Polygon(std::initializer_list<zlPrimitiveVertex> vertices, int32_t chain = 0)
{
    zlxGBSPLeaf leaf;
    mlVector3D centre;
    for (const zlPrimitiveVertex& vertex : vertices)
    {
        leaf.m_vertices[leaf.m_vertexCount++] = vertex;
        centre += mlVector3D(vertex.x, vertex.y, vertex.z) * (1.0f / static_cast<float>(vertices.size()));
    }
    float radius = 0.0f;
    for (const zlPrimitiveVertex& vertex : vertices)
    {
        radius = std::max(radius, (mlVector3D(vertex.x, vertex.y, vertex.z) - centre).Magnitude());
    }
    leaf.m_boundingVolume = zlBoundingVolume(centre, radius * 1.01f);
    leaf.m_chain = chain;
    leaf.m_elementIndex = 0;
    return leaf;
}

/// The unit square in the plane z = height, as a strip of two triangles.
zlxGBSPLeaf Square(float height, float x = 0.0f, int32_t chain = 0)
{
    return Polygon({At(x, 0, height), At(x + 1, 0, height), At(x, 1, height), At(x + 1, 1, height)}, chain);
}

zlxGBSPTree& TreeOf(zlxGBSPTree& tree, std::vector<zlxGBSPNode> nodes, std::vector<zlxGBSPLeaf> leaves, int32_t root)
{
    auto nodeArray = std::make_unique<zlxGBSPNode[]>(nodes.size());
    std::copy(nodes.begin(), nodes.end(), nodeArray.get());
    auto leafArray = std::make_unique<zlxGBSPLeaf[]>(leaves.size());
    std::copy(leaves.begin(), leaves.end(), leafArray.get());
    tree.SetTree(std::move(nodeArray), static_cast<int>(nodes.size()), std::move(leafArray),
                 static_cast<int>(leaves.size()), root);
    return tree;
}

/// A node in the plane z = height (inside above), holding `polygon`.
zlxGBSPNode Splitter(float height, int32_t inside, int32_t outside, const zlxGBSPLeaf& polygon)
{
    zlxGBSPNode node;
    node.m_c = 1.0f;
    node.m_d = height;
    node.m_inside = inside;
    node.m_outside = outside;
    node.m_boundingVolume = zlBoundingVolume(mlVector3D(0, 0, 0), 100.0f);
    node.m_polygon = polygon;
    return node;
}
}  // namespace

TEST(GBSPIntersection, PolygonTestAnswersInsideEdgesAndRadius)
{
    zlxGBSPTree tree;
    TreeOf(tree, {}, {Square(0.0f)}, zlxGBSPLeafID(0));
    struct Case
    {
        const char* name;
        mlVector3D start;
        mlVector3D end;
        float radius;
        bool hit;
    };
    const Case cases[] = {
        {"ray inside", {0.25f, 0.75f, 1}, {0.25f, 0.75f, -1}, 0.0f, true},
        // The two triangles of the strip meet on the diagonal: a ray exactly on it belongs to the second.
        {"ray through the centre", {0.5f, 0.5f, 1}, {0.5f, 0.5f, -1}, 0.0f, true},
        {"ray just outside an edge", {-0.01f, 0.5f, 1}, {-0.01f, 0.5f, -1}, 0.0f, false},
        {"sphere wider than the shift", {-0.01f, 0.5f, 1}, {-0.01f, 0.5f, -1}, 0.02f, true},
        {"ray exactly on the outer edge", {0.0f, 0.5f, 1}, {0.0f, 0.5f, -1}, 0.0f, false},
        {"segment stopping short of the plane", {0.5f, 0.25f, 1}, {0.5f, 0.25f, 0.5f}, 0.0f, false},
        {"sphere ending within its radius", {0.5f, 0.25f, 1}, {0.5f, 0.25f, 0.05f}, 0.1f, true},
        {"sphere at rest touching it", {0.5f, 0.25f, 0.05f}, {0.5f, 0.25f, 0.05f}, 0.1f, false},
    };
    for (const Case& test : cases)
    {
        const zlxGBSPIntersection hit = tree.FindIntersection(test.start, test.end, test.radius);
        ASSERT_EQ(hit.m_hit, test.hit) << test.name;
        if (test.hit)
        {
            // On the plane, where the line crosses it, also beyond the segment's end.
            EXPECT_LT((hit.m_contactPoint - mlVector3D(test.start.x, test.start.y, 0.0f)).Magnitude(), 1e-6f)
                << test.name;
            EXPECT_EQ(hit.m_surfaceNormal, mlVector3D(0, 0, -1)) << test.name;  // (V1 - V2) x (V0 - V2)
            EXPECT_EQ(hit.m_id, zlxGBSPLeafID(0)) << test.name;
        }
        else
        {
            EXPECT_EQ(hit.m_id, 0) << test.name;
            EXPECT_EQ(hit.m_contactPoint, mlVector3D()) << test.name;
        }
    }
}

TEST(GBSPIntersection, TriangleCornersFollowTheStrip)
{
    // A pentagon strip V0..V4: its triangles are (V0 V1 V2), (V2 V1 V3), (V2 V3 V4).
    zlxGBSPTree tree;
    TreeOf(tree, {}, {Polygon({At(0, 0, 0), At(2, 0, 0), At(0, 2, 0), At(2, 2, 0), At(1, 3, 0)})}, zlxGBSPLeafID(0));
    struct Case
    {
        float x;
        float y;
        mlVector3D a;
        mlVector3D b;
        mlVector3D c;
    };
    const Case cases[] = {
        {0.5f, 0.5f, {0, 0, 0}, {2, 0, 0}, {0, 2, 0}},
        {1.5f, 1.5f, {0, 2, 0}, {2, 0, 0}, {2, 2, 0}},
        {1.0f, 2.5f, {0, 2, 0}, {2, 2, 0}, {1, 3, 0}},
    };
    for (const Case& test : cases)
    {
        const zlxGBSPIntersection hit =
            tree.FindIntersection(mlVector3D(test.x, test.y, -1), mlVector3D(test.x, test.y, 1), 0.0f);
        ASSERT_TRUE(hit.m_hit) << test.x << " " << test.y;
        EXPECT_EQ(hit.m_a, test.a);
        EXPECT_EQ(hit.m_b, test.b);
        EXPECT_EQ(hit.m_c, test.c);
    }
}

TEST(GBSPIntersection, NodesAnswerTheNearSideThenTheirPolygonThenTheFarSide)
{
    // Root plane z = 0 with its own square; a square at z = 1 inside, one at z = -1 outside. The node's polygon
    // chains to a leaf beside it, at x = 2.
    zlxGBSPTree tree;
    TreeOf(tree, {Splitter(0.0f, zlxGBSPLeafID(0), zlxGBSPLeafID(1), Square(0.0f, 0.0f, zlxGBSPLeafID(2)))},
           {Square(1.0f), Square(-1.0f), Square(0.0f, 2.0f)}, zlxGBSPNodeID(0));
    struct Case
    {
        const char* name;
        mlVector3D start;
        mlVector3D end;
        int32_t id;
        float height;
    };
    const Case cases[] = {
        {"down from above", {0.5f, 0.5f, 2}, {0.5f, 0.5f, -2}, zlxGBSPLeafID(0), 1.0f},
        {"up from below", {0.5f, 0.5f, -2}, {0.5f, 0.5f, 2}, zlxGBSPLeafID(1), -1.0f},
        {"between the children", {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, -0.5f}, zlxGBSPNodeID(0), 0.0f},
        {"the node polygon's chain", {2.5f, 0.5f, 0.5f}, {2.5f, 0.5f, -0.5f}, zlxGBSPLeafID(2), 0.0f},
        {"nothing there", {5.5f, 0.5f, 2}, {5.5f, 0.5f, -2}, 0, 0.0f},
    };
    for (const Case& test : cases)
    {
        const zlxGBSPIntersection hit = tree.FindIntersection(test.start, test.end, 0.0f);
        EXPECT_EQ(hit.m_hit, test.id != 0) << test.name;
        EXPECT_EQ(hit.m_id, test.id) << test.name;
        if (test.id == zlxGBSPNodeID(0))
        {
            EXPECT_EQ(hit.m_surfaceNormal, mlVector3D(0, 0, 1)) << "a node's polygon answers the node's plane";
        }
        if (hit.m_hit)
        {
            EXPECT_EQ(hit.m_contactPoint.z, test.height) << test.name;
        }
    }
}

TEST(GBSPIntersection, SegmentsBeyondTheSlabLookAtOneSideOnly)
{
    // A square wrongly filed outside the root plane z = 0, at z = 2.5: a segment wholly inside crosses it but
    // is sent to the inside only; a segment reaching the plane's slab finds it on the far side.
    zlxGBSPTree tree;
    TreeOf(tree, {Splitter(0.0f, 0, zlxGBSPLeafID(0), zlxGBSPLeaf{})}, {Square(2.5f)}, zlxGBSPNodeID(0));
    EXPECT_FALSE(tree.FindIntersection(mlVector3D(0.5f, 0.5f, 3), mlVector3D(0.5f, 0.5f, 2), 0.1f).m_hit);
    EXPECT_TRUE(tree.FindIntersection(mlVector3D(0.5f, 0.5f, 3), mlVector3D(0.5f, 0.5f, -1), 0.1f).m_hit);
}

TEST(GBSPIntersection, ChainedPolygonsAreTestedAtTheFirstOnesCrossing)
{
    // The second polygon of the chain lies a little above the chain's plane z = 0: it is tested at the first
    // one's crossing all the same, where it covers x 2..3.
    zlxGBSPLeaf raised = Square(0.25f, 2.0f);
    raised.m_boundingVolume.SetSphereRadius(2.0f);
    zlxGBSPTree tree;
    TreeOf(tree, {}, {Square(0.0f, 0.0f, zlxGBSPLeafID(1)), raised}, zlxGBSPLeafID(0));
    const zlxGBSPIntersection hit = tree.FindIntersection(mlVector3D(2.5f, 0.5f, -1), mlVector3D(2.5f, 0.5f, 3), 0);
    ASSERT_TRUE(hit.m_hit);
    EXPECT_EQ(hit.m_id, zlxGBSPLeafID(1));
    EXPECT_EQ(hit.m_contactPoint, mlVector3D(2.5f, 0.5f, 0.0f));
}

TEST(GBSPIntersection, EmptyTreesAndIdsNamingNothingMiss)
{
    zlxGBSPTree tree;
    EXPECT_FALSE(tree.FindIntersection(mlVector3D(0, 0, 1), mlVector3D(0, 0, -1), 1.0f).m_hit);
    TreeOf(tree, {Splitter(0.0f, 7, -9, Polygon({At(0, 0, 0), At(1, 0, 0)}))}, {}, zlxGBSPNodeID(0));
    EXPECT_FALSE(tree.FindIntersection(mlVector3D(0.1f, 0.1f, 1), mlVector3D(0.1f, 0.1f, -1), 1.0f).m_hit);
    for (const int32_t id : {zlxGBSPNodeID(3), INT32_MIN, INT32_MAX})
    {
        EXPECT_FALSE(tree.FindIntersection(id, mlVector3D(0, 0, 1), mlVector3D(0, 0, -1), 1.0f).m_hit) << id;
        EXPECT_EQ(tree.GetNode(id), nullptr);
        EXPECT_EQ(tree.GetLeaf(id), nullptr);
    }
}

namespace
{
struct Triangle
{
    mlVector3D corners[3];
};

/// Where a ray crosses a triangle, in double precision: the fraction along the segment, or -1 for a miss.
/// `margin` tells how near the crossing came to the triangle's edge, in barycentric terms.
double CrossingFraction(const Triangle& triangle, const mlVector3D& start, const mlVector3D& end, double& margin)
{
    const auto d = [](const mlVector3D& v) { return frameModel::Of(v); };
    const frameModel::Point p0 = d(triangle.corners[0]);
    const frameModel::Point p1 = d(triangle.corners[1]);
    const frameModel::Point p2 = d(triangle.corners[2]);
    const frameModel::Point s = d(start);
    const frameModel::Point e = d(end);
    const double e1[3] = {p1.x - p0.x, p1.y - p0.y, p1.z - p0.z};
    const double e2[3] = {p2.x - p0.x, p2.y - p0.y, p2.z - p0.z};
    const double dir[3] = {e.x - s.x, e.y - s.y, e.z - s.z};
    const double h[3] = {dir[1] * e2[2] - dir[2] * e2[1], dir[2] * e2[0] - dir[0] * e2[2],
                         dir[0] * e2[1] - dir[1] * e2[0]};
    const double det = e1[0] * h[0] + e1[1] * h[1] + e1[2] * h[2];
    margin = 1.0;
    if (std::fabs(det) < 1e-12)
    {
        return -1.0;
    }
    const double sv[3] = {s.x - p0.x, s.y - p0.y, s.z - p0.z};
    const double u = (sv[0] * h[0] + sv[1] * h[1] + sv[2] * h[2]) / det;
    const double q[3] = {sv[1] * e1[2] - sv[2] * e1[1], sv[2] * e1[0] - sv[0] * e1[2], sv[0] * e1[1] - sv[1] * e1[0]};
    const double v = (dir[0] * q[0] + dir[1] * q[1] + dir[2] * q[2]) / det;
    const double t = (e2[0] * q[0] + e2[1] * q[1] + e2[2] * q[2]) / det;
    margin = std::min({std::fabs(u), std::fabs(v), std::fabs(1.0 - u - v), std::fabs(t), std::fabs(1.0 - t)});
    return u >= 0.0 && v >= 0.0 && u + v <= 1.0 && t >= 0.0 && t <= 1.0 ? t : -1.0;
}

auBSPTriangle ToBuilt(const Triangle& triangle)
{
    auBSPTriangle built;
    for (int corner = 0; corner < 3; ++corner)
    {
        built.corners[corner].position = triangle.corners[corner];
    }
    return built;
}
}  // namespace

TEST(GBSPIntersection, RaysFindTheFirstTriangleThatBruteForceFinds)
{
    TestRandom random(0x5EED);
    int hits = 0;
    int checked = 0;
    for (int trial = 0; trial < 12; ++trial)
    {
        std::vector<Triangle> triangles;
        std::vector<auBSPTriangle> built;
        for (int index = 0; index < 24; ++index)
        {
            const mlVector3D centre = random.Vector(10.0f);
            triangles.push_back(
                {{centre + random.Vector(3.0f), centre + random.Vector(3.0f), centre + random.Vector(3.0f)}});
            built.push_back(ToBuilt(triangles.back()));
        }
        const std::unique_ptr<zlxGBSPTree> tree = MakeTree(auBuildBSPTree(built));
        for (int ray = 0; ray < 60; ++ray)
        {
            const mlVector3D start = random.Vector(14.0f);
            const mlVector3D end = random.Vector(14.0f);
            double nearest = 2.0;
            double margin = 1.0;
            for (const Triangle& triangle : triangles)
            {
                double triangleMargin = 1.0;
                const double fraction = CrossingFraction(triangle, start, end, triangleMargin);
                margin = std::min(margin, triangleMargin);
                if (fraction >= 0.0)
                {
                    nearest = std::min(nearest, fraction);
                }
            }
            if (margin < 1e-4)
            {
                continue;  // grazes an edge or ends in a plane, where rounding may answer either way
            }
            ++checked;
            const zlxGBSPIntersection hit = tree->FindIntersection(start, end, 0.0f);
            ASSERT_EQ(hit.m_hit, nearest <= 1.0) << "trial " << trial << " ray " << ray;
            if (hit.m_hit)
            {
                ++hits;
                const mlVector3D expected = mlInterpolate(static_cast<float>(nearest), start, end);
                EXPECT_LT((hit.m_contactPoint - expected).Magnitude(), 1e-3f) << "trial " << trial << " ray " << ray;
            }
        }
    }
    EXPECT_GT(checked, 600);
    EXPECT_GT(hits, 50);  // the rays are not all misses
}

namespace
{
enum class Touch
{
    Miss,
    Hit,
    Unsure,
};

/// Whether a sphere swept along the segment touches the triangle where the segment's line crosses the
/// triangle's plane, by the geometry in double precision: a hit when the crossing point lies within `radius` of
/// the triangle, a miss when it lies beyond the edge planes moved out by `radius`. The band between (near the
/// corners, where the edge planes meet farther out) and comparisons within rounding of tipping are unsure.
Touch SweptSphereTouch(const Triangle& triangle, const mlVector3D& start, const mlVector3D& end, double radius,
                       frameModel::Point& contact)
{
    using frameModel::Point;
    constexpr double tolerance = 1e-3;
    const auto sub = [](Point a, Point b) { return Point{a.x - b.x, a.y - b.y, a.z - b.z}; };
    const auto dot = [](Point a, Point b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    const auto cross = [](Point a, Point b) {
        return Point{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    const auto unit = [&](Point a) {
        const double size = std::sqrt(dot(a, a));
        return Point{a.x / size, a.y / size, a.z / size};
    };
    const Point v[3] = {frameModel::Of(triangle.corners[0]), frameModel::Of(triangle.corners[1]),
                        frameModel::Of(triangle.corners[2])};
    const Point s = frameModel::Of(start);
    const Point e = frameModel::Of(end);
    const Point n = unit(cross(sub(v[1], v[2]), sub(v[0], v[2])));
    const double startSide = dot(n, s) - dot(n, v[0]);
    const double endSide = dot(n, e) - dot(n, v[0]);
    const double slab = std::min({std::fabs(startSide - radius), std::fabs(startSide + radius),
                                  std::fabs(endSide - radius), std::fabs(endSide + radius)});
    const bool reaches = !((startSide > radius && endSide > radius) || (startSide < -radius && endSide < -radius));
    if (slab < tolerance)
    {
        return Touch::Unsure;
    }
    if (!reaches)
    {
        return Touch::Miss;
    }
    const double fraction = startSide / (startSide - endSide);
    contact = {s.x + (e.x - s.x) * fraction, s.y + (e.y - s.y) * fraction, s.z + (e.z - s.z) * fraction};

    // Distances from the three edge planes, all of one sign inside; and from the edges themselves.
    bool inside[2] = {true, true};
    bool beyond[2] = {false, false};
    double nearestEdge = 1e30;
    for (int edge = 0; edge < 3; ++edge)
    {
        const Point from = v[edge];
        const Point to = v[(edge + 1) % 3];
        const Point along = sub(to, from);
        const Point edgeNormal = unit(cross(n, along));
        const double distance = dot(edgeNormal, contact) - dot(edgeNormal, from);
        inside[0] = inside[0] && distance > tolerance;
        inside[1] = inside[1] && distance < -tolerance;
        beyond[0] = beyond[0] || distance > radius + tolerance;
        beyond[1] = beyond[1] || distance < -radius - tolerance;
        const double t = std::clamp(dot(sub(contact, from), along) / dot(along, along), 0.0, 1.0);
        const Point closest{from.x + along.x * t, from.y + along.y * t, from.z + along.z * t};
        nearestEdge = std::min(nearestEdge, std::sqrt(dot(sub(contact, closest), sub(contact, closest))));
    }
    if (inside[0] || inside[1] || (radius > 0.0 && nearestEdge < radius - tolerance))
    {
        return Touch::Hit;
    }
    if (beyond[0] && beyond[1])
    {
        return Touch::Miss;
    }
    return Touch::Unsure;
}

/// Sweeps a sphere through the tree and, by brute force, past every triangle. A sweep that brute force cannot call
/// either way is passed over; any other counts as checked, and the tree must hit exactly when some triangle is hit,
/// at one of their contact points. Hits are counted too.
void CompareSweepWithEveryTriangle(const zlxGBSPTree& tree, const std::vector<Triangle>& triangles,
                                   const mlVector3D& start, const mlVector3D& end, float radius, int& checked,
                                   int& hits)
{
    std::vector<frameModel::Point> contacts;
    for (const Triangle& triangle : triangles)
    {
        frameModel::Point contact;
        const Touch touch = SweptSphereTouch(triangle, start, end, radius, contact);
        if (touch == Touch::Unsure)
        {
            return;
        }
        if (touch == Touch::Hit)
        {
            contacts.push_back(contact);
        }
    }
    ++checked;
    const zlxGBSPIntersection hit = tree.FindIntersection(start, end, radius);
    ASSERT_EQ(hit.m_hit, !contacts.empty());
    if (hit.m_hit)
    {
        ++hits;
        const frameModel::Point found = frameModel::Of(hit.m_contactPoint);
        const bool known = std::any_of(contacts.begin(), contacts.end(), [&](const frameModel::Point& p) {
            return std::fabs(p.x - found.x) + std::fabs(p.y - found.y) + std::fabs(p.z - found.z) < 1e-3;
        });
        EXPECT_TRUE(known);
    }
}
}  // namespace

TEST(GBSPIntersection, SweptSpheresHitWhereBruteForceHits)
{
    // Triangles in parallel planes of a random direction, several to a plane, so that no plane cuts another
    // triangle and every polygon of the tree is one of them.
    TestRandom random(0xB5B);
    int hits = 0;
    int checked = 0;
    for (int trial = 0; trial < 12; ++trial)
    {
        mlVector3D normal = random.Vector(1.0f);
        normal.Normalise();
        mlVector3D across = mlVectorCross(normal, mlVector3D(0.6f, 0.0f, 0.8f));
        across.Normalise();
        const mlVector3D along = mlVectorCross(normal, across);
        std::vector<Triangle> triangles;
        std::vector<auBSPTriangle> built;
        for (int index = 0; index < 24; ++index)
        {
            const float offset = static_cast<float>(random.Below(8)) * 1.5f - 5.0f;
            const auto corner = [&](float a, float b) { return normal * offset + across * a + along * b; };
            const float a = random.Uniform(-8.0f, 6.0f);
            const float b = random.Uniform(-8.0f, 6.0f);
            triangles.push_back({{corner(a, b), corner(a + random.Uniform(0.5f, 3.0f), b + random.Uniform(-1, 1)),
                                  corner(a + random.Uniform(-1, 1), b + random.Uniform(0.5f, 3.0f))}});
            built.push_back(ToBuilt(triangles.back()));
        }
        const std::unique_ptr<zlxGBSPTree> tree = MakeTree(auBuildBSPTree(built));
        for (int sweep = 0; sweep < 60; ++sweep)
        {
            // Mostly across the planes, some nearly along them.
            const mlVector3D start = across * random.Uniform(-7.0f, 5.0f) + along * random.Uniform(-7.0f, 5.0f) +
                                     normal * random.Uniform(-7.0f, 7.0f);
            const mlVector3D end = start + normal * random.Uniform(-6.0f, 6.0f) + random.Vector(1.5f);
            const float radius = random.Uniform(0.0f, 0.6f);
            SCOPED_TRACE(testing::Message() << "trial " << trial << " sweep " << sweep);
            CompareSweepWithEveryTriangle(*tree, triangles, start, end, radius, checked, hits);
        }
    }
    EXPECT_GT(checked, 500);
    EXPECT_GT(hits, 50);
}

TEST(GBSPIntersection, SweptSpheresAmongCuttingPlanesHitWhereBruteForceOverTheTreeHits)
{
    // Triangles of every direction, so that planes cut one another and the tree holds pieces of them: every
    // triangle of every polygon of the tree is tested, so that the walk's choice of sides, slabs and chains is
    // held against all of them.
    TestRandom random(0xC0FFEE);
    int hits = 0;
    int checked = 0;
    for (int trial = 0; trial < 12; ++trial)
    {
        std::vector<auBSPTriangle> built;
        for (int index = 0; index < 16; ++index)
        {
            const mlVector3D centre = random.Vector(6.0f);
            built.push_back(
                ToBuilt({{centre + random.Vector(3.0f), centre + random.Vector(3.0f), centre + random.Vector(3.0f)}}));
        }
        const auBSPTree bsp = auBuildBSPTree(built);
        std::vector<Triangle> triangles;
        const auto addStrip = [&triangles](const auBSPPolygon& polygon) {
            // The strip's triangles (V0 V1 V2), (V2 V1 V3), (V2 V3 V4), ...
            for (size_t last = 2; last < polygon.vertices.size(); ++last)
            {
                const bool even = last % 2 == 0;
                const mlVector3D& a = polygon.vertices[even ? last - 2 : last - 1].position;
                const mlVector3D& b = polygon.vertices[even ? last - 1 : last - 2].position;
                triangles.push_back({{a, b, polygon.vertices[last].position}});
            }
        };
        for (const auBSPNode& node : bsp.nodes)
        {
            addStrip(node.polygon);
        }
        for (const auBSPPolygon& leaf : bsp.leaves)
        {
            addStrip(leaf);
        }
        const std::unique_ptr<zlxGBSPTree> tree = MakeTree(bsp);
        for (int sweep = 0; sweep < 80; ++sweep)
        {
            const mlVector3D start = random.Vector(9.0f);
            const mlVector3D end = random.Vector(9.0f);
            const float radius = random.Below(4) == 0 ? 0.0f : random.Uniform(0.0f, 0.8f);
            SCOPED_TRACE(testing::Message() << "trial " << trial << " sweep " << sweep);
            CompareSweepWithEveryTriangle(*tree, triangles, start, end, radius, checked, hits);
        }
    }
    EXPECT_GT(checked, 600) << hits;
    EXPECT_GT(hits, 100) << checked;
}
