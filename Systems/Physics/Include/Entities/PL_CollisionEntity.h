#pragma once

#include "ML_Quaternion.h"
#include "ML_Vector3D.h"

#include <cstdint>
#include <memory>

class plCollisionEvent;
class plCollisionMaterial;
class plCollisionModelPath;
class plPhysicsKinematicParticle;
class plxSPAABB;
struct plSceneIntersectionResult;

/// A moving thing of the collision world: a physics body, the swept path of its model and a material. Entities
/// live in the collision manager's pool; CreateCollisionEntity hands them out and DestroyCollisionEntity takes
/// them back.
///
/// Each tick the manager runs the phases in order: TickSetup (the path follows the body), SceneTest, the pair
/// phase, TickUpdate (contact forces, resting snap) and TickCallbacks (callback, handler, events). The body is not
/// owned and is never ticked here: the response pushes it (SetPosition) and changes its velocity (impulses, then
/// Integrate(1)). The path is owned only when the manager made it from a model.
///
/// The handler, callback, user data and owner are the caller's to set after creation. A client that goes away
/// while its entity may still be pending destruction calls Abandon, after which the rest of the tick passes the
/// entity by.
class plCollisionEntity
{
public:
    enum Flags : uint32_t
    {
        c_invisible = 0x1,            ///< no scene tests
        c_invisibleToEntities = 0x2,  ///< no pairs
        c_stationary = 0x4,
        c_touched = 0x8,  ///< pushed, hit by an impulse or given a contact force this tick
        c_ownsPath = 0x10,
    };

    /// What the entity tells its owner; every call does nothing in the base. The entity never deletes a handler,
    /// so the base has no virtual destructor and a handler class is best declared final.
    class CollisionHandler
    {
    public:
        /// The entity was touched this tick.
        virtual void NormalisationHandler() {}
        virtual void SceneCollisionHandler(const plCollisionEvent& event);
        virtual void ObjectCollisionHandler(const plCollisionEvent& event);

    protected:
        CollisionHandler() = default;
        CollisionHandler(const CollisionHandler&) = default;
        CollisionHandler& operator=(const CollisionHandler&) = default;
        ~CollisionHandler() = default;  // never deleted through the entity
    };
    using Callback = void (*)(void* userData);

    /// The resting snap's smoothing: the smoothed pose moves a tenth of the way and is renormalised by 1 / 1.1.
    static constexpr float c_smoothingWeight = 0.1f;
    static constexpr float c_smoothingNormaliser = 0.9090909f;
    /// The landing rule's gravity, along -z, in metres per second squared.
    static constexpr float c_gravity = 9.8f;
    /// Bits 24 to 30 of a surface's flags are its material's type and kind; events keep the rest.
    static constexpr uint32_t c_eventSurfaceFlags = 0x80FFFFFF;

    /// Makes the broad-phase box in sweep-and-prune mode.
    plCollisionEntity();
    /// Deletes the box, clears the owner and deletes the path when it owns it.
    ~plCollisionEntity();
    plCollisionEntity(const plCollisionEntity&) = delete;
    plCollisionEntity& operator=(const plCollisionEntity&) = delete;

    int GetType() const;
    void SetVisible(bool visible);
    void SetVisibleToEntities(bool visible);
    /// Becoming stationary also teleports: the path then holds no sweep.
    void SetStationary(bool stationary);
    /// The path starts and ends at the body's present pose, and the smoothed pose is the body's.
    void Teleport();
    /// Moves the body and the path's current model; a stationary entity starts moving.
    void Translate(const mlVector3D& offset);
    /// A contact force at `point`, applied in the update: per axis the largest component wins, not the sum (games
    /// rely on it), and the torques of a tick are averaged. A stationary entity starts moving.
    void ApplyForce(const mlVector3D& point, const mlVector3D& force);
    void SetTorqueAttenuation(float attenuation) { m_torqueAttenuation = attenuation; }

    /// These change the entity's material, and so every entity that shares it.
    void SetNormaliseDirectionScale(const mlVector3D& scale);
    void ClearNormaliseTypes(int types);
    void ClearReactTypes(int types);
    void ClearTestTypes(int types);

