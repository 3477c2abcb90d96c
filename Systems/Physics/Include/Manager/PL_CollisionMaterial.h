#pragma once

#include "ML_Vector3D.h"
#include "NUX_String.h"

#include <cstdint>

class plCollisionEntity;

/// What an entity is and what it meets: its type bits, the types it is tested against, reacts to and is pushed out
/// by, and the constants of its contacts. Materials live in the collision manager's pool from their creation until
/// the manager shuts down.
///
/// Type bits within 0xFF000000 belong to the collision scene's surfaces (faces, edges, the height map); entity
/// materials use the bits below. The game sets the type and the masks by writing the fields.
class plCollisionMaterial
{
public:
    static constexpr int32_t c_defaultType = 1;
    static constexpr int32_t c_allTypes = -1;
    static constexpr float c_defaultRebound = 0.5f;
    static constexpr float c_defaultFriction = 0.5f;
    /// A tenth of the largest float: no limit.
    static constexpr float c_defaultSuggestedMaxVelocity = 3.4028235e37f;

    /// All fields to their defaults, the name emptied and the entity list cleared; the pool index stays.
    void Initialise();

    void SetRebound(float rebound) { m_rebound = rebound; }
    float GetRebound() const { return m_rebound; }
    void SetFriction(float friction) { m_friction = friction; }
    float GetFriction() const { return m_friction; }
    void SetSuggestedMaxVelocity(float velocity) { m_suggestedMaxVelocity = velocity; }
    void SetNormaliseDirectionScale(const mlVector3D& scale) { m_normaliseDirectionScale = scale; }

    /// Pushes this material at the head of `head`'s list.
    void AddToList(plCollisionMaterial*& head);
    /// Unlinks this material from the list that starts at `head`.
    void RemoveFromList(plCollisionMaterial*& head);

    plCollisionEntity* m_entityList = nullptr;  ///< live entities filed under this material, newest first
    plCollisionMaterial* m_next = nullptr;
    plCollisionMaterial* m_previous = nullptr;
    int32_t m_type = c_defaultType;
    int32_t m_testMask = c_allTypes;       ///< types this material is tested against
    int32_t m_reactMask = c_allTypes;      ///< types whose contacts exchange impulses with it
    int32_t m_normaliseMask = c_allTypes;  ///< types whose contacts push its entities out
    int32_t m_userValue = 0;               ///< the game's; the library never reads it
    float m_suggestedMaxVelocity = c_defaultSuggestedMaxVelocity;
    float m_mass = 1.0f;
    float m_rebound = c_defaultRebound;
    float m_friction = c_defaultFriction;
    float m_positionSnapDistance = 0.0f;     ///< 0 is off
    float m_orientationSnapDistance = 0.0f;  ///< 0 is off
    mlVector3D m_normaliseDirectionScale{1.0f, 1.0f, 1.0f};
    nuxString m_name;
    int32_t m_index = 0;                     ///< the slot in the manager's pool, fixed at start-up
    uint32_t m_sceneGeometryIgnoreMask = 0;  ///< added to the scene's ignore mask while its entities test the scene
    bool m_newContactsOnly = false;          ///< pair events only for pairs that did not collide at their last test
};
