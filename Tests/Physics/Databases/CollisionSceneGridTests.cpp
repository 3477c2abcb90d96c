#include "PL_CollisionSceneEdgeData.h"
#include "PL_CollisionSceneFaceDataTwo.h"
#include "PL_SceneIntersectionResult.h"
#include "PL_TestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

namespace
{

/// The elements that the grid lists in cell (x, y), in list order.
std::vector<int32_t> Listed(const plCollisionSceneGrid& grid, int32_t x, int32_t y)
{
    std::vector<int32_t> listed;
    grid.ForEachInList(grid.GetListStart(x, y), [&](int32_t element) {
        listed.push_back(element);
        return true;
    });
    return listed;
}

}  // namespace

TEST(CollisionSceneGrid, CoordinatesTruncateTowardZeroAndNaNFallsOutside)
{
    const std::pair<float, int32_t> cases[] = {
        {0.0f, 0},
        {3.7f, 3},
        {-0.5f, 0},  // up to one cell below the corner still counts as cell 0
        {-1.0f, plCollisionSceneGrid::c_outside},
        {-1e30f, plCollisionSceneGrid::c_outside},
        {std::numeric_limits<float>::quiet_NaN(), plCollisionSceneGrid::c_outside},
        {1e30f, plCollisionSceneGrid::c_maxCells},
        {std::numeric_limits<float>::infinity(), plCollisionSceneGrid::c_maxCells},
    };
    for (const auto& [coordinate, cell] : cases)
    {
        EXPECT_EQ(plCollisionSceneGrid::ToCell(coordinate), cell) << coordinate;
    }
}

TEST(CollisionSceneGrid, EveryCellFindsItsOwnListForEachSubGridSize)
{
    constexpr int cells = 4;
    plTestScene world;
    for (const int size : {1, 2, 4})
    {
        // A short edge in every cell, but none in the last block, which stays empty.
        auCollisionScene scene;
        scene.grid = {.minX = 10.0f,
                      .minY = -5.0f,
                      .cellSizeX = 2.0f,
                      .cellSizeY = 0.5f,
                      .blocksX = cells / size,
                      .blocksY = cells / size,
                      .subGridSize = size};
        std::vector<std::pair<int, int>> owners;
        for (int y = 0; y < cells; ++y)
        {
            for (int x = 0; x < cells; ++x)
            {
                if (x >= cells - size && y >= cells - size)
                {
                    continue;
                }
                const float centreX = 10.0f + 2.0f * (float(x) + 0.5f);
                const float centreY = -5.0f + 0.5f * (float(y) + 0.5f);
                scene.edges.push_back({{centreX - 0.1f, centreY, 0}, {centreX + 0.1f, centreY, 0}, {0, 1, 0}});
                owners.emplace_back(x, y);
            }
        }
        ASSERT_TRUE(plTestScene::Load(plTestWrite(scene, plCollisionScene::c_currentVersion))) << size;
        const plCollisionSceneGrid& grid =
            static_cast<const plCollisionSceneEdgeData*>(plCollisionScene::GetEdgeData())->GetGrid();
        for (int y = -1; y <= cells; ++y)
        {
            for (int x = -1; x <= cells; ++x)
            {
                const auto owner = std::find(owners.begin(), owners.end(), std::pair{x, y});
                const std::vector<int32_t> expected = owner != owners.end()
                                                          ? std::vector<int32_t>{int32_t(owner - owners.begin())}
                                                          : std::vector<int32_t>{};
                EXPECT_EQ(Listed(grid, x, y), expected) << "size " << size << " cell " << x << ", " << y;
            }
        }
    }
}

