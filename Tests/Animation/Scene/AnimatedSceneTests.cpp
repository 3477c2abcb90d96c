// A scene as a game has it: a prototype of an arm with a mesh, a blend-shape mesh and sparks on it, a source set
// with streams of every kind of channel, a script and a sound, and an embedded actor that names them. It is saved in
// both forms, loaded, built and run, and its poses are checked frame by frame against closed forms.

#include "AnimationTestScene.h"
#include "AnimationTestSupport.h"
#include "RUX_AnimationSoundSource.h"
#include "RU_AnimationAbsoluteRotation.h"
#include "RU_AnimationActor.h"
#include "RU_AnimationAimAtNode.h"
#include "RU_AnimationControllerProcedural.h"
#include "RU_AnimationEmitterBallistic.h"
#include "RU_AnimationIK.h"
#include "RU_AnimationIKController.h"
#include "RU_AnimationManager.h"
#include "RU_AnimationMaterial.h"
#include "RU_AnimationProcedural.h"
#include "RU_AnimationPrototype.h"
#include "RU_AnimationRotation.h"
#include "RU_AnimationScale.h"
#include "RU_AnimationScript.h"
#include "RU_AnimationShape.h"
#include "RU_AnimationShape2.h"
#include "RU_AnimationSourceSet.h"
#include "RU_AnimationStream.h"
#include "RU_AnimationTranslation.h"
#include "RU_AnimationTrigger.h"
#include "RU_AnimationVisibility.h"
#include "RecordingDevice.h"
#include "SceneTestSupport.h"
#include "TestDisc.h"
#include "ZLX_EffectGroup.h"
#include "ZLX_ParticleEmitterBallistic.h"
#include "ZL_FaceSet.h"
#include "ZL_MeshVertexBlend.h"
#include "ZL_MeshVertexTween.h"
#include "ZL_SceneNodeSerialisationState.h"
#include "ZL_SurfaceProperties.h"
#include "ZL_VertexIteratorGroup.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace
{
constexpr float c_frame = 1.0f / 60.0f;
// Short of the trigger at 1 s, so the first pass through the loop still meets it.
constexpr float c_waveStart = 0.5f;
constexpr float c_liftPriority = 0.7f;
constexpr float c_scriptFade = 5.0f;  ///< the script fades the lift in over its first five seconds
const mlVector3D c_zAxis(0.0f, 0.0f, 1.0f);
const mlVector3D c_xAxis(1.0f, 0.0f, 0.0f);

// Counts calls and ignores their arguments. The class name is the key by which a loaded trigger
// finds its handler again through the registry.
class CountingHandler : public ruAnimationTriggerHandler
{
public:
    void Fire(int32_t /*userData*/, float /*timeSinceTrigger*/) override { ++m_fired; }
    const nuxString& GetClassName() const override { return m_name; }
    int m_fired = 0;
    nuxString m_name{"Counter"};
};

// Hands out the address of its own member, not a new object. Triggers that ask for "Counter"
// therefore share one count, and the registry stays the owner; another name gets null.
class OneHandler : public ruAnimationTriggerHandlerRegistry
{
public:
    ruAnimationTriggerHandler* CreateHandler(const nuxString& className) override
    {
        return className == m_handler.GetClassName() ? &m_handler : nullptr;
    }
    CountingHandler m_handler;
};

// A channel drives the node whose name it carries. Returning the derived type lets the caller go
// on to set that type's spline.
template <typename Channel>
Channel* Named(Channel* channel, const char* node)
{
    channel->SetName(node);
    return channel;
}

constexpr int c_meshVertices = 4;
// Keys 0, 1 and 2, matching the shape value that runs from 0 to 2 over the wave.
constexpr int c_tweenKeys = 3;
const mlVector3D c_shapeOffset(0.0f, 4.0f, 0.0f);

/// A set of the meshes' size whose vertex i lies at (i, 0, 0) x `spread` + `offset`.
zlVertexSet* MakeVertices(float spread, const mlVector3D& offset)
{
    // Needs a render device to be in place; in these tests the fixture's `m_device` is it.
    zlVertexSet* set = zlRenderDeviceBase::s_instance->CreateVertexSet(c_meshVertices, zlVertexSet::Attribute_Position);
    zlVertexIteratorGroup group(*set, zlVertexSet::AccessMode_Write);
    for (int index = 0; index < c_meshVertices; ++index)
    {
        // With a spread of 0 all vertices fall on `offset`, which is how the face's shape is made.
        group.m_position[index] = mlVector3D(static_cast<float>(index) * spread, 0.0f, 0.0f) + offset;
    }
    // Ends the write access begun by the iterator group.
    set->Unlock();
    return set;
}

template <typename Mesh>
Mesh* AddMesh(zlSceneNode* parent, const char* name)
{
    // Two triangles that between them use vertices 0 to 3, so the indices fit a set of
    // c_meshVertices.
    const unsigned short faces[] = {0, 1, 2, 2, 1, 3};
    auto* mesh = new Mesh;
    mesh->SetName(name);
    // Vertex 0 lies at the origin, so whatever a blend gives it comes from the shape alone.
    mesh->SetVertexSet(MakeVertices(1.0f, mlVector3D()));
    mesh->CreateElement(new zlFaceSet(zlFaceSet::PrimitiveType_TriangleList, faces, 6), zlMaterialDefault, nullptr);
    mesh->SetParent(parent, zlSceneNode::c_lastPosition);
    return mesh;
}

/// On the wave: the skin reddens to 1 and greens to 0.5 over the loop, the face blends its one shape in by the
/// wave's time over 2, the tween's shape value follows the wave's time, and the sparks rise 1 a second and stop
/// releasing in the second half.
void AddDisplayChannels(ruAnimationStream& wave)
{
    auto* skin = Named(new ruAnimationMaterial, "Skin");
    // At wave time t the red is t / 2 and the green t / 4: 0.5 and 0.25 at one second.
    skin->SetColorSpline(MakeLinear<mlVector3D>({{0.0f, {0, 0, 0}}, {2.0f, {1.0f, 0.5f, 0.0f}}}));
    wave.AddChannel(skin);

    auto* face = Named(new ruAnimationShape, "Face");
    face->SetVertexCount(c_meshVertices);
    face->AddVertexSet(MakeVertices(0.0f, c_shapeOffset));
    face->SetShapeMapping({-1, 0});
    // At one second the weight is 0.5, which puts the first vertex at y = 2, half of
    // c_shapeOffset.
    face->SetPositionSpline(MakeLinear<float>({{0.0f, 0.0f}, {2.0f, 1.0f}}));
    wave.AddChannel(face);

    auto* tween = Named(new ruAnimationShape2, "Tween");
    // The whole part of the value is the key and the rest the fraction: at 1.25 s the mesh stands
    // on key 1, a quarter of the way to key 2.
    tween->SetShapeSpline(MakeLinear<float>({{0.0f, 0.0f}, {2.0f, 2.0f}}));
    wave.AddChannel(tween);

    auto* sparks = Named(new ruAnimationEmitterBallistic, "Sparks");
    sparks->SetPositionSpline(MakeLinear<mlVector3D>({{0.0f, {0, 0, 0}}, {2.0f, {0, 2.0f, 0}}}));
    // Falls through 0.5 at one second, where releasing stops.
    sparks->SetVisibilitySpline(MakeLinear<float>({{0.0f, 1.0f}, {2.0f, 0.0f}}));
    wave.AddChannel(sparks);
}

/// "Wave", 2 s, looped: the root moves 2 along x in 20 keys, the upper arm turns 1 radian about z, the lower one grows
/// from 1 to 3, shows for the first second, is turned 0.2 about x whatever its pose, and a trigger stands at 1 s.
ruAnimationStream* MakeWave(CountingHandler& handler)
{
    auto* wave = new ruAnimationStream;
    wave->SetName("Wave");
    ruAnimationControllerSetup setup;
    setup.m_playbackType = ruAnimationPlaybackType_Loop;
    // The setup does not ask for playing: the embedded actor's data names the wave, and
    // MakePerformer starts it by hand.
    wave->SetDefaultControllerSetup(setup);

    auto* translation = Named(new ruAnimationTranslation, "Root");
    // Keys every tenth of a second along the line, so that actors at different times stand on different keys.
    std::vector<std::pair<float, mlVector3D>> path;
    // Runs up to and including 20, so the last key lies at 2.0, the end of the loop.
    for (int key = 0; key <= 20; ++key)
    {
        const float time = static_cast<float>(key) / 10.0f;
        path.emplace_back(time, mlVector3D(time, 0.0f, 0.0f));
    }
    translation->SetSpline(MakeLinear<mlVector3D>(path));
    auto* rotation = Named(new ruAnimationRotation, "Upper");
    const mlVector4D turned = RotationValue(c_zAxis, 1.0f);
    // Both keys are negated. As q and -q are the same rotation, the result is still the straight
    // blend from the identity to one radian that BlendedAngle describes.
    rotation->SetSpline(MakeLinear<mlVector4D>({{0.0f, {-1, 0, 0, 0}}, {2.0f, -1.0f * turned}}));
    auto* scale = Named(new ruAnimationScale, "Lower");
    scale->SetSpline(MakeLinear<float>({{0.0f, 1.0f}, {2.0f, 3.0f}}));
    auto* visibility = Named(new ruAnimationVisibility, "Lower");
    visibility->SetSpline(MakeLinear<float>({{0.0f, 1.0f}, {2.0f, 0.0f}}));
    auto* absolute = Named(new ruAnimationAbsoluteRotation, "Lower");
    // A single key holds its value for the whole loop.
    absolute->SetSpline(MakeLinear<mlVector4D>({{0.0f, RotationValue(c_xAxis, 0.2f)}}));
    auto* trigger = new ruAnimationTrigger;
    // Halfway through the loop, with the same second to run before it as after it.
    trigger->SetTriggerTime(1.0f);
    // The handler belongs to the registry; the trigger is only pointed at it.
    trigger->SetHandler(&handler);
    for (ruAnimationChannel* channel :
         std::initializer_list<ruAnimationChannel*>{translation, rotation, scale, visibility, absolute, trigger})
    {
        wave->AddChannel(channel);
    }
    AddDisplayChannels(*wave);
    return wave;
}

/// "Lift": the root up by 1 and the upper arm turned 0.5 about x, at a higher priority and at the weight the script
/// gives it.
ruAnimationStream* MakeLift()
{
    auto* lift = new ruAnimationStream;
    lift->SetName("Lift");
    ruAnimationControllerSetup setup;
    setup.m_playing = true;
    setup.m_priority = c_liftPriority;
    // Playing from the start but without effect until the Conductor raises the weight.
    setup.m_weight = 0.0f;
    setup.m_playbackType = ruAnimationPlaybackType_Loop;
    lift->SetDefaultControllerSetup(setup);
    auto* up = Named(new ruAnimationTranslation, "Root");
    // Both keys are equal, so the channel's value does not depend on the time and only the weight
    // shows in the pose.
    up->SetSpline(MakeLinear<mlVector3D>({{0.0f, {0, 0, 1.0f}}, {1.0f, {0, 0, 1.0f}}}));
    lift->AddChannel(up);
    auto* tilt = Named(new ruAnimationRotation, "Upper");
    tilt->SetSpline(MakeLinear<mlVector4D>({{0.0f, RotationValue(c_xAxis, 0.5f)}}));
    lift->AddChannel(tilt);
    return lift;
}

// The one event moves the weight of "Lift" from 0 to 1 between 0 s and c_scriptFade, so it stands
// at 0.5 after 2.5 s. The script is longer than the fade; after the fade the weight is expected to
// stay at 1.
ruAnimationScript* MakeConductor()
{
    auto* script = new ruAnimationScript;
    script->SetName("Conductor");
    script->SetLength(10.0f);
    ruAnimationScriptEvent* fade = script->GetNewScriptEvent("Lift");
    fade->m_type = OsterikScriptEventType_Weight;
    fade->m_startTime = 0.0f;
    fade->m_endTime = c_scriptFade;
    fade->SetValue1Float(0.0f);
    fade->m_value2 = 1.0f;
    return script;
}

/// The world: the arm's prototype, the source set and an embedded actor, in that order.
std::unique_ptr<zlSceneNode> MakeWorld(CountingHandler& handler)
{
    auto world = std::make_unique<zlSceneNode>();
    world->SetName("World");
    ruAnimationPrototype* arm = ArmPrototype::Build();
    arm->SetParent(world.get(), zlSceneNode::c_lastPosition);
    // After the arm's own nodes, so that they keep their places in the actor.
    zlSceneNode* root = arm->FindNode("Root");
    AddMesh<zlMeshSurface>(root, "Skin");
    AddMesh<zlMeshVertexBlend>(root, "Face");
    // The channel only supplies a shape value; the number of keys it runs over is set on the mesh.
    AddMesh<zlMeshVertexTween>(root, "Tween")->SetKeyCount(c_tweenKeys);
    auto* sparks = new zlxEffectGroup;
    sparks->SetName("Sparks");
    sparks->AddEffect(new zlxParticleEmitterBallistic);
    sparks->SetParent(root, zlSceneNode::c_lastPosition);

    auto* set = new ruAnimationSourceSet;
    set->SetName("ArmSet");
    set->AddAnimationSource(MakeWave(handler));
    set->AddAnimationSource(MakeLift());
    set->AddAnimationSource(MakeConductor());
    // Added fourth, which gives its controller the index 3 that the first test reads.
    auto* hum = new ruxAnimationSoundSource;
    hum->SetName("Hum");
    hum->SetFileName("HUM.BIN");
    set->AddAnimationSource(hum);
    set->SetParent(world.get(), zlSceneNode::c_lastPosition);

    auto* performer = new ruAnimationActor;
    performer->SetName("Performer");
    // In order: the prototype, the source set, the animation to play and the time to start it at.
    // They are names, resolved when BuildEmbeddedActors runs.
    performer->SetEmbeddedActorData({"AnimProto_Arm", "ArmSet", "Wave", c_waveStart});
    performer->SetParent(world.get(), zlSceneNode::c_lastPosition);
    return world;
}

std::string Save(zlSceneNode& world, bool binary)
{
    return qlTestWritten(binary, [&](qlSerialiser& serialiser) { world.Serialise(serialiser); });
}

// Ignores the result of the read and returns whatever node was made, or null. The cut-file test
// depends on this, since its input seldom reads to the end.
std::unique_ptr<zlSceneNode> Load(const std::string& file, bool binary)
{
    std::unique_ptr<zlSceneNode> world;
    qlTestRead(binary, file,
               [&](qlSerialiser& serialiser) { world.reset(zlInternal_CreateSceneNodeFromSerialiser(serialiser)); });
    return world;
}

// The cast also gives null for a node of that name that is not an actor.
ruAnimationActor* FindActor(zlSceneNode& world, const char* name)
{
    return dynamic_cast<ruAnimationActor*>(world.FindNode(name));
}

// Turns the quaternion to the side with w >= 0 first, because q and -q are the same rotation. The
// axis must have unit length, and the angle stay within half a turn.
void ExpectRotationAboutAxis(const mlQuaternion& q, const mlVector3D& axis, double angle, const std::string& where)
{
    const double sign = q.w < 0.0f ? -1.0 : 1.0;
    EXPECT_NEAR(sign * q.w, std::cos(angle / 2), 2e-6) << where;
    EXPECT_NEAR(sign * q.x, axis.x * std::sin(angle / 2), 2e-6) << where;
    EXPECT_NEAR(sign * q.y, axis.y * std::sin(angle / 2), 2e-6) << where;
    EXPECT_NEAR(sign * q.z, axis.z * std::sin(angle / 2), 2e-6) << where;
}

/// The angle of the normalised blend of the identity and a turn by `angle`, a fraction `u` of the way.
double BlendedAngle(double u, double angle)
{
    // The blend has w = (1 - u) + u cos(angle / 2) and a vector part of length u sin(angle / 2).
    // Their ratio is all atan2 needs, so the length cancels and no normalising is done. A quarter
    // of the way to one radian gives about 0.246, not 0.25, a gap far wider than the tolerance of
    // 2e-6.
    return 2.0 * std::atan2(u * std::sin(angle / 2), (1.0 - u) + u * std::cos(angle / 2));
}

class AnimatedScene : public DiscTest
{
protected:
    AnimatedScene()
    {
        // Silence of 88200 bytes, which the sound source reports as a length of one second.
        m_disc.Write("HUM.BIN", std::vector<uint8_t>(88200, 0));
        // The two mesh classes that the graphics system's start-up registers beside the scene's own.
        zlSceneNodeFactory::RegisterClass("Mesh", typeid(zlMeshSurface),
                                          zlSceneNodeMakerTemplate<zlMeshSurface>::CreateInstance);
        zlSceneNodeFactory::RegisterClass("MeshVertexTween", typeid(zlMeshVertexTween),
                                          zlSceneNodeMakerTemplate<zlMeshVertexTween>::CreateInstance);
        // Has to be set before a world is loaded, because a trigger read from a file gets its
        // handler through this pointer.
        ruAnimationTrigger::s_handlerRegistry = &m_registry;
    }
    // The pointer is static and the registry a member, so it must not outlast the fixture.
    ~AnimatedScene() override { ruAnimationTrigger::s_handlerRegistry = nullptr; }

    RecordingDevice m_device;  ///< makes the meshes' vertex sets
    // Constructed before the constructor's body runs, which adds the two mesh classes to the
    // factory.
    SceneNodeFactoryScope m_factory;
    OneHandler m_registry;
};
}  // namespace

