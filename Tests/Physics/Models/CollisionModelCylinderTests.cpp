#include "PL_CollisionModelCylinder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

TEST(CollisionModelCylinder, TheLowestPointIsOnTheLowerRim)
{
    // Tilted by 30 degrees about x: the lowest point is half the length down the axis and a disc radius across.
    const float tilt = static_cast<float>(M_PI / 6.0);
    const mlVector3D axis(0.0f, std::sin(tilt), std::cos(tilt));
    const plCollisionModelCylinder cylinder({1.0f, 2.0f, 3.0f}, axis, 0.5f, 2.0f);
    const mlVector3D lowest = cylinder.GetLowestPoint({0.0f, 0.0f, -1.0f});
    EXPECT_NEAR(lowest.x, 1.0f, 1e-6f);
    EXPECT_NEAR(lowest.y, 2.0f - 2.0f * std::sin(tilt) + 0.5f * std::cos(tilt), 1e-5f);
    EXPECT_NEAR(lowest.z, 3.0f - 2.0f * std::cos(tilt) - 0.5f * std::sin(tilt), 1e-5f);

    // Upright, the disc has no lowest direction: the centre of the lower disc.
    const plCollisionModelCylinder upright({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 0.5f, 2.0f);
    EXPECT_EQ(upright.GetLowestPoint({0.0f, 0.0f, -1.0f}), mlVector3D(0.0f, 0.0f, -2.0f));
    EXPECT_FLOAT_EQ(upright.GetRadius(), std::sqrt(4.25f));

    std::unique_ptr<plCollisionModel> copy(cylinder.CreateCopy());
    ASSERT_EQ(copy->GetType(), plCollisionModelType_Cylinder);
    plCollisionModelCylinder sized;
    sized.CopySize(&cylinder, 2.0f);
    EXPECT_EQ(sized.GetDiscRadius(), 1.0f);
    EXPECT_EQ(sized.GetHalfLength(), 4.0f);
    EXPECT_FLOAT_EQ(sized.GetRadius(), 2.0f * cylinder.GetRadius());
}
