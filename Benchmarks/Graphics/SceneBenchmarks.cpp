#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "ML_Matrix3x4.h"
#include "QL_MemoryStreams.h"
#include "QL_Serialiser.h"
#include "ZL_Camera.h"
#include "ZL_DisplayListPerNode.h"
#include "ZL_Scene.h"
#include "ZL_SceneManager.h"
#include "ZL_SceneNodeFactory.h"
#include "ZL_SceneNodeSerialisationState.h"
#include "ZL_SceneOptimiser.h"
#include "ZL_SceneTraversalInfo.h"
#include "ZL_SceneUtil.h"
#include "ZL_Viewport.h"

// Culling and loading scenes of 1,000 and 10,000 nodes, as deep random trees and as flat ones (every node a
// child of the root), culled as they lie in memory once loaded. Ten times the nodes should cost at most fifteen
// times the time.

namespace
{
/// xorshift32, so that every run builds the same scene.
class Random
{
public:
    uint32_t Next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    float Uniform(float lowest, float highest)
    {
        return lowest + (highest - lowest) * static_cast<float>(Next() >> 8) / 16777216.0f;
    }

private:
    uint32_t m_state = 2463534242u;
};

/// Nodes spread through a box ahead of the camera, each with a sphere; about half of them in view.
std::unique_ptr<zlScene> BuildScene(int count, bool flat)
{
    Random random;
    auto scene = std::make_unique<zlScene>();
    scene->SetName("bench");
    std::vector<zlSceneNode*> nodes{scene.get()};
    for (int index = 0; index < count; ++index)
    {
        auto* node = new zlSceneNode;
        node->SetAttribute(zlSceneNodeAttribute_Visible);
        zlSceneNode* parent = flat ? scene.get() : nodes[random.Next() % nodes.size()];
        node->SetParentAfter(parent, nullptr);
        const float spread = flat || parent == scene.get() ? 400.0f : 20.0f;
        node->SetPosition(mlVector3D(random.Uniform(-spread, spread), random.Uniform(-spread, spread),
                                     parent == scene.get() ? random.Uniform(0.0f, 800.0f) : random.Uniform(-20, 20)));
        node->SetBoundingVolume(zlBoundingVolume(mlVector3D(), random.Uniform(0.5f, 3.0f)));
        nodes.push_back(node);
    }
    return scene;
}

/// The node factory with the classes these scenes use, while the benchmarks run.
struct Factory
{
    Factory()
    {
        zlSceneNodeFactory::Startup();
        zlSceneNodeFactory::RegisterClass("SceneNode", typeid(zlSceneNode),
                                          zlSceneNodeMakerTemplate<zlSceneNode>::CreateInstance);
        zlSceneNodeFactory::RegisterClass("Scene", typeid(zlScene), zlSceneNodeMakerTemplate<zlScene>::CreateInstance);
    }
    Factory(const Factory&) = delete;
    Factory& operator=(const Factory&) = delete;
    ~Factory() { zlSceneNodeFactory::Shutdown(); }
};

/// The scene as a game has it: written to a file and read back, so that its nodes lie in memory in file order.
std::vector<char> WriteScene(int count, bool flat, int& size)
{
    std::vector<char> file(static_cast<size_t>(count) * 192 + 4096);
    std::unique_ptr<zlScene> scene = BuildScene(count, flat);
    zlSceneOptimiser::Optimise(scene.get(), zlSceneOptimiser::Recurse | zlSceneOptimiser::UpdateBoundingVolumeTree,
                               nullptr);
    qlBinaryMemoryOutputStream output(file.data(), static_cast<int>(file.size()));
    qlSerialiser serialiser(&output);
    scene->Serialise(serialiser);
    size = output.Tell();
    return file;
}

std::unique_ptr<zlSceneNode> ReadScene(std::vector<char>& file, int size)
{
    qlBinaryMemoryInputStream input(file.data(), size);
    qlSerialiser serialiser(&input);
    std::unique_ptr<zlSceneNode> root(zlInternal_CreateSceneNodeFromSerialiser(serialiser));
    return serialiser.Good() ? std::move(root) : nullptr;
}

void SceneCull(benchmark::State& state, bool flat)
{
    const Factory factory;
    int size = 0;
    std::vector<char> file = WriteScene(static_cast<int>(state.range(0)), flat, size);
    const std::unique_ptr<zlSceneNode> scene = ReadScene(file, size);
    if (!scene)
    {
        state.SkipWithError("the scene did not read back");
        return;
    }
    // Files never carry the visible bit: the classes that draw set it themselves, as these plain nodes do here.
    for (zlSceneNode* node = scene.get(); node != nullptr;
         node = zlSceneUtil::GetNextInTreeTraversal(scene.get(), node))
    {
        node->SetAttribute(zlSceneNodeAttribute_Visible);
    }
    zlCamera camera;
    camera.SetClipRange(1.0f, 1000.0f);
    zlViewport viewport;
    viewport.SetScreenRect({0.0f, 0.0f, 640.0f, 480.0f});
    zlDisplayListPerNode list(static_cast<int>(state.range(0)) + 1);
    zlDisplayList* lists[zlSceneTraversalInfo::c_maxDisplayLists] = {&list};
    for (auto _ : state)
    {
        list.Clear();
        zlSceneTraversalInfo traversal(lists, zlSceneTraversalInfo::c_maxDisplayLists, viewport,
                                       zlSceneNodeAttribute_Displayable, zlSceneNodeAttribute_Displayable, camera);
        traversal.PushMatrix(mlMatrix3x4Identity);
        zlSceneTraversalInfo::SetTraversalInfo(traversal);
        scene->Cull();
        benchmark::DoNotOptimize(list.GetNodeCount());
    }
    state.counters["listed"] = static_cast<double>(list.GetNodeCount());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void SceneLoad(benchmark::State& state, bool flat)
{
    const Factory factory;
    int size = 0;
    std::vector<char> file = WriteScene(static_cast<int>(state.range(0)), flat, size);
    for (auto _ : state)
    {
        std::unique_ptr<zlSceneNode> root = ReadScene(file, size);
        benchmark::DoNotOptimize(root.get());
        if (!root)
        {
            state.SkipWithError("the scene did not read back");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * size);
}
}  // namespace

BENCHMARK_CAPTURE(SceneCull, Tree, false)->Name("Scene/Cull")->Arg(1000)->Arg(10000);
BENCHMARK_CAPTURE(SceneCull, Flat, true)->Name("Scene/Cull/Flat")->Arg(1000)->Arg(10000);
BENCHMARK_CAPTURE(SceneLoad, Tree, false)->Name("Scene/Load")->Arg(1000)->Arg(10000);
BENCHMARK_CAPTURE(SceneLoad, Flat, true)->Name("Scene/Load/Flat")->Arg(1000)->Arg(10000);