// Runs the loaded scene for 300 frames, five seconds, and keeps its own clocks for the wave and
// the script beside it. Each expected value is worked out from those clocks alone, so an error
// that built up in the engine from frame to frame would show as a growing difference.
TEST_F(AnimatedScene, SavedLoadedBuiltAndRunMatchesClosedForms)
{
    for (const bool binary : {false, true})
    {
        std::string file;
        {
            // The original is deleted at the end of this block, before the file is loaded, so
            // names looked up in the manager can only lead to the loaded copy.
            std::unique_ptr<zlSceneNode> original = MakeWorld(m_registry.m_handler);
            file = Save(*original, binary);
        }
        ASSERT_FALSE(file.empty());
        LoadErrorLog log;
        std::unique_ptr<zlSceneNode> world = Load(file, binary);
        ASSERT_NE(world, nullptr);
        // Compared before the embedded actors are built, because building changes the actor.
        EXPECT_EQ(Save(*world, binary), file) << "written again, the same bytes";
        ruAnimationManager::BuildEmbeddedActors();
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(log.Messages().empty()) << log.Messages().front();

        // Once built, the actor is found as "Arm"; until then it is found as "Performer".
        ruAnimationActor* actor = FindActor(*world, "Arm");
        ASSERT_NE(actor, nullptr);
        // One controller for each source in the set: wave, lift, script and sound.
        ASSERT_EQ(actor->GetControllerCount(), 4);
        actor->SetAlwaysApply(true);
        // The script has to be started here; without it the lift would stay at weight 0.
        actor->GetController(nuxString("Conductor"))->SetPlaying(true);
        const auto* hum = dynamic_cast<const ruxAnimationSoundSource*>(actor->GetController(3)->GetSource());
        ASSERT_NE(hum, nullptr);
        EXPECT_FLOAT_EQ(hum->GetLength(), 1.0f);

        // The handler is shared by the text and the binary pass, so the count starts afresh.
        m_registry.m_handler.m_fired = 0;
        int expectedFired = 0;
        float waveTime = c_waveStart;
        float previousWave = 0.0f;
        float scriptTime = 0.0f;
        for (int frame = 1; frame <= 300; ++frame)
        {
            ruAnimationManager::Update(c_frame);
            waveTime += c_frame;
            if (waveTime > 2.0f)
            {
                // Keeps the overshoot past the end instead of restarting at 0, as a looped
                // controller must for the two clocks to agree.
                waveTime -= 2.0f;
            }
            scriptTime += c_frame;
            // Counts a change of side at 1 s in either direction: the trigger fires when the wave
            // passes it and again when the loop wraps from above 1 s to below. From 0.5 s, five
            // seconds give three passes and two wraps, hence 5.
            expectedFired += (previousWave > 1.0f) != (waveTime > 1.0f) ? 1 : 0;
            previousWave = waveTime;
            // At frame 150 this is 0.5; from five seconds on it stays at 1.
            const float liftWeight = scriptTime < c_scriptFade ? scriptTime / c_scriptFade : 1.0f;
            const std::string where = std::string(binary ? "binary" : "text") + " frame " + std::to_string(frame);

            const mlTransform& root = actor->GetNode(0)->GetLocalToParentTransform();
            // The rest translation is (1, 2, 3). The wave adds its time along x and the lift its
            // weight along z, so y keeps its rest value and the scale of 2 is untouched.
            EXPECT_NEAR(root.GetTranslation().x, 1.0f + waveTime, 1e-4f) << where;
            EXPECT_NEAR(root.GetTranslation().y, 2.0f, 1e-6f) << where;
            EXPECT_NEAR(root.GetTranslation().z, 3.0f + liftWeight, 1e-4f) << where;
            EXPECT_EQ(root.GetScale(), 2.0f) << where;
            // The lift applies after the wave: its tilt, a share of 0.5 about x, turns what the wave left.
            const double tilt = 0.25 * liftWeight;
            // `tilt` and `turn` are half angles, as a quaternion takes them. The 0.3 is the upper
            // arm's rest rotation about z, to which the wave adds its blended angle.
            const double turn = 0.5 * (0.3 + BlendedAngle(waveTime / 2.0, 1.0));
            const mlQuaternion upper = actor->GetNode(1)->GetLocalToParentTransform().GetRotation();
            const double sign = upper.w < 0.0f ? -1.0 : 1.0;
            // These four lines are the product of the tilt about x and the turn about z, with the
            // tilt on the left. The order shows in the sign of y, which would be positive the
            // other way round.
            EXPECT_NEAR(sign * upper.w, std::cos(tilt) * std::cos(turn), 2e-6) << where;
            EXPECT_NEAR(sign * upper.x, std::sin(tilt) * std::cos(turn), 2e-6) << where;
            EXPECT_NEAR(sign * upper.y, -std::sin(tilt) * std::sin(turn), 2e-6) << where;
            EXPECT_NEAR(sign * upper.z, std::cos(tilt) * std::sin(turn), 2e-6) << where;
            const zlSceneNode* lower = actor->GetNode(2);
            EXPECT_NEAR(lower->GetLocalToParentTransform().GetScale(), 1.0f + waveTime, 1e-4f) << where;
            // Strictly above 0.5, so the lower arm shows only before the one-second mark.
            EXPECT_EQ(lower->HasAttribute(zlSceneNodeAttribute_Visible), 1.0f - waveTime / 2.0f > 0.5f) << where;
            // The rest rotation does not enter: the channel replaces it with 0.2 about x.
            ExpectRotationAboutAxis(lower->GetLocalToParentTransform().GetRotation(), c_xAxis, 0.2, where);

            auto* skinMesh = dynamic_cast<zlMeshSurface*>(actor->FindNode("Skin"));
            ASSERT_NE(skinMesh, nullptr);
            ASSERT_EQ(skinMesh->GetElementCount(), 1);
            ASSERT_NE(skinMesh->GetElement(0).GetSurfaceProperties(), nullptr);
            const zlMaterial& skin = skinMesh->GetElement(0).GetSurfaceProperties()->GetMaterial();
            EXPECT_NEAR(skin.diffuseRed, waveTime / 2.0f, 1e-5f) << where;
            EXPECT_NEAR(skin.diffuseGreen, waveTime / 4.0f, 1e-5f) << where;
            auto* face = dynamic_cast<zlMeshVertexBlend*>(actor->FindNode("Face"));
            ASSERT_NE(face, nullptr);
            if (frame >= 3)  // the second frame adds its blend to the first's
            {
                // The blend is worked out in drawing, so the vertices are read only after Render.
                face->Render();
                zlVertexIterator<mlVector3D> drawn;
                face->GetVertexSet()->LockPosition(zlVertexSet::AccessMode_Read, 0, 0, drawn);
                // The base vertex is at y = 0, so the drawn height is the shape's 4 times the
                // weight: 2 at one second.
                EXPECT_NEAR(drawn[0].y, c_shapeOffset.y * waveTime / 2.0f, 1e-5f) << where;
                // The set must be free again before the next frame draws into it.
                face->GetVertexSet()->Unlock();
            }
            const auto* tween = dynamic_cast<const zlMeshVertexTween*>(actor->FindNode("Tween"));
            ASSERT_NE(tween, nullptr);
            // Key and fraction together give back the shape value, which equals the wave's time.
            EXPECT_NEAR(static_cast<float>(tween->GetKeyIndex()) + tween->GetFraction(), waveTime, 1e-5f) << where;
            auto* emitter = dynamic_cast<zlxParticleEmitterBallistic*>(
                dynamic_cast<zlxEffectGroup*>(actor->FindNode("Sparks"))->GetEffect(0));
            ASSERT_NE(emitter, nullptr);
            EXPECT_NEAR(emitter->GetPosition().y, waveTime, 1e-5f) << where;
            // The visibility spline acts on the release of particles alone: the emitter itself
            // stays unhidden even as the value nears 0.
            EXPECT_FALSE(emitter->IsHidden()) << where;
            EXPECT_EQ(emitter->IsReleaseEnabled(), 1.0f - waveTime / 2.0f > 0.5f) << where;
        }
        // Compares the handler with the count kept by the loop; the next line checks that the loop
        // itself saw crossings.
        EXPECT_EQ(m_registry.m_handler.m_fired, expectedFired);
        EXPECT_EQ(expectedFired, 5);
    }
}

