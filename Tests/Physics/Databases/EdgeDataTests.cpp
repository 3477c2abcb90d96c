#include "PL_CollisionModelBox.h"
#include "PL_CollisionModelSphere.h"
#include "PL_CollisionSceneEdgeData.h"
#include "PL_SceneIntersectionResult.h"
#include "PL_TestPolytope.h"
#include "PL_TestScene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

constexpr uint32_t c_marked = 0x40;

/// One hard edge along x at y = 0, z = 0, from -5 to 5, pushing up.
auCollisionScene OneEdge()
{
    auCollisionScene scene;
    scene.grid = {.minX = -6.0f,
                  .minY = -2.0f,
                  .cellSizeX = 3.0f,
                  .cellSizeY = 1.0f,
                  .blocksX = 2,
                  .blocksY = 2,
                  .subGridSize = 2};
    scene.edges = {{{-5, 0, 0}, {5, 0, 0}, {0, 0, 1}, c_marked}};
    return scene;
}

bool Overlaps(const plCollisionModel& model, plSceneIntersectionResult& result)
{
    return plCollisionScene::GetIntersection(result, model, nullptr, plCollisionScene::c_edgeType);
}

/// A model of more points than the edge test has room for: a box's corners, repeated.
class ManyPoints : public plTestPolytope
{
public:
    explicit ManyPoints(const plTestPolytope& box) : plTestPolytope(box) {}
    int GetPointCount() const override { return plEdge::c_maxModelPoints + 1; }
    const mlVector3D& GetPoint(int index) const override
    {
        return plTestPolytope::GetPoint(index % plTestPolytope::GetPointCount());
    }
};

}  // namespace

TEST(EdgeData, ASphereBehindTheEdgeIsPushedOutFromTheMiddleOfWhatItCovers)
{
    plTestScene world;
    ASSERT_TRUE(plTestScene::Load(plTestWrite(OneEdge(), plCollisionScene::c_currentVersion)));
    // Centre 0.3 behind the edge: the chord below each end of the covered part is 0.6 long.
    const plCollisionModelSphere behind(mlVector3D(1, 0, -0.3f), 1.0f);
    plSceneIntersectionResult result;
    ASSERT_TRUE(Overlaps(behind, result));
    EXPECT_NEAR(result.m_depth, 0.6f, 1e-5f);
    EXPECT_NEAR(result.m_position.x, 1.0f, 1e-5f);
    EXPECT_EQ(result.m_normal, mlVectorZ);
    EXPECT_EQ(result.m_flags, c_marked);
    EXPECT_EQ(result.m_material, plCollisionScene::GetEdgeData()->GetMaterial());

    // Centre in front: the lines from the covered part's ends leave the sphere at once, and push by rounding
    // noise at most (as games have always seen it).
    const plCollisionModelSphere inFront(mlVector3D(1, 0, 0.3f), 1.0f);
    plSceneIntersectionResult noise;
    if (Overlaps(inFront, noise))
    {
        EXPECT_LT(noise.m_depth, 1e-5f);
    }
    // Spheres do not consult the ignore mask.
    plCollisionScene::s_geometryIgnoreMask = c_marked;
    EXPECT_TRUE(Overlaps(behind, result));
    plCollisionScene::s_geometryIgnoreMask = 0;
}

TEST(EdgeData, BoxesArePushedAlongTheirDeepestCrossingUnlessAboveOrIgnored)
{
    plTestScene world;
    ASSERT_TRUE(plTestScene::Load(plTestWrite(OneEdge(), plCollisionScene::c_currentVersion)));
    // Across the edge, 0.2 of it below the edge's level.
    const plCollisionModelBox across(mlVector3D(-1, -1, -0.2f), mlVector3D(1, 1, 1.8f));
    plSceneIntersectionResult result;
    ASSERT_TRUE(Overlaps(across, result));
    EXPECT_NEAR(result.m_depth, 0.2f, 1e-5f);
    EXPECT_NEAR(result.m_normal.z, 1.0f, 1e-6f);
    EXPECT_NEAR(result.m_position.z, -0.2f, 1e-5f);

    // Wholly above the edge's level: its bounding sphere and its body meet the segment's line only at the touch.
    const plCollisionModelBox above(mlVector3D(-1, -1, 0.05f), mlVector3D(1, 1, 2.05f));
    EXPECT_FALSE(Overlaps(above, result));

    plCollisionScene::s_geometryIgnoreMask = c_marked;
    EXPECT_FALSE(Overlaps(across, result));
    plCollisionScene::s_geometryIgnoreMask = 0;

    // A model with more points than the test can hold never overlaps.
    const ManyPoints many(plTestPolytope::Box(mlVector3D(-1, -1, -0.2f), mlVector3D(1, 1, 1.8f)));
    EXPECT_TRUE(Overlaps(plTestPolytope::Box(mlVector3D(-1, -1, -0.2f), mlVector3D(1, 1, 1.8f)), result));
    EXPECT_FALSE(Overlaps(many, result));
}
