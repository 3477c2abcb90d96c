/*
 * Checks the fixed turn between two sets of axes against its two quarter turns, and checks that
 * the factories make an object for each name they know and null for others.
 */
#include "PE_GameItemTypes.h"
#include "PE_Factories.h"
#include "PE_ItemImage.h"
#include "PE_ItemText.h"
#include "PE_Screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>

TEST(ModelDisplayAxes, TurnAboutXThenAboutZ)
{
    constexpr float c_quarter = std::numbers::pi_v<float> / 2.0f;
    // The right-hand factor acts first. A model's z goes to -y in the turn about X, and the turn
    // of -90 degrees about Z then takes -y to -x.
    const mlQuaternion product = mlQuaternion(mlAxis_Z, -c_quarter) * mlQuaternion(mlAxis_X, c_quarter);
    // A quaternion and its negative are the same turn, but comparing the parts one by one demands
    // the same sign as well.
    EXPECT_NEAR(peNorvakToZelvaneAxes.w, product.w, 1e-6f);
    EXPECT_NEAR(peNorvakToZelvaneAxes.x, product.x, 1e-6f);
    EXPECT_NEAR(peNorvakToZelvaneAxes.y, product.y, 1e-6f);
    EXPECT_NEAR(peNorvakToZelvaneAxes.z, product.z, 1e-6f);
    // A model's x becomes -y, its y becomes z and its z becomes -x.
    const std::pair<mlVector3D, mlVector3D> axes[] = {
        {{1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}},
        {{0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
        {{0.0f, 0.0f, 1.0f}, {-1.0f, 0.0f, 0.0f}},
    };
    for (const auto& [axis, turned] : axes)
    {
        const mlVector3D result = peNorvakToZelvaneAxes.TransformVector(axis);
        EXPECT_NEAR(result.x, turned.x, 1e-6f);
        EXPECT_NEAR(result.y, turned.y, 1e-6f);
        EXPECT_NEAR(result.z, turned.z, 1e-6f);
    }
}

TEST(Factories, MakeTheLibrarysOwnTypesAndNothingForOthers)
{
    peItemFactory items;
    const std::unique_ptr<peItem> image(items.Create("ItemImage"));
    const std::unique_ptr<peItem> text(items.Create("ItemText"));
    EXPECT_NE(dynamic_cast<peItemImage*>(image.get()), nullptr);
    EXPECT_NE(dynamic_cast<peItemText*>(text.get()), nullptr);
    EXPECT_STREQ(text->GetType().c_str(), "ItemText");
    // Names without a maker give null, the base type's among them, so a caller has to check the
    // result.
    EXPECT_EQ(items.Create("Item"), nullptr);
    EXPECT_EQ(items.Create(peItemActiveText_Type), nullptr);
    // A game registers its own, in place of any maker before.
    items.Register("ItemImage", [] { return static_cast<peItem*>(new peItemText); });
    const std::unique_ptr<peItem> replaced(items.Create("ItemImage"));
    EXPECT_NE(dynamic_cast<peItemText*>(replaced.get()), nullptr);

    peScreenFactory screens;
    const std::unique_ptr<peScreen> screen(screens.Create("Screen"));
    ASSERT_NE(screen, nullptr);
    EXPECT_STREQ(screen->GetType().c_str(), "Screen");
    // Names are compared with regard to case.
    EXPECT_EQ(screens.Create("screen"), nullptr);
}
