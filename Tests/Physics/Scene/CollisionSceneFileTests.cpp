#include "PL_CollisionModelBox.h"
#include "PL_CollisionModelPath.h"
#include "PL_CollisionModelSphere.h"
#include "PL_CollisionSceneEdgeData.h"
#include "PL_CollisionSceneFaceData.h"
#include "PL_CollisionSceneFaceDataQT.h"
#include "PL_CollisionSceneFaceDataTwo.h"
#include "PL_CollisionSceneHeightMapData.h"
#include "PL_SceneIntersectionResult.h"
#include "PL_TestPaths.h"
#include "PL_TestScene.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>

namespace
{

std::string AsText(const std::vector<uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

/// A few of everything over uneven cells; the faces' lowest corners all differ, so that the planes of version 107,
/// whose corners the engine solves for, sort them as their vertices do.
auCollisionScene SmallWorld()
{
    auCollisionScene scene;
    scene.grid = {.minX = -2.0f,
                  .minY = -1.0f,
                  .cellSizeX = 1.5f,
                  .cellSizeY = 0.75f,
                  .blocksX = 3,
                  .blocksY = 4,
                  .subGridSize = 4};
    scene.triangles = plTestHeightField(3, 2, 2.0f, 2.5f, 1.0f, 21);
    for (size_t index = 0; index < scene.triangles.size(); ++index)
    {
        scene.triangles[index].v0.z = 0.1f * float(index) - 1.0f;
    }
    scene.triangles.push_back({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0x1000000 | 0x8000000});  // four-sided: flags only
    scene.edges = {{{0, 0, 0.5f}, {5, 0, 0.5f}, {0, -1, 0}, 0x2000001}, {{5, 0, 0}, {5, 4, 0}, {1, 0, 0}}};
    scene.areas = plTestAreas(plTestHeightField(2, 2, 3.0f, 2.5f, 1.0f, 22));
    scene.areas[1].flags = 0x8000000;  // a parallelogram
    scene.faceThickness = 0.0f;
    scene.defaultHeight = -40.0f;
    scene.snapUpDistance = 0.5f;
    return scene;
}

/// Every query kind once, over the whole of a small world; they must end without touching freed memory.
void QueryEverything()
{
    plSceneIntersectionResult result;
    plCollisionScene::GetIntersection(result, mlVector3D(-3, -3, 5), mlVector3D(8, 7, -5),
                                      plCollisionScene::c_allTypes);
    plCollisionScene::GetIntersection(result, mlVector3D(1, 1, 5), mlVector3D(2, 3, -5), 1.0f,
                                      plCollisionScene::c_allTypes);
    const plCollisionModelSphere sphere(mlVector3D(2, 2, 0.2f), 1.5f);
    plCollisionScene::GetIntersection(result, sphere, nullptr, plCollisionScene::c_allTypes);
    const plCollisionModelBox box(mlVector3D(0, 0, -1), mlVector3D(2, 1, 1));
    plCollisionModelPath path(&box);
    path.SetCurrentTransform(plTestPlacement(mlVector3D(1, 1, 3)));
    path.SetCurrentTransform(plTestPlacement(mlVector3D(2, 2, -1)));
    plCollisionScene::GetFirstCollision(result, path, plCollisionScene::c_allTypes);
    plCollisionScene::GetIntersection(result, box, nullptr, plCollisionScene::c_allTypes);
    plHeightMapResult ground;
    plCollisionScene::GetHeightMapData(ground, mlVector3D(2, 2, 3), 0);
}

/// What one database holds: its count of records and the values of its last one.
struct Holding
{
    int32_t count = 0;
    std::vector<double> last;

    bool operator==(const Holding&) const = default;
};

std::vector<double> Values(std::initializer_list<mlVector3D> vectors, std::initializer_list<double> scalars = {})
{
    std::vector<double> values;
    for (const mlVector3D& vector : vectors)
    {
        values.insert(values.end(), {vector.x, vector.y, vector.z});
    }
    values.insert(values.end(), scalars);
    return values;
}

Holding EdgesHeld()
{
    const auto& edges = dynamic_cast<const plCollisionSceneEdgeData&>(*plCollisionScene::GetEdgeData());
    if (edges.GetEdgeCount() == 0)
    {
        return {};
    }
    const plEdge& edge = edges.GetEdges()[edges.GetEdgeCount() - 1];
    return {edges.GetEdgeCount(), Values({edge.m_start, edge.m_end, edge.m_normal}, {double(edge.m_flags)})};
}

Holding FacesHeld()
{
    const plCollisionSceneDatabase* const database = plCollisionScene::GetFaceData();
    if (const auto* two = dynamic_cast<const plCollisionSceneFaceDataTwo*>(database); two && two->GetFaceCount() > 0)
    {
        const plCollisionFaceTwo& face = two->GetFaces()[two->GetFaceCount() - 1];
        return {two->GetFaceCount(), Values({face.m_vertex0, face.m_vertex1, face.m_vertex2, face.m_normal},
                                            {face.m_d, double(face.m_flags)})};
    }
    if (const auto* planes = dynamic_cast<const plCollisionSceneFaceData*>(database); planes && planes->GetFaceCount())
    {
        const plCollisionFace& face = planes->GetFaces()[planes->GetFaceCount() - 1];
        return {planes->GetFaceCount(),
                Values({face.Normal()}, {face.m_facePlane.w, face.m_uPlane.w, face.m_wPlane.w, double(face.m_flags)})};
    }
    if (const auto* tree = dynamic_cast<const plCollisionSceneFaceDataQT*>(database); tree && tree->GetNodeCount())
    {
        const QuadTreeNode& node = tree->GetNodes()[tree->GetNodeCount() - 1];
        return {tree->GetNodeCount(),
                {node.m_zMin, node.m_zMax, node.m_centre.x, node.m_centre.y, node.m_halfSize.x, node.m_halfSize.y,
                 double(node.m_faceCount), double(tree->GetFaceCount())}};
    }
    return {};
}

Holding HeightMapHeld()
{
    const auto& heights = dynamic_cast<const plCollisionSceneHeightMapData&>(*plCollisionScene::GetHeightmapData());
    if (heights.GetAreaCount() == 0)
    {
        return {};
    }
    const plHeightMapArea& area = heights.GetAreas()[heights.GetAreaCount() - 1];
    const plHeightMapSurface& surface = heights.GetSurfaces()[area.m_surfaceIndex];
    return {heights.GetAreaCount(), Values({heights.GetNormals()[area.m_normalIndex]},
                                           {area.m_uX, area.m_uY, area.m_uC, area.m_wX, area.m_wY, area.m_wC,
                                            double(area.m_flags), surface.m_a, surface.m_b, surface.m_c})};
}

std::vector<Holding> Holdings()
{
    return {EdgesHeld(), FacesHeld(), HeightMapHeld()};
}

}  // namespace

TEST(CollisionSceneFile, ABuiltFileIsWrittenBackByteForByteInEachVersionAndForm)
{
    plTestScene world;
    for (const int version : {plCollisionScene::c_currentVersion, plCollisionScene::c_faceVersion107,
                              plCollisionScene::c_quadTreeVersion109})
    {
        const std::string built = AsText(plTestWrite(SmallWorld(), version));
        ASSERT_TRUE(plTestScene::Load(built)) << version;
        EXPECT_EQ(plTestScene::Save(), built) << version;

        // The text form keeps six digits of a float, so it is its own fixed point.
        const std::string text = plTestScene::Save(false);
        ASSERT_TRUE(plTestScene::Load(text, false)) << version;
        EXPECT_EQ(plTestScene::Save(false), text) << version;
    }
}

TEST(CollisionSceneFile, BothProcessorsWriteTheSameBytes)
{
    // FNV-1a of the files as written on either processor.
    const auto digest = [](const std::string& bytes) {
        uint32_t hash = 2166136261u;
        for (const char byte : bytes)
        {
            hash = (hash ^ uint8_t(byte)) * 16777619u;
        }
        return hash;
    };
    plTestScene world;
    ASSERT_TRUE(plTestScene::Load(plTestWrite(SmallWorld(), plCollisionScene::c_currentVersion)));
    EXPECT_EQ(digest(plTestScene::Save()), 3336581431u);
    EXPECT_EQ(digest(plTestScene::Save(false)), 2759224294u);
}

TEST(CollisionSceneFile, TheTextFormLabelsEverySectionAndBreaksTheIndexListEverySixteenEntries)
{
    plTestScene world;
    ASSERT_TRUE(plTestScene::Load(plTestWrite(SmallWorld(), plCollisionScene::c_currentVersion)));
    const std::string text = plTestScene::Save(false);
    EXPECT_EQ(text.rfind("Physics Collision Scene \nVersion: 110 \n\nNo. Edges: 2 \n\nIndex grid size: ( 3 4 )\n", 0),
              0u);
    for (const char* label : {"No. Faces: 13 ", "Triangles: \n\n", "No. Areas: 8 \nNo. Surfaces: 8 \nNo. Normals: 8 \n",
                              "Default height: -40 \n", "Snap up distance: 0.5 \n\n", "Sub Grid Offsets: \n\n"})
    {
        EXPECT_NE(text.find(label), std::string::npos) << label;
    }
    // The face grid's index list, of more than sixteen entries: sixteen on its first line.
    const size_t list = text.find("Index List: \n\n", text.find("No. Faces: "));
    ASSERT_NE(list, std::string::npos);
    const size_t firstLine = list + std::string("Index List: \n\n").size();
    const std::string line = text.substr(firstLine, text.find('\n', firstLine) - firstLine);
    EXPECT_EQ(std::count(line.begin(), line.end(), ' '), 16) << line;
}

TEST(CollisionSceneFile, WritingKeepsTheVersionOfTheFacesRegistered)
{
    plTestScene world;
    // The empty faces of the start are written as the current version, whose section is the same.
    std::string empty = plTestScene::Save();
    ASSERT_GE(empty.size(), 8u);
    EXPECT_EQ(empty.substr(4, 4), std::string("\x6E\0\0\0", 4));
    EXPECT_TRUE(plTestScene::Load(empty));

    for (const int version : {plCollisionScene::c_faceVersion107, plCollisionScene::c_quadTreeVersion109})
    {
        ASSERT_TRUE(plTestScene::Load(plTestWrite(SmallWorld(), version)));
        const std::string saved = plTestScene::Save();
        EXPECT_EQ(uint8_t(saved[4]), version);
        EXPECT_TRUE(plTestScene::Load(saved)) << version;
    }
    // A version-109 file keeps its tree but answers nothing.
    const auto* const tree = dynamic_cast<const plCollisionSceneFaceDataQT*>(plCollisionScene::GetFaceData());
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->GetFaceCount(), 13);
    EXPECT_EQ(tree->GetNodeCount(), 5);
    EXPECT_EQ(tree->GetNodes()[1].m_parent, tree->GetNodes());
    EXPECT_EQ(tree->GetNodes()[0].m_parent, nullptr);
    EXPECT_EQ(tree->GetFaces()[3].m_flags, 0u);
    plSceneIntersectionResult result;
    EXPECT_FALSE(plCollisionScene::GetIntersection(result, mlVector3D(1, 1, 5), mlVector3D(1, 1, -5), 0.5f,
                                                   plCollisionScene::c_faceType));
    EXPECT_EQ(result.m_time, 2.0f);
}

