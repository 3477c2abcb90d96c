/*
 * Checks how a collision database built on a BSP tree turns the tree's hits into scene results.
 * Most tests build a small floor at z = 0, send rays, swept spheres or moving models at it, and
 * compare the fields of the result. Results start from recognisable values, so a test can tell a
 * contact that was written from a call that left its argument alone. Later tests put a reaction
 * between the tree's hit and the final result, then reach the database through the static scene
 * queries.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "BSPTestSupport.h"
#include "PLX_CollisionSceneGBSP.h"
#include "PLX_CollisionSceneGBSPIntersectionReaction.h"
#include "PL_CollisionMaterial.h"
#include "PL_CollisionModelBox.h"
#include "PL_CollisionModelPath.h"
#include "PL_CollisionModelSphere.h"
#include "PL_SceneIntersectionResult.h"
#include "PL_TestPaths.h"
#include "PL_TestScene.h"

namespace
{
/// The square from -10 to 10 in x and y at z = 0, as two triangles facing up.
std::unique_ptr<zlxGBSPTree> MakeFloor()
{
    // Both triangles run counter-clockwise seen from above, which gives them their upward normal:
    // for the first, (20, 0, 0) x (0, 20, 0) points along +z. They share the diagonal from (10,
    // -10) to (-10, 10).
    const auto corner = [](float x, float y) { return auBSPVertex{mlVector3D(x, y, 0.0f)}; };
    const std::vector<auBSPTriangle> triangles = {
        {{corner(-10, -10), corner(10, -10), corner(-10, 10)}},
        {{corner(10, -10), corner(10, 10), corner(-10, 10)}},
    };
    return MakeTree(auBuildBSPTree(triangles));
}

/// A result that no answer of the database holds, so that a change of any field shows.
plSceneIntersectionResult Untouched()
{
    plSceneIntersectionResult result;
    // Earlier than each contact time the tests expect, so a database that kept the nearer of two
    // contacts would leave it standing and fail. The value is exact in binary, so it can be
    // compared with EXPECT_EQ.
    result.m_time = 0.125f;
    result.m_depth = 7.0f;
    result.m_flags = 0x42;
    result.m_position = mlVector3D(9, 9, 9);
    return result;
}

// Compares just the four fields that Untouched sets, with the same values, so the two functions
// have to change together.
void ExpectUntouched(const plSceneIntersectionResult& result)
{
    EXPECT_EQ(result.m_time, 0.125f);
    EXPECT_EQ(result.m_depth, 7.0f);
    EXPECT_EQ(result.m_flags, 0x42u);
    EXPECT_EQ(result.m_position, mlVector3D(9, 9, 9));
}

// Gives one fixed answer to each contact and stores what it was called with. The pointers are
// borrowed and serve only for identity checks.
class RecordingReaction final : public plxCollisionSceneGBSPIntersectionReaction
{
public:
    explicit RecordingReaction(bool accept) : m_accept(accept) {}

    void Attach(plxCollisionSceneGBSP& database, zlxGBSPTree& tree) override
    {
        m_attachedDatabase = &database;
        m_attachedTree = &tree;
        ++m_attachCount;
    }
    bool React(const plCollisionModelPath& path, const zlxGBSPIntersection& intersection, int modelType,
               zlxGBSPTree& tree) override
    {
        m_path = &path;
        // Copied by value, because the intersection is only a reference for the length of the
        // call.
        m_contact = intersection.m_contactPoint;
        m_modelType = modelType;
        m_tree = &tree;
        ++m_reactCount;
        return m_accept;
    }

    bool m_accept = true;
    plxCollisionSceneGBSP* m_attachedDatabase = nullptr;
    zlxGBSPTree* m_attachedTree = nullptr;
    int m_attachCount = 0;
    const plCollisionModelPath* m_path = nullptr;
    mlVector3D m_contact;
    int m_modelType = -1;
    zlxGBSPTree* m_tree = nullptr;
    int m_reactCount = 0;
};

// The order of the members matters: the database is built from the tree and the material, so both
// must be declared before it. Destruction runs in reverse, so the database goes first.
struct Fixture
{
    std::unique_ptr<zlxGBSPTree> tree = MakeFloor();
    plCollisionMaterial material;
    plxCollisionSceneGBSP database{*tree, &material};
};
}  // namespace

TEST(CollisionSceneGBSP, RaysAndSweptSpheresReplaceTheResultWithTheTreesContact)
{
    Fixture fixture;
    struct Case
    {
        mlVector3D start;
        mlVector3D end;
        float radius;
        float time;
        float depth;
        mlVector3D normal;
    };
    // The movement is 8 long. Falling from 6 it meets z = 0 after 6 / 8 = 0.75 and ends 2 below;
    // rising from -2 it meets it after 2 / 8 = 0.25 and ends 6 above. With radius 0.5 the time
    // stays 0.75, as the centre's crossing counts, and the depth is the size of -2 + 0.5, so 1.5.
    const Case cases[] = {
        {{1, 2, 6}, {1, 2, -2}, 0.0f, 0.75f, 2.0f, {0, 0, 1}},   // from above: the tree's normal
        {{1, 2, -2}, {1, 2, 6}, 0.0f, 0.25f, 6.0f, {0, 0, -1}},  // from below: turned against the movement
        {{1, 2, 6}, {1, 2, -2}, 0.5f, 0.75f, 1.5f, {0, 0, 1}},   // the depth adds the radius to the signed end
    };
    for (const Case& test : cases)
    {
        plSceneIntersectionResult result = Untouched();  // a nearer earlier contact is overwritten all the same
        fixture.database.TestCylinder(result, test.start, test.end, test.radius);
        EXPECT_FLOAT_EQ(result.m_time, test.time) << test.start.z << " r " << test.radius;
        EXPECT_FLOAT_EQ(result.m_depth, test.depth) << test.start.z << " r " << test.radius;
        EXPECT_EQ(result.m_normal, test.normal);
        // Built from the reported depth, not the expected one, so the exact comparison holds even
        // if the depth is off by rounding.
        EXPECT_EQ(result.m_push, test.normal * result.m_depth);
        EXPECT_EQ(result.m_position, mlVector3D(1, 2, 0));
        EXPECT_EQ(result.m_material, &fixture.material);
        EXPECT_EQ(result.m_flags, plxCollisionSceneGBSP::c_contactFlags);
        EXPECT_EQ(result.m_distance, 300000000.0f);
    }

    // A ray must give the same answer as a cylinder of radius 0, to the last bit.
    plSceneIntersectionResult ray = Untouched();
    plSceneIntersectionResult cylinder = Untouched();
    fixture.database.TestRay(ray, {3, -4, 1}, {3, -4, -1});
    fixture.database.TestCylinder(cylinder, {3, -4, 1}, {3, -4, -1}, 0.0f);
    EXPECT_EQ(ray.m_time, cylinder.m_time);
    EXPECT_EQ(ray.m_depth, cylinder.m_depth);
    EXPECT_EQ(ray.m_position, cylinder.m_position);

    // The first ray passes beside the floor, as x = 20 lies outside -10 to 10; the second stops at
    // z = 1, short of it. Both use one result, so a write by either would show.
    plSceneIntersectionResult miss = Untouched();
    fixture.database.TestRay(miss, {20, 0, 1}, {20, 0, -1});
    fixture.database.TestRay(miss, {0, 0, 5}, {0, 0, 1});
    ExpectUntouched(miss);
}

TEST(CollisionSceneGBSP, AMovementTooShortToHaveALengthFindsNothing)
{
    // 2e-30 across the floor: the tree sees the crossing, but the squared length is 0 in single precision, so the
    // time along the movement would be 0 / 0.
    Fixture fixture;
    const mlVector3D above(1, 1, 1e-30f);
    const mlVector3D below(1, 1, -1e-30f);
    // Proves that the tree itself reports a hit, so the untouched result below comes from the
    // database's handling of the length and not from a plain miss.
    ASSERT_TRUE(fixture.tree->FindIntersection(above, below, 0.0f).m_hit);
    plSceneIntersectionResult result = Untouched();
    fixture.database.TestRay(result, above, below);
    fixture.database.TestCylinder(result, above, below, 0.5f);
    ExpectUntouched(result);

    plCollisionModelSphere sphere({0, 0, 0}, 1.0f);
    plCollisionModelPath barelyMoving(&sphere);
    // The first placement becomes the start of the path and the second its end, which gives the
    // sphere the same tiny movement as the ray.
    barelyMoving.SetCurrentTransform(plTestPlacement(above));
    barelyMoving.SetCurrentTransform(plTestPlacement(below));
    fixture.database.GetFirstCollision(result, barelyMoving, nullptr);
    ExpectUntouched(result);
}

TEST(CollisionSceneGBSP, ASphereReportsItsCentresSweepAndABoxItsCornerNearestToItsStart)
{
    Fixture fixture;
    plCollisionModelSphere sphere({0, 0, 0}, 1.0f);
    plCollisionModelPath falling(&sphere);
    falling.SetCurrentTransform(plTestPlacement({2, 3, 4}));
    falling.SetCurrentTransform(plTestPlacement({2, 3, 0}));
    plSceneIntersectionResult result = Untouched();
    fixture.database.GetFirstCollision(result, falling, nullptr);
    EXPECT_EQ(result.m_position, mlVector3D(2, 3, 0));
    // The sphere's surface would touch the floor at z = 1, after 0.75 of the fall, but the
    // centre's path is what is timed: it reaches z = 0 only at the end. The depth is then 0 plus
    // the radius of 1.
    EXPECT_FLOAT_EQ(result.m_time, 1.0f);
    EXPECT_FLOAT_EQ(result.m_depth, 1.0f);

    // Tilted about x, the box's corners at y = +1 hang lowest; of those the one first met along the fall is
    // reported, with its own start and end.
    plCollisionModelBox box({-1, -1, -1}, {1, 1, 1});
    plCollisionModelPath tilted(&box);
    const mlQuaternion tilt(mlVector3D(1, 0, 0), 0.3f);
    tilted.SetCurrentTransform(plTestPlacement({0, 0, 3}, tilt));
    tilted.SetCurrentTransform(plTestPlacement({0, 0, 0.5f}, tilt));
    const plCollisionModel& start = *tilted.GetStartModel();
    const plCollisionModel& end = *tilted.GetCurrentModel();
    int lowest = 0;
    for (int point = 1; point < end.GetPointCount(); ++point)
    {
        // Two corners that differ only in x share the lowest height. The strict comparison keeps
        // the lower index on a tie, and the position check on x expects the database to pick that
        // same corner.
        lowest = end.GetPoint(point).z < end.GetPoint(lowest).z ? point : lowest;
    }
    ASSERT_LT(end.GetPoint(lowest).z, 0.0f);
    result = Untouched();
    fixture.database.GetFirstCollision(result, tilted, nullptr);
    const mlVector3D from = start.GetPoint(lowest);
    const mlVector3D to = end.GetPoint(lowest);
    EXPECT_NEAR(result.m_position.x, from.x, 1e-5f);
    EXPECT_NEAR(result.m_position.y, from.y, 1e-5f);
    EXPECT_NEAR(result.m_position.z, 0.0f, 1e-5f);
    // The lowest corner hangs sin 0.3 + cos 0.3, about 1.25, below the centre. It falls from about
    // 1.75 to -0.75, so the time is near 1.75 / 2.5 = 0.7 and the depth near 0.75.
    EXPECT_NEAR(result.m_time, from.z / (from.z - to.z), 1e-5f);
    EXPECT_NEAR(result.m_depth, -to.z, 1e-5f);
    EXPECT_EQ(result.m_normal, mlVector3D(0, 0, 1));

    // Far above the floor the bounding sphere misses, and nothing of the box is asked.
    tilted.SetCurrentTransform(plTestPlacement({0, 0, 9}, tilt));
    tilted.SetCurrentTransform(plTestPlacement({0, 0, 8}, tilt));
    // The box's corners lie about 1.73 from its centre, so even at z = 8 none comes lower than
    // about 6.2.
    result = Untouched();
    fixture.database.GetFirstCollision(result, tilted, nullptr);
    ExpectUntouched(result);
}

TEST(CollisionSceneGBSP, AReactionSeesEveryContactAndARefusalWithdrawsIt)
{
    Fixture fixture;
    RecordingReaction refusing(false);
    // Setting a reaction attaches it at once, before any collision is asked for, and hands it the
    // database and its tree.
    fixture.database.SetReaction(&refusing);
    EXPECT_EQ(refusing.m_attachCount, 1);
    EXPECT_EQ(refusing.m_attachedDatabase, &fixture.database);
    EXPECT_EQ(refusing.m_attachedTree, fixture.tree.get());

    plCollisionModelSphere sphere({0, 0, 0}, 0.5f);
    plCollisionModelPath falling(&sphere);
    falling.SetCurrentTransform(plTestPlacement({1, 1, 1}));
    falling.SetCurrentTransform(plTestPlacement({1, 1, -1}));
    plSceneIntersectionResult result = Untouched();
    fixture.database.GetFirstCollision(result, falling, nullptr);
    EXPECT_EQ(refusing.m_reactCount, 1);
    EXPECT_EQ(refusing.m_path, &falling);
    EXPECT_EQ(refusing.m_modelType, plCollisionModelType_Sphere);
    EXPECT_EQ(refusing.m_tree, fixture.tree.get());
    EXPECT_EQ(refusing.m_contact, mlVector3D(1, 1, 0));
    // A refusal does not bring back the caller's earlier values: the time becomes 2, past the
    // movement's end at 1, and the depth turns negative.
    EXPECT_EQ(result.m_time, 2.0f);
    EXPECT_EQ(result.m_depth, -1.0f);
    EXPECT_EQ(result.m_distance, 300000000.0f);
    EXPECT_EQ(result.m_position, mlVector3D(1, 1, 0));  // the rest keeps the refused contact

    RecordingReaction accepting(true);
    fixture.database.SetReaction(&accepting);
    // The result still holds the withdrawn contact here; the accepted one replaces its time with
    // 0.5, halfway from z = 1 to -1. The reaction set before is no longer asked.
    fixture.database.GetFirstCollision(result, falling, nullptr);
    EXPECT_EQ(accepting.m_reactCount, 1);
    EXPECT_EQ(refusing.m_reactCount, 1);
    EXPECT_FLOAT_EQ(result.m_time, 0.5f);

    // Null removes the reaction: the next collision neither calls nor attaches the old one again.
    fixture.database.SetReaction(nullptr);
    EXPECT_EQ(fixture.database.GetReaction(), nullptr);
    fixture.database.GetFirstCollision(result, falling, nullptr);
    EXPECT_EQ(accepting.m_reactCount, 1);
    EXPECT_EQ(accepting.m_attachCount, 1);
}

TEST(CollisionSceneGBSP, TheSceneAsksARegisteredTreeItsRaysAndFirstContacts)
{
    plTestScene scene;
    std::unique_ptr<zlxGBSPTree> tree = MakeFloor();
    plCollisionMaterial* material = plCollisionManager::CreateMaterial("bsp");
    // The type decides which queries reach the tree: the ray below finds the floor when asked for
    // c_faceType, and the same ray asked for c_edgeType finds nothing.
    material->m_type = plCollisionScene::c_faceType;
    plCollisionScene::RegisterDatabase(new plxCollisionSceneGBSP(*tree, material));

    plSceneIntersectionResult result;
    ASSERT_TRUE(plCollisionScene::GetIntersection(result, {4, 4, 20}, {4, 4, -20}, plCollisionScene::c_faceType));
    EXPECT_FLOAT_EQ(result.m_time, 0.5f);
    EXPECT_EQ(result.m_material, material);
    EXPECT_TRUE(plCollisionScene::GetIntersection(result, {4, 4, 20}, {4, 4, -20}, 1.0f, plCollisionScene::c_faceType));
    // The result still carries the contact of the query before, so only the return value tells
    // that this one missed.
    EXPECT_FALSE(plCollisionScene::GetIntersection(result, {4, 4, 20}, {4, 4, -20}, plCollisionScene::c_edgeType));
}