namespace
{
/// The local transforms of an actor's nodes after each frame.
std::vector<mlTransform> RunFrames(const ruAnimationActor& actor, int frames)
{
    std::vector<mlTransform> poses;
    for (int frame = 0; frame < frames; ++frame)
    {
        // Updates everything the manager knows, not just `actor`. Other actors have to be gone or
        // frozen if the run is to count as one actor alone.
        ruAnimationManager::Update(c_frame);
        for (int node = 0; node < actor.GetNodeCount(); ++node)
        {
            poses.push_back(actor.GetNode(node)->GetLocalToParentTransform());
        }
    }
    return poses;
}

// Allows no tolerance: one differing component in one node of one frame is enough for false. A NaN
// in either list also gives false, since it does not equal itself.
bool SameBits(const std::vector<mlTransform>& a, const std::vector<mlTransform>& b)
{
    if (a.size() != b.size())
    {
        return false;
    }
    for (size_t index = 0; index < a.size(); ++index)
    {
        const mlQuaternion& p = a[index].GetRotation();
        const mlQuaternion& q = b[index].GetRotation();
        const mlVector3D& s = a[index].GetTranslation();
        const mlVector3D& t = b[index].GetTranslation();
        if (p.w != q.w || p.x != q.x || p.y != q.y || p.z != q.z || s.x != t.x || s.y != t.y || s.z != t.z ||
            a[index].GetScale() != b[index].GetScale())
        {
            return false;
        }
    }
    return true;
}

/// An actor of the arm made by the game, with every source of the set, the wave at `start`.
std::unique_ptr<ruAnimationActor> MakePerformer(float start)
{
    // The caller owns the actor and must delete it; the manager only finds it.
    std::unique_ptr<ruAnimationActor> actor(ruAnimationManager::CreateActor("AnimProto_Arm"));
    // Registering the set makes the controllers of all its sources in one call, which is why the
    // wave can be fetched by name right after.
    actor->RegisterAnimation(ruAnimationManager::FindSourceSet("ArmSet"));
    actor->SetAlwaysApply(true);
    ruAnimationController* wave = actor->GetController(nuxString("Wave"));
    wave->SetPlaying(true);
    wave->SetTime(start);
    return actor;
}
}  // namespace