TEST(CollisionSceneFile, AFileCutAnywhereFailsAndLeavesASceneSafeToQuery)
{
    plTestScene world;
    for (const int version : {plCollisionScene::c_currentVersion, plCollisionScene::c_faceVersion107,
                              plCollisionScene::c_quadTreeVersion109})
    {
        const std::string built = AsText(plTestWrite(SmallWorld(), version));
        ASSERT_TRUE(plTestScene::Load(built));
        const std::vector<Holding> whole = Holdings();
        for (size_t length = 0; length < built.size(); ++length)
        {
            ASSERT_TRUE(plTestScene::Load(built));
            ASSERT_FALSE(plTestScene::Load(built.substr(0, length))) << version << " cut at " << length;
            // The section being read when the file ended is left empty; those before it and, from the file before,
            // those after it are whole.
            const std::vector<Holding> held = Holdings();
            for (size_t section = 0; section < held.size(); ++section)
            {
                EXPECT_TRUE(held[section].count == 0 || held[section] == whole[section])
                    << version << " cut at " << length << ", section " << section;
            }
            QueryEverything();
        }
    }
}

TEST(CollisionSceneFile, GridsThatTheLookUpCannotFollowAreRefused)
{
    plTestScene world;
    const std::string built = AsText(plTestWrite(SmallWorld(), plCollisionScene::c_currentVersion));
    // The edge section's grid starts after the magic, the version and the edge count.
    constexpr size_t subGridSize = 4 + 4 + 4 + 12;
    const auto withWord = [&](size_t at, uint32_t value) {
        std::string damaged = built;
        for (int byte = 0; byte < 4; ++byte)
        {
            damaged[at + byte] = char(value >> (8 * byte));
        }
        return damaged;
    };
    for (const uint32_t size : {0u, 3u, 6u, 0x80000000u})
    {
        EXPECT_FALSE(plTestScene::Load(withWord(subGridSize, size))) << size;
        QueryEverything();
    }
    // An index grid entry that names a sub grid beyond the count.
    constexpr size_t indexGrid = subGridSize + 4 + 4 + 24;
    EXPECT_FALSE(plTestScene::Load(withWord(indexGrid, 0x00630063)));
    EXPECT_TRUE(plTestScene::Load(built));
}

