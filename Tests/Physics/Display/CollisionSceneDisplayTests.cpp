/*
 * Checks the nodes that draw a collision scene, first as vertex data and node trees and at last as
 * rendered pixels. The helpers flatten a node into triangle counts, child names or corner lists,
 * so that a test can compare plain vectors. Tests of the whole display load a scene through
 * plTestScene and then call static functions of plCollisionScene, which work on what was loaded;
 * the plTestScene object therefore stays in scope while they run. A test deletes the nodes it
 * made, except where a zlScene has become their parent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GXFrame.h"
#include "GameCubeDeviceScope.h"
#include "PL_CollisionScene.h"
#include "PL_CollisionSceneDisplay.h"
#include "PL_CollisionSceneFaceDataQT.h"
#include "PL_CollisionSceneFaceDataTwo.h"
#include "PL_CollisionSceneRenderStateSwitcher.h"
#include "PL_TestScene.h"
#include "TestPictures.h"
#include "ZL_Camera.h"
#include "ZL_MeshSurface.h"
#include "ZL_PerformanceManager.h"
#include "ZL_Scene.h"
#include "ZL_SceneDisplay.h"
#include "ZL_TextureArchive.h"
#include "ZL_VertexSet.h"
#include "ZL_Viewport.h"

namespace
{
// Reads the triangle count out of GenerateStats, which fills six counters at once. All six start
// at zero, so the result holds whether the call sets them or adds to them.
int TrianglesOf(zlSceneNode& node)
{
    int triangles = 0;
    int unused[5] = {};
    node.GenerateStats(&triangles, &unused[0], &unused[1], &unused[2], &unused[3], &unused[4]);
    return triangles;
}

/// The triangles of a mesh tree: the node's own, then each child's, in order.
std::vector<int> RunsOf(zlSceneNode& node)
{
    std::vector<int> runs = {TrianglesOf(node)};
    for (zlSceneNode* child = node.GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        runs.push_back(TrianglesOf(*child));
        // Only one level of children is walked, so a grandchild's triangles would be missing from
        // the runs; each child must be a leaf.
        EXPECT_EQ(child->GetFirstChild(), nullptr);
    }
    return runs;
}

// Makes three corners for each triangle, with triangle number n starting at x = n, so that no two
// are alike. A count of 1001 gives 3003 corners.
std::vector<mlVector3D> Triangles(int count)
{
    std::vector<mlVector3D> vertices;
    for (int index = 0; index < count; ++index)
    {
        const auto x = static_cast<float>(index);
        vertices.insert(vertices.end(), {{x, 0, 0}, {x + 1, 0, 0}, {x, 1, 0}});
    }
    return vertices;
}

std::vector<std::string> ChildNames(const zlSceneNode& node)
{
    std::vector<std::string> names;
    for (zlSceneNode* child = node.GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        names.emplace_back(child->GetName());
    }
    return names;
}

// Searches direct children only and returns the first match, or null when there is none. The name
// goes into a std::string so that the text is compared and not the pointers.
zlSceneNode* Child(const zlSceneNode& node, const char* name)
{
    for (zlSceneNode* child = node.GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (std::string(child->GetName()) == name)
        {
            return child;
        }
    }
    return nullptr;
}

auVector V(float x, float y, float z)
{
    return {x, y, z};
}

/// The corners and their colours of a mesh of one surface.
struct MeshCorners
{
    std::vector<mlVector3D> positions;
    std::vector<zlColor> colours;
};

// Copies the corners out of the node's own mesh, leaving its children aside. A node that is no
// mesh surface, or has no vertex set, gives two empty lists, so a test must check for that before
// it indexes them.
MeshCorners CornersOf(zlSceneNode& node)
{
    MeshCorners corners;
    zlMeshSurface* mesh = zlMeshSurfaceUtil::DynamicCastToMeshSurface(&node);
    if (mesh == nullptr || mesh->GetVertexSet() == nullptr)
    {
        return corners;
    }
    zlVertexSet* set = mesh->GetVertexSet()->Clone();  // with float arrays again, when drawing compiled them
    // The locks take a first and a last index, both included, hence the count less one.
    const int last = set->GetVertexCount() - 1;
    zlVertexIterator<mlVector3D> positions;
    zlVertexIterator<zlColor> colours;
    set->LockPosition(zlVertexSet::AccessMode_Read, 0, last, positions);
    set->LockColor(zlVertexSet::AccessMode_Read, 0, last, colours);
    for (int vertex = 0; vertex <= last; ++vertex)
    {
        corners.positions.push_back(positions[vertex]);
        corners.colours.push_back(colours[vertex]);
    }
    // The values have been copied into the vectors by now, so nothing reads through the iterators
    // after this.
    set->Unlock();
    // The clone is disposed of through its reference count, not with delete: one reference is
    // taken and then dropped.
    set->AddReference();
    set->Release();
    return corners;
}

/// Two edges, a triangle and a parallelogram of faces, and a triangle and a parallelogram of height map.
auCollisionScene SmallScene()
{
    auCollisionScene scene;
    scene.grid = {-8.0f, -8.0f, 4.0f, 4.0f, 1, 1, 4};
    // An edge is two points and then a unit vector at right angles to them: the first runs 4 units
    // along x and its vector is +y.
    scene.edges = {{V(-6, -6, 0), V(-2, -6, 0), V(0, 1, 0)}, {V(-6, -4, 0), V(-6, 0, 0), V(1, 0, 0)}};
    // A four-sided record stores three corners and the bit 0x8000000; the fourth corner follows
    // from them. Here (0, -6), (4, -6) and (0, -2) imply (4, -2), so two records make three
    // triangles.
    scene.triangles = {{V(0, 0, 0), V(4, 0, 0), V(0, 4, 0)}, {V(0, -6, 0), V(4, -6, 0), V(0, -2, 0), 0x9000000}};
    // These lie at z = -1, under the faces at z = 0. The second is again four-sided, with (6, 6)
    // as its implied corner.
    scene.areas = {{V(-6, 2, -1), V(-6, 6, -1), V(-2, 2, -1)}, {V(2, 2, -1), V(2, 6, -1), V(6, 2, -1), 0x8000000}};
    return scene;
}
}  // namespace

TEST_F(GameCubeTest, TriangleListsGoInRunsOfAThousandTheLastRunHoldingTheEarlierOnes)
{
    ASSERT_NE(m_device.Get(), nullptr);
    // The first number of each list is the root's own count, the rest are its children's. The root
    // takes the remainder: 2500 leaves 500 in the root and two full children. Exactly 1000 stays
    // in the root alone, with no empty run beside it.
    const std::pair<int, std::vector<int>> cases[] = {
        {1, {1}},
        {1000, {1000}},
        {1001, {1, 1000}},
        {2500, {500, 1000, 1000}},
    };
    for (const auto& [count, runs] : cases)
    {
        const std::vector<mlVector3D> vertices = Triangles(count);
        zlSceneNode* mesh = MakeTriangleLists(vertices.data(), count, c_faceColor, nullptr);
        ASSERT_NE(zlMeshSurfaceUtil::DynamicCastToMeshSurface(mesh), nullptr) << count;
        EXPECT_EQ(RunsOf(*mesh), runs) << count;
        delete mesh;
    }
    // No triangles still give a node, which the caller has to delete, but it is a plain one
    // without a mesh or children.
    zlSceneNode* empty = MakeTriangleLists(nullptr, 0, c_faceColor, nullptr);
    EXPECT_EQ(zlMeshSurfaceUtil::DynamicCastToMeshSurface(empty), nullptr);
    EXPECT_EQ(empty->GetFirstChild(), nullptr);
    delete empty;
}

TEST_F(GameCubeTest, EveryTrianglesSecondCornerIsBlackAndTheOthersCarryTheColour)
{
    ASSERT_NE(m_device.Get(), nullptr);
    ASSERT_EQ(zlTextureArchive::GetInstance(), nullptr);  // untextured, without an archive to ask
    // The second triangle differs from the first in place and height, so corners mixed up between
    // the two would show.
    const mlVector3D vertices[] = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {5, 5, 1}, {6, 5, 1}, {5, 6, 1}};
    zlSceneNode* node = MakeTriangleLists(vertices, 2, c_edgeColor, nullptr);
    zlMeshSurface* mesh = zlMeshSurfaceUtil::DynamicCastToMeshSurface(node);
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->GetElementCount(), 1);
    ASSERT_NE(mesh->GetVertexSet(), nullptr);
    zlVertexSet* set = mesh->GetVertexSet()->Clone();  // with float arrays again, when drawing compiled them
    ASSERT_EQ(set->GetVertexCount(), 6);
    zlVertexIterator<mlVector3D> positions;
    zlVertexIterator<zlColor> colours;
    zlVertexIterator<zlVertexSet::TextureCoords> coords;
    set->LockPosition(zlVertexSet::AccessMode_Read, 0, 5, positions);
    set->LockColor(zlVertexSet::AccessMode_Read, 0, 5, colours);
    set->LockTextureCoords(zlVertexSet::AccessMode_Read, 0, 5, coords);
    // The texture coordinates repeat for each triangle: vertex 4 has 4 % 3 = 1, so it gets (1, 0)
    // and is also the black one.
    const mlVector2D corners[] = {{0, 0}, {1, 0}, {0, 1}};
    for (int vertex = 0; vertex < 6; ++vertex)
    {
        EXPECT_EQ(positions[vertex], vertices[vertex]) << vertex;
        const zlColor expected = vertex % 3 == 1 ? zlColorBlack : c_edgeColor;
        // One step of an eight-bit channel is allowed, since a colour may be rounded to bytes on
        // its way.
        EXPECT_NEAR(colours[vertex].r, expected.r, 1.0f / 255.0f) << vertex;
        EXPECT_NEAR(colours[vertex].g, expected.g, 1.0f / 255.0f) << vertex;
        EXPECT_NEAR(colours[vertex].b, expected.b, 1.0f / 255.0f) << vertex;
        EXPECT_EQ(coords[vertex][0], corners[vertex % 3]) << vertex;
    }
    set->Unlock();
    set->AddReference();
    set->Release();
    delete node;
}

TEST_F(GameCubeTest, FaceMeshesDrawTheRecordsThatHoldAFace)
{
    ASSERT_NE(m_device.Get(), nullptr);
    using P = mlVector3D;
    // Version 109: a parallelogram from its corner and two sides, then a stored triangle, then a record with
    // neither bit, which holds no face.
    plCollisionFaceQT quadTree[3];
    // The corner (1, 1) with sides (2, 0) and (0, 3) gives (3, 1), (3, 4) and (1, 4). The two
    // triangles share the diagonal from (1, 1) to (3, 4), which is why those two corners come
    // twice in the expected list.
    quadTree[0].m_corner = P(1, 1, 0);
    quadTree[0].m_edges[0] = P(2, 0, 0);
    quadTree[0].m_edges[1] = P(0, 3, 0);
    quadTree[0].m_flags = 0x8000000;
    quadTree[1].m_vertices[0] = P(5, 0, 0);
    quadTree[1].m_vertices[1] = P(6, 0, 0);
    quadTree[1].m_vertices[2] = P(5, 1, 0);
    quadTree[1].m_flags = 0x1000000;
    // The flags are left as constructed. Had this record been drawn, its corner at (9, 9, 9) would
    // stand at the end of the list.
    quadTree[2].m_vertices[0] = P(9, 9, 9);
    zlSceneNode* mesh = BuildFaceMesh(quadTree, 3);
    const MeshCorners corners = CornersOf(*mesh);
    EXPECT_EQ(corners.positions, (std::vector<mlVector3D>{P(1, 1, 0), P(3, 1, 0), P(3, 4, 0), P(1, 1, 0), P(3, 4, 0),
                                                          P(1, 4, 0), P(5, 0, 0), P(6, 0, 0), P(5, 1, 0)}));
    delete mesh;

    // Version 110: only records that hold a triangle are drawn, blue, or red when the last record is four-sided.
    plCollisionFaceTwo faces[2];
    faces[0].m_vertex0 = P(0, 0, 0);
    faces[0].m_vertex1 = P(1, 0, 0);
    faces[0].m_vertex2 = P(0, 1, 0);
    faces[0].m_flags = plCollisionFaceTwo::c_faceFlag;
    const std::pair<uint32_t, zlColor> lastRecords[] = {{plCollisionFaceTwo::c_faceFlag, zlColorBlue},
                                                        {plCollisionFaceTwo::c_fourSidedFlag, zlColorRed}};
    for (const auto& [lastFlags, colour] : lastRecords)
    {
        // Both records have the same corners, so the flag alone decides the outcome. A four-sided
        // last record adds no corners, leaving 3 instead of 6, yet it still turns the first
        // record's triangle red.
        faces[1] = faces[0];
        faces[1].m_flags = lastFlags;
        mesh = BuildFaceMesh(faces, 2);
        const MeshCorners drawn = CornersOf(*mesh);
        EXPECT_EQ(drawn.positions.size(), lastFlags == plCollisionFaceTwo::c_faceFlag ? 6U : 3U) << lastFlags;
        ASSERT_FALSE(drawn.colours.empty());
        // Corner 0 carries the mesh colour, whereas corner 1 would be black. Red and blue are
        // enough to tell the two expected colours apart.
        EXPECT_NEAR(drawn.colours[0].r, colour.r, 1.0f / 255.0f) << lastFlags;
        EXPECT_NEAR(drawn.colours[0].b, colour.b, 1.0f / 255.0f) << lastFlags;
        delete mesh;
    }
}

TEST_F(GameCubeTest, TheSceneDisplayHoldsHeightMapNormalsFacesAndEdgesInThatOrder)
{
    ASSERT_NE(m_device.Get(), nullptr);
    plTestScene scene;
    std::string error;
    ASSERT_TRUE(plTestScene::Load(SmallScene().Write(107, &error))) << error;

    zlSceneNode* display = plCollisionScene::CreateDisplay();
    ASSERT_NE(dynamic_cast<qbCollisionSceneRenderStateSwitcher*>(display), nullptr);
    EXPECT_EQ(ChildNames(*display),
              (std::vector<std::string>{"plCollisionSceneHeightMapData", "plCollisionSceneFaceNormals",
                                        "plCollisionSceneFaceData", "plCollisionSceneEdgeData"}));
    EXPECT_EQ(TrianglesOf(*Child(*display, "plCollisionSceneEdgeData")), 2);
    // A face gets one normal marker whether it has three sides or four, so the count is 2 here and
    // not 3.
    EXPECT_EQ(TrianglesOf(*Child(*display, "plCollisionSceneFaceNormals")), 2);
    // The face part keeps its mesh in a child node, unlike the other three, whose triangles are
    // counted on the node itself.
    EXPECT_EQ(TrianglesOf(*Child(*display, "plCollisionSceneFaceData")->GetFirstChild()), 3);  // a parallelogram is two
    EXPECT_EQ(TrianglesOf(*Child(*display, "plCollisionSceneHeightMapData")), 3);
    delete display;

    zlSceneNode* ground = plCollisionScene::CreateDisplayGroundNormals();
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(TrianglesOf(*ground), 2);
    delete ground;
}

TEST_F(GameCubeTest, AnEmptySceneStillNamesAndAttachesEachPart)
{
    ASSERT_NE(m_device.Get(), nullptr);
    plTestScene scene;
    std::string error;
    ASSERT_TRUE(plTestScene::Load(auCollisionScene().Write(110, &error))) << error;
    // A scene of version 110 brings its own class of face data, so this also shows that the
    // display copes with that class when it is empty.
    ASSERT_NE(dynamic_cast<plCollisionSceneFaceDataTwo*>(plCollisionScene::GetFaceData()), nullptr);

    zlSceneNode* display = plCollisionScene::CreateDisplay();
    EXPECT_EQ(ChildNames(*display),
              (std::vector<std::string>{"plCollisionSceneHeightMapData", "plCollisionSceneFaceNormals",
                                        "plCollisionSceneFaceData", "plCollisionSceneEdgeData"}));
    // The face part keeps its child even with nothing to draw; that child is then a leaf.
    const zlSceneNode* faceMesh = Child(*display, "plCollisionSceneFaceData")->GetFirstChild();
    ASSERT_NE(faceMesh, nullptr);
    EXPECT_EQ(faceMesh->GetFirstChild(), nullptr);
    delete display;
}

TEST_F(GameCubeTest, TheSceneDisplayShowsInPixelsDepthTestedWhateverTheSceneSet)
{
    ASSERT_NE(m_device.Get(), nullptr);
    zlPerformanceManager::Startup();
    plTestScene collision;
    std::string error;
    ASSERT_TRUE(plTestScene::Load(SmallScene().Write(107, &error))) << error;

    constexpr int width = 128;
    constexpr int height = 128;
    zlScene scene;
    auto* camera = new zlCamera;
    camera->SetParent(&scene, 0);
    camera->SetProjectionType(zlCamera::ProjectionType_Parallel);
    // A width of 16 units over 128 pixels gives the 8 pixels a unit that the lookup below counts
    // on. Change one and the other must follow.
    camera->SetParallelFrustumWidth(16.0f);
    camera->SetClipRange(1.0f, 100.0f);
    // Looking down -z from above, with +y up the picture.
    camera->SetPosition({0.0f, 0.0f, 20.0f});
    camera->Rotate(zlSceneNode::RotationType_Local, mlVector3D(0, 1, 0), 1.5707964f);
    zlSceneNode* display = plCollisionScene::CreateDisplay();
    display->SetParent(&scene, zlSceneNode::c_lastPosition);  // the scene owns it from here
    zlViewport viewport;
    viewport.SetScreenRect({0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)});
    zlSceneDisplay sceneDisplay;
    sceneDisplay.SetCamera(camera);
    sceneDisplay.SetViewport(&viewport);

    m_device->BeginFrame();
    // Depth testing and writing are turned off on purpose: the display must turn them on for its
    // own subtree and leave them off afterwards.
    m_device->SetRenderOption(zlRenderOption_DepthTest, false);
    m_device->SetRenderOption(zlRenderOption_DepthWrite, false);
    sceneDisplay.Render();
    EXPECT_FALSE(m_device->GetRenderOption(zlRenderOption_DepthTest));  // put back after the subtree
    EXPECT_FALSE(m_device->GetRenderOption(zlRenderOption_DepthWrite));
    // The picture is read before the frame ends.
    const std::vector<uint32_t> pixels = gxTest::Read(0, 0, width, height);
    m_device->EndFrame();
    m_device->SetRenderOption(zlRenderOption_DepthTest, true);
    m_device->SetRenderOption(zlRenderOption_DepthWrite, true);

    SaveTestPicture(PictureFromPixels(pixels, width, height), "collision-display");
    // Seen from above with +x up the picture and +y to its left, 8 pixels a unit: near the coloured first corner
    // of each part its own colour shows.
    const auto at = [&](float x, float y) {
        const int column = width / 2 - static_cast<int>(8.0f * y);
        const int row = height / 2 - static_cast<int>(8.0f * x);
        return pixels[static_cast<size_t>(row * width + column)];
    };
    // Compares red, green and blue and ignores the lowest byte. The margin of 40 is there because
    // colours fade towards each triangle's black corner: 0.2 of the way along a 4 unit side, a
    // channel of 255 has dropped by about 13.
    const auto near = [](uint32_t pixel, const zlColor& colour) {
        const auto channel = [&](int shift, float value) {
            const int expected = static_cast<int>(value * 255.0f);
            const int actual = static_cast<int>((pixel >> shift) & 0xFF);
            return actual > expected - 40 && actual < expected + 40;
        };
        return channel(24, colour.r) && channel(16, colour.g) && channel(8, colour.b);
    };
    EXPECT_PRED2(near, at(2.3f, 2.2f), c_heightMapColor);
    EXPECT_PRED2(near, at(5.7f, 5.7f), c_heightMapColor);  // the far corner of the parallelogram's second half
    EXPECT_PRED2(near, at(0.3f, 0.2f), c_faceColor);
    EXPECT_PRED2(near, at(3.7f, -2.3f), c_faceColor);  // and of the four-sided face's
    // This point is 0.2 units along the first edge and 0.05 to the side its vector points to,
    // because an edge is drawn as a thin triangle.
    EXPECT_PRED2(near, at(-5.8f, -5.95f), c_edgeColor);
    // No part covers this point, so the background must show, and it is compared exactly.
    EXPECT_EQ(at(-7.0f, 7.0f), gxTest::Rgb(0, 0, 0));
}

TEST_F(GameCubeTest, TheDisplaysSwitcherTurnsDepthOnForItsSubtreeAndPutsItBack)
{
    ASSERT_NE(m_device.Get(), nullptr);
    for (const bool before : {false, true})
    {
        m_device->SetRenderOption(zlRenderOption_DepthTest, before);
        // The two options start with opposite values, so a switcher that mixed up the saved states
        // would be caught. The two rounds try each option both on and off.
        m_device->SetRenderOption(zlRenderOption_DepthWrite, !before);
        qbCollisionSceneRenderStateSwitcher switcher;
        switcher.PreRenderTree();
        EXPECT_TRUE(m_device->GetRenderOption(zlRenderOption_DepthTest));
        EXPECT_TRUE(m_device->GetRenderOption(zlRenderOption_DepthWrite));
        // Puts back what PreRenderTree found, so the two calls must come as a pair and in this
        // order.
        switcher.PostRenderTree();
        EXPECT_EQ(m_device->GetRenderOption(zlRenderOption_DepthTest), before);
        EXPECT_EQ(m_device->GetRenderOption(zlRenderOption_DepthWrite), !before);
    }
    m_device->SetRenderOption(zlRenderOption_DepthTest, true);
    m_device->SetRenderOption(zlRenderOption_DepthWrite, true);
}
