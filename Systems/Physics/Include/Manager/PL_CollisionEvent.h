#pragma once

#include "ML_Vector3D.h"

#include <cstdint>

class plCollisionEntity;
class plCollisionMaterial;

/// One contact of an entity during a collision tick, as that entity sees it. Events come from the collision
/// manager's pool and are valid until the next tick starts; an entity's events are linked newest first.
///
/// The other party is another entity or, when the other material is a scene surface (a type bit within
/// 0xFF000000), the surface's flag word held in the same pointer-sized slot.
class plCollisionEvent
{
public:
    /// Type bits of the collision scene's surface materials.
    static constexpr int32_t c_sceneSurfaceTypes = static_cast<int32_t>(0xFF000000u);

    /// The next event after this one whose other material's type shares a bit with `typeMask`, or null.
    plCollisionEvent* GetNext(int typeMask) const;
    const plCollisionMaterial* GetMaterial() const { return m_otherMaterial; }
    const mlVector3D& GetPosition() const { return m_position; }
    /// Points away from the other party, towards the entity that received the event.
    const mlVector3D& GetNormal() const { return m_normal; }
    /// 0 when the contact exchanged no impulse.
    float GetImpulse() const { return m_impulse; }
    /// The other entity; null for a scene surface or an event without a material.
    plCollisionEntity* GetOtherEntity() const;
    /// The surface's flag word; 0 when the other party is an entity.
    uint32_t GetSurfaceType() const;

    bool IsSceneSurface() const;
    void SetOtherEntity(plCollisionEntity* entity) { m_otherParty = reinterpret_cast<uintptr_t>(entity); }
    void SetSurfaceFlags(uint32_t flags) { m_otherParty = flags; }

    plCollisionMaterial* m_otherMaterial = nullptr;
    uintptr_t m_otherParty = 0;  ///< a plCollisionEntity* or a surface's flag word
    mlVector3D m_position;
    mlVector3D m_normal;
    float m_impulse = 0.0f;
    plCollisionEvent* m_next = nullptr;
};
