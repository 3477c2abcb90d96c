#include "PL_CollisionModelBox.h"
#include "PL_CollisionSceneFaceData.h"
#include "PL_SceneIntersectionResult.h"
#include "PL_TestPaths.h"
#include "PL_TestScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

/// A face at (5, 7, 2) along x and y, as a triangle or a parallelogram, in version 107's planes.
auCollisionScene OneFace(uint32_t flags, float thickness)
{
    auCollisionScene scene;
    scene.grid = {
        .minX = 4.0f, .minY = 6.0f, .cellSizeX = 4.0f, .cellSizeY = 4.0f, .blocksX = 1, .blocksY = 1, .subGridSize = 1};
    scene.triangles = {{{5, 7, 2}, {7, 7, 2}, {5, 9, 2}, flags}};
    scene.faceThickness = thickness;
    return scene;
}

const plCollisionFace& TheFace()
{
    return static_cast<const plCollisionSceneFaceData*>(plCollisionScene::GetFaceData())->GetFaces()[0];
}

}  // namespace

TEST(FaceData, PlanesAreReadInTheOrderUFaceWAndGiveBackTheCorners)
{
    plTestScene world;
    ASSERT_TRUE(plTestScene::Load(plTestWrite(OneFace(0x1000000, 0.0f), plCollisionScene::c_faceVersion107)));
    const plCollisionFace& face = TheFace();
    // u rises by 1 from (5, 7) to (7, 7), w from (5, 7) to (5, 9): u = P1.d - P1 . X.
    EXPECT_EQ(face.m_facePlane, mlVector4D(0, 0, 1, 2));
    EXPECT_EQ(face.m_uPlane, mlVector4D(-0.5f, 0, 0, -2.5f));
    EXPECT_EQ(face.m_wPlane, mlVector4D(0, -0.5f, 0, -3.5f));
    EXPECT_FLOAT_EQ(face.m_uScale, std::sqrt(0.25f + 6.25f));
    EXPECT_EQ(face.m_lowestZ, 2.0f);
    mlVector3D corners[3];
    face.GetVertices(corners[0], corners[1], corners[2]);
    EXPECT_EQ(corners[0], mlVector3D(5, 7, 2));
    EXPECT_EQ(corners[1], mlVector3D(7, 7, 2));
    EXPECT_EQ(corners[2], mlVector3D(5, 9, 2));
}

TEST(FaceData, RaysMeetTheFaceLiftedByItsThicknessAndFourSidedFacesCoverTheSquare)
{
    plTestScene world;
    struct Case
    {
        uint32_t flags;
        float thickness;
        mlVector3D start;
        float time;  // 2 for none
    };
    // Rays straight down by 4, so that n . D = -4, from 3 above the faces' corners. The builder lowers the face
    // plane by the thickness, so that h = 3 + T.
    const Case cases[] = {
        {0x1000000, 0.0f, {5.5f, 7.5f, 5}, 0.75f},        // the plane crossing
        {0x1000000, 1.0f, {5.5f, 7.5f, 5}, 4.0f / 5.0f},  // h / (T - n . D), before the plane's crossing at 1
        {0x1000000, 0.0f, {6.6f, 8.6f, 5}, 2.0f},         // u = w = 0.8: outside the triangle
        {0x9000000, 0.0f, {6.6f, 8.6f, 5}, 0.75f},        // but inside the parallelogram
        {0x1000000, 0.0f, {5.5f, 7.5f, 1.5f}, 2.0f},      // starting behind the plane
    };
    for (const Case& ray : cases)
    {
        ASSERT_TRUE(
            plTestScene::Load(plTestWrite(OneFace(ray.flags, ray.thickness), plCollisionScene::c_faceVersion107)));
        plSceneIntersectionResult result;
        const bool hit = plCollisionScene::GetIntersection(result, ray.start, ray.start - mlVector3D(0, 0, 4),
                                                           plCollisionScene::c_faceType);
        EXPECT_EQ(hit, ray.time < 1.0f) << ray.start.x << " " << ray.thickness;
        EXPECT_FLOAT_EQ(result.m_time, ray.time) << ray.start.x << " " << ray.thickness;
        if (hit)
        {
            // Where the ray crosses the thickened face, and how far the end lies behind it.
            const float plane = 2.0f - ray.thickness;
            EXPECT_FLOAT_EQ(result.m_position.z, 2.0f);
            EXPECT_FLOAT_EQ(result.m_depth, ray.thickness - (ray.start.z - 4.0f - plane));
        }
    }
}

