/*
 * Checks the sweep-and-prune broad phase, which pairs boxes by their extents on x and y, against a
 * brute-force answer and against small scenes worked out by hand. The helpers derive the ends a
 * box should have from its entity's path, collect the pairs that ought to exist, and read back the
 * pairs the boxes hold; both maps use the same key, so they compare directly. New spheres get
 * their pairs as they are added, while moved bodies need TickSetup and then the manager's Update.
 */
#include "PLX_SPAABB.h"
#include "PLX_SPAABBPair.h"
#include "PLX_SPManager.h"
#include "PL_CollisionEvent.h"
#include "PL_CollisionModelPath.h"
#include "PL_TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <utility>
#include <vector>

namespace
{

/// A box's ends on x and y, worked out from the path as the broad phase should: the sweep of the centre widened by
/// the radius, with the ends' markers.
struct Bounds
{
    // Index 0 is x and index 1 is y; z takes no part in the broad phase.
    float m_minimum[2];
    float m_maximum[2];
};

// A sphere of radius 1 whose centre goes from x = 0 to x = 3 spans -1 to 4 before marking. The
// markers go on last, through the box class's own functions, so that comparisons here come out as
// they do in the broad phase.
Bounds ExpectedBounds(const plCollisionEntity& entity)
{
    const plCollisionModelPath& path = *entity.GetPath();
    const float radius = path.GetSourceModel()->GetRadius();
    const mlVector3D& start = path.GetStartModel()->GetCenter();
    const mlVector3D& current = path.GetCurrentModel()->GetCenter();
    return {{plxSPAABB::MarkMinimum(std::min(start.x, current.x) - radius),
             plxSPAABB::MarkMinimum(std::min(start.y, current.y) - radius)},
            {plxSPAABB::MarkMaximum(std::max(start.x, current.x) + radius),
             plxSPAABB::MarkMaximum(std::max(start.y, current.y) + radius)}};
}

using BoxPair = std::pair<const plxSPAABB*, const plxSPAABB*>;

/// The two boxes in address order, whichever owns their pair.
BoxPair Key(const plxSPAABB* a, const plxSPAABB* b)
{
    // A pair hangs on one box's list, and which one is not fixed; ordering by address gives the
    // same key from either side.
    return a < b ? BoxPair(a, b) : BoxPair(b, a);
}

/// The overlap bits of every pair of live entities whose materials meet, by brute force.
std::map<BoxPair, int> AllPairs(const std::vector<plCollisionEntity*>& live)
{
    std::map<BoxPair, int> pairs;
    for (size_t i = 0; i < live.size(); ++i)
    {
        for (size_t j = i + 1; j < live.size(); ++j)
        {
            const plCollisionMaterial& a = *live[i]->GetMaterial();
            const plCollisionMaterial& b = *live[j]->GetMaterial();
            // One direction is enough: a pair is wanted if either material's type is in the
            // other's test mask.
            if (((a.m_type & b.m_testMask) | (b.m_type & a.m_testMask)) == 0)
            {
                continue;
            }
            const Bounds first = ExpectedBounds(*live[i]);
            const Bounds second = ExpectedBounds(*live[j]);
            int bits = 0;
            for (int axis = 0; axis < 2; ++axis)
            {
                // Two ranges overlap when each begins before the other ends; the comparison is
                // strict on the marked ends.
                if (first.m_minimum[axis] < second.m_maximum[axis] && second.m_minimum[axis] < first.m_maximum[axis])
                {
                    // x gives 1, y gives 2 and both give 3, the values that the pairs' own overlap
                    // field is compared with.
                    bits |= 1 << axis;
                }
            }
            // Overlap on a single axis is enough for a pair to be held; without any there must be
            // no entry.
            if (bits != 0)
            {
                pairs[Key(live[i]->GetSweepAndPruneBox(), live[j]->GetSweepAndPruneBox())] = bits;
            }
        }
    }
    return pairs;
}

// Walks the pair list of each live box and checks two rules on the way: a pair appears once across
// all lists, and a box's counter equals the number of its listed pairs that overlap on both axes.
std::map<BoxPair, int> BroadPhasePairs(const std::vector<plCollisionEntity*>& live)
{
    std::map<BoxPair, int> pairs;
    for (const plCollisionEntity* entity : live)
    {
        const plxSPAABB* const box = entity->GetSweepAndPruneBox();
        int overlapping = 0;
        for (const plxSPAABBPair* pair = box->m_pairList; pair != nullptr; pair = pair->m_next)
        {
            overlapping += pair->m_overlap == plxSPAABBPair::c_overlapBoth ? 1 : 0;
            const BoxPair key = Key(box, pair->m_otherBox);
            EXPECT_EQ(pairs.count(key), 0u) << "a pair is held twice";
            pairs[key] = pair->m_overlap;
        }
        EXPECT_EQ(box->m_overlappingPairCount, overlapping) << "the pair phase would pass the box by";
    }
    return pairs;
}

}  // namespace

