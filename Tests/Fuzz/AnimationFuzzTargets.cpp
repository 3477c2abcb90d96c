#include <memory>
#include <string>
#include <typeinfo>

#include "AnimationTestScene.h"
#include "AnimationTestSupport.h"
#include "FuzzFiles.h"
#include "FuzzRecordSeeds.h"
#include "FuzzTargets.h"
#include "NUX_FatalError.h"
#include "QL_Serialiser.h"
#include "QL_TestStreams.h"
#include "RUX_AnimationSoundController.h"
#include "RUX_AnimationSoundSource.h"
#include "RU_AnimationAbsoluteRotation.h"
#include "RU_AnimationActor.h"
#include "RU_AnimationManager.h"
#include "RU_AnimationPrototype.h"
#include "RU_AnimationRotation.h"
#include "RU_AnimationScale.h"
#include "RU_AnimationScript.h"
#include "RU_AnimationScriptEvent.h"
#include "RU_AnimationSourceSet.h"
#include "RU_AnimationStream.h"
#include "RU_AnimationTranslation.h"
#include "RU_AnimationVisibility.h"
#include "TestDisc.h"
#include "ZL_SceneNodeFactory.h"
#include "ZL_SceneNodeSerialisationState.h"

namespace
{

constexpr float c_frameTime = 1.0f / 60.0f;
constexpr int c_animationFrames = 3;
constexpr size_t c_soundFiles = 2;  // the source's record, the file that it names
constexpr const char* c_soundFile = "SOUND.BIN";
constexpr float c_soundSteps[] = {0.25f, 1.0f, -0.5f, 3.0f, 0.0f};

/// Where a WAV file holds its "data" tag and size word.
constexpr int c_wavDataTagOffset = 36;

/// A sound file of `bytes` bytes with its "data" tag and size word where a WAV file has them.
std::vector<uint8_t> SoundFile(size_t bytes, uint32_t dataBytes)
{
    return SoundSampleFile(bytes, c_wavDataTagOffset, dataBytes);
}

/// "Wave", 2 s, looped: the root moves along x, the upper arm turns, the lower one grows, shows and is turned.
ruAnimationStream* MakeWave()
{
    auto* wave = new ruAnimationStream;
    wave->SetName("Wave");
    ruAnimationControllerSetup setup;
    setup.m_playing = true;
    setup.m_playbackType = ruAnimationPlaybackType_Loop;
    wave->SetDefaultControllerSetup(setup);
    const mlVector3D zAxis(0.0f, 0.0f, 1.0f);
    auto* translation = new ruAnimationTranslation;
    translation->SetName("Root");
    translation->SetSpline(MakeLinear<mlVector3D>({{0.0f, {0, 0, 0}}, {1.0f, {1, 0, 0}}, {2.0f, {2, 0, 0}}}));
    auto* rotation = new ruAnimationRotation;
    rotation->SetName("Upper");
    rotation->SetSpline(MakeLinear<mlVector4D>({{0.0f, {-1, 0, 0, 0}}, {2.0f, -1.0f * RotationValue(zAxis, 1.0f)}}));
    auto* scale = new ruAnimationScale;
    scale->SetName("Lower");
    scale->SetSpline(MakeLinear<float>({{0.0f, 1.0f}, {2.0f, 3.0f}}));
    auto* visibility = new ruAnimationVisibility;
    visibility->SetName("Lower");
    visibility->SetSpline(MakeLinear<float>({{0.0f, 1.0f}, {2.0f, 0.0f}}));
    auto* absolute = new ruAnimationAbsoluteRotation;
    absolute->SetName("Lower");
    absolute->SetSpline(MakeLinear<mlVector4D>({{0.0f, RotationValue(zAxis, 0.2f)}}));
    for (ruAnimationChannel* channel :
         std::initializer_list<ruAnimationChannel*>{translation, rotation, scale, visibility, absolute})
    {
        wave->AddChannel(channel);
    }
    return wave;
}

/// The arm's prototype, a source set of a stream, a script and a sound, and an embedded actor that plays them.
std::unique_ptr<zlSceneNode> MakeWorld()
{
    auto world = std::make_unique<zlSceneNode>();
    world->SetName("World");
    ArmPrototype::Build()->SetParent(world.get(), zlSceneNode::c_lastPosition);
    auto* set = new ruAnimationSourceSet;
    set->SetName("ArmSet");
    set->AddAnimationSource(MakeWave());
    auto* script = new ruAnimationScript;
    script->SetName("Conductor");
    script->SetLength(4.0f);
    ruAnimationScriptEvent* fade = script->GetNewScriptEvent("Wave");
    fade->m_type = OsterikScriptEventType_Weight;
    fade->m_startTime = 0.0f;
    fade->m_endTime = 2.0f;
    fade->SetValue1Float(0.0f);
    fade->m_value2 = 1.0f;
    set->AddAnimationSource(script);
    auto* hum = new ruxAnimationSoundSource;
    hum->SetName("Hum");
    hum->SetFileName(c_soundFile);
    set->AddAnimationSource(hum);
    set->SetParent(world.get(), zlSceneNode::c_lastPosition);
    auto* performer = new ruAnimationActor;
    performer->SetName("Performer");
    performer->SetEmbeddedActorData({"AnimProto_Arm", "ArmSet", "Wave", 0.5f});
    performer->SetParent(world.get(), zlSceneNode::c_lastPosition);
    return world;
}

/// The node factory with the classes that register themselves, and the plain node that the graphics system's
/// start-up adds.
void StartNodeFactory()
{
    zlSceneNodeFactory::Startup();
    zlSceneNodeFactory::RegisterClass("SceneNode", typeid(zlSceneNode),
                                      zlSceneNodeMakerTemplate<zlSceneNode>::CreateInstance);
}

}  // namespace

