#include "PL_CollisionModelBox.h"
#include "PL_CollisionModelPath.h"
#include "PL_CollisionSceneFaceDataTwo.h"
#include "PL_SceneIntersectionResult.h"
#include "PL_TestPaths.h"
#include "PL_TestScene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

/// The triangle (0, 0, 0), (4, 0, 0), (0, 4, 0), facing up, in a grid of 2 x 2 cells of 2.5.
auCollisionScene OneTriangle()
{
    auCollisionScene scene;
    scene.grid = {.minX = -0.5f,
                  .minY = -0.5f,
                  .cellSizeX = 2.5f,
                  .cellSizeY = 2.5f,
                  .blocksX = 1,
                  .blocksY = 1,
                  .subGridSize = 2};
    scene.triangles = {{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, 0x1000005}};
    return scene;
}

const plCollisionSceneFaceDataTwo& Faces()
{
    return *static_cast<const plCollisionSceneFaceDataTwo*>(plCollisionScene::GetFaceData());
}

}  // namespace

TEST(FaceDataTwo, RaysHitTheFrontOfATriangleEdgesIncluded)
{
    plTestScene world;
    ASSERT_TRUE(plTestScene::Load(plTestWrite(OneTriangle(), plCollisionScene::c_currentVersion)));
    struct Case
    {
        mlVector3D start;
        mlVector3D end;
        float time;  // 2 for none
    };
    const Case cases[] = {
        {{1, 1, 3}, {1, 1, -1}, 0.75f},   // a vertical ray, in its own cell
        {{0, 2, 1}, {4, 2, -1}, 0.5f},    // across cells, hitting (2, 2): on the long edge
        {{1, 1, -1}, {1, 1, 3}, 2.0f},    // from behind
        {{1, 1, 1}, {3, 1, 1}, 2.0f},     // parallel
        {{1, 1, 3}, {1, 1, 0.5f}, 2.0f},  // stops short
        {{3, 3, 3}, {3, 3, -1}, 2.0f},    // beside the triangle
    };
    for (const Case& ray : cases)
    {
        plSceneIntersectionResult result;
        const bool hit = plCollisionScene::GetIntersection(result, ray.start, ray.end, plCollisionScene::c_faceType);
        EXPECT_EQ(hit, ray.time < 1.0f) << ray.start.x << ", " << ray.start.y;
        EXPECT_FLOAT_EQ(result.m_time, ray.time);
        if (hit)
        {
            EXPECT_EQ(result.m_normal, mlVectorZ);
            EXPECT_EQ(result.m_flags, 0x1000005u);
            EXPECT_EQ(result.m_material, plCollisionScene::GetFaceData()->GetMaterial());
            EXPECT_FLOAT_EQ(result.m_depth, (ray.end - ray.start).Magnitude() * (1.0f - ray.time));
        }
    }
}

TEST(FaceDataTwo, ListsKeepEqualLowestFacesInOrderAndEndWithRecordsThatHoldNone)
{
    plTestScene world;
    auCollisionScene scene = OneTriangle();
    scene.triangles = {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0x1000000 | 0x8000000},
                       {{0, 0, 2}, {1, 0, 2}, {0, 1, 2}},
                       {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}},
                       {{0, 0, 1}, {1, 0, 3}, {0, 1, 3}}};
    ASSERT_TRUE(plTestScene::Load(plTestWrite(scene, plCollisionScene::c_currentVersion)));
    const plCollisionSceneFaceDataTwo& faces = Faces();
    EXPECT_EQ(faces.GetFaces()[0].m_lowestZ, mlFloatMax);
    mlVector3D vertices[3];
    EXPECT_EQ(faces.GetFaces()[0].GetVertices(vertices), 0);
    EXPECT_EQ(faces.GetFaces()[1].GetVertices(vertices), 3);
    std::vector<int32_t> order;
    faces.GetGrid().ForEachInList(faces.GetGrid().GetListStart(0, 0), [&](int32_t face) {
        order.push_back(face);
        return true;
    });
    EXPECT_EQ(order, (std::vector<int32_t>{2, 3, 1, 0}));
}

TEST(FaceDataTwo, SweptSpheresTouchingTheFaceOrReachingItsEdge)
{
    plTestScene world;
    ASSERT_TRUE(plTestScene::Load(plTestWrite(OneTriangle(), plCollisionScene::c_currentVersion)));
    // Resting 0.4 above the face and sliding along it: the overlap at the start, at time 0.
    plSceneIntersectionResult sliding;
    ASSERT_TRUE(plCollisionScene::GetIntersection(sliding, mlVector3D(1, 1, 0.4f), mlVector3D(2, 1, 0.4f), 0.5f,
                                                  plCollisionScene::c_faceType));
    EXPECT_EQ(sliding.m_time, 0.0f);
    EXPECT_FLOAT_EQ(sliding.m_depth, 0.5f - 0.4f + 0.01f);
    EXPECT_EQ(sliding.m_normal, mlVectorZ);

    // Within its radius of the plane, off the triangle, sinking a little while it moves toward the edge x = 0: it
    // first touches the edge at its nearest point (0, 1, 0), where |C + s D / L - X| = r.
    const mlVector3D start(-2.0f, 1.0f, 0.4f);
    const mlVector3D end(0.0f, 1.0f, 0.3f);
    const double length = std::hypot(2.0, 0.1);
    const double dx = 2.0 / length;
    const double dz = -0.1 / length;
    // (-2 + s dx)^2 + (0.4 + s dz)^2 = 0.25, the smaller root.
    const double b = 2.0 * (-2.0 * dx + 0.4 * dz);
    const double c = 4.0 + 0.16 - 0.25;
    const double travel = (-b - std::sqrt(b * b - 4.0 * c)) / 2.0;
    plSceneIntersectionResult reaching;
    ASSERT_TRUE(plCollisionScene::GetIntersection(reaching, start, end, 0.5f, plCollisionScene::c_faceType));
    EXPECT_NEAR(reaching.m_time, travel / length, 1e-5);
    EXPECT_EQ(reaching.m_position, mlVector3D(0, 1, 0));
    EXPECT_NEAR(reaching.m_normal.x, (-2.0 + travel * dx) / 0.5, 1e-5);
}