TEST(SweepAndPrune, HoldsExactlyThePairsOfAnAllPairsTestUnderMovesCreationsAndDestructions)
{
    // 40 entities can form at most 40 x 39 / 2 = 780 pairs, so a pool of 800 cannot run out and
    // drop one, which would look like a mismatch.
    plTestWorld world(true, {.m_entities = 40, .m_pairs = 800, .m_events = 0, .m_materials = 4});
    // Three materials: a and b meet, b meets itself, c meets only a (through c's test mask), so c-c and b-c never.
    plCollisionMaterial* const a = plTestWorld::Material("a");
    plCollisionMaterial* const b = plTestWorld::Material("b");
    plCollisionMaterial* const c = plTestWorld::Material("c");
    a->m_type = 0x1;
    a->m_testMask = 0x2;
    b->m_type = 0x2;
    b->m_testMask = 0x2;
    c->m_type = 0x4;
    c->m_testMask = 0x1;
    plCollisionMaterial* const materials[] = {a, b, c};

    // A fixed seed repeats the same walk on each run, so a failing tick can be reached again.
    std::mt19937 random(20261229);
    std::uniform_real_distribution<float> place(-20.0f, 20.0f);
    std::uniform_real_distribution<float> step(-1.5f, 1.5f);
    std::uniform_real_distribution<float> size(0.2f, 3.0f);
    std::vector<plCollisionEntity*> live;
    size_t pairsSeen = 0;
    for (int tick = 0; tick < 120; ++tick)
    {
        const int action = static_cast<int>(random() % 6);
        // Below ten entities a sphere is added whatever the action, which keeps the scene crowded;
        // 40 is the capacity the world was given.
        if ((action == 0 || live.size() < 10) && live.size() < 40)
        {
            live.push_back(
                world.AddSphere(materials[random() % 3], {place(random), place(random), place(random)}, size(random)));
        }
        else if (action == 1 && !live.empty())
        {
            const size_t victim = random() % live.size();
            plCollisionManager::DestroyCollisionEntity(live[victim]);
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(victim));
        }
        for (plCollisionEntity* entity : live)
        {
            plPhysicsKinematicParticle& body = *entity->GetBody();
            body.SetPosition(body.GetPosition() + mlVector3D(step(random), step(random), step(random)));
            // Must follow the new position, because both the boxes and the expected ends come from
            // the path it prepares.
            entity->TickSetup();
        }
        plxSPManager::Update();

        const auto expected = AllPairs(live);
        ASSERT_EQ(BroadPhasePairs(live), expected) << "tick " << tick;
        // The total also catches pairs left behind by destroyed boxes, which the walk over live
        // boxes cannot see.
        ASSERT_EQ(plCollisionManager::GetPairCount(), static_cast<int>(expected.size()));
        pairsSeen += expected.size();
    }
    EXPECT_GT(pairsSeen, 1000u);  // the walk is crowded enough to mean something
}