TEST(CollisionSceneGrid, FacesGoIntoEveryCellThatTheirPointsFallInAndRaysFindThemFromEitherSide)
{
    // Cells of 2 x 0.5 from (10, -5), four a side; a face is named by its flags' low bits.
    constexpr float minX = 10.0f;
    constexpr float minY = -5.0f;
    constexpr float sizeX = 2.0f;
    constexpr float sizeY = 0.5f;
    constexpr int cells = 4;
    constexpr uint32_t faceFlag = plCollisionFaceTwo::c_faceFlag;
    const auto at = [](float column, float row, float z = 0.0f) {
        return auVector{minX + sizeX * column, minY + sizeY * row, z};
    };
    struct Placed
    {
        auSceneTriangle face;
        int firstColumn, lastColumn, firstRow, lastRow;
    };
    const Placed placed[] = {
        // Ends on the edge between columns 1 and 2 and on that between rows 0 and 1: the engine counts the points
        // on those edges to column 2 and row 1, and the neighbour that shares the first carries other flags, which
        // an ignore mask may tell apart.
        {{at(2.0f, 0.5f), at(2.0f, 1.0f), at(1.25f, 0.5f), faceFlag | 1}, 1, 2, 0, 1},
        // Its neighbour across the column edge, starting on it.
        {{at(2.0f, 0.5f), at(2.75f, 0.5f), at(2.0f, 1.0f), faceFlag | 2}, 2, 2, 0, 1},
        // Walls of no width in plan, standing on a column's and on a row's edge: the cell above the edge.
        {{at(2.0f, 1.25f), at(2.0f, 1.75f), at(2.0f, 1.25f, 1.0f), faceFlag | 3}, 2, 2, 1, 1},
        {{at(0.25f, 2.0f), at(0.75f, 2.0f), at(0.25f, 2.0f, 1.0f), faceFlag | 4}, 0, 0, 2, 2},
        // Reaching the grid's far corner: the last column and row, as nothing lies beyond.
        {{at(2.5f, 3.0f), at(4.0f, 3.0f), at(4.0f, 4.0f), faceFlag | 5}, 2, 3, 3, 3},
    };
    plTestScene world;
    auCollisionScene scene;
    scene.grid = {minX, minY, sizeX, sizeY, cells / 2, cells / 2, 2};
    for (const Placed& entry : placed)
    {
        scene.triangles.push_back(entry.face);
    }
    ASSERT_TRUE(plTestScene::Load(plTestWrite(scene, plCollisionScene::c_currentVersion)));
    const plCollisionSceneGrid& grid =
        static_cast<const plCollisionSceneFaceDataTwo*>(plCollisionScene::GetFaceData())->GetGrid();
    for (int y = -1; y <= cells; ++y)
    {
        for (int x = -1; x <= cells; ++x)
        {
            std::vector<int32_t> expected;
            for (size_t face = 0; face < std::size(placed); ++face)
            {
                const Placed& entry = placed[face];
                if (x >= entry.firstColumn && x <= entry.lastColumn && y >= entry.firstRow && y <= entry.lastRow)
                {
                    expected.push_back(int32_t(face));
                }
            }
            EXPECT_EQ(Listed(grid, x, y), expected) << "cell " << x << ", " << y;
        }
    }

    // Rays through the flat faces' plane z = 0 halfway: from the first face's column, from its neighbour's, and
    // straight down the edge they share, where both hit at once and the neighbour, later in the list, wins.
    const struct
    {
        auVector from, to;
        uint32_t face;
    } rays[] = {
        {at(1.95f, 0.6f, 1.0f), at(1.95f, 0.6f, -1.0f), 1}, {at(2.45f, 0.6f, 1.0f), at(1.45f, 0.6f, -1.0f), 1},
        {at(1.55f, 0.6f, 1.0f), at(2.55f, 0.6f, -1.0f), 2}, {at(2.0f, 0.6f, 1.0f), at(2.0f, 0.6f, -1.0f), 2},
        {at(3.95f, 3.9f, 1.0f), at(3.95f, 3.9f, -1.0f), 5},
    };
    for (const auto& ray : rays)
    {
        plSceneIntersectionResult result;
        const mlVector3D from(ray.from.x, ray.from.y, ray.from.z);
        const mlVector3D to(ray.to.x, ray.to.y, ray.to.z);
        EXPECT_TRUE(plCollisionScene::GetIntersection(result, from, to, plCollisionScene::c_faceType)) << ray.face;
        EXPECT_FLOAT_EQ(result.m_time, 0.5f) << ray.face;
        EXPECT_EQ(result.m_flags, faceFlag | ray.face);
    }
}

TEST(CollisionSceneGrid, ARayDownTheLastEdgeOfAFaceFindsItWhereTheEngineCountsThatEdgeToTheNextCell)
{
    // Cells of 8 from x = -1000: x = 24 is the lower edge of column 128, and the points of a face that ends there
    // fall into column 128 as well, its edge and, as x - (-1000) rounds up to 1024, the floats just below it.
    constexpr float edgeX = 24.0f;
    constexpr float justInside = 23.99998f;
    ASSERT_LT(justInside, edgeX);
    ASSERT_EQ(plCollisionSceneGrid::ToCell((justInside + 1000.0f) * 0.125f), 128);
    const auto floor = [](float fromX, float toX) {
        return std::vector<auSceneTriangle>{{{fromX, 0, 0}, {toX, 0, 0}, {toX, 7, 0}},
                                            {{fromX, 0, 0}, {toX, 7, 0}, {fromX, 7, 0}}};
    };
    std::vector<auSceneTriangle> closed = floor(16.0f, edgeX);
    for (const auSceneTriangle& beyond : floor(edgeX, 32.0f))
    {
        closed.push_back(beyond);
    }
    const struct
    {
        std::vector<auSceneTriangle> faces;
        float x;
        const char* what;
    } cases[] = {
        {floor(16.0f, edgeX), edgeX, "on the edge of a floor's end"},
        {closed, justInside, "just inside the first of two floors that meet on the edge"},
    };
    plTestScene world;
    for (const auto& [faces, x, what] : cases)
    {
        for (const int version : {plCollisionScene::c_currentVersion, plCollisionScene::c_faceVersion107})
        {
            auCollisionScene scene;
            scene.grid = {.minX = -1000.0f,
                          .minY = 0.0f,
                          .cellSizeX = 8.0f,
                          .cellSizeY = 8.0f,
                          .blocksX = 9,
                          .blocksY = 1,
                          .subGridSize = 16};
            scene.triangles = faces;
            ASSERT_TRUE(plTestScene::Load(plTestWrite(scene, version)));
            plSceneIntersectionResult result;
            EXPECT_TRUE(plCollisionScene::GetIntersection(result, mlVector3D(x, 3.0f, 1.0f), mlVector3D(x, 3.0f, -1.0f),
                                                          plCollisionScene::c_faceType))
                << what << ", version " << version;
            EXPECT_FLOAT_EQ(result.m_time, 0.5f) << what << ", version " << version;
        }
    }
}

