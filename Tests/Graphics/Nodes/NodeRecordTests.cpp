/*
 * Checks how cameras and lights come back from binary records, including records whose words are
 * patched after writing. Patching gives the reader values that the setters or the writer would not
 * produce.
 */
#include "NodeRecord.h"
#include "ZL_Camera.h"
#include "ZL_LightSoftImage.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

TEST(NodeRecords, ACameraKeepsTheFieldOfViewItReads)
{
    zlCamera camera;
    camera.SetClipRange(2.0f, 500.0f);
    std::vector<uint8_t> bytes = nodeRecord::Write(camera, "Camera");
    ASSERT_FALSE(bytes.empty());
    // Near, far and the field of view lead the record, unlabelled: make the last one wider than SetFieldOfView
    // would allow.
    const size_t content = nodeRecord::ContentOffset("Camera");
    // Near is at offset 0, far at 4 and the field of view at 8, each a four-byte float.
    // SetFieldOfView would lower 175 to 170, so getting 175 back shows that reading bypasses that
    // limit.
    nodeRecord::PatchWord(bytes, content + 8, std::bit_cast<uint32_t>(175.0f));

    zlCamera read;
    ASSERT_TRUE(nodeRecord::Read(bytes, read, "Camera"));
    float nearClip = 0.0f;
    float farClip = 0.0f;
    read.GetClipRange(nearClip, farClip);
    EXPECT_EQ(nearClip, 2.0f);
    EXPECT_EQ(farClip, 500.0f);
    EXPECT_EQ(read.GetFieldOfView(), 175.0f);
    // The tangent must be worked out from the angle read, here tan(87.5°), about 22.9, not left at
    // the default of 1.
    EXPECT_FLOAT_EQ(read.GetTanHalfFieldOfView(), std::tan(175.0f * 0.5f * 0.017453292f));
}

TEST(NodeRecords, ALightRecordReadsBack)
{
    zlLight light;
    light.SetIntensity(0.25f);
    light.SetColor({0.5f, 1.0f, 0.0f, 0.75f});
    zlLight read;
    ASSERT_TRUE(nodeRecord::Read(nodeRecord::Write(light, "Light"), read, "Light"));
    EXPECT_EQ(read.GetIntensity(), 0.25f);
    // Alpha is the first component of the colour and blue the last.
    EXPECT_EQ(read.GetColor().a, 0.5f);
    EXPECT_EQ(read.GetColor().b, 0.75f);
}

TEST(NodeRecords, ASceneToolLightOfAnotherVersionIsPassedOver)
{
    zlLightSoftImage light;
    light.SetIntensity(0.25f);
    std::vector<uint8_t> bytes = nodeRecord::Write(light, "LightSoftImage");
    ASSERT_FALSE(bytes.empty());

    zlLightSoftImage same;
    ASSERT_TRUE(nodeRecord::Read(bytes, same, "LightSoftImage"));
    EXPECT_EQ(same.GetIntensity(), 0.25f);

    // The version is the first word of the content. With another value there the read still
    // reports success, but the light's fields are not taken, so the intensity stays at its default
    // of 1 instead of 0.25.
    nodeRecord::PatchWord(bytes, nodeRecord::ContentOffset("LightSoftImage"), 2);
    zlLightSoftImage skipped;
    EXPECT_TRUE(nodeRecord::Read(bytes, skipped, "LightSoftImage"));
    EXPECT_EQ(skipped.GetIntensity(), 1.0f);
}
