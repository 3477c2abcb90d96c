// One random mesh in every layout the scene reads, tested against answers that do not go through the grid: rays
// against a double-precision test of every triangle, swept spheres and boxes against the same queries over a grid
// of one cell, which holds every face.

#include "PL_CollisionModelBox.h"
#include "PL_CollisionModelPath.h"
#include "PL_CollisionModelSphere.h"
#include "PL_SceneIntersectionResult.h"
#include "PL_TestPaths.h"
#include "PL_TestScene.h"
#include "SceneTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>

namespace
{

constexpr int c_columns = 10;
constexpr int c_rows = 8;
constexpr float c_spacingX = 1.7f;
constexpr float c_spacingY = 2.3f;
constexpr float c_relief = 3.0f;

struct Double3
{
    double x, y, z;
};
Double3 D3(const auVector& v)
{
    return {v.x, v.y, v.z};
}
Double3 D3(const mlVector3D& v)
{
    return {v.x, v.y, v.z};
}
Double3 Sub(const Double3& a, const Double3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Double3 Cross(const Double3& a, const Double3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Dot(const Double3& a, const Double3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

/// The nearest front-side crossing of every triangle, or nothing; unset when a crossing lies too near a triangle's
/// edge, the segment's ends or the plane's direction for the answer to be sure in floats.
struct ReferenceRay
{
    bool ambiguous = false;
    std::optional<double> time;
};

ReferenceRay TestEveryTriangle(const std::vector<auSceneTriangle>& triangles, const mlVector3D& from,
                               const mlVector3D& to)
{
    constexpr double margin = 2e-3;
    const Double3 start = D3(from);
    const Double3 direction = Sub(D3(to), start);
    const double length = std::sqrt(Dot(direction, direction));
    ReferenceRay answer;
    for (const auSceneTriangle& triangle : triangles)
    {
        const Double3 corners[3] = {D3(triangle.v0), D3(triangle.v1), D3(triangle.v2)};
        const Double3 normal = Cross(Sub(corners[1], corners[0]), Sub(corners[2], corners[0]));
        const double normalLength = std::sqrt(Dot(normal, normal));
        const double approach = Dot(direction, normal) / normalLength;
        const double time = (Dot(normal, corners[0]) - Dot(normal, start)) / (approach * normalLength);
        if (!(time > -margin && time < 1.0 + margin))
        {
            continue;
        }
        const Double3 point{start.x + time * direction.x, start.y + time * direction.y, start.z + time * direction.z};
        double inside = 1e300;
        for (int edge = 0; edge < 3; ++edge)
        {
            const Double3 along = Sub(corners[(edge + 1) % 3], corners[edge]);
            const double distance =
                Dot(Cross(along, Sub(point, corners[edge])), normal) / normalLength / std::sqrt(Dot(along, along));
            inside = std::min(inside, distance);
        }
        if (std::fabs(inside) < margin)
        {
            answer.ambiguous = true;
            continue;
        }
        if (inside < 0.0)
        {
            continue;
        }
        if (std::fabs(approach) < 0.05 * length || time * length < margin || (1.0 - time) * length < margin)
        {
            answer.ambiguous = true;
            continue;
        }
        if (approach < 0.0 && time >= 0.0 && time <= 1.0 && (!answer.time || time < *answer.time))
        {
            answer.time = time;
        }
    }
    return answer;
}

/// Cells fourteen times as wide as they are deep, so that a walk along columns crosses many rows in one column,
/// more than a face spans; the grid reaches a little beyond the mesh.
auSceneGrid UnevenGrid()
{
    return {.minX = -1.0f,
            .minY = -1.0f,
            .cellSizeX = 4.2f,
            .cellSizeY = 0.3f,
            .blocksX = 2,
            .blocksY = 17,
            .subGridSize = 4};
}

/// Every face in one cell.
auSceneGrid OneCell()
{
    return {.minX = -1.0f,
            .minY = -1.0f,
            .cellSizeX = 100.0f,
            .cellSizeY = 100.0f,
            .blocksX = 1,
            .blocksY = 1,
            .subGridSize = 1};
}

auCollisionScene MeshScene(const auSceneGrid& grid, uint32_t seed, float relief = c_relief)
{
    auCollisionScene scene;
    scene.grid = grid;
    scene.triangles = plTestHeightField(c_columns, c_rows, c_spacingX, c_spacingY, relief, seed);
    scene.areas = plTestAreas(scene.triangles);
    return scene;
}

struct Segment
{
    mlVector3D start;
    mlVector3D end;
};

/// Segments from above the mesh to below it, many of them ending, or starting, well off the grid.
std::vector<Segment> RandomRays(int count, uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> x(-12.0f, c_columns * c_spacingX + 12.0f);
    std::uniform_real_distribution<float> y(-12.0f, c_rows * c_spacingY + 12.0f);
    std::uniform_real_distribution<float> high(c_relief + 0.5f, c_relief + 6.0f);
    std::uniform_real_distribution<float> low(-3.0f, c_relief);
    std::vector<Segment> rays;
    for (int index = 0; index < count; ++index)
    {
        rays.push_back({{x(random), y(random), high(random)}, {x(random), y(random), low(random)}});
    }
    return rays;
}

struct RayScore
{
    int checked = 0;
    int hits = 0;
};

RayScore ExpectRaysAgree(const std::vector<auSceneTriangle>& triangles, const std::vector<Segment>& rays,
                         plCollisionScene::plCollisionSceneType type, const char* layout)
{
    RayScore score;
    for (const Segment& ray : rays)
    {
        const ReferenceRay reference = TestEveryTriangle(triangles, ray.start, ray.end);
        plSceneIntersectionResult result;
        const bool hit = plCollisionScene::GetIntersection(result, ray.start, ray.end, type);
        if (reference.ambiguous)
        {
            continue;
        }
        ++score.checked;
        score.hits += reference.time ? 1 : 0;
        EXPECT_EQ(hit, reference.time.has_value())
            << layout << " ray (" << ray.start.x << ", " << ray.start.y << ", " << ray.start.z << ") to (" << ray.end.x
            << ", " << ray.end.y << ", " << ray.end.z << ")";
        if (hit)
        {
            EXPECT_NEAR(result.m_time, *reference.time, 1e-4) << layout;
        }
    }
    return score;
}

}  // namespace

TEST(SceneQueryAgreement, RaysMatchEveryTriangleInEachLayout)
{
    plTestScene world;
    const auCollisionScene mesh = MeshScene(UnevenGrid(), 7);
    const std::vector<Segment> rays = RandomRays(1500, 11);

    ASSERT_TRUE(plTestScene::Load(plTestWrite(mesh, plCollisionScene::c_currentVersion)));
    const RayScore faces = ExpectRaysAgree(mesh.triangles, rays, plCollisionScene::c_faceType, "faces 110");
    const RayScore ground = ExpectRaysAgree(mesh.triangles, rays, plCollisionScene::c_heightmapType, "height map");
    ASSERT_TRUE(plTestScene::Load(plTestWrite(mesh, plCollisionScene::c_faceVersion107)));
    const RayScore planes = ExpectRaysAgree(mesh.triangles, rays, plCollisionScene::c_faceType, "faces 107");

    for (const RayScore& score : {faces, ground, planes})
    {
        EXPECT_GT(score.checked, 1000);
        EXPECT_GT(score.hits, 300);
        EXPECT_LT(score.hits, score.checked);
    }
}

TEST(SceneQueryAgreement, FarRaysEndAndFindWhatTheirPartOverTheGridFinds)
{
    plTestScene world;
    const auCollisionScene mesh = MeshScene(UnevenGrid(), 5);
    ASSERT_TRUE(plTestScene::Load(plTestWrite(mesh, plCollisionScene::c_currentVersion)));
    // Steep enough to cross the mesh close to where they start, and reaching far past the grid.
    const mlVector3D centre(c_columns * c_spacingX / 2, c_rows * c_spacingY / 2, 10.0f);
    for (const float reach : {1e6f, 1e12f, 1e30f, 3e38f})
    {
        for (const mlVector3D& away : {mlVector3D(reach, 0.3f * reach, -reach), mlVector3D(-reach, reach, -reach),
                                       mlVector3D(0.1f * reach, -reach, -reach)})
        {
            plSceneIntersectionResult result;
            const bool hit =
                plCollisionScene::GetIntersection(result, centre, centre + away, plCollisionScene::c_allTypes);
            // Only the height map's default ground is missing from rays; the mesh lies under the start.
            const ReferenceRay reference = TestEveryTriangle(mesh.triangles, centre, centre + away);
            // Past 1e30 the floats of the tests themselves overflow; the walk must still end.
            if (!reference.ambiguous && reach <= 1e12f)
            {
                EXPECT_EQ(hit, reference.time.has_value()) << reach;
            }
        }
    }
}

namespace
{

struct SweptAnswer
{
    bool hit = false;
    plSceneIntersectionResult result;
    float sideways = 0.0f;  ///< how far across, in x or y, a box may be pushed before it leaves its tested cells
};

std::vector<SweptAnswer> SweepSpheres(const std::vector<Segment>& sweeps, const std::vector<float>& radii)
{
    std::vector<SweptAnswer> answers;
    for (size_t index = 0; index < sweeps.size(); ++index)
    {
        SweptAnswer answer;
        answer.hit = plCollisionScene::GetIntersection(answer.result, sweeps[index].start, sweeps[index].end,
                                                       radii[index], plCollisionScene::c_faceType);
        answers.push_back(answer);
    }
    return answers;
}

std::vector<SweptAnswer> SweepBoxes(const std::vector<Segment>& sweeps, const std::vector<float>& radii)
{
    std::vector<SweptAnswer> answers;
    for (size_t index = 0; index < sweeps.size(); ++index)
    {
        const float half = radii[index];
        const plCollisionModelBox box(mlVector3D(-half, -0.5f * half, -0.7f * half),
                                      mlVector3D(half, 0.5f * half, 0.7f * half));
        plCollisionModelPath path(&box);
        path.SetCurrentTransform(plTestPlacement(sweeps[index].start));
        path.SetCurrentTransform(plTestPlacement(sweeps[index].end));
        SweptAnswer answer;
        answer.hit = plCollisionScene::GetFirstCollision(answer.result, path, plCollisionScene::c_faceType);
        answer.sideways = box.GetRadius() - half;
        answers.push_back(answer);
    }
    return answers;
}

void ExpectSameAnswers(const std::vector<SweptAnswer>& throughGrid, const std::vector<SweptAnswer>& everyFace,
                       const char* shape)
{
    int hits = 0;
    for (size_t index = 0; index < throughGrid.size(); ++index)
    {
        const SweptAnswer& grid = throughGrid[index];
        const SweptAnswer& all = everyFace[index];
        EXPECT_EQ(grid.hit, all.hit) << shape << " " << index;
        if (grid.hit != all.hit)
        {
            continue;
        }
        if (!grid.hit)
        {
            continue;
        }
        ++hits;
        const float across = std::max(std::fabs(all.result.m_push.x), std::fabs(all.result.m_push.y));
        if (all.sideways > 0.0f && across >= all.sideways)
        {
            continue;  // Pushed past the cells it was tested in: there every face may push it, the grid's need not.
        }
        EXPECT_FLOAT_EQ(grid.result.m_time, all.result.m_time) << shape << " " << index;
        EXPECT_FLOAT_EQ(grid.result.m_depth, all.result.m_depth) << shape << " " << index;
        EXPECT_EQ(grid.result.m_normal, all.result.m_normal) << shape << " " << index;
        EXPECT_EQ(grid.result.m_position, all.result.m_position) << shape << " " << index;
        EXPECT_EQ(grid.result.m_flags, all.result.m_flags) << shape << " " << index;
    }
    EXPECT_GT(hits, int(throughGrid.size()) / 5) << shape;
}

}  // namespace

namespace
{

/// Downward sweeps of shapes of random size that start clear of a mesh of the given relief, so that no face answers
/// with an overlap at the start.
void RandomSweeps(float relief, float drift, std::vector<Segment>& sweeps, std::vector<float>& sizes)
{
    std::mt19937 random(3);
    std::uniform_real_distribution<float> x(-4.0f, c_columns * c_spacingX + 4.0f);
    std::uniform_real_distribution<float> y(-4.0f, c_rows * c_spacingY + 4.0f);
    std::uniform_real_distribution<float> size(0.2f, 1.6f);
    std::uniform_real_distribution<float> step(-drift, drift);
    for (int index = 0; index < 400; ++index)
    {
        const float radius = size(random);
        const mlVector3D start(x(random), y(random), relief + 2.0f * radius + 0.2f);
        sweeps.push_back({start, start + mlVector3D(step(random), step(random), -relief - 3.0f * radius)});
        sizes.push_back(radius);
    }
}

}  // namespace

TEST(SceneQueryAgreement, SweptSpheresFindThroughTheGridWhatEveryFaceGives)
{
    plTestScene world;
    std::vector<Segment> sweeps;
    std::vector<float> radii;
    RandomSweeps(c_relief, 3.0f, sweeps, radii);
    for (const int version : {plCollisionScene::c_currentVersion, plCollisionScene::c_faceVersion107})
    {
        ASSERT_TRUE(plTestScene::Load(plTestWrite(MeshScene(UnevenGrid(), 9), version)));
        const std::vector<SweptAnswer> throughGrid = SweepSpheres(sweeps, radii);
        ASSERT_TRUE(plTestScene::Load(plTestWrite(MeshScene(OneCell(), 9), version)));
        ExpectSameAnswers(throughGrid, SweepSpheres(sweeps, radii), version == 107 ? "sphere 107" : "sphere");
    }
}

TEST(SceneQueryAgreement, MovingBoxesFindThroughTheGridWhatEveryFaceGives)
{
    // Faces that share no corner: where several touch a box at the same time, the first in the walk's order wins,
    // and that order is the grid's own. The ground is gentle, so that the pushes out of it stay over the cells that
    // the movement covers: beyond them a box may be pushed into faces that it was not tested against, by design.
    constexpr float relief = 0.6f;
    const auto soup = [](const auSceneGrid& grid) {
        auCollisionScene scene;
        scene.grid = grid;
        std::mt19937 random(13);
        std::uniform_real_distribution<float> x(0.0f, c_columns * c_spacingX);
        std::uniform_real_distribution<float> y(0.0f, c_rows * c_spacingY);
        std::uniform_real_distribution<float> corner(-1.5f, 1.5f);
        std::uniform_real_distribution<float> z(0.0f, relief);
        for (int index = 0; index < 160; ++index)
        {
            const float cx = x(random);
            const float cy = y(random);
            auSceneTriangle face{{cx + corner(random), cy + corner(random), z(random)},
                                 {cx + corner(random), cy + corner(random), z(random)},
                                 {cx + corner(random), cy + corner(random), z(random)}};
            if ((face.v1.x - face.v0.x) * (face.v2.y - face.v0.y) < (face.v1.y - face.v0.y) * (face.v2.x - face.v0.x))
            {
                std::swap(face.v1, face.v2);  // counter-clockwise from above: facing up
            }
            scene.triangles.push_back(face);
        }
        return scene;
    };
    plTestScene world;
    // Mostly falling, and sliding far: the older layout then walks only the cells along the movement's corridor.
    for (const float drift : {0.5f, 6.0f})
    {
        std::vector<Segment> sweeps;
        std::vector<float> halfSizes;
        RandomSweeps(relief, drift, sweeps, halfSizes);
        for (const int version : {plCollisionScene::c_currentVersion, plCollisionScene::c_faceVersion107})
        {
            ASSERT_TRUE(plTestScene::Load(plTestWrite(soup(UnevenGrid()), version)));
            const std::vector<SweptAnswer> throughGrid = SweepBoxes(sweeps, halfSizes);
            ASSERT_TRUE(plTestScene::Load(plTestWrite(soup(OneCell()), version)));
            ExpectSameAnswers(throughGrid, SweepBoxes(sweeps, halfSizes), version == 107 ? "box 107" : "box");
        }
    }
}

TEST(SceneQueryAgreement, SweepsOfTheOlderLayoutMeetSteepFacesThatLeanOverCellsBesideTheirLine)
{
    // Quads of two by two cells, their vertices on cell lines, and far higher than they are wide: a sphere meets
    // such a face lifted by its radius, a box's corner meets it lifted by the thickness, up to that far out from the
    // cells that the face's plan lies over.
    constexpr float relief = 8.0f;
    const auSceneGrid cells{.minX = -c_spacingX,
                            .minY = -c_spacingY,
                            .cellSizeX = c_spacingX / 2,
                            .cellSizeY = c_spacingY / 2,
                            .blocksX = 8,
                            .blocksY = 6,
                            .subGridSize = 4};
    const auto steep = [&](const auSceneGrid& grid) {
        auCollisionScene scene = MeshScene(grid, 21, relief);
        scene.faceThickness = 2.0f;
        return scene;
    };
    plTestScene world;
    std::vector<Segment> sweeps;
    std::vector<float> sizes;
    RandomSweeps(relief, 3.0f, sweeps, sizes);
    ASSERT_TRUE(plTestScene::Load(plTestWrite(steep(cells), plCollisionScene::c_faceVersion107)));
    const std::vector<SweptAnswer> spheres = SweepSpheres(sweeps, sizes);
    const std::vector<SweptAnswer> boxes = SweepBoxes(sweeps, sizes);
    ASSERT_TRUE(plTestScene::Load(plTestWrite(steep(OneCell()), plCollisionScene::c_faceVersion107)));
    ExpectSameAnswers(spheres, SweepSpheres(sweeps, sizes), "sphere 107");
    ExpectSameAnswers(boxes, SweepBoxes(sweeps, sizes), "box 107");
}

TEST(SceneQueryAgreement, QueriesOfATickAllocateNothing)
{
    plTestScene world;
    auCollisionScene scene = MeshScene(UnevenGrid(), 9);
    scene.edges = {{{0, 0, 1}, {c_columns * c_spacingX, 0, 1}, {0, 1, 0}}};
    ASSERT_TRUE(plTestScene::Load(plTestWrite(scene, plCollisionScene::c_currentVersion)));
    const plCollisionModelSphere sphere(mlVector3D(4, 4, 2.0f), 0.8f);
    const plCollisionModelBox box(mlVector3D(-0.5f, -0.5f, -0.5f), mlVector3D(0.5f, 0.5f, 0.5f));
    plCollisionModelPath path(&box);
    path.SetCurrentTransform(plTestPlacement(mlVector3D(6, 6, 5)));
    path.SetCurrentTransform(plTestPlacement(mlVector3D(6.5f, 6, 1)));
    plCollisionSceneCacheSet* cacheSet = plCollisionScene::GetCollisionModelCacheSet(&sphere);

    plSceneIntersectionResult result;
    plHeightMapResult ground;
    const AllocationCounter counter;
    plCollisionScene::GetIntersection(result, mlVector3D(1, 1, 6), mlVector3D(9, 12, -2), plCollisionScene::c_allTypes);
    plCollisionScene::GetIntersection(result, mlVector3D(3, 3, 6), mlVector3D(5, 4, -1), 0.7f,
                                      plCollisionScene::c_allTypes);
    plCollisionScene::GetFirstCollision(result, path, plCollisionScene::c_allTypes);
    plCollisionScene::GetIntersection(result, sphere, cacheSet, plCollisionScene::c_allTypes);
    plCollisionScene::GetIntersection(result, box, nullptr, plCollisionScene::c_allTypes);
    plCollisionScene::GetHeightMapData(ground, mlVector3D(5, 5, 4), 0);
    EXPECT_EQ(AllocationCounter::Count(), 0);
    plCollisionScene::ReleaseCollisionModelCacheSet(cacheSet);
}
