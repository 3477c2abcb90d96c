/*
 * Checks the defaults, limits and derived values of cameras and lights, and that CloneData carries
 * their state to another object. The copy tests first move the source away from its defaults, so a
 * field that was not copied shows up as a default in the target. Light fields are changed by
 * editing a text record and reading it back.
 */
#include "ML_Transform.h"
#include "NodeRecord.h"
#include "ZL_Camera.h"
#include "ZL_LightSoftImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>

TEST(Camera, ANewCameraLooksNinetyDegreesWideInPerspective)
{
    const zlCamera camera;
    float nearClip = 0.0f;
    float farClip = 0.0f;
    camera.GetClipRange(nearClip, farClip);
    EXPECT_EQ(nearClip, 1.0f);
    EXPECT_EQ(farClip, 10000.0f);
    EXPECT_EQ(camera.GetFieldOfView(), 90.0f);
    // Half of 90 degrees is 45, whose tangent is 1.
    EXPECT_EQ(camera.GetTanHalfFieldOfView(), 1.0f);
    EXPECT_EQ(camera.GetParallelFrustumWidth(), 100.0f);
    EXPECT_EQ(camera.GetProjectionType(), zlCamera::ProjectionType_Perspective);
    EXPECT_STREQ(camera.GetName(), "(unnamed camera)");
}

TEST(Camera, TheFieldOfViewIsHeldInRangeAndItsTangentFollows)
{
    // Each pair is the angle asked for and the angle kept: 0 is raised to 0.01, 180 is lowered to
    // 170 and 60 passes unchanged. The limits keep the tangent of the half angle above zero and
    // finite.
    const std::pair<float, float> cases[] = {{0.0f, 0.01f}, {180.0f, 170.0f}, {60.0f, 60.0f}};
    for (const auto& [asked, stored] : cases)
    {
        zlCamera camera;
        camera.SetFieldOfView(asked);
        EXPECT_EQ(camera.GetFieldOfView(), stored) << asked;
        // The factor turns degrees into radians; for 60 degrees the result is tan(30°), about
        // 0.577.
        EXPECT_FLOAT_EQ(camera.GetTanHalfFieldOfView(), std::tan(stored * 0.5f * 0.017453292f)) << asked;
    }
}

TEST(Camera, SceneToolFieldsOfViewConvertThroughTheAspect)
{
    EXPECT_FLOAT_EQ(zlCameraUtil::ConvertSoftImageFieldOfView(90.0f, 1.0f), 90.0f);
    // The tangent of the half angle is divided by the aspect: tan(45°) / 2 = 0.5, and twice the
    // arctangent of 0.5 is about 53.13 degrees.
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
    // The tangent is derived from the field of view, so a copy of the angle alone would leave it
    // at the default of 1.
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
    // The point of interest starts at the origin, where the scale of 2 has no effect, so it ends
    // at the translation (1, 2, 3).
    EXPECT_EQ(light.GetInterestPosition().x, 1.0f);
    EXPECT_EQ(light.GetInterestPosition().z, 3.0f);
}

TEST(Light, ACopyTakesEveryField)
{
    // A scene-tool light read with every field away from its default, as its text record states them.
    zlLightSoftImage written;
    std::string record = nodeRecord::Write(written, "LightSoftImage", false);
    // The spacing is part of each search text and must match the writer's column layout exactly.
    const std::pair<const char*, const char*> fields[] = {
        {"softImageType   0", "softImageType   3"},
        {"active          true", "active          false"},
        {"interestPosition ( 0 0 0 )", "interestPosition ( 1 2 3 )"},
        {"cone            0", "cone            0.5"},
        {"spread          0", "spread          0.25"},
        {"startFalloff    0", "startFalloff    2"},
        {"endFalloff      0", "endFalloff      9"},
        {"intensity       1", "intensity       0.75"},
    };
    for (const auto& [from, to] : fields)
    {
        // Searching afresh for each field matters because a replacement can change the record's
        // length, as when true becomes false.
        const size_t at = record.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        record.replace(at, std::strlen(from), to);
    }
    zlLightSoftImage light;
    ASSERT_TRUE(nodeRecord::Read(record, light, "LightSoftImage", false));
    // Confirms that the edits reached the source before the copy is judged.
    ASSERT_EQ(light.GetEndFalloff(), 9.0f);

    zlLightSoftImage copy;
    light.CloneData(copy);
    EXPECT_EQ(copy.GetSoftImageType(), 3);
    EXPECT_FALSE(copy.IsActive());
    EXPECT_EQ(copy.GetInterestPosition(), mlVector3D(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(copy.GetCone(), 0.5f);
    EXPECT_EQ(copy.GetSpread(), 0.25f);
    EXPECT_EQ(copy.GetStartFalloff(), 2.0f);
    EXPECT_EQ(copy.GetEndFalloff(), 9.0f);
    EXPECT_EQ(copy.GetIntensity(), 0.75f);
}