void FuzzAnimationScene(const uint8_t* data, size_t size)
{
    // The first byte chooses the form; the rest is a scene's node records.
    if (size == 0)
    {
        return;
    }
    const bool binary = (data[0] & 1) != 0;
    g_nuxDisplayFatalError = false;
    static const bool s_soundWritten = [] {
        FuzzDisc().Write(c_soundFile, SoundFile(200, 100));
        return true;
    }();
    static_cast<void>(s_soundWritten);
    StartNodeFactory();
    {
        const std::unique_ptr<qlStream> stream =
            qlTestInput(binary, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
        qlSerialiser serialiser(stream.get());
        std::unique_ptr<zlSceneNode> world;
        if (serialiser.Good())
        {
            world.reset(zlInternal_CreateSceneNodeFromSerialiser(serialiser));
        }
        // What loaded is built and played as a game would, then deleted with what building added.
        ruAnimationManager::BuildEmbeddedActors();
        for (int index = 0; index < ruAnimationManager::GetActorCount(); ++index)
        {
            ruAnimationManager::GetActor(index)->SetAlwaysApply(true);
        }
        for (int frame = 0; frame < c_animationFrames; ++frame)
        {
            ruAnimationManager::Update(c_frameTime);
        }
        world.reset();
        while (ruAnimationPrototype* placeholder = ruAnimationManager::GetFirstPrototype())
        {
            delete placeholder;
        }
    }
    zlSceneNodeFactory::Shutdown();
}

std::vector<std::vector<uint8_t>> AnimationSceneSeeds()
{
    StartNodeFactory();
    std::vector<std::vector<uint8_t>> seeds;
    {
        const std::unique_ptr<zlSceneNode> world = MakeWorld();
        seeds = FuzzRecordSeeds([&](qlSerialiser& serialiser) { world->Serialise(serialiser); });
    }
    zlSceneNodeFactory::Shutdown();
    return seeds;
}

void FuzzAnimationSound(const uint8_t* data, size_t size)
{
    // The first byte chooses the form; the rest is the source's record, then the file on the disc.
    if (size == 0)
    {
        return;
    }
    const bool binary = (data[0] & 1) != 0;
    g_nuxDisplayFatalError = false;
    const std::vector<std::vector<uint8_t>> files = FuzzSplitFiles(data + 1, size - 1, c_soundFiles);
    FuzzDisc().Write(c_soundFile, files[1]);
    const std::unique_ptr<qlStream> stream = qlTestInput(binary, std::string(files[0].begin(), files[0].end()));
    qlSerialiser serialiser(stream.get());
    ruxAnimationSoundSource source;
    source.SerialiseData(serialiser);
    // A game plays the samples that the source gives, and runs its controller and a clone's.
    uint32_t sum = 0;
    const unsigned char* samples = source.GetSampleData();
    const size_t bytes = samples != nullptr ? size_t{2} * static_cast<uint32_t>(source.GetSampleCount()) : 0;
    for (size_t index = 0; index < bytes; ++index)
    {
        sum += samples[index];
    }
    static_cast<void>(sum);
    source.GetMemorySize();
    const std::unique_ptr<ruAnimationSource> clone(source.Clone());
    for (ruAnimationSource* played : {static_cast<ruAnimationSource*>(&source), clone.get()})
    {
        const std::unique_ptr<ruAnimationController> controller(played->GetController(nullptr));
        for (const ruAnimationPlaybackType type :
             {ruAnimationPlaybackType_Once, ruAnimationPlaybackType_Loop, ruAnimationPlaybackType_PingPong})
        {
            controller->SetPlaybackType(type);
            controller->SetPlaying(true);
            for (const float step : c_soundSteps)
            {
                controller->Update(step);
            }
        }
    }
}

std::vector<std::vector<uint8_t>> AnimationSoundSeeds()
{
    std::vector<std::vector<uint8_t>> seeds;
    ruxAnimationSoundSource written;
    written.SetName("Step");
    written.SetFileName(c_soundFile);
    for (std::vector<uint8_t> record :
         FuzzRecordSeeds([&](qlSerialiser& serialiser) { written.SerialiseData(serialiser); }))
    {
        const uint8_t form = record[0];
        record.erase(record.begin());
        std::vector<uint8_t> seed{form};
        const std::vector<uint8_t> files = FuzzJoinFiles({record, SoundFile(300, 200)});
        seed.insert(seed.end(), files.begin(), files.end());
        seeds.push_back(std::move(seed));
    }
    return seeds;
}
