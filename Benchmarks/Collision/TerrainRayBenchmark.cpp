// One nearest-hit ray of 10 m, from just above a hilly mesh of 128 x 128 one-metre quads, through the collision
// scene's ray query. The mesh is a version-110 face database over a grid of one-metre cells.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "AU_CollisionScene.h"
#include "PL_CollisionManager.h"
#include "PL_CollisionScene.h"
#include "PL_SceneIntersectionResult.h"
#include "QL_MemoryStreams.h"
#include "QL_Serialiser.h"

namespace
{

constexpr int c_quads = 128;
/// Cells of one quad: a cell then lists that quad's two triangles alone.
constexpr int c_cellQuads = 1;
constexpr float c_cellSize = static_cast<float>(c_cellQuads);
constexpr int c_subGridSize = 4;
constexpr int c_rayCount = 65536;
constexpr float c_rayLength = 10.0f;
/// Room for the scene's three surface materials.
constexpr int c_materials = 4;

// Stays within -4 to 4. The mesh's vertices and the rays' starts both use it, so a start can be
// put above the ground without a query.
float Height(float x, float y)
{
    return 3.0f * std::sin(x * 0.15f) * std::cos(y * 0.13f) + std::sin(x * 0.5f + y * 0.4f);
}

// Makes two triangles a quad, 32,768 in all, and returns them in the file form that Serialise
// reads back.
std::vector<uint8_t> TerrainFile()
{
    auCollisionScene scene;
    // 128 / 1 / 4 gives 32 sub-grids a side, and 32 x 4 cells of 1 m span the mesh's 128 m. The
    // divisions must come out even, or the grid would stop short of the far sides.
    scene.grid = {0.0f,
                  0.0f,
                  c_cellSize,
                  c_cellSize,
                  c_quads / c_cellQuads / c_subGridSize,
                  c_quads / c_cellQuads / c_subGridSize,
                  c_subGridSize};
    const auto vertex = [](int x, int y) {
        return auVector{static_cast<float>(x), static_cast<float>(y),
                        Height(static_cast<float>(x), static_cast<float>(y))};
    };
    for (int y = 0; y < c_quads; ++y)
    {
        for (int x = 0; x < c_quads; ++x)
        {
            // Both triangles wind counter-clockwise seen from above and share the diagonal from (x
            // + 1, y) to (x, y + 1).
            scene.triangles.push_back({vertex(x, y), vertex(x + 1, y), vertex(x, y + 1)});
            scene.triangles.push_back({vertex(x + 1, y), vertex(x + 1, y + 1), vertex(x, y + 1)});
        }
    }
    std::string error;
    return scene.Write(plCollisionScene::c_currentVersion, &error);
}

void CollisionTerrainRay(benchmark::State& state)
{
    plCollisionManager::Startup(1, 1, 1, c_materials);
    plCollisionScene::Startup();
    std::vector<uint8_t> bytes = TerrainFile();
    // The stream gets a bare pointer into bytes, which therefore has to outlive it.
    qlBinaryMemoryInputStream stream(bytes.data(), static_cast<int>(bytes.size()));
    qlSerialiser serialiser(&stream);
    // The empty test comes first, so Serialise is not tried on a terrain that was not written.
    if (bytes.empty() || !plCollisionScene::Serialise(serialiser))
    {
        // After this the timed loop runs no iterations, but both shutdowns below still happen.
        state.SkipWithError("the terrain did not load");
    }

    std::mt19937 random(1);
    // Starts keep a ray's length, 10 m, from each side, so no ray can pass the mesh's edge.
    std::uniform_real_distribution<float> place(10.0f, 118.0f);
    // The least lift exceeds the gap between Height's curve and the flat triangles, so every start
    // is above the mesh.
    std::uniform_real_distribution<float> lift(0.5f, 3.0f);
    std::normal_distribution<float> normal;
    std::vector<std::pair<mlVector3D, mlVector3D>> rays(c_rayCount);
    for (auto& [from, to] : rays)
    {
        const float x = place(random);
        const float y = place(random);
        from = mlVector3D(x, y, Height(x, y) + lift(random));
        // Three normal deviates, once normalised, spread directions evenly over the sphere; rays
        // that point upwards may miss, hence the hitShare counter.
        mlVector3D direction(normal(random), normal(random), normal(random));
        direction.Normalise();
        to = from + direction * c_rayLength;
    }

    size_t next = 0;
    size_t hits = 0;
    plSceneIntersectionResult result;
    for (auto _ : state)
    {
        // The rays are made before timing starts and reused in turn: iteration 65,536 takes ray 0
        // again.
        const auto& [from, to] = rays[next++ % rays.size()];
        hits += plCollisionScene::GetIntersection(result, from, to, plCollisionScene::c_allTypes) ? 1 : 0;
    }
    state.counters["hitShare"] = static_cast<double>(hits) / static_cast<double>(next);
    plCollisionScene::Shutdown();
    plCollisionManager::Shutdown();
}

}  // namespace

BENCHMARK(CollisionTerrainRay)->Name("Collision/TerrainRay");