// Records six actors one after another, then six side by side, and asks for identical poses. They
// share the stream and its channels, so anything a channel remembered from one actor and used for
// the next would show here.
TEST_F(AnimatedScene, ManyActorsOnOneStreamEachPlayAsThoughAlone)
{
    // The original world lives until the end of this statement, so it is gone before an actor is
    // made by name.
    std::unique_ptr<zlSceneNode> world = Load(Save(*MakeWorld(m_registry.m_handler), true), true);
    // The embedded actor is not wanted here and must take no part in the updates.
    FindActor(*world, "Performer")->SetFrozen(true);
    constexpr int c_actors = 6;
    constexpr int c_frames = 90;
    // Starts from 0 to 1.85 s spread over the two-second loop. In 1.5 s of running, the actors
    // from index 2 on wrap and the first two do not.
    const auto start = [](int index) { return 0.37f * static_cast<float>(index); };

    std::vector<std::vector<mlTransform>> alone;
    for (int index = 0; index < c_actors; ++index)
    {
        // Deleted at the end of each pass, so the next actor really runs by itself.
        const std::unique_ptr<ruAnimationActor> actor = MakePerformer(start(index));
        alone.push_back(RunFrames(*actor, c_frames));
    }

    std::vector<std::unique_ptr<ruAnimationActor>> together;
    for (int index = 0; index < c_actors; ++index)
    {
        together.push_back(MakePerformer(start(index)));
    }
    std::vector<std::vector<mlTransform>> poses(c_actors);
    for (int frame = 0; frame < c_frames; ++frame)
    {
        // One update a frame for all six: calling RunFrames for each actor would advance the
        // others as well.
        ruAnimationManager::Update(c_frame);
        for (int index = 0; index < c_actors; ++index)
        {
            for (int node = 0; node < together[index]->GetNodeCount(); ++node)
            {
                poses[index].push_back(together[index]->GetNode(node)->GetLocalToParentTransform());
            }
        }
    }
    for (int index = 0; index < c_actors; ++index)
    {
        EXPECT_TRUE(SameBits(poses[index], alone[index])) << "actor " << index;
    }
    // Shows that different starts do give different poses; otherwise the comparison above would
    // prove nothing.
    EXPECT_FALSE(SameBits(alone[0], alone[1]));
}

