#pragma once

#include "NUX_String.h"
#include "ZL_SceneNode.h"

#include <memory>
#include <vector>

class plCollisionEntity;
class plCollisionMaterial;
class plCollisionModel;
class plCollisionModelPath;
class plPhysicsKinematicBody;
class plxCollisionEventNotifier;
struct plCollisionModelInitialiseData;

/// A collision entity in the scene graph, class "CollisionNode" of scene files. The node owns a sphere or box in
/// its own frame (the local model), a copy sized to its accumulated scale (the world model, the source of its
/// swept path) and a kinematic body that follows its world transform each Update: the scene graph leads and the
/// collision manager follows. What the manager does to the body (push-outs, impulses) is not written back; the
/// game hears of it through the handler and moves the node itself if it wants.
///
/// Life: constructed (disabled) -> Register (the material of the type name) -> Enable (the entity is created) ->
/// Update each frame -> Disable or Deregister (the entity is destroyed, at the end of the tick when inside one) ->
/// destruction, which may come from a handler in the middle of a tick: the node then withdraws everything it lent
/// an entity that still waits for destruction. A node without a model (a block of another version or model type)
/// gets no entity, draws nothing and cannot be written.
///
/// The world transform is built from the node and its ancestors below the root; the root's own transform is not
/// applied (scenes rely on it). A new node sits at (0, 0, 0.01).
class plxCollisionNode : public zlSceneNode
{
public:
    static constexpr int c_version = 1;

    struct WorldCollisionData
    {
        plxCollisionNode* m_node = nullptr;
        mlVector3D m_position;
        mlVector3D m_normal;
        int m_surfaceType = 0;                            ///< the surface's flags
        const plCollisionMaterial* m_material = nullptr;  ///< the surface's
    };

    struct ObjectCollisionData
    {
        plxCollisionNode* m_node = nullptr;       ///< the receiver
        plxCollisionNode* m_otherNode = nullptr;  ///< null when the other entity belongs to no collision node
        mlVector3D m_position;
        mlVector3D m_normal;
        void* m_otherUserData = nullptr;
        int m_otherType = 0;
        const plCollisionMaterial* m_otherMaterial = nullptr;
    };

    /// The game's sink for the node's collisions; every call does nothing here. Not owned by the node. A call may
    /// delete its node, or any other.
    class CollisionHandler
    {
    public:
        constexpr CollisionHandler() = default;
        CollisionHandler(const CollisionHandler&) = delete;
        CollisionHandler& operator=(const CollisionHandler&) = delete;
        virtual ~CollisionHandler() = default;

        /// The entity was pushed, hit or touched this tick; `bodyPosition` is where the response left the body.
        virtual void HandleCollisionNormalisation(plxCollisionNode* node, const mlVector3D& bodyPosition);
        virtual void HandleObjectCollision(ObjectCollisionData* data);
        virtual void HandleWorldCollision(WorldCollisionData* data);
    };

    /// What every node reports to until SetCollisionHandler.
    static CollisionHandler defaultCollisionHandler;

    /// No models and no path: for the factory, before SerialiseData.
    plxCollisionNode();
    plxCollisionNode(const nuxString& typeName, const mlVector3D& corner, const mlVector3D& oppositeCorner);
    plxCollisionNode(const nuxString& typeName, const mlVector3D& centre, float radius);
    ~plxCollisionNode() override;

    void Update() override;
    /// The local model in wire frame, in the node's frame.
    void Render() override;
    /// Moves the local model into `transform`'s space; the world model becomes a fresh copy of it at scale 1.
    void TransformCoordinates(const mlTransform& transform) override;
    /// Option 0x8, or 0x80000 while the node's volume is infinite or empty: the volume becomes the world model's
    /// sphere.
    void Optimise(zlSceneOptimiserInfo& info) override;
    /// Option 0x1 on a visible node: reports a world model that sticks out of the node's volume.
    void Validate(zlSceneValidationInfo& info) override;
    void SerialiseData(qlSerialiser& serialiser) override;
    /// Copies the models, the position-only and stationary flags; not the type name, material, handler, user
    /// data or entity.
    void CloneData(zlSceneNode& target) const override;