    /// The first of this tick's events whose other material's type shares a bit with `typeMask`, or null.
    plCollisionEvent* GetFirstEvent(int typeMask) const;
    /// An event from the manager's pool put at the head of this entity's list; null when the pool is empty.
    plCollisionEvent* GetNextFreeEvent();

    void TickSetup();
    void SceneTest();
    void TickUpdate();
    void TickCallbacks();
    void SceneProcessCollision(const plSceneIntersectionResult& result);

    void Initialise(plPhysicsKinematicParticle* body, plCollisionModelPath* path, plCollisionMaterial* material);
    void Deinitialise();
    /// Forgets the handler, callback, owner, path and body, for a client that deletes them while the entity may be
    /// live or pending destruction; the entity's phases pass it by from then on.
    void Abandon();

    void AddToList(plCollisionEntity*& head);
    void RemoveFromList(plCollisionEntity*& head);

    uint32_t GetFlags() const { return m_flags; }
    bool IsStationary() const { return (m_flags & c_stationary) != 0; }
    bool IsTouched() const { return (m_flags & c_touched) != 0; }
    void SetTouched() { m_flags |= c_touched; }
    void SetOwnsPath() { m_flags |= c_ownsPath; }
    plCollisionEntity* GetNext() const { return m_next; }
    plxSPAABB* GetSweepAndPruneBox() const { return m_box.get(); }
    plCollisionMaterial* GetMaterial() const { return m_material; }
    plCollisionModelPath* GetPath() const { return m_path; }
    plPhysicsKinematicParticle* GetBody() const { return m_body; }
    const mlVector3D& GetPushVector() const { return m_pushVector; }
    void AddToPushVector(const mlVector3D& push) { m_pushVector += push; }
    void ClearPushVector() { m_pushVector.SetZero(); }
    float GetCachedMaxSpeed() const { return m_cachedMaxSpeed; }
    const mlVector3D& GetCachedCentre() const { return m_cachedCentre; }
    float GetCachedRadius() const { return m_cachedRadius; }
    const mlVector3D& GetSmoothedPosition() const { return m_smoothedPosition; }
    const mlQuaternion& GetSmoothedOrientation() const { return m_smoothedOrientation; }
    const mlVector3D& GetContactForce() const { return m_contactForce; }
    const mlVector3D& GetContactTorque() const { return m_contactTorque; }
    int32_t GetContactCount() const { return m_contactCount; }

    // The caller's, set after creation.
    CollisionHandler* m_handler = nullptr;  ///< not owned; may be null
    Callback m_callback = nullptr;          ///< called once per tick in which the entity was touched
    void* m_userData = nullptr;
    const void* m_owner = nullptr;  ///< entities of one owner are never paired in list mode

private:
    /// The broad-phase box or, in list mode, the cached centre and radius, after the path moved.
    void RefreshBounds();
    void CacheCentreAndRadius();
    void StopBeingStationary();
    bool ReceivesEvent(const plCollisionEvent& event, const plCollisionEvent* first) const;

    uint32_t m_flags = 0;
    plCollisionEntity* m_next = nullptr;
    plCollisionEntity* m_previous = nullptr;
    std::unique_ptr<plxSPAABB> m_box;  ///< sweep-and-prune mode only
    plCollisionMaterial* m_material = nullptr;
    plCollisionModelPath* m_path = nullptr;
    plPhysicsKinematicParticle* m_body = nullptr;
    plCollisionEvent* m_eventList = nullptr;  ///< this tick's, newest first
    mlVector3D m_pushVector;                  ///< gathered in one pair pass
    float m_cachedMaxSpeed = 0.0f;
    mlVector3D m_smoothedPosition;
    mlQuaternion m_smoothedOrientation;
    mlVector3D m_cachedCentre;    ///< list mode: the current model's centre
    float m_cachedRadius = 0.0f;  ///< list mode: the source model's radius
    mlVector3D m_contactForce;
    mlVector3D m_contactTorque;
    int32_t m_contactCount = 0;
    float m_torqueAttenuation = 1.0f;
};
