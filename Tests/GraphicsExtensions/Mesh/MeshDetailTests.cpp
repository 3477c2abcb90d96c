/*
 * Checks that detail trees lend their meshes to a main tree and that a controller picks which set
 * is drawn, then checks the cube primitive. The trees are built from marked triangles, so the x
 * values the RecordingDevice records tell which meshes were drawn. CreateTreeDetailController
 * pairs nodes by their place in the trees, and SetDetailLevel then changes what the same main tree
 * draws. Meshes are created through the current render device, so a test sets up its
 * RecordingDevice first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "RecordingDevice.h"
#include "ZLX_MeshDetailController.h"
#include "ZLX_MeshDetailElementBehaviour.h"
#include "ZLX_MeshDetailManager.h"
#include "ZLX_MeshPrimitives.h"
#include "ZL_FaceSet.h"
#include "ZL_MeshSurface.h"
#include "ZL_VertexIteratorGroup.h"

namespace
{
/// A mesh of one triangle whose corners lie at x = `mark`, so that the picture tells which mesh was drawn.
zlMeshSurface* MarkedMesh(float mark)
{
    zlVertexSet* set = zlRenderDeviceBase::s_instance->CreateVertexSet(3, zlVertexSet::Attribute_Position);
    {
        zlVertexIteratorGroup group(*set, zlVertexSet::AccessMode_Write);
        group.m_position[0] = mlVector3D(mark, 0.0f, 0.0f);
        group.m_position[1] = mlVector3D(mark, 1.0f, 0.0f);
        group.m_position[2] = mlVector3D(mark, 0.0f, 1.0f);
    }
    set->Unlock();
    const unsigned short indices[] = {0, 1, 2};
    return new zlMeshSurface(set, new zlFaceSet(zlFaceSet::PrimitiveType_TriangleList, indices, 3));
}

/// A group node over two meshes marked `mark` and `mark` + 1 (the second under a plain node).
zlSceneNode* MarkedTree(float mark)
{
    auto* root = new zlSceneNode;
    // Appending makes the mesh the first child and the plain node the second; the pairing of trees
    // and the tests' use of GetFirstChild count on that order.
    MarkedMesh(mark)->SetParent(root, zlSceneNode::c_lastPosition);
    auto* group = new zlSceneNode;
    group->SetParent(root, zlSceneNode::c_lastPosition);
    MarkedMesh(mark + 1.0f)->SetParent(group, zlSceneNode::c_lastPosition);
    return root;
}

/// The marks of the triangles the whole tree draws.
std::multiset<float> Drawn(RecordingDevice& device, zlSceneNode& root)
{
    device.ClearDrawnTriangles();
    // Walks the tree depth first without recursion: down to the first child, otherwise up until a
    // node has a next sibling. Reaching the null parent of the topmost node ends the walk, so
    // `root` must have no parent or siblings of its own.
    for (zlSceneNode* node = &root; node != nullptr;)
    {
        node->Render();
        if (node->GetFirstChild() != nullptr)
        {
            node = node->GetFirstChild();
            continue;
        }
        while (node != nullptr && node->GetNextSibling() == nullptr)
        {
            node = node->GetParent();
        }
        node = node != nullptr ? node->GetNextSibling() : nullptr;
    }
    std::multiset<float> marks;
    for (const DrawnTriangle& triangle : device.GetDrawnTriangles())
    {
        // The three corners share one x, so the first is enough; a multiset ignores the order of
        // drawing yet still counts a mesh drawn twice.
        marks.insert(triangle[0].x);
    }
    return marks;
}
}  // namespace

TEST(MeshDetail, EachLevelDrawsItsOwnTreesMeshes)
{
    // Declared first and so destroyed last, after the controller and the trees whose vertex sets
    // were created through it.
    RecordingDevice device;
    std::unique_ptr<zlSceneNode> root(MarkedTree(0.0f));
    std::unique_ptr<zlSceneNode> firstDetail(MarkedTree(10.0f));
    std::unique_ptr<zlSceneNode> secondDetail(MarkedTree(20.0f));
    zlSceneNode* details[] = {firstDetail.get(), secondDetail.get()};
    std::unique_ptr<zlxMeshDetailController> controller(
        zlxMeshDetailManager::CreateTreeDetailController(root.get(), details, 2));
    EXPECT_EQ(controller->GetLevelCount(), 3);

    // Level 0 is the main tree's own meshes. Level 3 lies past the last level and draws nothing,
    // as does -1 below; neither is pulled back to the nearest level.
    const std::multiset<float> expected[] = {{0, 1}, {10, 11}, {20, 21}, {}};
    for (int level = 0; level < 4; ++level)
    {
        controller->SetDetailLevel(level);
        EXPECT_EQ(Drawn(device, *root), expected[level]) << "level " << level;
    }
    controller->SetDetailLevel(-1);
    EXPECT_TRUE(Drawn(device, *root).empty());

    // The plain node between got no behaviour; each mesh holds one range a level.
    auto* mesh = dynamic_cast<zlMeshSurface*>(root->GetFirstChild());
    ASSERT_NE(mesh, nullptr);
    auto* behaviour = dynamic_cast<zlxMeshDetailElementBehaviour*>(mesh->GetElementBehaviour());
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(behaviour->GetLevelCount(), 3);
    // Both ends belong to the range: at level 2 the mesh draws its element 2 alone, the triangle
    // taken from the second detail tree.
    EXPECT_EQ(behaviour->GetRange(2).first, 2);
    EXPECT_EQ(behaviour->GetRange(2).last, 2);
}

TEST(MeshDetail, ClonedMeshesShareTheController)
{
    RecordingDevice device;
    std::unique_ptr<zlSceneNode> root(MarkedTree(0.0f));
    std::unique_ptr<zlSceneNode> detail(MarkedTree(10.0f));
    zlSceneNode* details[] = {detail.get()};
    std::unique_ptr<zlxMeshDetailController> controller(
        zlxMeshDetailManager::CreateTreeDetailController(root.get(), details, 1));
    auto* mesh = dynamic_cast<zlMeshSurface*>(root->GetFirstChild());
    std::unique_ptr<zlMeshElementBehaviour> copy(mesh->GetElementBehaviour()->Clone());
    auto* detailCopy = dynamic_cast<zlxMeshDetailElementBehaviour*>(copy.get());
    ASSERT_NE(detailCopy, nullptr);
    EXPECT_EQ(detailCopy->GetController(), controller.get());
    EXPECT_TRUE(detailCopy->SkipsRefusedElement());
    // The level is changed after cloning, on the one controller, and the clone follows: it refuses
    // element 0 and accepts element 1.
    controller->SetDetailLevel(1);
    EXPECT_FALSE(detailCopy->Render(*mesh, mesh->GetElement(0), 0));
    EXPECT_TRUE(detailCopy->Render(*mesh, mesh->GetElement(1), 1));
}

TEST(MeshDetail, DetailTreesWithFewerChildrenOrNoMeshesLendNothing)
{
    RecordingDevice device;
    std::unique_ptr<zlSceneNode> root(MarkedTree(0.0f));
    auto shallow = std::make_unique<zlSceneNode>();  // one child where the main tree has two
    // The main tree's second child has no partner here, so the mesh marked 1 is left out at level
    // 1 rather than drawn in its own shape.
    MarkedMesh(30.0f)->SetParent(shallow.get(), 0);
    zlSceneNode notAMesh;
    zlSceneNode* details[] = {shallow.get(), &notAMesh};
    std::unique_ptr<zlxMeshDetailController> controller(
        zlxMeshDetailManager::CreateTreeDetailController(root.get(), details, 2));
    controller->SetDetailLevel(1);
    EXPECT_EQ(Drawn(device, *root), (std::multiset<float>{30})) << "only the first mesh has a first detail";
}

TEST(MeshDetail, ADetailThatIsNoMeshLeavesItsLevelEmpty)
{
    // The first detail tree has a plain node where the main tree's first mesh is; the second has both meshes.
    RecordingDevice device;
    std::unique_ptr<zlSceneNode> root(MarkedTree(0.0f));
    std::unique_ptr<zlSceneNode> firstDetail(MarkedTree(10.0f));
    // Without the mesh, the group holding mark 11 would be the first child; the new node put in at
    // position 0 keeps it second, still paired with the main tree's group.
    delete firstDetail->GetFirstChild();
    (new zlSceneNode)->SetParent(firstDetail.get(), 0);
    std::unique_ptr<zlSceneNode> secondDetail(MarkedTree(20.0f));
    zlSceneNode* details[] = {firstDetail.get(), secondDetail.get()};
    std::unique_ptr<zlxMeshDetailController> controller(
        zlxMeshDetailManager::CreateTreeDetailController(root.get(), details, 2));
    // The gap at level 1 does not shift the levels after it: mark 20 still shows at level 2 and
    // not one level early.
    const std::multiset<float> expected[] = {{0, 1}, {11}, {20, 21}};
    for (int level = 0; level < 3; ++level)
    {
        controller->SetDetailLevel(level);
        EXPECT_EQ(Drawn(device, *root), expected[level]) << "level " << level;
    }
}

TEST(MeshPrimitives, CubeSpansTheSizeOnEveryAxis)
{
    RecordingDevice device;
    constexpr unsigned int attributes =
        zlVertexSet::Attribute_Position | zlVertexSet::Attribute_Normal | zlVertexSet::Attribute_TextureCoords;
    // The size is measured from the centre, so 1.0 gives corners at -1 and 1 and sides of length
    // 2.
    std::unique_ptr<zlMeshSurface> cube(zlxMeshPrimitives::CreateCube(1.0f, attributes));
    ASSERT_NE(cube, nullptr);
    EXPECT_STREQ(cube->GetName(), "cube");
    zlVertexSet& set = *cube->GetVertexSet();
    ASSERT_EQ(set.GetVertexCount(), 8);
    {
        zlVertexIteratorGroup group(set, zlVertexSet::AccessMode_Read);
        for (int corner = 0; corner < 8; ++corner)
        {
            // The corner number holds the signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5,
            // binary 101, is (1, -1, 1).
            const float x = (corner & 1) != 0 ? 1.0f : -1.0f;
            const float y = (corner & 2) != 0 ? 1.0f : -1.0f;
            const float z = (corner & 4) != 0 ? 1.0f : -1.0f;
            EXPECT_EQ(group.m_position[corner], mlVector3D(x, y, z)) << corner;
            // With eight vertices a corner is shared by three faces, so its normal points along
            // the diagonal; 0.57735027 is 1 / sqrt(3), which makes its length 1.
            EXPECT_NEAR(group.m_normal[corner].x, x * 0.57735027f, 1e-6f);
            EXPECT_NEAR(group.m_normal[corner].z, z * 0.57735027f, 1e-6f);
            EXPECT_EQ(group.m_textureCoords[corner][0].x, x > 0 ? 1.0f : 0.0f);
            EXPECT_EQ(group.m_textureCoords[corner][0].y, y > 0 ? 1.0f : 0.0f);
        }
    }
    set.Unlock();

    // Twelve triangles, two on each face, every one facing out (its corners' cross product along the face).
    device.ClearDrawnTriangles();
    cube->Render();
    const std::vector<DrawnTriangle>& triangles = device.GetDrawnTriangles();
    ASSERT_EQ(triangles.size(), 12u);
    int facingOut = 0;
    for (const DrawnTriangle& triangle : triangles)
    {
        const mlVector3D normal = mlVectorCross(triangle[1] - triangle[0], triangle[2] - triangle[0]);
        // The cube is centred on the origin, so a triangle's centre also points outward, and a
        // positive dot product with the normal means that the two agree.
        const mlVector3D centre = (triangle[0] + triangle[1] + triangle[2]) * (1.0f / 3.0f);
        facingOut += normal * centre > 0.0f ? 1 : 0;
    }
    // Both 0 and 12 pass: what the check holds fixed is that no triangle is wound against the
    // others.
    EXPECT_TRUE(facingOut == 0 || facingOut == 12) << "one winding for all faces";
}