namespace
{

/// A grid section by hand: every block empty, `subGrids` sub grids whose cells all name the empty list.
void WriteEmptyGrid(std::string& file, uint32_t columns, uint32_t rows, uint32_t subGrids, uint32_t subGridSize,
                    float inverseCellSize)
{
    const auto word = [&](uint32_t value) {
        for (int byte = 0; byte < 4; ++byte)
        {
            file += char(value >> (8 * byte));
        }
    };
    for (const uint32_t value : {columns, rows, subGrids, subGridSize, 0u, 0u, 0u, 0u})
    {
        word(value);
    }
    word(std::bit_cast<uint32_t>(inverseCellSize));
    word(std::bit_cast<uint32_t>(inverseCellSize));
    word(0);
    file += std::string(size_t(2) * columns * rows + size_t(2) * subGrids * subGridSize * subGridSize, '\0');
    file += std::string(size_t(4) * subGrids, '\0');
}

/// A scene file of no elements whose edges and faces have the grids given.
std::string EmptyScene(const std::function<void(std::string&)>& edgeGrid,
                       const std::function<void(std::string&)>& faceGrid)
{
    std::string file = "QUIB";
    const auto word = [&](uint32_t value) {
        for (int byte = 0; byte < 4; ++byte)
        {
            file += char(value >> (8 * byte));
        }
    };
    word(plCollisionScene::c_currentVersion);
    word(0);  // edges
    edgeGrid(file);
    word(0);  // faces
    word(0);  // thickness
    faceGrid(file);
    for (int value = 0; value < 5; ++value)
    {
        word(0);  // no areas, surfaces or normals; default height and snap-up distance 0
    }
    WriteEmptyGrid(file, 0, 0, 0, 0, 0.0f);
    return file;
}

}  // namespace