TEST_F(AnimatedScene, AFrameAllocatesNothing)
{
    std::unique_ptr<zlSceneNode> world = Load(Save(*MakeWorld(m_registry.m_handler), false), false);
    ruAnimationManager::BuildEmbeddedActors();
    ruAnimationActor* actor = FindActor(*world, "Arm");
    ASSERT_NE(actor, nullptr);
    actor->SetAlwaysApply(true);
    actor->GetController(nuxString("Conductor"))->SetPlaying(true);
    // The controllers that compute their pose: a limb from the arm's joints to three of its other nodes, an aim and
    // a procedural turn.
    ruAnimationIK limb;
    const char* limbNodes[] = {"Root", "Upper", "Lower", "Skin", "Face", "Sparks"};
    for (int name = 0; name < ruAnimationIK::NodeName_Count; ++name)
    {
        limb.SetNodeName(static_cast<ruAnimationIK::NodeName>(name), limbNodes[name]);
    }
    ruAnimationAimAtNode aim;
    aim.SetNodeName("Lower");
    aim.SetTargetName("Skin");
    ruAnimationProcedural turn;
    turn.SetName("Upper");
    turn.SetTranslationMode(ruAnimationProcedural::TranslationMode_SetScene);
    turn.SetRotationMode(ruAnimationProcedural::RotationMode_AddActor);
    // Declared after the three sources above, so it is deleted before them and its controllers do
    // not outlive what they were made from.
    const std::unique_ptr<ruAnimationActor> second = MakePerformer(1.0f);
    // An invalid limb does not solve, and its frames would then say nothing about allocation.
    ASSERT_TRUE(dynamic_cast<ruAnimationIKController*>(second->RegisterAnimation(&limb))->IsValid());
    second->RegisterAnimation(&aim);
    auto* procedural = dynamic_cast<ruAnimationControllerProcedural*>(second->RegisterAnimation(&turn));
    procedural->SetRotation(mlQuaternion(c_zAxis, 0.1f));
    procedural->SetWeight(0.5f);
    // One frame outside the count, for whatever is set up on first use.
    ruAnimationManager::Update(c_frame);
    {
        AllocationCounter counter;
        for (int frame = 0; frame < 120; ++frame)
        {
            ruAnimationManager::Update(c_frame);
        }
        EXPECT_EQ(AllocationCounter::Count(), 0);
    }
    // Proves that triggers fired while the frames ran, so the handler calls are covered too.
    EXPECT_GT(m_registry.m_handler.m_fired, 0);
}

