#include "PL_CollisionSceneEdgeData.h"
#include "PL_TestScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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
                std::vector<int32_t> listed;
                grid.ForEachInList(grid.GetListStart(x, y), [&](int32_t edge) {
                    listed.push_back(edge);
                    return true;
                });
                const auto owner = std::find(owners.begin(), owners.end(), std::pair{x, y});
                const std::vector<int32_t> expected = owner != owners.end()
                                                          ? std::vector<int32_t>{int32_t(owner - owners.begin())}
                                                          : std::vector<int32_t>{};
                EXPECT_EQ(listed, expected) << "size " << size << " cell " << x << ", " << y;
            }
        }
    }
}
