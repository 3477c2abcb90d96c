/*
 * Checks how a swept path keeps two placed copies of one source model, one for where a tick starts
 * and one for the current place. Each test builds a path over a source on the stack, which the
 * path refers to by address, then moves it and reads both copies back. Order matters, because each
 * placement builds on the one before it.
 */
#include "PL_CollisionModelBox.h"
#include "PL_CollisionModelPath.h"
#include "PL_CollisionModelSphere.h"

#include <gtest/gtest.h>

namespace
{
mlMatrix3x4 Translation(const mlVector3D& offset)
{
    mlMatrix3x4 matrix = mlMatrix3x4Identity;
    matrix.SetTranslation(offset);
    return matrix;
}
}  // namespace

TEST(CollisionModelPath, EachTickTheCurrentCopyBecomesTheStart)
{
    const plCollisionModelBox source({-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f});
    plCollisionModelPath path(&source);
    EXPECT_EQ(path.GetSourceModel(), &source);
    EXPECT_EQ(path.GetStartModel()->GetCenter(), mlVector3D());
    EXPECT_EQ(path.GetCurrentModel()->GetPoint(0), source.GetPoint(0));

    // Two placements are needed to tell the copies apart: the first leaves the current copy at x =
    // 1, the second passes that place to the start copy and puts the current one at x = 3.
    path.SetCurrentTransform(Translation({1.0f, 0.0f, 0.0f}));
    path.SetCurrentTransform(Translation({3.0f, 0.0f, 0.0f}));
    EXPECT_EQ(path.GetStartModel()->GetCenter(), mlVector3D(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(path.GetCurrentModel()->GetCenter(), mlVector3D(3.0f, 0.0f, 0.0f));
    // Corner 7 is the low corner on every axis, so x is 3 - 1 = 2.
    EXPECT_EQ(path.GetCurrentModel()->GetPoint(7), mlVector3D(2.0f, -1.0f, -1.0f));

    // The same matrix twice leaves no sweep.
    path.SetCurrentTransform(Translation({3.0f, 0.0f, 0.0f}));
    EXPECT_EQ(path.GetStartModel()->GetPoint(7), path.GetCurrentModel()->GetPoint(7));

    // The shift reaches the current copy alone, so it adds a sweep of 2 along z.
    path.TranslateModelT1({0.0f, 0.0f, 2.0f});
    EXPECT_EQ(path.GetCurrentModel()->GetCenter(), mlVector3D(3.0f, 0.0f, 2.0f));
    EXPECT_EQ(path.GetStartModel()->GetCenter(), mlVector3D(3.0f, 0.0f, 0.0f));
}

TEST(CollisionModelPath, ANewSourceOfTheSameTypeKeepsTheCopies)
{
    const plCollisionModelSphere small({0.0f, 0.0f, 0.0f}, 1.0f);
    const plCollisionModelSphere large({0.0f, 0.0f, 1.0f}, 5.0f);
    const plCollisionModelBox box({-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f});
    plCollisionModelPath path(&small);
    path.SetCurrentTransform(Translation({4.0f, 0.0f, 0.0f}));
    const plCollisionModel* start = path.GetStartModel();
    const plCollisionModel* current = path.GetCurrentModel();

    // The current copy stood at x = 4 and the start copy at the origin. Both must now take the new
    // source's own centre and radius, with nothing left of the earlier transform.
    path.SetSourceModel(&large);
    EXPECT_EQ(path.GetStartModel(), start);
    EXPECT_EQ(path.GetCurrentModel(), current);
    EXPECT_EQ(path.GetSourceModel(), &large);
    for (const plCollisionModel* copy : {path.GetStartModel(), path.GetCurrentModel()})
    {
        EXPECT_EQ(copy->GetCenter(), mlVector3D(0.0f, 0.0f, 1.0f));
        EXPECT_EQ(copy->GetRadius(), 5.0f);
    }

    path.Initialise(&box);
    EXPECT_EQ(path.GetStartModel()->GetType(), plCollisionModelType_Box);
    EXPECT_EQ(path.GetCurrentModel()->GetType(), plCollisionModelType_Box);
    EXPECT_EQ(path.GetCurrentModel()->GetPoint(0), box.GetPoint(0));
}
