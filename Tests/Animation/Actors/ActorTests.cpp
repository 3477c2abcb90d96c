/*
 * Exercises actors built from prototypes: how nodes are copied and paired, when a frame applies
 * animation, how culling sets the LOD, how controllers are ordered and kept, and how embedded data
 * is resolved, written and cloned. Prototypes and actors enter the animation manager's lists when
 * constructed, so its calls act on whatever objects a test has alive, and actor counts are
 * compared with a starting value. Many tests share ArmPrototype, whose tree is Root, Upper, Lower.
 * Nodes made with new are handed to a tree through SetParent and not deleted by the test.
 */
#include "AnimationTestScene.h"
#include "AnimationTestSupport.h"
#include "GameCubeDeviceScope.h"
#include "RU_AnimationActor.h"
#include "RU_AnimationManager.h"
#include "RU_AnimationPrototype.h"
#include "RU_AnimationRotation.h"
#include "RU_AnimationSourceSet.h"
#include "RU_AnimationStream.h"
#include "ZL_Camera.h"
#include "ZL_DisplayListPerNode.h"
#include "ZL_MeshSurface.h"
#include "ZL_SceneTraversalInfo.h"
#include "ZL_Viewport.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace
{
/// A traversal over one display list with a camera at the origin looking down +z, 90 degrees across.
class CullRig
{
public:
    CullRig()
    {
        m_camera.SetClipRange(1.0f, 1000.0f);
        // Half of 90 degrees has a tangent of 1, which reduces the expected screen size to radius
        // over depth.
        m_camera.SetFieldOfView(90.0f);
        m_viewport.SetScreenRect({0.0f, 0.0f, 640.0f, 480.0f});
    }

    /// Culls `node` as though its parent were at `parentToCamera`.
    void Cull(zlSceneNode& node, const mlMatrix3x4& parentToCamera)
    {
        m_list.Clear();
        const zlDisplayList* lists[] = {&m_list};
        zlSceneTraversalInfo traversal(lists, 1, m_viewport, zlSceneNodeAttribute_Displayable,
                                       zlSceneNodeAttribute_Displayable, m_camera);
        traversal.PushMatrix(parentToCamera);
        // Cull takes no argument, so the traversal has to be set through this static call first.
        zlSceneTraversalInfo::SetTraversalInfo(traversal);
        node.Cull();
    }

    zlCamera m_camera;
    zlViewport m_viewport;
    zlDisplayListPerNode m_list{16};
};

mlMatrix3x4 Translation(float x, float y, float z)
{
    mlMatrix3x4 matrix = mlMatrix3x4Identity;
    matrix.SetTranslation({x, y, z});
    return matrix;
}

int Applications(const ruAnimationActor& actor)
{
    // The cast is unchecked: the actor's first controller must exist and be a CountingController,
    // so callers register a FixedLengthSource before asking.
    return static_cast<const CountingController*>(actor.GetController(0))->m_applications;
}
}  // namespace

TEST(Actor, TakesItsNameFromThePrototypes)
{
    // Only the exact prefix with its underscore is dropped, and only once: "AnimProto__a" keeps
    // its second underscore, while "AnimProtoX_Robot" and a bare "AnimProto" stay whole.
    const std::pair<const char*, const char*> cases[] = {
        {"AnimProto_Robot", "Robot"}, {"AnimProtoX_Robot", "AnimProtoX_Robot"},
        {"Robot", "Robot"},           {"AnimProto", "AnimProto"},
        {"AnimProto__a", "_a"},
    };
    for (const auto& [prototypeName, actorName] : cases)
    {
        ruAnimationPrototype prototype;
        prototype.SetName(prototypeName);
        ruAnimationActor actor(&prototype);
        EXPECT_STREQ(actor.GetName(), actorName) << prototypeName;
        EXPECT_EQ(actor.GetNodeCount(), 0);  // a prototype without a child gives an actor without nodes
    }
}

