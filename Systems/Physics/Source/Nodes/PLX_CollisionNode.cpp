/*
 * Ties a scene node to the physics system through a local model, a world copy of it, a path over
 * that copy, a kinematic body and a collision entity. Models come first, then Register finds the
 * material, and only then can Enable create the entity; Disable and Deregister give it up again.
 * The manager may destroy a released entity later, so the node remembers those still pending and
 * cuts them off in its destructor. The entity holds bare pointers to the node's members, which
 * therefore must outlive it.
 */
#include "PLX_CollisionNode.h"

#include "PLX_CollisionEventNotifier.h"
#include "PL_CollisionEntity.h"
#include "PL_CollisionManager.h"
#include "PL_CollisionMaterial.h"
#include "PL_CollisionModelBox.h"
#include "PL_CollisionModelPath.h"
#include "PL_CollisionModelSphere.h"
#include "PL_PhysicsKinematicBody.h"
#include "ZL_SceneNodeFactory.h"

#include <typeinfo>

namespace
{
/// Just above the parent's origin, where a new node starts.
constexpr mlVector3D c_initialPosition{0.0f, 0.0f, 0.01f};

const zlSceneNodeClassRegistration s_registration("CollisionNode", typeid(plxCollisionNode),
                                                  &plxCollisionNodeMaker::CreateInstance);
}  // namespace

// Constant initialisation makes this usable even by code that runs during the static
// initialisation of other files.
constinit plxCollisionNode::CollisionHandler plxCollisionNode::defaultCollisionHandler;

void plxCollisionNode::CollisionHandler::HandleCollisionNormalisation(plxCollisionNode* /*node*/,
                                                                      const mlVector3D& /*bodyPosition*/)
{
}

void plxCollisionNode::CollisionHandler::HandleObjectCollision(ObjectCollisionData* /*data*/) {}

void plxCollisionNode::CollisionHandler::HandleWorldCollision(WorldCollisionData* /*data*/) {}

zlSceneNode* plxCollisionNodeMaker::CreateInstance()
{
    return new plxCollisionNode();
}

plxCollisionNode::plxCollisionNode()
    : m_ownerRecord{this, this}, m_body(std::make_unique<plPhysicsKinematicBody>()),
      m_notifier(std::make_unique<plxCollisionEventNotifier>(*this))
{
    SetPosition(c_initialPosition);
}

plxCollisionNode::plxCollisionNode(const nuxString& typeName, const mlVector3D& corner,
                                   const mlVector3D& oppositeCorner)
    : plxCollisionNode()
{
    m_typeName = typeName;
    CreateModels(std::make_unique<plCollisionModelBox>(corner, oppositeCorner));
}

plxCollisionNode::plxCollisionNode(const nuxString& typeName, const mlVector3D& centre, float radius)
    : plxCollisionNode()
{
    m_typeName = typeName;
    CreateModels(std::make_unique<plCollisionModelSphere>(centre, radius));
}

plxCollisionNode::~plxCollisionNode()
{
    if (m_entity != nullptr)
    {
        ReleaseEntity();
    }
    // An entity still waiting for destruction must not reach the body, path and notifier that go now.
    for (plCollisionEntity* entity : m_releasedEntities)
    {
        // The owner is compared as well, so an entity that now carries another record is left
        // alone.
        if (plCollisionManager::IsDestructionPending(entity) && entity->m_owner == &m_ownerRecord)
        {
            entity->Abandon();
        }
    }
}

void plxCollisionNode::CreateModels(std::unique_ptr<plCollisionModel> localModel)
{
    // The path is built on a bare pointer to the world model, so it has to go before that model is
    // replaced.
    m_path.reset();
    m_localModel = std::move(localModel);
    m_worldModel.reset(m_localModel->CreateCopy());
    m_path = std::make_unique<plCollisionModelPath>(m_worldModel.get());
    UpdatePositionOnlyFlag();
}

// A sphere centred on the origin looks the same however the node is turned, so its position alone
// describes it.
void plxCollisionNode::UpdatePositionOnlyFlag()
{
    if (m_localModel != nullptr && m_localModel->GetType() == plCollisionModelType_Sphere &&
        m_localModel->GetCenter() == mlVector3D(0.0f, 0.0f, 0.0f))
    {
        m_positionOnly = true;
    }
}