TEST(CollisionSceneFile, GridsOfNoCellsCostNothingHoweverLargeTheirSizes)
{
    plTestScene world;
    const std::string files[] = {
        // Empty blocks of the largest sub grids, 983040 cells along each side if they counted, which the edges'
        // overlap test would walk; a grid no columns wide, whose rows carry no bytes in the binary form.
        EmptyScene([](std::string& file) { WriteEmptyGrid(file, 30, 30, 0, 1 << 15, 1e6f); },
                   [](std::string& file) { WriteEmptyGrid(file, 0, 0x7FFFFFFF, 0, 0, 1e6f); }),
        // Sub grids but no rows: nearly 2^30 columns, none of them there.
        EmptyScene([](std::string& file) { WriteEmptyGrid(file, (1 << 30) - 1, 0, 4, 1, 1e9f); },
                   [](std::string& file) { WriteEmptyGrid(file, 0, 0, 0, 0, 0.0f); }),
    };
    for (const std::string& file : files)
    {
        ASSERT_TRUE(plTestScene::Load(file));
        EXPECT_EQ(plTestScene::Save(), file);
        // The text form of the same scene is as small, and reads back to the same file.
        const std::string text = plTestScene::Save(false);
        EXPECT_LT(text.size(), 4096u);
        ASSERT_TRUE(plTestScene::Load(text, false));
        EXPECT_EQ(plTestScene::Save(), file);
        ASSERT_TRUE(plTestScene::Load(file));
        plSceneIntersectionResult result;
        EXPECT_FALSE(plCollisionScene::GetIntersection(result, mlVector3D(-1, -1, 1), mlVector3D(2, 2, -1), 0.5f,
                                                       plCollisionScene::c_allTypes));
        QueryEverything();
    }
}
