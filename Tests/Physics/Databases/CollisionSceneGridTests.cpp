#include "PL_CollisionSceneEdgeData.h"
#include "PL_CollisionSceneFaceDataTwo.h"
#include "PL_SceneIntersectionResult.h"
#include "PL_TestScene.h"

#include <gtest/gtest.h>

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

TEST(CollisionSceneGrid, FacesGoIntoTheCellsTheyOverlapAndRaysFindThemFromEitherSide)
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
        // Ends on the edge between columns 1 and 2, along which it has an edge of its own.
        {{at(2.0f, 0.5f), at(2.0f, 1.0f), at(1.25f, 0.5f), faceFlag | 1}, 1, 1, 0, 0},
        // Its neighbour across that edge, starting on it.
        {{at(2.0f, 0.5f), at(2.75f, 0.5f), at(2.0f, 1.0f), faceFlag | 2}, 2, 2, 0, 0},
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
    // straight down the edge they share, which the engine counts to the neighbour's column.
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