TEST(Actor, CopiesThePrototypesSubtreeAndPairsItsNodes)
{
    ArmPrototype arm;
    ruAnimationActor actor(arm.Get());
    ASSERT_EQ(actor.GetNodeCount(), 3);
    EXPECT_EQ(actor.GetSubtreeRoot()->GetParent(), &actor);
    const char* order[] = {"Root", "Upper", "Lower"};
    for (int index = 0; index < 3; ++index)
    {
        EXPECT_STREQ(actor.GetNode(index)->GetName(), order[index]);
        // The actor must hold copies, while the node data checked next points back at the
        // originals they were made from.
        EXPECT_NE(actor.GetNode(index), arm.Node(order[index]));
        EXPECT_EQ(actor.GetNodeData(index)->GetPrototypeNode(), arm.Node(order[index]));
    }
    // Lookup by name and by index must reach the same record, and an unknown name gives null.
    EXPECT_EQ(actor.GetNodeData(nuxString("Upper")), actor.GetNodeData(1));
    EXPECT_EQ(actor.GetNodeData(nuxString("Elbow")), nullptr);
    EXPECT_EQ(arm.Get()->GetFirstChild(), arm.Node("Root"));  // the prototype keeps its own tree
    EXPECT_FALSE(arm.Get()->HasAttribute(zlSceneNodeAttribute_Displayable));
}

TEST(Actor, AppliesOnlyWhenDrawnSinceTheLastFrame)
{
    ArmPrototype arm;
    FixedLengthSource source(1.0f);
    ruAnimationActor actor(arm.Get());
    actor.RegisterAnimation(&source);
    actor.UpdateAnimation(0.1f);
    EXPECT_EQ(Applications(actor), 1);  // made at LOD 1
    actor.UpdateAnimation(0.1f);
    EXPECT_EQ(Applications(actor), 1);  // not culled since

    CullRig rig;
    // One cull earns one application: the count goes from 1 to 2 with the next update.
    rig.Cull(actor, Translation(0.0f, 0.0f, 10.0f));
    actor.UpdateAnimation(0.1f);
    EXPECT_EQ(Applications(actor), 2);

    actor.SetAlwaysApply(true);
    for (int frame = 0; frame < 3; ++frame)
    {
        actor.UpdateAnimation(0.1f);
    }
    // Three updates without a cull take the count from 2 to 5 under always apply. Freezing then
    // overrides always apply, so the count stays at 5.
    EXPECT_EQ(Applications(actor), 5);
    actor.SetFrozen(true);
    actor.UpdateAnimation(0.1f);
    EXPECT_EQ(Applications(actor), 5);
}

TEST(Actor, ScreenSizeLevelOfDetail)
{
    ArmPrototype arm;
    ruAnimationActor actor(arm.Get());
    CullRig rig;

    // The ratio of the radius to the depth times tan(45 degrees); a second display keeps the larger value.
    actor.SetLOD(ruAnimationActor::c_notDrawn);
    rig.Cull(actor, Translation(0.0f, 0.0f, 8.0f));
    EXPECT_FLOAT_EQ(actor.GetLOD(), 0.25f);
    rig.Cull(actor, Translation(0.0f, 0.0f, 16.0f));
    EXPECT_FLOAT_EQ(actor.GetLOD(), 0.25f);
    rig.Cull(actor, Translation(0.0f, 0.0f, 4.0f));
    EXPECT_FLOAT_EQ(actor.GetLOD(), 0.5f);

    // Out of view, nothing is listed and the LOD stays; at or behind the eye, put in a list, it is 1.
    rig.Cull(actor, Translation(0.0f, 0.0f, -50.0f));
    EXPECT_FLOAT_EQ(actor.GetLOD(), 0.5f);
    // The sphere of radius 2 centred at -0.5 reaches forward to 1.5, past the near plane at 1, so
    // it is listed although its centre is behind the eye. Starting from 3 shows that the 1 is
    // assigned here and not merely kept as the larger value.
    actor.SetLOD(3.0f);
    rig.Cull(actor, Translation(0.0f, 0.0f, -0.5f));
    EXPECT_FLOAT_EQ(actor.GetLOD(), 1.0f);

    // With screen-size LOD off the actor applies once and then only with always apply.
    g_ruDisableActorLODing = true;
    FixedLengthSource source(1.0f);
    ruAnimationActor unsized(arm.Get());
    unsized.RegisterAnimation(&source);
    for (int frame = 0; frame < 3; ++frame)
    {
        rig.Cull(unsized, Translation(0.0f, 0.0f, 8.0f));
        unsized.UpdateAnimation(0.1f);
    }
    // The single application is the one a new actor gets without being culled; the three culls add
    // none.
    EXPECT_EQ(Applications(unsized), 1);
    // Reached even when a check above fails, since EXPECT macros do not leave the test, so later
    // tests find the switch off.
    g_ruDisableActorLODing = false;
}

