#pragma once

#include "ML_Transform.h"
#include "ML_Vector3D.h"
#include "NUX_String.h"
#include "ZLX_SortableEffect.h"
#include "ZL_BoundingVolume.h"
#include "ZL_Color.h"

#include <cstdint>

class qlSerialiser;
class zlTexture;
class zlxEffectGroup;

/// The common state of every effect: a position and radius in its group's space, a colour, a texture of the
/// texture archive (not owned), a pixel blend mode and a hidden flag. Effects are light objects held by an effect
/// group (which owns them) and drawn by it or by the effect display lists.
///
/// A hidden effect is still updated, but neither culled nor drawn. Deleting an effect takes it out of its group.
class zlxEffectBase : public zlxSortableEffect
{
public:
    /// Seconds; the step until the manager's first update.
    static constexpr float c_defaultTimeStep = 1.0f / 30.0f;

    /// The time step of the update in progress, in seconds.
    static inline constinit float s_timeStep = c_defaultTimeStep;
    /// True while the effect being processed treats its group's space as world space.
    static inline constinit bool s_isRootLevel = true;

    zlxEffectBase() = default;

    /// Sets the effect's texture on stage 0 and its pixel blend, then draws it.
    void RenderFromDisplayList(const mlMatrix3x4& cameraMatrix) override;
    /// Leaves the group, if any.
    virtual ~zlxEffectBase();
    virtual void Reset() {}
    /// Moves the position by `transform` and scales the radius by its scale.
    virtual void TransformCoordinates(const mlTransform& transform);
    /// The name the effect's factory is registered under.
    virtual const nuxString& GetEffectType() const;
    /// Copies the effect fields; the target keeps out of any group.
    virtual void CloneData(zlxEffectBase& target) const;
    /// Reads or writes the common first part of an effect record. False when a version that is not the class's
    /// own was read: the rest of the block is then skipped and the derived levels read nothing more.
    virtual bool SerialiseData(qlSerialiser& serialiser);
    virtual int GetCodeVersion() const { return 1; }
    /// Draws the effect with the device state already set. `cameraMatrix` has the camera's forward, left and up
    /// axes and its position as rows, in the space the effect's vertices are given in.
    virtual void Render(const mlMatrix3x4& cameraMatrix) = 0;
    virtual void Update() {}
    virtual void Cull() {}
    /// True when the effect's vertices are in world space rather than its group's space.
    virtual bool RenderInWorldSpace() { return false; }
    /// A sphere about the position of twice the radius.
    virtual zlBoundingVolume GetBoundingVolume() const;

    /// The camera's motion since the last frame of the scene display being drawn, in the effect's space (world
    /// space when it renders there): zero outside a scene display. The vector stays valid until the next call.
    const mlVector3D& GetCameraDeltaLinear();
    const mlVector3D& GetCameraDeltaAngular();
    /// The group's local-to-world transform when the group is in a scene, else the identity. Valid until the next
    /// call for any effect.
    const mlTransform& GetLocalToWorld() const;

    const mlVector3D& GetPosition() const { return m_position; }
    void SetPosition(const mlVector3D& position) { m_position = position; }
    float GetRadius() const { return m_radius; }
    void SetRadius(float radius) { m_radius = radius; }
    const zlColor& GetColor() const { return m_color; }
    void SetColor(const zlColor& color) { m_color = color; }
    zlTexture* GetTexture() const { return m_texture; }
    void SetTexture(zlTexture* texture) { m_texture = texture; }
    /// A zlPixelBlendMode.
    int32_t GetPixelBlend() const { return m_pixelBlend; }
    void SetPixelBlend(int pixelBlend) { m_pixelBlend = pixelBlend; }
    bool IsHidden() const { return m_hidden; }
    void SetHidden(bool hidden) { m_hidden = hidden; }

    zlxEffectGroup* GetGroup() const { return m_group; }
    zlxEffectBase* GetNext() const { return m_next; }

protected:
    /// "Version\t" and `version`: writes it, or reads the stored one. A different one read skips the rest of the
    /// block and answers false.
    static bool SerialiseVersion(qlSerialiser& serialiser, int version);

    mlVector3D m_position;
    float m_radius = 1.0f;
    zlColor m_color = zlColorWhite;
    zlTexture* m_texture = nullptr;
    int32_t m_pixelBlend = 0;
    bool m_hidden = false;

private:
    friend class zlxEffectGroup;

    zlxEffectGroup* m_group = nullptr;
    zlxEffectBase* m_next = nullptr;
};