// Shares the material already known under the type name, or creates it. Velocity limit and mass
// come from the material, so this belongs before Enable, which makes no entity without one.
void plxCollisionNode::Register(const nuxString& /*name*/)
{
    m_material = plCollisionManager::GetMaterial(m_typeName);
    if (m_material == nullptr)
    {
        m_material = plCollisionManager::CreateMaterial(m_typeName);
    }
    if (m_material != nullptr)
    {
        m_body->SetMaximumVelocity(m_material->m_suggestedMaxVelocity);
        m_body->SetMass(m_material->m_mass);
    }
}

// The transform is set first, so that a new entity starts at the node's present place. On a node
// that already has an entity, a repeated call only teleports it.
void plxCollisionNode::Enable()
{
    m_disabled = false;
    SetPhysicsTransform();
    if (m_entity != nullptr)
    {
        m_entity->Teleport();
        return;
    }
    if (m_path == nullptr || m_material == nullptr)
    {
        return;  // nothing to collide with, or not registered (the material pool may have been full)
    }
    m_entity = plCollisionManager::CreateCollisionEntity(m_body.get(), m_path.get(), m_material);
    if (m_entity != nullptr)
    {
        m_entity->m_handler = m_notifier.get();
        m_entity->m_owner = &m_ownerRecord;
        m_entity->SetStationary(m_stationary);
    }
}

void plxCollisionNode::Disable()
{
    if (m_entity != nullptr)
    {
        ReleaseEntity();
    }
    // The notifier reads this flag, so callbacks that still arrive after the release go no
    // further.
    m_disabled = true;
}

void plxCollisionNode::Deregister()
{
    if (m_entity != nullptr)
    {
        ReleaseEntity();
    }
}

// Needs a current entity; the callers check for null.
void plxCollisionNode::ReleaseEntity()
{
    plCollisionEntity* entity = m_entity;
    // Cleared before the destroy call, so that code reached from there no longer finds the entity.
    m_entity = nullptr;
    plCollisionManager::DestroyCollisionEntity(entity);
    // Drops entities whose destruction has finished, which keeps the list from growing with each
    // Enable and Disable.
    std::erase_if(m_releasedEntities, [](const plCollisionEntity* released) {
        return !plCollisionManager::IsDestructionPending(released);
    });
    if (plCollisionManager::IsDestructionPending(entity))
    {
        m_releasedEntities.push_back(entity);
    }
}

void plxCollisionNode::Teleport()
{
    SetPhysicsTransform();
    TeleportEntity();
}

void plxCollisionNode::TeleportEntity()
{
    if (m_entity != nullptr)
    {
        m_entity->Teleport();
    }
}

void plxCollisionNode::SetStationary(bool stationary)
{
    m_stationary = stationary;
    m_stationaryResync = stationary;
    if (stationary)
    {
        // The entity is brought to the node's present place before it is marked stationary.
        Teleport();
    }
    if (m_entity != nullptr)
    {
        m_entity->SetStationary(stationary);
    }
}

void plxCollisionNode::SetUserData(void* userData)
{
    // The record is overwritten in place, so its address, which pending entities may still hold,
    // stays the same.
    m_ownerRecord = {this, userData};
    if (m_entity != nullptr)
    {
        m_entity->m_owner = &m_ownerRecord;
    }
}

void plxCollisionNode::GetDimensionData(mlVector3D& centre, float& radius) const
{
    if (m_worldModel == nullptr)
    {
        centre.SetZero();
        radius = 0.0f;
        return;
    }
    centre = m_worldModel->GetCenter();
    radius = m_worldModel->GetRadius();
}

// Both models take the same data, so they agree again at a scale of 1; the teleport then carries
// the node's transform to the body and entity.
void plxCollisionNode::ReinitialiseCollisionModel(const plCollisionModelInitialiseData& data)
{
    if (m_worldModel != nullptr)
    {
        m_worldModel->Initialise(data);
    }
    if (m_localModel != nullptr)
    {
        m_localModel->Initialise(data);
    }
    m_scale = 1.0f;
    Teleport();
}