TEST(Actor, ControllersApplyInAscendingPriorityKeepingRegistrationOrderOnTies)
{
    ruAnimationPrototype prototype;
    ruAnimationActor actor(&prototype);
    FixedLengthSource first(1.0f);
    FixedLengthSource second(1.0f);
    first.SetName("first");
    second.SetName("second");
    // Both controllers start with equal priority, so registration order decides.
    ruAnimationController* a = actor.RegisterAnimation(&first);
    ruAnimationController* b = actor.RegisterAnimation(&second);
    EXPECT_EQ(actor.GetControllerInOrder(0), a);
    EXPECT_EQ(actor.GetControllerInOrder(1), b);
    // Raising the first controller to 0.6 puts it after the second, which only holds while the
    // default priority is below 0.6.
    a->SetPriority(0.6f);
    EXPECT_EQ(actor.GetControllerInOrder(0), b);
    EXPECT_EQ(actor.GetControllerInOrder(1), a);
    // A controller is found by the name of its source.
    EXPECT_EQ(actor.GetController(nuxString("second")), b);
    EXPECT_EQ(actor.GetController(nuxString("third")), nullptr);
}

TEST(Actor, EmbeddedActorsReportWhatIsMissingAndShowACube)
{
    SceneNodeFactoryScope factory;
    GameCubeDeviceScope device;
    LoadErrorLog log;
    ruAnimationActor actor;
    actor.SetName("Guard");
    // All three names are unknown. The build reports each of them in turn instead of stopping at
    // the missing prototype.
    actor.SetEmbeddedActorData({"AnimProto_Lost", "LostSet", "Walk", 0.5f});
    ruAnimationManager::BuildEmbeddedActors();

    const std::vector<std::string> expected = {
        "Embedded actor Guard could not find prototype AnimProto_Lost\n",
        "Embedded actor Guard could not find source set LostSet\n",
        "Embedded actor Guard could not find source Walk\n",
    };
    EXPECT_EQ(log.Messages(), expected);
    // The data is dropped although nothing was found, so the actor no longer counts as waiting to
    // be built.
    EXPECT_EQ(actor.GetEmbeddedActorData(), nullptr);
    EXPECT_EQ(actor.GetControllerCount(), 0);
    // The actor takes its name from the placeholder, with the prefix removed, and loses "Guard".
    EXPECT_STREQ(actor.GetName(), "Lost");
    // The placeholder is registered under the missing name and belongs to nobody in the test until
    // this pointer takes it, which also keeps it out of later tests.
    std::unique_ptr<ruAnimationPrototype> placeholder(ruAnimationManager::FindPrototype("AnimProto_Lost"));
    ASSERT_NE(placeholder, nullptr);
    ASSERT_NE(dynamic_cast<zlMeshSurface*>(placeholder->GetFirstChild()), nullptr);
    EXPECT_STREQ(placeholder->GetFirstChild()->GetName(), "cube");
    EXPECT_EQ(actor.GetNodeCount(), 1);
}

