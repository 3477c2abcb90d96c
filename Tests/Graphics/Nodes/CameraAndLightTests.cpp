#include "ML_Transform.h"
#include "ZL_Camera.h"
#include "ZL_LightSoftImage.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Camera, ANewCameraLooksNinetyDegreesWideInPerspective)
{
    const zlCamera camera;
    float nearClip = 0.0f;
    float farClip = 0.0f;
    camera.GetClipRange(nearClip, farClip);
    EXPECT_EQ(nearClip, 1.0f);
    EXPECT_EQ(farClip, 10000.0f);
    EXPECT_EQ(camera.GetFieldOfView(), 90.0f);
    EXPECT_EQ(camera.GetTanHalfFieldOfView(), 1.0f);
    EXPECT_EQ(camera.GetParallelFrustumWidth(), 100.0f);
    EXPECT_EQ(camera.GetProjectionType(), zlCamera::ProjectionType_Perspective);
    EXPECT_STREQ(camera.GetName(), "(unnamed camera)");
}

TEST(Camera, TheFieldOfViewIsHeldInRangeAndItsTangentFollows)
{
    const std::pair<float, float> cases[] = {{0.0f, 0.01f}, {180.0f, 170.0f}, {60.0f, 60.0f}};
    for (const auto& [asked, stored] : cases)
    {
        zlCamera camera;
        camera.SetFieldOfView(asked);
        EXPECT_EQ(camera.GetFieldOfView(), stored) << asked;
        EXPECT_FLOAT_EQ(camera.GetTanHalfFieldOfView(), std::tan(stored * 0.5f * 0.017453292f)) << asked;
    }
}

TEST(Camera, SceneToolFieldsOfViewConvertThroughTheAspect)
{
    EXPECT_FLOAT_EQ(zlCameraUtil::ConvertSoftImageFieldOfView(90.0f, 1.0f), 90.0f);
    EXPECT_NEAR(zlCameraUtil::ConvertSoftImageFieldOfView(90.0f, 2.0f), 53.130102f, 1e-4f);
}

TEST(Camera, ACopyTakesEveryField)
{
    zlCamera camera;
    camera.SetClipRange(2.0f, 20.0f);
    camera.SetFieldOfView(30.0f);
    camera.SetParallelFrustumWidth(7.0f);
    camera.SetProjectionType(zlCamera::ProjectionType_Parallel);
    zlCamera copy;
    camera.CloneData(copy);
    float nearClip = 0.0f;
    float farClip = 0.0f;
    copy.GetClipRange(nearClip, farClip);
    EXPECT_EQ(nearClip, 2.0f);
    EXPECT_EQ(farClip, 20.0f);
    EXPECT_EQ(copy.GetTanHalfFieldOfView(), camera.GetTanHalfFieldOfView());
    EXPECT_EQ(copy.GetParallelFrustumWidth(), 7.0f);
    EXPECT_EQ(copy.GetProjectionType(), zlCamera::ProjectionType_Parallel);
}

TEST(Light, ASceneToolLightMovesItsPointOfInterestWithIt)
{
    zlLightSoftImage light;
    EXPECT_EQ(light.GetIntensity(), 1.0f);
    EXPECT_EQ(light.GetColor().g, 1.0f);
    EXPECT_TRUE(light.IsActive());
    const mlTransform shift({1.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 3.0f}, 2.0f);
    light.TransformCoordinates(shift);
    EXPECT_EQ(light.GetInterestPosition().x, 1.0f);
    EXPECT_EQ(light.GetInterestPosition().z, 3.0f);
}
