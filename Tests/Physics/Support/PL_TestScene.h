#pragma once

#include "AU_CollisionScene.h"
#include "PL_CollisionManager.h"
#include "PL_CollisionScene.h"
#include "QL_Serialiser.h"
#include "QL_TestStreams.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

/// The collision manager and scene, started for one test and stopped after it.
class plTestScene
{
public:
    static constexpr int c_materials = 16;

    plTestScene()
    {
        plCollisionManager::Startup(1, 1, 1, c_materials);
        plCollisionScene::Startup();
    }
    ~plTestScene()
    {
        plCollisionScene::Shutdown();
        plCollisionManager::Shutdown();
    }
    plTestScene(const plTestScene&) = delete;
    plTestScene& operator=(const plTestScene&) = delete;

    /// Reads a scene file, in either form; Serialise's answer.
    static bool Load(const std::string& bytes, bool binary = true)
    {
        const std::unique_ptr<qlStream> stream = qlTestInput(binary, bytes);
        qlSerialiser serialiser(stream.get());
        return plCollisionScene::Serialise(serialiser);
    }
    static bool Load(const std::vector<uint8_t>& bytes) { return Load(std::string(bytes.begin(), bytes.end())); }

    /// The scene written in either form; empty when Serialise refuses.
    static std::string Save(bool binary = true)
    {
        qlTestOutput output(binary, 1 << 22);
        qlSerialiser serialiser(&output.Stream());
        if (!plCollisionScene::Serialise(serialiser))
        {
            return {};
        }
        return output.Text();
    }
};

/// A random height field: a lattice of `columns` x `rows` quads of `spacingX` x `spacingY` from the origin, each
/// split into two triangles that face up, with heights from 0 to `relief`.
inline std::vector<auSceneTriangle> plTestHeightField(int columns, int rows, float spacingX, float spacingY,
                                                      float relief, uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> height(0.0f, relief);
    std::vector<float> heights(size_t(columns + 1) * size_t(rows + 1));
    for (float& z : heights)
    {
        z = height(random);
    }
    const auto vertex = [&](int i, int j) {
        return auVector{float(i) * spacingX, float(j) * spacingY, heights[size_t(i) + size_t(columns + 1) * size_t(j)]};
    };
    std::vector<auSceneTriangle> triangles;
    for (int j = 0; j < rows; ++j)
    {
        for (int i = 0; i < columns; ++i)
        {
            triangles.push_back({vertex(i, j), vertex(i + 1, j), vertex(i + 1, j + 1)});
            triangles.push_back({vertex(i, j), vertex(i + 1, j + 1), vertex(i, j + 1)});
        }
    }
    return triangles;
}

/// The areas of a height map over the same triangles.
inline std::vector<auSceneHeightArea> plTestAreas(const std::vector<auSceneTriangle>& triangles)
{
    std::vector<auSceneHeightArea> areas;
    for (const auSceneTriangle& triangle : triangles)
    {
        areas.push_back({triangle.v0, triangle.v1, triangle.v2});
    }
    return areas;
}

/// The scene file's bytes; fails the test when the builder refuses.
inline std::vector<uint8_t> plTestWrite(const auCollisionScene& scene, int version)
{
    std::string error;
    std::vector<uint8_t> bytes = scene.Write(version, &error);
    EXPECT_FALSE(bytes.empty()) << error;
    return bytes;
}