TEST(Actor, EmbeddedActorsStartTheirSource)
{
    ArmPrototype arm;
    ruAnimationSourceSet set;
    set.SetName("ArmSet");
    auto* wave = new FixedLengthSource(2.0f);
    wave->SetName("Wave");
    // The set takes ownership of the source, so the test does not delete it.
    set.AddAnimationSource(wave);
    set.AddAnimationSource(nullptr);  // an entry whose type was not recognised
    ruAnimationActor actor;
    actor.SetEmbeddedActorData({"AnimProto_Arm", "ArmSet", "Wave", 1.25f});
    LoadErrorLog log;
    ruAnimationManager::BuildEmbeddedActors();
    EXPECT_TRUE(log.Messages().empty());
    ASSERT_EQ(actor.GetControllerCount(), 1);
    EXPECT_TRUE(actor.GetController(0)->IsPlaying());
    // Playback starts at the embedded time, inside the source's length of 2, and the build itself
    // does not advance it.
    EXPECT_FLOAT_EQ(actor.GetController(0)->GetTime(), 1.25f);
    EXPECT_EQ(actor.GetNodeCount(), 3);
}

TEST(Actor, AnActorInsideThePrototypeItNamesStaysUnbuilt)
{
    // Directly, and through another prototype's actor: building either would copy it into itself for ever.
    ArmPrototype arm;
    LoadErrorLog log;
    auto* direct = new ruAnimationActor;
    direct->SetName("Inner");
    direct->SetEmbeddedActorData({"AnimProto_Arm", "", "", 0.0f});
    // Node hands out const nodes, but hanging an actor inside the prototype needs a mutable
    // parent.
    direct->SetParent(const_cast<zlSceneNode*>(arm.Node("Lower")), 0);

    ruAnimationPrototype hand;
    hand.SetName("Hand");
    auto* palm = new zlSceneNode;
    palm->SetParent(&hand, 0);
    auto* indirect = new ruAnimationActor;
    indirect->SetName("Back");
    indirect->SetEmbeddedActorData({"Hand", "", "", 0.0f});
    indirect->SetParent(const_cast<zlSceneNode*>(arm.Node("Upper")), zlSceneNode::c_lastPosition);
    auto* loop = new ruAnimationActor;
    loop->SetName("Loop");
    // The indirect ring: Back sits in the arm and names Hand, and Hand's Loop names the arm again.
    // Building Back therefore puts a copy of Loop inside the arm it names.
    loop->SetEmbeddedActorData({"AnimProto_Arm", "", "", 0.0f});
    loop->SetParent(palm, 0);

    const int actorsBefore = ruAnimationManager::GetActorCount();
    ruAnimationManager::BuildEmbeddedActors();
    EXPECT_EQ(direct->GetEmbeddedActorData(), nullptr);
    EXPECT_EQ(direct->GetNodeCount(), 0);
    EXPECT_EQ(direct->GetPrototype(), nullptr);
    EXPECT_EQ(ruAnimationManager::FindPrototype("AnimProto_Arm"), arm.Get());  // no placeholder of that name
    // Building Back may add a few copied actors, so the count is given some room, but endless
    // copying would soon pass it.
    EXPECT_LT(ruAnimationManager::GetActorCount(), actorsBefore + 10);
    int prototypeReports = 0;
    for (const std::string& message : log.Messages())
    {
        if (message.find("could not find prototype") != std::string::npos)
        {
            // Hand exists and can be found, so any report of a missing prototype has to be about
            // the arm.
            EXPECT_NE(message.find("prototype AnimProto_Arm"), std::string::npos) << message;
            ++prototypeReports;
        }
    }
    EXPECT_GE(prototypeReports, 2);  // the direct one and the copy of Loop that building Back made
    for (int index = 0; index < ruAnimationManager::GetActorCount(); ++index)
    {
        // Copies made during the build must be settled too, so the check covers every registered
        // actor and not just those made above.
        EXPECT_EQ(ruAnimationManager::GetActor(index)->GetEmbeddedActorData(), nullptr) << index;
    }
}