TEST(FaceDataTwo, BoxesStopAtTheFaceAndStillOnesPushOnlyWhatOverlaps)
{
    plTestScene world;
    ASSERT_TRUE(plTestScene::Load(plTestWrite(OneTriangle(), plCollisionScene::c_currentVersion)));
    const plCollisionModelBox box(mlVector3D(-0.5f, -0.5f, -0.5f), mlVector3D(0.5f, 0.5f, 0.5f));
    plCollisionModelPath path(&box);

    // At rest above the face: nothing, and the result is left as it was.
    path.SetCurrentTransform(plTestPlacement(mlVector3D(1, 1, 2)));
    path.SetCurrentTransform(plTestPlacement(mlVector3D(1, 1, 2)));
    plSceneIntersectionResult still;
    EXPECT_FALSE(plCollisionScene::GetFirstCollision(still, path, plCollisionScene::c_faceType));
    EXPECT_EQ(still.m_time, 2.0f);
    EXPECT_EQ(still.m_depth, -1.0f);

    // Falling from 2 to 0.2: it first touches at 0.5 and is backed off by 0.3.
    path.SetCurrentTransform(plTestPlacement(mlVector3D(1, 1, 0.2f)));
    plSceneIntersectionResult falling;
    ASSERT_TRUE(plCollisionScene::GetFirstCollision(falling, path, plCollisionScene::c_faceType));
    EXPECT_EQ(falling.m_time, 0.0f);
    EXPECT_NEAR(falling.m_depth, 0.3f + 0.01f, 1e-5f);
    EXPECT_NEAR(falling.m_normal.z, 1.0f, 1e-6f);
    EXPECT_EQ(falling.m_position, mlVector3D(1, 1, 0.2f));

    // Resting 0.2 into the face: pushed out along the normal by that much.
    path.SetCurrentTransform(plTestPlacement(mlVector3D(1, 1, 0.3f)));
    path.SetCurrentTransform(plTestPlacement(mlVector3D(1, 1, 0.3f)));
    plSceneIntersectionResult resting;
    ASSERT_TRUE(plCollisionScene::GetFirstCollision(resting, path, plCollisionScene::c_faceType));
    EXPECT_NEAR(resting.m_depth, 0.2f + 0.01f, 1e-5f);
}

TEST(FaceDataTwo, ListsReachPastTheRangeOfSixteenBitPositions)
{
    // A strip of faces along every row at height 2 and one along every column at height 1, over cells of 1: each
    // cell's list is its own pair, so the index list holds three entries a cell, past 65,535 in all.
    constexpr int c_cells = 160;
    constexpr float c_side = float(c_cells);
    plTestScene world;
    auCollisionScene scene;
    scene.grid = {.minX = 0.0f,
                  .minY = 0.0f,
                  .cellSizeX = 1.0f,
                  .cellSizeY = 1.0f,
                  .blocksX = c_cells / 4,
                  .blocksY = c_cells / 4,
                  .subGridSize = 4};
    for (int line = 0; line < c_cells; ++line)
    {
        const float low = float(line) + 0.1f;
        const float high = float(line) + 0.9f;
        scene.triangles.push_back({{0, low, 2}, {c_side, low, 2}, {0, high, 2}});
        scene.triangles.push_back({{low, 0, 1}, {high, 0, 1}, {low, c_side, 1}});
    }
    ASSERT_TRUE(plTestScene::Load(plTestWrite(scene, plCollisionScene::c_currentVersion)));
    for (const int cell : {0, 1, 57, 127})
    {
        const float x = float(cell) + 0.2f;
        const float y = float(127 - cell) + 0.2f;
        plSceneIntersectionResult row;
        ASSERT_TRUE(plCollisionScene::GetIntersection(row, {x, y, 3}, {x, y, 0}, plCollisionScene::c_faceType));
        EXPECT_FLOAT_EQ(row.m_position.z, 2.0f) << cell;
        plSceneIntersectionResult column;
        ASSERT_TRUE(plCollisionScene::GetIntersection(column, {x, y, 1.5f}, {x, y, 0}, plCollisionScene::c_faceType));
        EXPECT_FLOAT_EQ(column.m_position.z, 1.0f) << cell;
    }
}
