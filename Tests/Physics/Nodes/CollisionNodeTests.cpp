/*
 * Tests the scene node that links a place in the scene graph to a physics body and a collision
 * entity. Register followed by Enable gives a node its entity, and the body is brought to the
 * node's world transform by calls such as Update, Teleport and SetPhysicsTransform. On top of that
 * the tests cover handler calls during a world step, record round trips, full pools and
 * validation. Tests that enable nodes set up the world before them, so that it outlives them.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "NodeRecord.h"
#include "PLX_CollisionNode.h"
#include "PL_CollisionEntity.h"
#include "PL_CollisionManager.h"
#include "PL_CollisionModel.h"
#include "PL_PhysicsKinematicBody.h"
#include "PL_TestWorld.h"
#include "QL_Serialiser.h"
#include "QL_TestStreams.h"
#include "SceneTestSupport.h"
#include "TestDisc.h"
#include "ZL_Scene.h"
#include "ZL_SceneManager.h"
#include "ZL_SceneOptimiser.h"
#include "ZL_SceneValidationInfo.h"
#include "ZL_ValidationManager.h"

namespace
{
constexpr float c_timeStep = 1.0f / 60.0f;
constexpr const char* c_block = "CollisionNode";

// Compares each axis on its own, with a tolerance for the rounding that rotations and scales bring
// in. Failures are reported at these lines, not at the caller's.
void ExpectNear(const mlVector3D& actual, const mlVector3D& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// Radius of the node's model with the scale above it applied: a local radius of 1 under a parent
// scaled by 2 gives 2. The centre is dropped.
float WorldRadius(const plxCollisionNode& node)
{
    mlVector3D centre;
    float radius = 0.0f;
    node.GetDimensionData(centre, radius);
    return radius;
}

/// Whether the entity holds nothing of a node any more: no handler, owner, path or body.
bool Abandoned(const plCollisionEntity& entity)
{
    return entity.m_handler == nullptr && entity.m_owner == nullptr && entity.GetPath() == nullptr &&
           entity.GetBody() == nullptr;
}

/// What a handler does to the other node before it deletes it.
enum class BeforeDelete
{
    Nothing,
    Disable,
    DisableAndEnable,  ///< leaves the node a new entity besides the one given up
};

/// Records every call by the receiving node's name. On its first object collision it deletes the other node,
/// after disabling (and enabling) it first when told to, and looks at what the other node's first entity then
/// holds.
class DeletingHandler final : public plxCollisionNode::CollisionHandler
{
public:
    void HandleCollisionNormalisation(plxCollisionNode* node, const mlVector3D& bodyPosition) override
    {
        // Indexing the map creates a missing count as zero, so the first call for a name gives 1.
        ++m_normalisations[node->GetName()];
        EXPECT_EQ(bodyPosition, node->GetPhysics()->GetPosition());
    }
    void HandleObjectCollision(plxCollisionNode::ObjectCollisionData* data) override
    {
        ++m_objectCollisions[data->m_node->GetName()];
        // Also holds once the other node is gone, when both pointers are null.
        EXPECT_EQ(data->m_otherUserData, data->m_otherNode);  // nobody set other user data
        if (data->m_otherNode == nullptr)
        {
            ++m_withoutOtherNode;  // the deleted node's entity, which no longer names it
            return;
        }
        EXPECT_EQ(data->m_otherMaterial, data->m_otherNode->GetMaterial());
        // Only one node is deleted per handler, which leaves two of the three balls for the checks
        // after the step.
        if (m_deleted)
        {
            return;
        }
        m_deleted = true;
        // Copied before the delete, as the node takes its name with it.
        m_deletedName = data->m_otherNode->GetName();
        // Fetched before Disable, which makes the node give up its entity. After Disable and
        // Enable the node would return the new entity, and the one given up could no longer be
        // reached through it.
        plCollisionEntity* entity = data->m_otherNode->GetEntity();
        if (m_beforeDelete != BeforeDelete::Nothing)
        {
            data->m_otherNode->Disable();
        }
        if (m_beforeDelete == BeforeDelete::DisableAndEnable)
        {
            data->m_otherNode->Enable();
        }
        // Runs inside the callback, while the world is still stepping. From here on only the
        // entity pointer may be used, not the other node.
        delete data->m_otherNode;
        // The entity outlives its node: it is still waiting for destruction here, which is why its
        // fields can be read on the next line.
        m_pendingAfterDelete = plCollisionManager::IsDestructionPending(entity);
        m_abandonedAfterDelete = Abandoned(*entity);
    }

    BeforeDelete m_beforeDelete = BeforeDelete::Nothing;
    int m_withoutOtherNode = 0;
    bool m_deleted = false;
    std::string m_deletedName;
    bool m_pendingAfterDelete = false;
    bool m_abandonedAfterDelete = false;
    // Keyed by name rather than by node pointer, so the counts can still be looked up after a node
    // has been deleted.
    std::map<std::string, int> m_normalisations;
    std::map<std::string, int> m_objectCollisions;
};

class CollisionNodeScene : public DiscTest
{
protected:
    // The destructor body runs before the members are destroyed, so the scene manager shuts down
    // while the node factory scope and the world still exist.
    ~CollisionNodeScene() override { zlSceneManager::Shutdown(); }

    /// A scene "level" holding a group of three touching spheres "a", "b" and "c" on the x axis, written by the
    /// engine and read back from the disc through the node factory.
    std::unique_ptr<zlSceneNode> LoadLevel()
    {
        zlScene scene;
        scene.SetName("level");
        // The nodes made with new are handed to their parents through SetParent and are not
        // deleted here.
        auto* group = new zlSceneNode();
        group->SetName("group");
        group->SetParent(&scene, 0);
        const char* names[] = {"a", "b", "c"};
        for (int index = 0; index < 3; ++index)
        {
            auto* node = new plxCollisionNode("ball", mlVector3D(0, 0, 0), 1.0f);
            node->SetName(names[index]);
            // Centres sit at x = 0, 1.5 and 3 with radius 1: neighbours overlap by 0.5, while "a"
            // and "c" are 3 apart and do not touch. Only "b" meets both others.
            node->SetPosition({1.5f * static_cast<float>(index), 0.0f, 0.0f});
            node->SetParent(group, zlSceneNode::c_lastPosition);
        }
        qlTestOutput output(true);
        qlSerialiser serialiser(&output.Stream());
        scene.Serialise(serialiser);
        EXPECT_TRUE(serialiser.Good());
        m_disc.Write("level.zbin", output.Text());
        // The loader is given the bare name and the format, and finds the file written above as
        // "level.zbin". The caller owns the returned root.
        return std::unique_ptr<zlSceneNode>(zlSceneManager::LoadSceneNode("level", zlSceneFileFormat_Binary));
    }

    SceneNodeFactoryScope m_factory;
    plTestWorld m_world{true};
};
}  // namespace

TEST_F(CollisionNodeScene, NodesFromASceneFileGetTheirHandlerCallsAlsoWhenAHandlerDeletesOne)
{
    for (const BeforeDelete beforeDelete :
         {BeforeDelete::Nothing, BeforeDelete::Disable, BeforeDelete::DisableAndEnable})
    {
        const int mode = static_cast<int>(beforeDelete);
        // Loaded afresh for each mode, because the handler deletes one of the balls in every
        // round.
        std::unique_ptr<zlSceneNode> level = LoadLevel();
        ASSERT_NE(level, nullptr);
        DeletingHandler handler;
        handler.m_beforeDelete = beforeDelete;
        std::vector<plxCollisionNode*> nodes;
        for (const char* name : {"a", "b", "c"})
        {
            auto* node = dynamic_cast<plxCollisionNode*>(level->FindNode(name));
            ASSERT_NE(node, nullptr) << name;
            ASSERT_NE(node->GetLocalModel(), nullptr) << name;
            EXPECT_EQ(node->GetTypeName(), "ball");
            // The entity appears only after both Register and Enable. The handler is set in
            // between, so it is in place before the node can collide.
            node->Register("");
            node->SetCollisionHandler(&handler);
            node->Enable();
            ASSERT_NE(node->GetEntity(), nullptr) << name;
            nodes.push_back(node);
        }
        level->Update();
        m_world.Step(c_timeStep);

        ASSERT_TRUE(handler.m_deleted) << mode;
        EXPECT_TRUE(handler.m_pendingAfterDelete) << mode;
        EXPECT_TRUE(handler.m_abandonedAfterDelete) << mode;
        // The middle ball touches both others; whoever was deleted got no call after its deletion, the rest all.
        EXPECT_GE(handler.m_objectCollisions["b"] + handler.m_objectCollisions["a"], 1);
        for (const char* name : {"a", "b", "c"})
        {
            // The deleted ball is left out, since its normalisation call may or may not have come
            // before its deletion.
            if (handler.m_deletedName != name)
            {
                EXPECT_GE(handler.m_normalisations[name], 1) << name << " " << mode;
            }
        }
        // Three balls less the deleted one. In the mode that disables and enables, the deleted
        // node had two entities, and both must be gone by the end of the step.
        EXPECT_EQ(plCollisionManager::GetEntityCount(), 2);
        m_world.Step(c_timeStep);  // the survivors go on, and nothing reaches the deleted node
    }
}

TEST(CollisionNode, ABodyFollowsTheWorldTransformBelowTheRoot)
{
    plTestWorld world;
    zlSceneNode root;
    root.SetPosition({100, 0, 0});  // the root's own transform is not applied
    auto* parent = new zlSceneNode();
    parent->SetParent(&root, 0);
    parent->SetPosition({0, 5, 0});
    // A quarter turn about z takes the child's (2,0,0) to (0,2,0), and the parent's offset of 5
    // makes it (0,7,0). The root's 100 must not show up in x.
    parent->SetOrientation(mlQuaternion(mlVector3D(0, 0, 1), 1.5707964f));

    auto* sphere = new plxCollisionNode("ball", mlVector3D(0, 0, 0), 1.0f);
    auto* box = new plxCollisionNode("crate", mlVector3D(-1, -1, -1), mlVector3D(1, 1, 1));
    // A newly built node starts with an offset of 0.01 in z, which SetPosition below replaces.
    ExpectNear(sphere->GetLocalToParentTransform().GetTranslation(), {0, 0, 0.01f});
    for (plxCollisionNode* node : {sphere, box})
    {
        node->SetParent(parent, 0);
        node->SetPosition({2, 0, 0});
        node->SetPhysicsTransform();
        ExpectNear(node->GetPhysics()->GetPosition(), {0, 7, 0});  // turned a quarter about z, then moved
    }
    const mlQuaternion& sphereTurn = sphere->GetPhysics()->GetOrientation();
    // The sphere's body keeps the identity orientation although its parent is turned, while the
    // box's body takes over the turn.
    EXPECT_EQ(sphereTurn.w, mlQuaternion().w);  // position only
    const mlQuaternion& boxTurn = box->GetPhysics()->GetOrientation();
    EXPECT_NEAR(boxTurn.z, parent->GetLocalToParentTransform().GetRotation().z, 1e-6f);

    parent->SetScale(2.0f);
    sphere->SetPhysicsTransform();
    EXPECT_FLOAT_EQ(WorldRadius(*sphere), 2.0f);
    // The scale applies before the turn and the offset: 2 * 2 + 5 = 9.
    ExpectNear(sphere->GetPhysics()->GetPosition(), {0, 9, 0});
    // Syncing a second time must start again from the local model; scaling the already scaled one
    // would give a radius of 4.
    sphere->SetPhysicsTransform();
    EXPECT_FLOAT_EQ(WorldRadius(*sphere), 2.0f);

    // Moving the local model keeps the node's size under its scaled parent.
    mlTransform shift;
    shift.SetTranslation({0, 0, 3});
    sphere->TransformCoordinates(shift);
    sphere->SetPhysicsTransform();
    EXPECT_FLOAT_EQ(WorldRadius(*sphere), 2.0f);
}

TEST(CollisionNode, AReinitialisedModelIsSizedAgainByTheScaleAboveIt)
{
    plTestWorld world;
    zlSceneNode root;
    auto* parent = new zlSceneNode();
    parent->SetParent(&root, 0);
    parent->SetScale(2.0f);
    auto* sphere = new plxCollisionNode("ball", mlVector3D(0, 0, 0), 1.0f);
    sphere->SetParent(parent, 0);
    sphere->SetPosition({0, 3, 0});
    sphere->SetPhysicsTransform();
    ASSERT_FLOAT_EQ(WorldRadius(*sphere), 2.0f);

    plCollisionModelInitialiseData data;
    data.m_radius = 1.5f;
    // No SetPhysicsTransform call follows: reinitialising must apply the parent's scale by itself.
    // The local model keeps the plain 1.5 and only the world radius becomes 3.
    sphere->ReinitialiseCollisionModel(data);
    EXPECT_FLOAT_EQ(sphere->GetLocalModel()->GetRadius(), 1.5f);
    EXPECT_FLOAT_EQ(WorldRadius(*sphere), 3.0f) << "the local model under the parent's scale of 2";
    // The local offset of 3 is doubled by the parent's scale.
    ExpectNear(sphere->GetPhysics()->GetPosition(), {0, 6, 0});  // the body synced
}

TEST(CollisionNode, StationaryAndDisabledNodesLeaveTheirBodiesWhereTheyAre)
{
    plTestWorld world;
    zlSceneNode root;
    auto* node = new plxCollisionNode("ball", mlVector3D(0, 0, 0), 1.0f);
    node->SetParent(&root, 0);
    node->SetPosition({1, 0, 0});
    node->Update();  // disabled: the body stays at the origin
    ExpectNear(node->GetPhysics()->GetPosition(), {0, 0, 0});

    node->Register("");
    // Enabling syncs the body at once, without an Update.
    node->Enable();
    ExpectNear(node->GetPhysics()->GetPosition(), {1, 0, 0});
    node->SetPosition({2, 0, 0});
    node->Update();
    ExpectNear(node->GetPhysics()->GetPosition(), {2, 0, 0});

    node->SetStationary(true);
    EXPECT_TRUE(node->GetEntity()->IsStationary());
    node->SetPosition({3, 0, 0});
    node->Update();  // the one re-sync after becoming stationary
    ExpectNear(node->GetPhysics()->GetPosition(), {3, 0, 0});
    // The re-sync has been used up, so this move stays in the node and Update leaves the body at
    // 3.
    node->SetPosition({4, 0, 0});
    node->Update();
    ExpectNear(node->GetPhysics()->GetPosition(), {3, 0, 0});
    // Teleport moves the body even though the node is stationary.
    node->Teleport();
    ExpectNear(node->GetPhysics()->GetPosition(), {4, 0, 0});

    // Moving the whole hierarchy: one call brings every collision node's body along, stationary or not.
    auto* group = new zlSceneNode();
    group->SetParent(&root, 0);
    // The node changes parent but keeps its local (4,0,0), so the group's offset puts it at
    // (4,10,0).
    node->SetParent(group, 0);
    group->SetPosition({0, 10, 0});
    plxCollisionNode::TeleportAll(&root);
    ExpectNear(node->GetPhysics()->GetPosition(), {4, 10, 0});

    // Deregistering takes the entity away without marking the node as disabled; the two states are
    // separate.
    node->Deregister();
    EXPECT_EQ(node->GetEntity(), nullptr);
    EXPECT_FALSE(node->IsDisabled());
    // Enabling an unregistered node only changes its flag, as an entity needs registration too.
    node->Enable();
    node->Disable();
    EXPECT_EQ(node->GetEntity(), nullptr);
    EXPECT_TRUE(node->IsDisabled());
    EXPECT_EQ(plCollisionManager::GetEntityCount(), 0);
}

TEST(CollisionNode, RecordsOfBothModelsReadBackAndOthersLeaveANodeWithoutAModel)
{
    plTestWorld world;
    plxCollisionNode box("crate", mlVector3D(-1, -2, -3), mlVector3D(1, 2, 3));
    plxCollisionNode sphere("ball", mlVector3D(0, 0, 0), 0.5f);
    for (plxCollisionNode* written : {&box, &sphere})
    {
        written->SetName("written");
        // Each node is written to a record and read into an empty node, which must take its type
        // name and model from the record alone.
        const std::vector<uint8_t> record = nodeRecord::Write(*written, c_block);
        ASSERT_FALSE(record.empty());
        plxCollisionNode read;
        ASSERT_TRUE(nodeRecord::Read(record, read, c_block));
        EXPECT_EQ(read.GetTypeName(), written->GetTypeName());
        ASSERT_NE(read.GetLocalModel(), nullptr);
        EXPECT_EQ(read.GetLocalModel()->GetType(), written->GetLocalModel()->GetType());
        // Compared exactly, as the radius is expected to survive the round trip bit for bit.
        EXPECT_EQ(WorldRadius(read), WorldRadius(*written));
        ExpectNear(read.GetLocalToParentTransform().GetTranslation(), {0, 0, 0.01f});
    }

    // Optimisation fits the node's volume to the model when asked, or when the volume bounds nothing.
    const std::pair<uint32_t, bool> optimisations[] = {{0x8, true}, {0x80000, true}, {0x0, false}};
    for (const auto& [options, fitted] : optimisations)
    {
        plxCollisionNode node("crate", mlVector3D(1, 1, 1), mlVector3D(3, 3, 3));
        // With the volume deleted, a sphere found afterwards can only come from Optimise.
        node.DeleteBoundingVolume();
        zlSceneOptimiserInfo info(options);
        node.Optimise(info);
        EXPECT_EQ(node.GetBoundingVolume().IsSphere(), fitted) << options;
        if (fitted)
        {
            // The box runs from 1 to 3 on each axis, so its centre is (2,2,2) and its bounding
            // radius sqrt(3).
            ExpectNear(node.GetBoundingVolume().GetSphereCentre(), {2, 2, 2});
            EXPECT_FLOAT_EQ(node.GetBoundingVolume().GetSphereRadius(), WorldRadius(node));
        }
    }

    // Another version, and a model type that no node holds, are skipped whole.
    const size_t content = nodeRecord::ContentOffset(c_block);
    const std::vector<uint8_t> good = nodeRecord::Write(sphere, c_block);
    std::vector<uint8_t> otherVersion = good;
    nodeRecord::PatchWord(otherVersion, content, 2);
    // The sum depends on the four letters of "ball": a longer type name would push the model type
    // further back, and the patch would hit the wrong word.
    const size_t modelTypeOffset = content + 4 + 4 + 4;  // version, then the type name's length and "ball"
    std::vector<uint8_t> cylinder = good;
    nodeRecord::PatchWord(cylinder, modelTypeOffset, plCollisionModelType_Cylinder);
    for (const std::vector<uint8_t>* bytes : {&otherVersion, &cylinder})
    {
        plxCollisionNode read;
        // A skipped record still counts as read successfully; the missing model is what tells it
        // apart.
        EXPECT_TRUE(nodeRecord::Read(*bytes, read, c_block));
        EXPECT_EQ(read.GetLocalModel(), nullptr);

        // Such a node is safe to use, gets no entity and cannot be written.
        mlVector3D centre(1, 1, 1);
        float radius = 1.0f;
        read.GetDimensionData(centre, radius);
        EXPECT_EQ(centre, mlVector3D(0, 0, 0));
        EXPECT_EQ(radius, 0.0f);
        read.Register("");
        read.Enable();
        EXPECT_EQ(read.GetEntity(), nullptr);
        read.Update();
        read.Render();
        plxCollisionNode clone;
        read.CloneData(clone);
        EXPECT_EQ(clone.GetLocalModel(), nullptr);
        EXPECT_TRUE(nodeRecord::Write(read, c_block).empty());
    }
}

TEST(CollisionNode, EnablingWithTheEntityPoolEmptyLeavesTheNodeWithoutAnEntity)
{
    // The first size is the entity pool's: one entity for two nodes.
    plTestWorld world(true, {1, 16, 16, 8});
    plxCollisionNode first("ball", mlVector3D(0, 0, 0), 1.0f);
    plxCollisionNode second("ball", mlVector3D(0, 0, 0), 1.0f);
    first.Register("");
    second.Register("");
    first.Enable();
    ASSERT_NE(first.GetEntity(), nullptr);
    {
        // Kept to a small scope around the one call that is expected to report an error.
        const FatalErrorLog reports;
        second.Enable();
    }
    EXPECT_EQ(second.GetEntity(), nullptr);
    // These calls and the step have no check of their own; they must simply get through without an
    // entity.
    second.Teleport();
    second.SetStationary(true);
    world.Step(c_timeStep);
}

TEST(CollisionNode, ANodeLeftWithoutAMaterialByAFullPoolGetsNoEntity)
{
    // The last size is the material pool's. With a single material the order of registration
    // decides: "ball" gets it and "crate" goes without.
    plTestWorld world(true, {16, 16, 16, 1});
    plxCollisionNode ball("ball", mlVector3D(0, 0, 0), 1.0f);
    plxCollisionNode crate("crate", mlVector3D(-1, -1, -1), mlVector3D(1, 1, 1));
    {
        const FatalErrorLog reports;  // the pool reports its last material already
        ball.Register("");
        crate.Register("");
    }
    ASSERT_NE(ball.GetMaterial(), nullptr);
    ASSERT_EQ(crate.GetMaterial(), nullptr);
    ball.Enable();
    // Registered and enabled, and with entities left in the pool, but without a material no entity
    // is made.
    crate.Enable();
    EXPECT_NE(ball.GetEntity(), nullptr);
    EXPECT_EQ(crate.GetEntity(), nullptr);
    world.Step(c_timeStep);
}

TEST(CollisionNode, ValidationReportsAModelThatSticksOutOfTheNodesVolume)
{
    plxCollisionNode node("ball", mlVector3D(0, 0, 0), 1.0f);
    // Validation looks only at visible nodes; the attribute is cleared further down to show this.
    node.SetAttribute(zlSceneNodeAttribute_Visible);
    zlSceneValidationInfo info(zlSceneValidationOption_VertexSets);

    node.SetBoundingVolume(zlBoundingVolume(mlVector3D(0, 0, 0), 0.5f));
    // The manager keeps a running count, so the test compares against the value from just before
    // the call.
    uint32_t findings = zlValidationManager::GetFindingCount();
    node.Validate(info);
    ASSERT_EQ(zlValidationManager::GetFindingCount(), findings + 1);
    // Looks for the text inside the finding, so whatever surrounds it does not matter. The spaces
    // before the line breaks are part of the expected text.
    EXPECT_NE(std::string(zlValidationManager::GetLastFinding().c_str())
                  .find("collision model: [(0.000000,0.000000,0.000000) r=1.000000] \n exceeds node's bounding "
                        "sphere: [(0.000000,0.000000,0.000000) r=0.500000] \n"),
              std::string::npos)
        << zlValidationManager::GetLastFinding().c_str();

    // A volume that holds the model, an invisible node or another pass find nothing.
    findings = zlValidationManager::GetFindingCount();
    node.SetBoundingVolume(zlBoundingVolume(mlVector3D(0, 0, 0), 2.0f));
    node.Validate(info);
    // Back to the volume that is too small, so that only the other pass, and after it only the
    // cleared visible attribute, can account for the silence.
    node.SetBoundingVolume(zlBoundingVolume(mlVector3D(0, 0, 0), 0.5f));
    zlSceneValidationInfo otherPass(zlSceneValidationOption_Transforms);
    node.Validate(otherPass);
    node.ClearAttribute(zlSceneNodeAttribute_Visible);
    node.Validate(info);
    EXPECT_EQ(zlValidationManager::GetFindingCount(), findings);
}