TEST(Actor, ANestedBuiltActorIsPairedWithoutTheSubtreeItsCopyBuilds)
{
    ArmPrototype arm;
    ruAnimationPrototype outer;
    outer.SetName("Outer");
    auto* base = new zlSceneNode;
    base->SetName("Base");
    base->SetParent(&outer, 0);
    // This actor is already built when the outer prototype is copied, so its three arm nodes are
    // part of the prototype's tree.
    auto* nested = new ruAnimationActor(arm.Get());
    nested->SetParent(base, 0);
    auto* tip = new zlSceneNode;
    tip->SetName("Tip");
    tip->SetParent(base, zlSceneNode::c_lastPosition);

    // The prototype's tree: Base, Arm (the nested actor), its Root, Upper, Lower, then Tip.
    ruAnimationActor actor(&outer);
    const char* order[] = {"Base", "Arm", "Root", "Upper", "Lower", "Tip"};
    // Six is Base, Arm, the three arm nodes and Tip. Counting the subtree that the copied Arm
    // builds for itself as extra nodes would push Tip out of step with its prototype node.
    ASSERT_EQ(actor.GetNodeCount(), 6);
    for (int index = 0; index < 6; ++index)
    {
        EXPECT_STREQ(actor.GetNode(index)->GetName(), order[index]) << index;
        ASSERT_NE(actor.GetNodeData(index)->GetPrototypeNode(), nullptr) << index;
        EXPECT_STREQ(actor.GetNodeData(index)->GetPrototypeNode()->GetName(), order[index]) << index;
    }
}

TEST(Actor, NodesDeletedFromTheCopyThatNothingDrivesAreNotReachedByTheFrame)
{
    // A rider in a horse's prototype: each horse's copy holds a copy of the rider, which the game may delete while
    // the horse's stream goes on driving the horse's own node.
    ArmPrototype arm;
    ruAnimationPrototype outer;
    outer.SetName("Horse");
    auto* base = new zlSceneNode;
    base->SetName("Base");
    base->SetParent(&outer, 0);
    (new ruAnimationActor(arm.Get()))->SetParent(base, 0);
    auto* tip = new zlSceneNode;
    tip->SetName("Tip");
    tip->SetParent(base, zlSceneNode::c_lastPosition);

    const mlQuaternion turn(mlVector3D(0, 0, 1), 0.5f);
    ruAnimationStream stream;
    ruAnimationControllerSetup setup;
    setup.m_playing = true;
    setup.m_playbackType = ruAnimationPlaybackType_Loop;
    stream.SetDefaultControllerSetup(setup);
    auto* channel = new ruAnimationRotation;
    // The channel's name ties it to the Base node, the one node that is driven and is not deleted
    // below.
    channel->SetName("Base");
    // Both keys hold the same rotation, so the expected pose is the same at whatever time the
    // three frames reach.
    channel->SetSpline(
        MakeLinear<mlVector4D>({{0.0f, RotationValue({0, 0, 1}, 0.5f)}, {1.0f, RotationValue({0, 0, 1}, 0.5f)}}));
    stream.AddChannel(channel);

    // Enough horses that each is reached by the whole look-ahead of the ones before it.
    constexpr int c_horses = 8;
    // Declared after the prototype and the stream, so the horses are destroyed before the things
    // they were built from and play.
    std::vector<std::unique_ptr<ruAnimationActor>> horses;
    for (int index = 0; index < c_horses; ++index)
    {
        horses.push_back(std::make_unique<ruAnimationActor>(&outer));
        ruAnimationActor& horse = *horses.back();
        ASSERT_EQ(horse.GetNodeCount(), 6);
        horse.RegisterAnimation(&stream);
        // Nothing culls the horses here, so without this they would not apply on every frame.
        horse.SetAlwaysApply(true);
        delete horse.GetNode(1);  // the rider, with the copy of the arm below it
        // Index 5 still means the tip after node 1 has gone with its subtree: deleting nodes does
        // not renumber the actor's list.
        delete horse.GetNode(5);  // the tip
    }
    for (int frame = 0; frame < 3; ++frame)
    {
        ruAnimationManager::Update(0.1f);
    }
    for (const auto& horse : horses)
    {
        const mlQuaternion rotation = horse->GetNode(0)->GetLocalToParentTransform().GetRotation();
        // A quaternion and its negative are the same rotation, so the absolute value of the dot
        // product is compared with 1.
        EXPECT_NEAR(std::fabs(rotation.w * turn.w + rotation.x * turn.x + rotation.y * turn.y + rotation.z * turn.z),
                    1.0, 1e-5);
    }
}