namespace
{
/// `file` with the version after the block header `header` set to `version`.
std::string WithVersion(std::string file, const std::string& header, int version)
{
    // Searches from the block's header on, so the version changed is the first one after it. The 8
    // is the length of "Version" and its tab; the digits up to the next space are replaced. This
    // works on the text form only.
    const size_t block = file.find(header);
    const size_t word = file.find("Version\t", block);
    EXPECT_NE(block, std::string::npos) << header;
    const size_t end = file.find(' ', word);
    return file.replace(word + 8, end - word - 8, std::to_string(version));
}

std::string Renamed(std::string file, const std::string& from, const std::string& to)
{
    // Changes the first occurrence alone, and `from` must be present. The callers end it with a
    // space, so that a longer type name beginning the same way does not match.
    const size_t at = file.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return file.replace(at, from.size(), to);
}

/// Loads, builds, runs and deletes a world; what the manager still knows afterwards is only what it knew before.
void LoadAndRun(const std::string& file, bool binary, int frames)
{
    const int actorsBefore = ruAnimationManager::GetActorCount();
    std::unique_ptr<zlSceneNode> world = Load(file, binary);
    ruAnimationManager::BuildEmbeddedActors();
    // Actors that the load added stand after those already known, so the ones from before keep
    // their settings.
    for (int index = actorsBefore; index < ruAnimationManager::GetActorCount(); ++index)
    {
        ruAnimationManager::GetActor(index)->SetAlwaysApply(true);
    }
    for (int frame = 0; frame < frames; ++frame)
    {
        ruAnimationManager::Update(c_frame);
    }
    // Takes with it the parts that did load; the checks below see whether the manager has let go
    // of them.
    world.reset();
    // A placeholder for a prototype that did not load belongs to the game.
    while (ruAnimationPrototype* placeholder = ruAnimationManager::GetFirstPrototype())
    {
        // Deleting a prototype has to take it off the manager's list, or this loop would not end.
        // It removes all prototypes, so a caller must not hold one of its own.
        delete placeholder;
    }
    EXPECT_EQ(ruAnimationManager::GetActorCount(), actorsBefore);
    EXPECT_EQ(ruAnimationManager::GetFirstSourceSet(), nullptr);
}
}  // namespace