TEST(FaceData, SweptShapesMeetASteepFaceOverTheCellsBesideItsPlan)
{
    // A face rising at 45 degrees towards +y and facing -y and up, its plan over the cells from y = 0 to 2. Lifted
    // by a sphere's radius or by the thickness, its front leans out over the cells beside the plan, where neither
    // the sphere's centre nor the box is.
    const float slope = 1.0f / std::sqrt(2.0f);
    const mlVector3D normal(0.0f, -slope, slope);
    struct Case
    {
        const char* shape;  // a sphere, or a box of half extents (size, size / 2, 0.7 size)
        float thickness;
        float size;        // the sphere's radius, or the box's half extent along x
        mlVector3D start;  // the centre's
        mlVector3D end;
        mlVector3D touchingOffset;  // from the centre, of the point whose ray meets the face first
    };
    const Case cases[] = {
        {"sphere", 0.0f, 1.0f, {0.5f, -0.3f, 2.0f}, {0.5f, -0.05f, 0.0f}, {}},
        {"box", 1.0f, 0.1f, {0.2f, 2.4f, 1.9f}, {0.2f, 2.4f, -1.1f}, {-0.1f, 0.05f, -0.07f}},
    };
    for (const Case& sweep : cases)
    {
        plTestScene world;
        auCollisionScene scene;
        scene.grid = {.minX = -1.0f,
                      .minY = -1.0f,
                      .cellSizeX = 0.25f,
                      .cellSizeY = 0.25f,
                      .blocksX = 4,
                      .blocksY = 5,
                      .subGridSize = 4};
        scene.triangles = {{{0, 0, 0}, {2, 0, 0}, {0, 2, 2}, 0x1000000}};
        scene.faceThickness = sweep.thickness;
        ASSERT_TRUE(plTestScene::Load(plTestWrite(scene, plCollisionScene::c_faceVersion107)));

        plSceneIntersectionResult result;
        bool hit = false;
        float lift = sweep.thickness;
        if (std::string(sweep.shape) == "sphere")
        {
            hit = plCollisionScene::GetIntersection(result, sweep.start, sweep.end, sweep.size,
                                                    plCollisionScene::c_faceType);
            lift += sweep.size;
        }
        else
        {
            const plCollisionModelBox box(mlVector3D(-sweep.size, -0.5f * sweep.size, -0.7f * sweep.size),
                                          mlVector3D(sweep.size, 0.5f * sweep.size, 0.7f * sweep.size));
            plCollisionModelPath path(&box);
            path.SetCurrentTransform(plTestPlacement(sweep.start));
            path.SetCurrentTransform(plTestPlacement(sweep.end));
            hit = plCollisionScene::GetFirstCollision(result, path, plCollisionScene::c_faceType);
        }
        // The face's plane passes through the origin and the file lowers it by the thickness: the ray from the
        // touching point starts h = n . S + T above it and meets the lifted face at h / (lift - n . D).
        const mlVector3D from = sweep.start + sweep.touchingOffset;
        const float expected = (normal * from + sweep.thickness) / (lift - normal * (sweep.end - sweep.start));
        EXPECT_TRUE(hit) << sweep.shape;
        EXPECT_NEAR(result.m_time, expected, 1e-5f) << sweep.shape;
        EXPECT_EQ(result.m_normal, normal) << sweep.shape;
    }
}
