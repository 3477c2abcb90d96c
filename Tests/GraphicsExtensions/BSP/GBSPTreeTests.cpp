/*
 * Culls trees with BSPCullRig and checks which polygons land in the tree's display list and in
 * what order, then renders that list into a recording device and checks the strips, surfaces and
 * passes that come out. Render draws what the last cull listed, so a test has to cull first and
 * create its device before it renders. Trees come either from the builder, when splitting planes
 * and depth order matter, or from ChainTree, when a test needs to fix the exact polygons and their
 * order. The remaining tests cover who owns passes and behaviours, the reserve of extra leaves,
 * and the ids that link nodes and leaves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "BSPCullRig.h"
#include "BSPTestSupport.h"
#include "RecordingBatcher.h"
#include "RecordingDevice.h"
#include "SceneTestSupport.h"
#include "ZLX_GBSPPrimitiveStream.h"
#include "ZLX_GBSPRenderBehaviour.h"
#include "ZLX_GBSPTree.h"
#include "ZL_RenderDevicePrimitive.h"

namespace
{
/// A triangle of the given size facing the camera at depth z, centred on (x, y).
auBSPTriangle Facing(float x, float y, float z, float size = 1.0f, int32_t element = 0)
{
    // `size` is half the width and half the height: with x = 0 and size 1 the base runs from -1 to
    // 1. All corners share z, so any one of them tells the depth.
    auBSPTriangle triangle;
    triangle.corners[0].position = {x - size, y - size, z};
    triangle.corners[1].position = {x + size, y - size, z};
    triangle.corners[2].position = {x, y + size, z};
    triangle.element = element;
    return triangle;
}

// Hands out a recording batcher as the primitive renderer, so the strips a tree draws can be read
// back from `primitives` after Render.
class PrimitiveRecordingDevice : public RecordingDevice
{
public:
    zlRenderDevicePrimitive* GetPrimitiveRenderer() override { return &primitives; }
    RecordingBatcher primitives;
};

/// The polygons of the tree's display list, in order.
std::vector<const zlxGBSPLeaf*> Listed(const zlxGBSPTree& tree)
{
    // The pointers lead into the tree's own arrays and are good only as long as the tree keeps
    // them; ReserveExtraLeaves, for one, replaces the leaf array.
    std::vector<const zlxGBSPLeaf*> listed;
    for (int index = 0; index < tree.GetDisplayList().GetCount(); ++index)
    {
        listed.push_back(tree.GetDisplayList().GetItem(index));
    }
    return listed;
}

/// Where a ray from `origin` along `direction` meets the polygon's strip triangles, in double precision;
/// -1 for a miss.
double RayDistance(const zlxGBSPLeaf& leaf, const frameModel::Point& origin, const frameModel::Point& direction)
{
    using frameModel::Point;
    double nearest = -1.0;
    // A strip of n vertices holds n - 2 triangles, each made of three vertices in a row: four
    // vertices give 0-1-2 and 1-2-3. Every second one winds the other way, which is why the tests
    // below accept either sign of the determinant.
    for (int first = 0; first + 2 < leaf.m_vertexCount; ++first)
    {
        Point p[3];
        for (int corner = 0; corner < 3; ++corner)
        {
            const zlPrimitiveVertex& vertex = leaf.m_vertices[first + corner];
            p[corner] = {vertex.x, vertex.y, vertex.z};
        }
        const double e1[3] = {p[1].x - p[0].x, p[1].y - p[0].y, p[1].z - p[0].z};
        const double e2[3] = {p[2].x - p[0].x, p[2].y - p[0].y, p[2].z - p[0].z};
        const double d[3] = {direction.x, direction.y, direction.z};
        const double h[3] = {d[1] * e2[2] - d[2] * e2[1], d[2] * e2[0] - d[0] * e2[2], d[0] * e2[1] - d[1] * e2[0]};
        const double det = e1[0] * h[0] + e1[1] * h[1] + e1[2] * h[2];
        // A determinant near zero means the ray runs parallel to the triangle or the triangle has
        // no area; there is no single meeting point, and the divisions below would blow up.
        if (std::fabs(det) < 1e-12)
        {
            continue;
        }
        const double s[3] = {origin.x - p[0].x, origin.y - p[0].y, origin.z - p[0].z};
        const double u = (s[0] * h[0] + s[1] * h[1] + s[2] * h[2]) / det;
        const double q[3] = {s[1] * e1[2] - s[2] * e1[1], s[2] * e1[0] - s[0] * e1[2], s[0] * e1[1] - s[1] * e1[0]};
        const double v = (d[0] * q[0] + d[1] * q[1] + d[2] * q[2]) / det;
        const double t = (e2[0] * q[0] + e2[1] * q[1] + e2[2] * q[2]) / det;
        // u and v are the barycentric coordinates of the meeting point. The margin drops rays that
        // graze an edge, where rounding could count a neighbouring piece as hit or missed. t must
        // be positive so that nothing behind the origin counts.
        if (u > 1e-6 && v > 1e-6 && u + v < 1.0 - 1e-6 && t > 0.0 && (nearest < 0.0 || t < nearest))
        {
            nearest = t;
        }
    }
    return nearest;
}
}  // namespace

TEST(GBSPTree, CullListsEveryPolygonInViewBackToFront)
{
    // Rays from the camera through each listed polygon: of the polygons a ray meets, the nearer is later.
    TestRandom random(0xC011);
    for (int trial = 0; trial < 6; ++trial)
    {
        std::vector<auBSPTriangle> triangles;
        for (int index = 0; index < 30; ++index)
        {
            const mlVector3D centre(random.Uniform(-6, 6), random.Uniform(-4, 4), random.Uniform(30, 50));
            auBSPTriangle triangle;
            for (auBSPVertex& corner : triangle.corners)
            {
                corner.position = centre + random.Vector(3.0f);
            }
            triangles.push_back(triangle);
        }
        const std::unique_ptr<zlxGBSPTree> tree = MakeTree(auBuildBSPTree(triangles));
        tree->SetFarClipScale(1.0f);
        const mlVector3D eye(random.Uniform(-3, 3), random.Uniform(-3, 3), random.Uniform(-10, 5));
        tree->SetPosition(-eye);  // the camera, seen from the tree, stands at `eye`

        BSPCullRig rig;
        rig.Cull(*tree);
        const std::vector<const zlxGBSPLeaf*> listed = Listed(*tree);
        // Each node carries one polygon and each leaf another, so this sum means nothing was
        // culled. The order check below relies on the list being complete.
        ASSERT_EQ(static_cast<int>(listed.size()), tree->GetNodeCount() + tree->GetLeafCount()) << trial;

        const frameModel::Point origin = frameModel::Of(eye);
        for (const zlxGBSPLeaf* target : listed)
        {
            // Becomes the centre of the target's first three corners minus the origin, each corner
            // adding a third. The direction is not normalised, so distances count in multiples of
            // it and the target itself is met at about 1.
            frameModel::Point towards{-origin.x, -origin.y, -origin.z};
            for (int corner = 0; corner < 3; ++corner)
            {
                towards.x += target->m_vertices[corner].x / 3.0;
                towards.y += target->m_vertices[corner].y / 3.0;
                towards.z += target->m_vertices[corner].z / 3.0;
            }
            std::vector<std::pair<double, int>> met;  // distance, list position
            for (size_t position = 0; position < listed.size(); ++position)
            {
                if (const double distance = RayDistance(*listed[position], origin, towards); distance >= 0.0)
                {
                    met.emplace_back(distance, static_cast<int>(position));
                }
            }
            // Sorts by distance, so that neighbours in `met` are neighbours along the ray.
            std::sort(met.begin(), met.end());
            for (size_t index = 1; index < met.size(); ++index)
            {
                // Pieces at the same distance, such as overlapping polygons in one plane, have no
                // back-to-front order, so they are not compared.
                if (met[index].first - met[index - 1].first > 1e-6)
                {
                    // The farther polygon has to stand earlier in the list: one met at distance
                    // 1.0 at position 7 requires one met at 1.2 to have a position below 7.
                    EXPECT_GT(met[index - 1].second, met[index].second) << "trial " << trial;
                }
            }
        }
    }
}

TEST(GBSPTree, CullVisitsTheCamerasFarSideFirst)
{
    // Root plane z = 40 (inside beyond it); a polygon on each side. The camera at z = 0 is outside.
    const std::unique_ptr<zlxGBSPTree> tree =
        MakeTree(auBuildBSPTree({Facing(0, 0, 40), Facing(0, 0, 60), Facing(0, 0, 20)}));
    tree->SetFarClipScale(1.0f);
    BSPCullRig rig;
    rig.Cull(*tree);
    std::vector<float> depths;
    for (const zlxGBSPLeaf* leaf : Listed(*tree))
    {
        // The first vertex is enough, as each of these triangles lies in a single plane of
        // constant z.
        depths.push_back(leaf->m_vertices[0].z);
    }
    // The builder's first plane faces -z, so which child is "inside" depends on it; the order does not.
    EXPECT_EQ(depths, (std::vector<float>{60, 40, 20}));
}

TEST(GBSPTree, FarClipScalePullsTheFarPlaneInForTheTreeOnly)
{
    const std::unique_ptr<zlxGBSPTree> tree = MakeTree(auBuildBSPTree({Facing(0, 0, 80), Facing(0, 0, 120)}));
    struct Case
    {
        float scale;
        size_t listed;
    };
    // At 0.5 the far plane lies between the two triangles, so the one at 80 stays and the one at
    // 120 goes.
    const Case cases[] = {{1.0f, 2}, {0.5f, 1}, {0.0f, 0}};  // 0 is a new tree's: nothing past near + 0.001
    for (const Case& test : cases)
    {
        tree->SetFarClipScale(test.scale);
        BSPCullRig rig;
        EXPECT_EQ(rig.Cull(*tree), BSPCullRig::c_far) << "the far distance is back after the cull";
        EXPECT_EQ(Listed(*tree).size(), test.listed) << test.scale;
    }
}

TEST(GBSPTree, TreeWithoutRootLeavesTheFrustumAsItWas)
{
    // A new tree pulls the far plane to the near one; the node culled after it must still be seen.
    zlSceneNode root;
    root.SetAttribute(zlSceneNodeAttribute_Visible);
    auto* tree = new zlxGBSPTree;
    tree->SetParent(&root, zlSceneNode::c_lastPosition);
    auto* after = new zlSceneNode;
    after->SetAttribute(zlSceneNodeAttribute_Visible);
    // Stands at depth 50, far beyond the near plane, so it is listed only if the tree has put the
    // far plane back.
    after->SetBoundingVolume(zlBoundingVolume(mlVector3D(0, 0, 50), 1.0f));
    after->SetParent(&root, zlSceneNode::c_lastPosition);
    BSPCullRig rig;
    EXPECT_EQ(rig.Cull(root), BSPCullRig::c_far);
    EXPECT_EQ(rig.list.GetNodeCount(), 2) << "the root and the node after it; a tree without root is not listed";
}

TEST(GBSPTree, DisplayListHolds3999Polygons)
{
    // One chain of 4000 small triangles in the plane z = 50.
    std::vector<auBSPTriangle> triangles;
    // 50 rows of 80 make the 4000. With a spacing of 0.2 and a half width of 0.05 the triangles
    // neither touch nor overlap, and x from -8 to 7.8 and y from -5 to 4.8 keep them in view at
    // this depth.
    constexpr int columns = 80;
    for (int row = 0; row < 4000 / columns; ++row)
    {
        for (int column = 0; column < columns; ++column)
        {
            triangles.push_back(
                Facing(static_cast<float>(column) * 0.2f - 8.0f, static_cast<float>(row) * 0.2f - 5.0f, 50.0f, 0.05f));
        }
    }
    const std::unique_ptr<zlxGBSPTree> tree = MakeTree(auBuildBSPTree(triangles));
    tree->SetFarClipScale(1.0f);
    BSPCullRig rig;
    rig.Cull(*tree);
    // One polygon more than fits is offered; the list stops one short of its capacity and the last
    // polygon is dropped.
    EXPECT_EQ(tree->GetDisplayList().GetCount(), zlxGBSPDisplayList::c_capacity - 1);

    // 3999 strips of 3 vertices pass the batcher's 1000 strips a set: the tree starts a new set before each
    // thousandth-and-first.
    PrimitiveRecordingDevice device;
    tree->Render();
    const std::vector<RecordingBatcher::StripSet>& sets = device.primitives.m_stripSets;
    // 3999 strips make three sets of 1000 and a last one of 999.
    ASSERT_EQ(sets.size(), 4u);
    EXPECT_EQ(sets[0].strips, 1000);
    EXPECT_EQ(sets[3].strips, 999);
}

TEST(GBSPTree, StripSetsCloseBeforeTheyPassTheVertexLimit)
{
    zlxGBSPTree tree;
    zlSurfaceProperties surface;
    tree.AddElement(surface);
    zlxGBSPLeaf leaf;
    leaf.m_vertexCount = zlxGBSPLeaf::c_maxVertices;
    leaf.m_elementIndex = 0;
    PrimitiveRecordingDevice device;
    // Feeds the stream directly, without a cull or a render. 600 strips stay below the limit of
    // 1000 strips a set, so only the vertex limit can split them.
    zlxGBSPPrimitiveStream stream(&device.primitives);
    for (int strip = 0; strip < 600; ++strip)
    {
        stream.AddStrip(leaf.m_vertices, leaf.m_vertexCount);
    }
    // Has to run before the sets are counted: the last 29 strips do not fill a set, so no limit
    // closes it for them.
    stream.Execute();
    ASSERT_EQ(device.primitives.m_stripSets.size(), 2u);
    // 571 * 7 is 3997; one more strip would make 4004 and pass the limit.
    EXPECT_EQ(device.primitives.m_stripSets[0].vertices, 571 * 7) << "4000 vertices hold 571 strips of 7";
    EXPECT_EQ(device.primitives.m_stripSets[1].strips, 600 - 571);
}

namespace
{
/// A tree listing the given polygons (root leaf with a chain through them all), with `elements` elements.
std::unique_ptr<zlxGBSPTree> ChainTree(const std::vector<zlxGBSPLeaf>& polygons, int elements)
{
    auto leaves = std::make_unique<zlxGBSPLeaf[]>(polygons.size());
    for (size_t index = 0; index < polygons.size(); ++index)
    {
        leaves[index] = polygons[index];
        // Links each leaf to the next and ends the last with 0: three polygons give 0 to 1 to 2 to
        // none. A chain set by the caller is overwritten.
        leaves[index].m_chain = index + 1 < polygons.size() ? zlxGBSPLeafID(static_cast<int>(index) + 1) : 0;
        // Every leaf gets the same sphere in front of the camera, so a cull lists them all,
        // whatever their vertices are.
        leaves[index].m_boundingVolume = zlBoundingVolume(mlVector3D(0, 0, 50), 1.0f);
    }
    auto tree = std::make_unique<zlxGBSPTree>();
    tree->SetTree(nullptr, 0, std::move(leaves), static_cast<int>(polygons.size()), zlxGBSPLeafID(0));
    // A new tree starts with scale 0, at which the cull would list nothing.
    tree->SetFarClipScale(1.0f);
    zlSurfaceProperties surface;
    for (int element = 0; element < elements; ++element)
    {
        surface.SetMaterial(zlMaterial{});
        tree->AddElement(surface);
    }
    return tree;
}

// All vertices share one x, which serves as the polygon's label: the tests recognise it in the
// recorded strips and in the log. The polygon has no area, which does not matter to a recording
// device.
zlxGBSPLeaf Drawn(int vertexCount, int element, float x)
{
    zlxGBSPLeaf leaf;
    leaf.m_vertexCount = vertexCount;
    leaf.m_elementIndex = element;
    for (int index = 0; index < vertexCount; ++index)
    {
        leaf.m_vertices[index] = {x, 0.0f, 50.0f, 0xFF000000u + static_cast<unsigned>(index), 0.0f, 0.0f};
    }
    return leaf;
}

// Logs when the pass begins and ends and leaves the drawing itself to the base class. `enabled` is
// fixed for the pass's lifetime, so a disabled one shows that the tree skips it.
class CountingPass : public zlxGBSPRenderPassBehaviour
{
public:
    explicit CountingPass(std::vector<std::string>& log, bool enabled) : m_log(log), m_enabled(enabled) {}
    bool IsEnabled() override { return m_enabled; }
    void BeginPass() override { m_log.emplace_back("Begin"); }
    void EndPass() override { m_log.emplace_back("End"); }

private:
    std::vector<std::string>& m_log;
    bool m_enabled;
};

// Takes over the drawing of its element: it logs the leaf and the pass and adds no strips to the
// stream. The destructor writes to the log as well, so the log has to be alive when the tree
// deletes this.
class LoggingBehaviour : public zlxGBSPRenderBehaviour
{
public:
    explicit LoggingBehaviour(std::vector<std::string>& log) : m_log(log) {}
    ~LoggingBehaviour() override { m_log.emplace_back("Deleted"); }
    void RenderLeaf(const zlxGBSPLeaf& leaf, zlxGBSPElement&, zlxGBSPCurrentState&, zlxGBSPPrimitiveStream&,
                    int pass) override
    {
        m_log.push_back("Leaf " + std::to_string(leaf.m_vertices[0].x) + " pass " + std::to_string(pass));
    }

private:
    std::vector<std::string>& m_log;
};
}  // namespace

TEST(GBSPTree, RenderAppliesEachSurfaceOnceAndBatchesItsPolygons)
{
    // Two polygons of element 0, one too small to draw, then one of element 1.
    const std::unique_ptr<zlxGBSPTree> tree =
        ChainTree({Drawn(3, 0, 1.0f), Drawn(4, 0, 2.0f), Drawn(2, 0, 3.0f), Drawn(3, 1, 4.0f)}, 2);
    BSPCullRig rig;
    rig.Cull(*tree);
    ASSERT_EQ(tree->GetDisplayList().GetCount(), 4) << "small polygons are listed like the others";

    PrimitiveRecordingDevice device;
    tree->Render();
    // The first two polygons share a set because they share element 0. The one with two vertices
    // adds no strip, and the change to element 1 closes the set and opens another.
    EXPECT_EQ(device.primitives.m_stripCalls,
              (std::vector<std::string>{"StartSet", "Strip", "Strip", "EndSet", "StartSet", "Strip", "EndSet"}));
    // 3 + 4 + 3 vertices; the label 3 is absent because that polygon has too few vertices for a
    // triangle.
    EXPECT_EQ(device.primitives.m_stripVertexX, (std::vector<float>{1, 1, 1, 2, 2, 2, 2, 4, 4, 4}));
    // Two surfaces applied for four listed polygons: polygons in a row with the same element do
    // not apply theirs again.
    EXPECT_EQ(tree->GetRenderPass(0)->GetCurrentState().GetApplyCount(), 2);
    EXPECT_EQ(device.GetCalls("SetMaterial").size(), 2u);
}

TEST(GBSPTree, PassesRunInOrderAndElementsMayDrawThemselves)
{
    const std::unique_ptr<zlxGBSPTree> tree = ChainTree({Drawn(3, 0, 1.0f), Drawn(3, 1, 2.0f)}, 2);
    std::vector<std::string> log;
    tree->SetRenderBehaviour(1, new LoggingBehaviour(log));
    tree->SetRenderBehaviour(5, nullptr);  // no such element: nothing happens
    // The pass is given by reference, yet the slot owns it from here on, so the test must not
    // delete it.
    tree->SetRenderPass(2, *new CountingPass(log, true));
    tree->SetRenderPass(3, *new CountingPass(log, false));
    // The count is the highest slot in use plus one and includes the empty slot 1.
    EXPECT_EQ(tree->GetRenderPassCount(), 4);
    EXPECT_EQ(tree->GetRenderPass(1), nullptr);
    EXPECT_EQ(tree->GetRenderPass(2)->GetTree(), tree.get());

    BSPCullRig rig;
    rig.Cull(*tree);
    PrimitiveRecordingDevice device;
    tree->Render();  // pass 0 (the default), slot 1 empty, pass 2, pass 3 switched off
    // Passes 0 and 2 both reach the behaviour. Pass 3 leaves no Begin, no End and no leaf, since
    // it is disabled.
    EXPECT_EQ(log, (std::vector<std::string>{"Leaf 2.000000 pass 0", "Begin", "Leaf 2.000000 pass 2", "End"}));
    EXPECT_EQ(device.primitives.m_stripSets.size(), 2u) << "element 0 drawn the standard way in each pass";

    log.clear();
    // Clearing the behaviour deletes it. This has to happen before the test ends, because `log` is
    // declared after the tree and is destroyed first, while the behaviour's destructor still
    // writes to it.
    tree->SetRenderBehaviour(1, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"Deleted"}));
}

namespace
{
// Counts its own deletions through a reference to the test's counter, which shows exactly when a
// slot lets go of a pass.
class DeletionCountingPass : public zlxGBSPRenderPassBehaviour
{
public:
    explicit DeletionCountingPass(int& deleted) : m_deleted(deleted) {}
    ~DeletionCountingPass() override { ++m_deleted; }

private:
    int& m_deleted;
};
}  // namespace

TEST(GBSPTree, PassSlotsOwnWhatTheyAreGiven)
{
    // Declared before the tree so that it outlives it: the pass still in slot 1 is deleted along
    // with the tree and counts up once more.
    int deleted = 0;
    const std::unique_ptr<zlxGBSPTree> tree = ChainTree({Drawn(3, 0, 1.0f)}, 1);
    auto* pass = new DeletionCountingPass(deleted);
    tree->SetRenderPass(1, *pass);
    // Replacing a pass deletes the old one, so handing in the same pointer must be recognised;
    // otherwise the slot would be left with a deleted pass.
    tree->SetRenderPass(1, *pass);  // the pass the slot holds already stays
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(tree->GetRenderPass(1), pass);
    for (const int index : {-1, zlxGBSPTree::c_maxRenderPasses})
    {
        tree->SetRenderPass(index, *new DeletionCountingPass(deleted));  // no such slot: taken over and deleted
    }
    EXPECT_EQ(deleted, 2);
    // The rejected indices do not change the count, which still covers slots 0 and 1.
    EXPECT_EQ(tree->GetRenderPassCount(), 2);
    tree->SetRenderPass(1, *new DeletionCountingPass(deleted));
    EXPECT_EQ(deleted, 3) << "the replaced pass";

    BSPCullRig rig;
    rig.Cull(*tree);
    PrimitiveRecordingDevice device;
    tree->Render();
    // The default pass in slot 0 and the replacement in slot 1 each draw the one polygon.
    EXPECT_EQ(device.primitives.m_stripSets.size(), 2u);
}

TEST(GBSPTree, GrowingTheReserveEmptiesTheDisplayListUntilTheNextCull)
{
    // The list points into the leaf array that the reserve replaces.
    const std::unique_ptr<zlxGBSPTree> tree = ChainTree({Drawn(3, 0, 1.0f), Drawn(3, 0, 2.0f)}, 1);
    BSPCullRig rig;
    rig.Cull(*tree);
    ASSERT_EQ(tree->GetDisplayList().GetCount(), 2);
    tree->ReserveExtraLeaves(4);
    EXPECT_EQ(tree->GetDisplayList().GetCount(), 0);
    PrimitiveRecordingDevice device;
    // Rendering an emptied list has to draw nothing, rather than follow pointers into the old leaf
    // array.
    tree->Render();
    EXPECT_TRUE(device.primitives.m_stripSets.empty());
    rig.Cull(*tree);
    EXPECT_EQ(tree->GetDisplayList().GetCount(), 2);
}

TEST(GBSPTree, ReserveLeavesAreHandedOutInOrder)
{
    const std::unique_ptr<zlxGBSPTree> tree = MakeTree(auBuildBSPTree({Facing(0, 0, 40), Facing(0, 0, 60)}));
    const int oldCount = tree->GetLeafCount();
    EXPECT_EQ(tree->GetLeavesInReserveCount(), 0);
    tree->ReserveExtraLeaves(5);
    // Reserved leaves count as leaves at once, before any is handed out, and stand behind the
    // existing ones.
    EXPECT_EQ(tree->GetLeafCount(), oldCount + 5);
    EXPECT_EQ(tree->GetLeavesInReserveCount(), 5);
    for (int index = 0; index < 5; ++index)
    {
        int id = 0;
        zlxGBSPLeaf* leaf = tree->CreateNewLeaf(id);
        EXPECT_EQ(id, zlxGBSPLeafID(oldCount + index));
        // The id and the pointer have to name the same leaf, as callers link by id but fill in
        // through the pointer.
        ASSERT_EQ(leaf, tree->GetLeaf(id));
        EXPECT_EQ(leaf->m_vertexCount, 0);
        EXPECT_EQ(leaf->m_elementIndex, -1);
    }
    // Starts at a value other than 0 to show that the failed call sets the id itself.
    int id = 7;
    EXPECT_EQ(tree->CreateNewLeaf(id), nullptr);
    EXPECT_EQ(id, 0);

    tree->ReserveExtraLeaves(2);  // grows by the shortfall
    // The reserve was used up, so the shortfall is the full 2: 5 + 2 makes 7 beyond the old count.
    EXPECT_EQ(tree->GetLeafCount(), oldCount + 7);
    EXPECT_EQ(tree->GetLeavesInReserveCount(), 2);
    tree->ReserveExtraLeaves(1);  // more than 1 left: nothing happens
    EXPECT_EQ(tree->GetLeafCount(), oldCount + 7);
}

TEST(GBSPTree, IdsAndChainStartsOfNodesAndLeaves)
{
    // Three triangles in one plane (a node and a chain of two leaves) and one below.
    const std::unique_ptr<zlxGBSPTree> tree = MakeTree(
        auBuildBSPTree({Facing(0, 0, 40), Facing(5, 0, 40), Facing(10, 0, 40), Facing(0, 0, 60), Facing(0, 0, 70)}));
    for (int index = 0; index < tree->GetNodeCount(); ++index)
    {
        // A node's polygon has no id of its own and answers with the node's, so a chain that
        // starts in a node can be named as well.
        EXPECT_EQ(tree->FindIDFor(tree->GetNodes()[index].m_polygon), zlxGBSPNodeID(index));
    }
    for (int index = 0; index < tree->GetLeafCount(); ++index)
    {
        EXPECT_EQ(tree->FindIDFor(tree->GetLeaves()[index]), zlxGBSPLeafID(index));
    }
    // Belongs to neither array of the tree, so it has no id and counts as the start of its own
    // chain.
    const zlxGBSPLeaf stray;
    EXPECT_EQ(tree->FindIDFor(stray), 0);
    EXPECT_EQ(&tree->FindStartOfChain(stray), &stray);

    const zlxGBSPNode& root = *tree->GetNode(tree->GetRootIndex());
    const zlxGBSPLeaf& second = *tree->GetLeaf(root.m_polygon.m_chain);
    const zlxGBSPLeaf& third = *tree->GetLeaf(second.m_chain);
    // The search goes back over `second` to the polygon in the node, so a chain's start need not
    // be in the leaf array.
    EXPECT_EQ(&tree->FindStartOfChain(third), &root.m_polygon);
    // 0 is the id of nothing, and ids just past the last node or leaf give null as well, so a
    // lookup never leads outside the arrays here.
    EXPECT_EQ(tree->GetLeaf(0), nullptr);
    EXPECT_EQ(tree->GetNode(tree->GetNodeCount() + 1), nullptr);
    EXPECT_EQ(tree->GetLeaf(zlxGBSPLeafID(tree->GetLeafCount())), nullptr);
}