TEST_F(AnimatedScene, UnknownTypesAndVersionsAreReportedAndPassedOver)
{
    const std::string file = Save(*MakeWorld(m_registry.m_handler), false);
    // Each case pairs a damaged file with the first message it must give. The names in the headers
    // are those used in the file: the upper arm's rotation channel stands there as
    // ruAnimationOrientation.
    const std::pair<std::string, std::string> cases[] = {
        {Renamed(file, "~ruAnimationScale ", "~ruAnimationScaleX "),
         "Unrecognised channelType: ruAnimationScaleX in stream: Wave"},
        {Renamed(file, "~ruAnimationScript ", "~ruAnimationScriptX "),
         "Unrecognised sourceType: ruAnimationScriptX in sourceSet: ArmSet"},
        {WithVersion(file, "~ruAnimationSourceSet \"ArmSet\"", 2),
         "Version mismatch in ruAnimationSourceSet ArmSet (data == 2, code == 1)"},
        {WithVersion(file, "~ruAnimationActor \"Performer\"", 2),
         "Version mismatch in ruAnimationActor Performer (data == 2, code == 1)"},
        {WithVersion(file, "~ruAnimationStream \"Lift\"", 9),
         "Version mismatch in ruAnimationSource: Lift (data == 9, code == 3)"},
        {WithVersion(file, "~ruAnimationOrientation \"Upper\"", 0),
         "Version mismatch in ruAnimationChannel: Upper (data == 0, code == 4)"},
    };
    for (const auto& [damaged, report] : cases)
    {
        // A new log for each case, so that the first message belongs to this file.
        LoadErrorLog log;
        // Thirty frames make the rest of the world run without the part that was passed over.
        LoadAndRun(damaged, false, 30);
        ASSERT_FALSE(log.Messages().empty()) << report;
        // Only the first message is fixed; others may follow from the same damage.
        EXPECT_EQ(log.Messages().front(), report);
    }
}