TEST(Actor, RebuildingSetsTheEarlierControllersAsideUntilTheActorGoes)
{
    ArmPrototype arm;
    FixedLengthSource source(1.0f);
    auto actor = std::make_unique<ruAnimationActor>(arm.Get());
    ruAnimationController* earlier = actor->RegisterAnimation(&source);
    // Building again empties the list of active controllers, but the old controller has to stay
    // usable through the pointer held here.
    actor->CreateFromPrototype(arm.Get());
    EXPECT_EQ(actor->GetControllerCount(), 0);
    EXPECT_EQ(earlier->GetActor(), actor.get());  // still whole: the game may hold it
    earlier->SetTime(0.5f);

    // Set aside, and then its source goes with its set: the controller stops and no longer reaches the source.
    auto set = std::make_unique<ruAnimationSourceSet>();
    set->AddAnimationSource(new FixedLengthSource(2.0f));
    // Registering a set gives the actor a controller for its source, which becomes controller 0
    // because the rebuild emptied the list.
    actor->RegisterAnimation(set.get());
    ruAnimationController* fromSet = actor->GetController(0);
    fromSet->SetPlaying(true);
    actor->CreateFromPrototype(arm.Get());
    // Deleting the set deletes its source. The controller is no longer in the actor's list by now,
    // yet it must still be told, or it would keep a dangling pointer.
    set.reset();
    EXPECT_FALSE(fromSet->IsPlaying());
    EXPECT_EQ(fromSet->GetSource(), nullptr);
    EXPECT_EQ(fromSet->GetLength(), 0.0f);
    // The actor goes while holding two controllers set aside, one whose source still lives and one
    // that has lost its source; destroying it has to cope with both.
    actor.reset();
}

TEST(Actor, WritingAGameMadeActorNamesNoPrototype)
{
    ArmPrototype arm;
    ruAnimationActor actor(arm.Get());
    const std::string record = qlTestWritten(false, [&](qlSerialiser& serialiser) { actor.Serialise(serialiser); });
    EXPECT_NE(record.find("Prototype Name\t\"No embed Data\""), std::string::npos) << record;
    EXPECT_EQ(record.find("Root"), std::string::npos);  // no children in the record
    ASSERT_NE(actor.GetEmbeddedActorData(), nullptr);
    EXPECT_EQ(actor.GetEmbeddedActorData()->m_prototypeName, "No embed Data");
    // The children are left out of the record only; after writing, the subtree must be attached
    // again as the actor's single child.
    EXPECT_EQ(actor.GetSubtreeRoot()->GetParent(), &actor);
    EXPECT_EQ(actor.GetChildCount(), 1);
}

TEST(Actor, ClonesCopyTheBuildAndWithCopiedPrototypesRenameTheEmbeddedData)
{
    ArmPrototype arm;
    ruAnimationActor actor;
    // This actor is never built, so the clone has only the embedded data and the LOD to carry
    // over.
    actor.SetEmbeddedActorData({"AnimProto_Arm", "ArmSet", "Wave", 0.0f});
    actor.SetLOD(0.75f);
    const uint32_t savedOptions = zlSceneNode::GetDefaultCloneOptions();
    zlSceneNode::SetDefaultCloneOptions(savedOptions | zlSceneNode::c_cloneCopiesPrototypes);
    std::unique_ptr<zlSceneNode> copy(actor.Clone());
    // The options are static, so they are put back straight after the clone; the second clone
    // below depends on the saved ones.
    zlSceneNode::SetDefaultCloneOptions(savedOptions);
    auto* copied = dynamic_cast<ruAnimationActor*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetEmbeddedActorData()->m_prototypeName, "AnimProto_Arm_copy");
    EXPECT_EQ(copied->GetEmbeddedActorData()->m_sourceSetName, "ArmSet_copy");
    // Prototype and set names gain "_copy", but the source name does not, as it is looked up
    // inside the renamed set.
    EXPECT_EQ(copied->GetEmbeddedActorData()->m_sourceName, "Wave");
    EXPECT_EQ(copied->GetLOD(), 0.75f);

    ruAnimationActor built(arm.Get());
    std::unique_ptr<zlSceneNode> builtCopy(built.Clone());
    auto* builtCopied = dynamic_cast<ruAnimationActor*>(builtCopy.get());
    // Without the copying option, the clone of a built actor shares the prototype and gets its own
    // three nodes.
    EXPECT_EQ(builtCopied->GetPrototype(), arm.Get());
    EXPECT_EQ(builtCopied->GetNodeCount(), 3);
    EXPECT_EQ(builtCopied->GetControllerCount(), 0);
}