    /// Finds the material of the type name, or creates it, and takes the body's limits from it. The argument is
    /// not consulted (games rely on it).
    void Register(const nuxString& name);
    /// Syncs the body and creates the entity (none without a model or a material, or when the pool is empty), or
    /// teleports it.
    void Enable();
    void Disable();
    /// Destroys the entity, leaving the node enabled.
    void Deregister();
    /// Syncs the body and starts the next sweep there rather than from the old place.
    void Teleport();
    /// A stationary node syncs only on the first Update after this, or on Teleport.
    void SetStationary(bool stationary);
    void SetUserData(void* userData);
    void* GetUserData() const { return m_ownerRecord.m_userData; }
    void SetCollisionHandler(CollisionHandler* handler) { m_handler = handler; }
    CollisionHandler* GetCollisionHandler() const { return m_handler; }
    nuxString GetTypeName() const { return m_typeName; }
    void SetTypeName(const nuxString& typeName) { m_typeName = typeName; }
    plCollisionMaterial* GetMaterial() const { return m_material; }
    plPhysicsKinematicBody* GetPhysics() const { return m_body.get(); }
    plCollisionEntity* GetEntity() const { return m_entity; }
    /// The world model's sphere; zero without a model.
    void GetDimensionData(mlVector3D& centre, float& radius) const;
    const plCollisionModel* GetLocalModel() const { return m_localModel.get(); }
    const plCollisionModel* GetWorldModel() const { return m_worldModel.get(); }
    bool IsDisabled() const { return m_disabled; }
    bool IsStationary() const { return m_stationary; }
    /// Initialises both models anew, at scale 1, then syncs and teleports.
    void ReinitialiseCollisionModel(const plCollisionModelInitialiseData& data);
    /// The body takes the node's world position (and orientation, unless the model is a sphere at the origin),
    /// and the world model its scale.
    void SetPhysicsTransform();

    /// Syncs and teleports every collision node under `root`, after the game moved a whole hierarchy.
    static void TeleportAll(zlSceneNode* root);

private:
    friend class plxCollisionEventNotifier;

    /// What an entity's owner points at: other nodes' handlers find this node and its user data there.
    struct OwnerRecord
    {
        plxCollisionNode* m_node = nullptr;
        void* m_userData = nullptr;
    };

    void CreateModels(std::unique_ptr<plCollisionModel> localModel);
    void TeleportEntity();
    /// Destroys the entity; one whose destruction waits for the end of the tick is remembered until then.
    void ReleaseEntity();
    void ScaleWorldModel(float scale);
    void UpdatePositionOnlyFlag();

    nuxString m_typeName;
    OwnerRecord m_ownerRecord;
    std::unique_ptr<plCollisionModel> m_worldModel;
    std::unique_ptr<plCollisionModel> m_localModel;
    std::unique_ptr<plCollisionModelPath> m_path;
    plCollisionEntity* m_entity = nullptr;
    /// Given up by Disable or Deregister during a tick and perhaps not yet destroyed (a node enabled again in the
    /// same tick may leave several); each may be reused by another client once it is.
    std::vector<plCollisionEntity*> m_releasedEntities;
    std::unique_ptr<plPhysicsKinematicBody> m_body;
    plCollisionMaterial* m_material = nullptr;
    CollisionHandler* m_handler = &defaultCollisionHandler;
    std::unique_ptr<plxCollisionEventNotifier> m_notifier;
    float m_scale = 1.0f;
    bool m_disabled = true;
    bool m_positionOnly = false;
    bool m_stationary = false;
    bool m_stationaryResync = false;
};

/// The scene-node factory's maker of collision nodes.
class plxCollisionNodeMaker
{
public:
    static zlSceneNode* CreateInstance();
};