TEST_F(AnimatedScene, ACutFileLoadsWhatItCanAndStaysSafe)
{
    // The two logs collect what the cut files report. The messages are not examined: the test is
    // that loading, running and deleting get through.
    FatalErrorLog fatalErrors;
    LoadErrorLog log;
    for (const bool binary : {true, false})
    {
        const std::string file = Save(*MakeWorld(m_registry.m_handler), binary);
        // A step of 5 bytes moves the cut through all four positions in a four-byte word. The text
        // form is cut every 37 characters.
        const size_t stride = binary ? 5 : 37;
        // Starts with an empty file and stops short of the whole one.
        for (size_t length = 0; length < file.size(); length += stride)
        {
            LoadAndRun(file.substr(0, length), binary, 2);
        }
    }
}

TEST_F(AnimatedScene, PartsCanBeDeletedInAnyOrder)
{
    const std::string file = Save(*MakeWorld(m_registry.m_handler), true);
    // Must start sorted, because next_permutation stops after the last order in sequence; from
    // here it visits all six.
    int order[] = {0, 1, 2};
    do
    {
        std::unique_ptr<zlSceneNode> world = Load(file, true);
        ruAnimationManager::BuildEmbeddedActors();
        ruAnimationActor* actor = FindActor(*world, "Arm");
        ASSERT_NE(actor, nullptr);
        actor->SetAlwaysApply(true);
        actor->GetController(nuxString("Conductor"))->SetPlaying(true);
        // Plain pointers kept as a game would keep them. They may be used only while the actor
        // lives.
        ruAnimationController* script = actor->GetController(nuxString("Conductor"));
        ruAnimationController* wave = actor->GetController(nuxString("Wave"));
        // Prototype, source set and actor, in the order that the indices in `order` refer to.
        std::unique_ptr<zlSceneNode> parts[] = {
            std::unique_ptr<zlSceneNode>(ruAnimationManager::FindPrototype("AnimProto_Arm")),
            std::unique_ptr<zlSceneNode>(ruAnimationManager::FindSourceSet("ArmSet")),
            std::unique_ptr<zlSceneNode>(actor),
        };
        for (auto& part : parts)
        {
            // The parts now belong to these pointers, so they have to leave the world, which would
            // otherwise delete them a second time.
            part->SetParent(nullptr, 0);
        }
        for (const int part : order)
        {
            parts[part].reset();
            // Frames after each deletion make what remains run, so a pointer still held to the
            // deleted part would be used.
            for (int frame = 0; frame < 5; ++frame)
            {
                ruAnimationManager::Update(c_frame);
            }
            // True once the set is gone and the actor is not. In the order 1, 0, 2 the checks run
            // twice, after the set and after the prototype; with the actor first they do not run
            // at all.
            if (parts[2] != nullptr && parts[1] == nullptr)
            {
                // The controllers made from the set are set aside: the actor keeps its last pose and the game's
                // pointers stay whole.
                EXPECT_EQ(actor->GetControllerCount(), 0);
                EXPECT_EQ(script->GetLength(), 0.0f);
                wave->Reset();  // its channels went with the set
                // None of these calls may reach a channel: the length of 0 afterwards shows that
                // the controller has no source left.
                wave->SetPlaying(true);
                wave->Apply();
                wave->Disable(typeid(ruAnimationTranslation), true);
                EXPECT_EQ(wave->GetLength(), 0.0f);
            }
        }
        // With all three deleted the manager must list no prototype, so the next order starts from
        // nothing.
        EXPECT_EQ(ruAnimationManager::GetFirstPrototype(), nullptr);
    } while (std::next_permutation(std::begin(order), std::end(order)));
}