TEST(SweepAndPrune, PairsOnlyMatchingMaterialsAndTestsOnlyBothAxes)
{
    plTestWorld world(true);
    plCollisionMaterial* const shy = plTestWorld::Material("shy");
    plCollisionMaterial* const other = plTestWorld::Material("other");
    // Each material tests for its own type alone, so shy meets shy but not other.
    shy->m_type = 0x1;
    shy->m_testMask = 0x1;
    other->m_type = 0x2;
    other->m_testMask = 0x2;

    // Overlapping spheres of materials that do not meet in either direction: no pair.
    world.AddSphere(shy, {0.0f, 0.0f, 0.0f}, 1.0f);
    world.AddSphere(other, {0.5f, 0.0f, 0.0f}, 1.0f);
    EXPECT_EQ(plCollisionManager::GetPairCount(), 0);

    // Far apart on y but overlapping on x: a pair with the x bit alone.
    plCollisionEntity* const first = world.AddSphere(shy, {10.0f, -100.0f, 0.0f}, 1.0f);
    // On x the ranges 9 to 11 and 9.5 to 11.5 overlap; on y the first ends at -99 and the second
    // begins at -51.
    plCollisionEntity* const second = world.AddSphere(shy, {10.5f, -50.0f, 0.0f}, 1.0f);
    ASSERT_EQ(plCollisionManager::GetPairCount(), 1);
    const plxSPAABBPair* const pair =
        plxSPManager::GetPairManager()->FindPair(first->GetSweepAndPruneBox(), second->GetSweepAndPruneBox());
    // Stops the test here on failure, because the pair is dereferenced below.
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->m_overlap, plxSPAABBPair::c_overlapX);

    // A material changed after its boxes were enabled keeps its boxes' copies.
    shy->m_testMask = 0;
    second->GetBody()->SetPosition({10.5f, -99.5f, 0.0f});
    second->TickSetup();
    second->TickSetup();
    plxSPManager::Update();
    // The second sphere now spans -100.5 to -98.5 on y and meets the first, which spans -101 to
    // -99. The y bit is added although the mask is now 0, and the pair found earlier is still the
    // one in use because the x overlap has lasted throughout.
    EXPECT_EQ(pair->m_overlap, plxSPAABBPair::c_overlapBoth);
}

TEST(SweepAndPrune, RemovingABoxReleasesItsPairsAndThoseOthersOwnWithIt)
{
    plTestWorld world(true);
    plCollisionMaterial* const material = plTestWorld::Material("m");
    plCollisionEntity* const middle = world.AddSphere(material, {0.0f, 0.0f, 0.0f}, 2.0f);
    world.AddSphere(material, {-1.0f, 0.0f, 0.0f}, 1.0f);
    world.AddSphere(material, {1.0f, 0.0f, 0.0f}, 1.0f);
    // The outer two merely touch on x, at 0, but they share their y range, so they form the third
    // pair.
    ASSERT_EQ(plCollisionManager::GetPairCount(), 3);

    plCollisionManager::DestroyCollisionEntity(middle);
    // The two pairs with the middle sphere go, whichever box's list held them; the pair of the
    // outer two stays.
    EXPECT_EQ(plCollisionManager::GetPairCount(), 1);
    EXPECT_EQ(middle->GetSweepAndPruneBox()->m_pairList, nullptr);
}

TEST(SweepAndPrune, AFullPoolDropsPairsSilently)
{
    // Three spheres at x = 0, 0.1 and 0.2 all overlap and would need three pairs, but the pool has
    // room for one.
    plTestWorld world(true, {.m_entities = 8, .m_pairs = 1, .m_events = 8, .m_materials = 2});
    plCollisionMaterial* const material = plTestWorld::Material("m");
    for (int index = 0; index < 3; ++index)
    {
        world.AddSphere(material, {0.1f * static_cast<float>(index), 0.0f, 0.0f}, 1.0f);
    }
    EXPECT_EQ(plCollisionManager::GetPairCount(), 1);
}

TEST(SweepAndPrune, EntitiesOfOneOwnerAreTestedAgainstEachOther)
{
    plTestWorld world(true);
    plCollisionMaterial* const material = plTestWorld::Material("m");
    // Its address serves as the owner's identity; the value plays no part.
    const int owner = 0;
    plCollisionEntity* const left = world.AddSphere(material, {-0.5f, 0.0f, 0.0f}, 1.0f);
    plCollisionEntity* const right = world.AddSphere(material, {0.5f, 0.0f, 0.0f}, 1.0f);
    left->m_owner = &owner;
    right->m_owner = &owner;
    world.Step(1.0f / 60.0f);
    ASSERT_NE(left->GetFirstEvent(-1), nullptr);
    EXPECT_EQ(left->GetFirstEvent(-1)->GetOtherEntity(), right);
    // The centres began 1 apart with radii adding up to 2, so a distance above 2 shows that the
    // step has pushed the spheres fully apart.
    EXPECT_GT(right->GetBody()->GetPosition().x - left->GetBody()->GetPosition().x, 2.0f);
}