TEST(CollisionSceneGrid, AMeshOnCellEdgesListsEachCellItsOwnFacesAndRaysOnEveryEdgeStillFindIt)
{
    // Quads of one cell from (1, 1), over a grid from the origin, where the floats just short of a cell line stay in
    // the cell before it; vertical rays every quarter cell against the same mesh in a single cell. On a line between
    // two faces' cells the faces that share it answer by their own float tests, which need not agree: those rays are
    // left out, but not those on the mesh's border.
    constexpr int quads = 4;
    auCollisionScene scene;
    scene.triangles = plTestHeightField(quads, quads, 1.0f, 1.0f, 0.8f, 17);
    for (auSceneTriangle& face : scene.triangles)
    {
        for (auVector* corner : {&face.v0, &face.v1, &face.v2})
        {
            corner->x += 1.0f;
            corner->y += 1.0f;
        }
    }
    const auSceneGrid cells{.blocksX = 2, .blocksY = 2, .subGridSize = 4};
    const auSceneGrid oneCell{.minX = -1.0f,
                              .minY = -1.0f,
                              .cellSizeX = 100.0f,
                              .cellSizeY = 100.0f,
                              .blocksX = 1,
                              .blocksY = 1,
                              .subGridSize = 1};
    const auto castRays = [] {
        std::vector<plSceneIntersectionResult> answers;
        for (float x = 0.5f; x <= quads + 1.5f; x += 0.25f)
        {
            for (float y = 0.5f; y <= quads + 1.5f; y += 0.25f)
            {
                const auto betweenFaces = [](float v) { return v > 1.0f && v < quads + 1.0f && v == std::floor(v); };
                if (betweenFaces(x) || betweenFaces(y))
                {
                    continue;
                }
                plSceneIntersectionResult result;
                plCollisionScene::GetIntersection(result, mlVector3D(x, y, 5.0f), mlVector3D(x, y, -5.0f),
                                                  plCollisionScene::c_faceType);
                answers.push_back(result);
            }
        }
        return answers;
    };
    plTestScene world;
    for (const int version : {plCollisionScene::c_currentVersion, plCollisionScene::c_faceVersion107})
    {
        scene.grid = cells;
        ASSERT_TRUE(plTestScene::Load(plTestWrite(scene, version)));
        // Inside the mesh, short of its last cells, a cell of the current layout lists its quad's two faces alone.
        for (int x = 1; x < quads && version == plCollisionScene::c_currentVersion; ++x)
        {
            const plCollisionSceneGrid& grid =
                static_cast<const plCollisionSceneFaceDataTwo*>(plCollisionScene::GetFaceData())->GetGrid();
            for (int y = 1; y < quads; ++y)
            {
                const int32_t first = 2 * ((x - 1) + quads * (y - 1));
                std::vector<int32_t> listed = Listed(grid, x, y);
                std::sort(listed.begin(), listed.end());
                EXPECT_EQ(listed, (std::vector<int32_t>{first, first + 1})) << "cell " << x << ", " << y;
            }
        }

        const std::vector<plSceneIntersectionResult> throughGrid = castRays();
        scene.grid = oneCell;
        ASSERT_TRUE(plTestScene::Load(plTestWrite(scene, version)));
        const std::vector<plSceneIntersectionResult> everyFace = castRays();
        int hits = 0;
        for (size_t ray = 0; ray < everyFace.size(); ++ray)
        {
            hits += everyFace[ray].m_time < 1.0f ? 1 : 0;
            EXPECT_EQ(throughGrid[ray].m_time < 1.0f, everyFace[ray].m_time < 1.0f)
                << everyFace[ray].m_position.x << ", " << everyFace[ray].m_position.y << ", version " << version;
            EXPECT_EQ(throughGrid[ray].m_time, everyFace[ray].m_time) << ray << ", version " << version;
        }
        EXPECT_GT(hits, 100) << version;
    }
}
