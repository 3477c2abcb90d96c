// One frame of 100 and 1,000 actors of 30 bones, with 10 and with 1,000 keys a channel. Each bone has a rotation
// channel and the first bone a translation channel too, as a walk cycle has them (Linear splines, a key every tenth
// of a second), in one looped stream; every actor plays it
// from a time of its own and applies every frame, as though drawn. A frame is the animation manager's update: each
// actor resets its bones to the prototype's pose and applies the stream again. Playing forward moves each actor's
// key index by at most one key a frame from where it was, and a loop back to the start finds the first key at
// once, so the cost does not grow with the keys.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "ML_Quaternion.h"
#include "RU_AnimationActor.h"
#include "RU_AnimationManager.h"
#include "RU_AnimationPrototype.h"
#include "RU_AnimationRotation.h"
#include "RU_AnimationSplines.h"
#include "RU_AnimationStream.h"
#include "RU_AnimationTranslation.h"
#include "ZL_Scene.h"
#include "ZL_SceneNodeFactory.h"

namespace
{
constexpr int c_boneCount = 30;
constexpr float c_keySpacing = 0.1f;
constexpr float c_frame = 1.0f / 60.0f;

/// A chain of bones, each a little along the one before and turned a little.
std::unique_ptr<ruAnimationPrototype> MakeSkeleton()
{
    auto prototype = std::make_unique<ruAnimationPrototype>();
    prototype->SetName("AnimProto_Skeleton");
    zlSceneNode* parent = prototype.get();
    for (int bone = 0; bone < c_boneCount; ++bone)
    {
        auto* node = new zlSceneNode;
        node->SetName(("Bone" + std::to_string(bone)).c_str());
        node->SetLocalToParentTransform(mlTransform(mlQuaternion(mlVector3D(0, 0, 1), 0.05f), {0.1f, 0, 0}, 1.0f));
        node->SetParent(parent, 0);
        parent = node;
    }
    return prototype;
}

/// A rotation channel for every bone and a translation channel for the first, each with `keys` keys.
std::unique_ptr<ruAnimationStream> MakeStream(int keys)
{
    auto stream = std::make_unique<ruAnimationStream>();
    stream->SetName("Dance");
    ruAnimationControllerSetup setup;
    setup.m_playing = true;
    setup.m_playbackType = ruAnimationPlaybackType_Loop;
    stream->SetDefaultControllerSetup(setup);
    std::vector<float> times(static_cast<size_t>(keys));
    std::vector<mlVector4D> rotations(static_cast<size_t>(keys));
    std::vector<mlVector3D> offsets(static_cast<size_t>(keys));
    for (int bone = 0; bone < c_boneCount; ++bone)
    {
        for (int key = 0; key < keys; ++key)
        {
            const float time = c_keySpacing * static_cast<float>(key);
            const mlQuaternion turn(mlVector3D(0, 1, 0), std::sin(time + static_cast<float>(bone)));
            times[static_cast<size_t>(key)] = time;
            rotations[static_cast<size_t>(key)] = {turn.w, turn.x, turn.y, turn.z};
            offsets[static_cast<size_t>(key)] = {0.0f, 0.0f, 0.01f * std::cos(time)};
        }
        const std::string name = "Bone" + std::to_string(bone);
        auto* rotation = new ruAnimationRotation;
        rotation->SetName(name.c_str());
        rotation->SetSpline(new ruAnimationSplineLinear<mlVector4D>(keys, times.data(), rotations.data()));
        stream->AddChannel(rotation);
        if (bone == 0)
        {
            auto* translation = new ruAnimationTranslation;
            translation->SetName(name.c_str());
            translation->SetSpline(new ruAnimationSplineLinear<mlVector3D>(keys, times.data(), offsets.data()));
            stream->AddChannel(translation);
        }
    }
    return stream;
}

void AnimationActors(benchmark::State& state)
{
    const int actorCount = static_cast<int>(state.range(0));
    const int keys = static_cast<int>(state.range(1));
    zlSceneNodeFactory::Startup();
    zlSceneNodeFactory::RegisterClass("SceneNode", typeid(zlSceneNode),
                                      zlSceneNodeMakerTemplate<zlSceneNode>::CreateInstance);
    {
        const std::unique_ptr<ruAnimationPrototype> skeleton = MakeSkeleton();
        const std::unique_ptr<ruAnimationStream> stream = MakeStream(keys);
        std::vector<std::unique_ptr<ruAnimationActor>> actors;
        for (int index = 0; index < actorCount; ++index)
        {
            actors.push_back(std::make_unique<ruAnimationActor>(skeleton.get()));
            actors.back()->SetAlwaysApply(true);
            actors.back()->RegisterAnimation(stream.get())->SetTime(0.37f * static_cast<float>(index));
        }
        for (auto _ : state)
        {
            ruAnimationManager::Update(c_frame);
        }
        state.counters["bones"] = benchmark::Counter(static_cast<double>(actorCount * c_boneCount),
                                                     benchmark::Counter::kIsIterationInvariantRate);
    }
    zlSceneNodeFactory::Shutdown();
}
}  // namespace

BENCHMARK(AnimationActors)
    ->Name("Animation/Actors")
    ->ArgNames({"actors", "keys"})
    ->Args({100, 10})
    ->Args({1000, 10})
    ->Args({100, 1000})
    ->Args({1000, 1000})
    ->Unit(benchmark::kMicrosecond);