TEST(AnimationManager, IteratesInRegistrationOrder)
{
    ruAnimationPrototype first;
    ruAnimationPrototype second;
    second.SetName("second");
    ruAnimationPrototype unregistered;
    // Takes the prototype off the manager's list while the object lives on, so it can stand for
    // one the manager does not know.
    ruAnimationManager::RemovePrototype(&unregistered);
    // This holds only if no prototype from an earlier test is still registered.
    EXPECT_EQ(ruAnimationManager::GetFirstPrototype(), &first);
    EXPECT_EQ(ruAnimationManager::GetNextPrototype(&first), &second);
    EXPECT_EQ(ruAnimationManager::GetNextPrototype(&second), nullptr);
    EXPECT_EQ(ruAnimationManager::GetNextPrototype(&unregistered), nullptr);
    EXPECT_EQ(ruAnimationManager::FindPrototype("second"), &second);
    // The created actor belongs to the caller; an unknown name gives null instead of a
    // placeholder.
    std::unique_ptr<ruAnimationActor> made(ruAnimationManager::CreateActor("second"));
    EXPECT_NE(made, nullptr);
    EXPECT_EQ(ruAnimationManager::CreateActor("third"), nullptr);
}

TEST(Actor, TwoPrototypesThatNameEachOtherBuildOnlyOneWay)
{
    // A in P names Q and B in Q names P: once A is built from Q, building B from P would copy A, whose copy builds
    // from Q again and copies B, and so on without end. Whichever is built first, the other stays unbuilt.
    SceneNodeFactoryScope factory;
    LoadErrorLog log;
    ruAnimationPrototype first;
    first.SetName("P");
    auto* firstRoot = new zlSceneNode;
    firstRoot->SetParent(&first, 0);
    ruAnimationPrototype second;
    second.SetName("Q");
    auto* secondRoot = new zlSceneNode;
    secondRoot->SetParent(&second, 0);
    auto* a = new ruAnimationActor;
    a->SetName("A");
    a->SetEmbeddedActorData({"Q", "", "", 0.0f});
    a->SetParent(firstRoot, 0);
    auto* b = new ruAnimationActor;
    b->SetName("B");
    b->SetEmbeddedActorData({"P", "", "", 0.0f});
    b->SetParent(secondRoot, 0);

    ruAnimationManager::BuildEmbeddedActors();
    // A comes first and is built from Q, which closes the ring, so B is the one refused and
    // reported, and its data is dropped.
    EXPECT_EQ(a->GetPrototype(), &second);
    EXPECT_EQ(b->GetPrototype(), nullptr);
    EXPECT_EQ(b->GetEmbeddedActorData(), nullptr);
    EXPECT_NE(std::find(log.Messages().begin(), log.Messages().end(), "Embedded actor B could not find prototype P\n"),
              log.Messages().end());

    const int actorsBefore = ruAnimationManager::GetActorCount();
    // The copy of P holds a copy of A, which builds from Q once: the copy itself, A's copy and a copy of B in each of
    // the copied A's two subtrees.
    ruAnimationActor copy(&first);
    // The four nodes are P's root, A, the root that A copied from Q, and the B below it.
    EXPECT_EQ(copy.GetNodeCount(), 4);
    EXPECT_EQ(ruAnimationManager::GetActorCount(), actorsBefore + 4);
}
