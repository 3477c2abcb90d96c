/*
 * Holds what effects have in common: position, radius, colour, texture, pixel blend and membership
 * of one group. An effect is drawn through Render, and RenderFromDisplayList sets its texture and
 * blend first for callers that do not. Reading and writing go through SerialiseData, which gives
 * up when the stored version differs. The camera and transform queries return references, some of
 * them to results shared by all effects, so a caller should copy a value it needs to keep.
 */
#include "ZLX_EffectBase.h"

#include "QL_Serialiser.h"
#include "ZLX_EffectGroup.h"
#include "ZLX_EffectManager.h"
#include "ZLX_EffectRecords.h"
#include "ZL_Camera.h"
#include "ZL_RenderDeviceBase.h"
#include "ZL_SceneDisplay.h"
#include "ZL_SceneUtil.h"
#include "ZL_Serialise.h"
#include "ZL_Texture.h"
#include "ZL_TextureArchive.h"

namespace
{
constexpr int c_textureStage = 0;
constexpr float c_boundingRadiusScale = 2.0f;

const nuxString& zlxEffectBase_TypeName()
{
    static const nuxString name("zlxEffectBase");
    return name;
}

/// The results of the camera-delta and local-to-world queries, each overwritten by the next call of its query.
constinit mlVector3D s_cameraDeltaLinear;
constinit mlVector3D s_cameraDeltaAngular;
constinit mlTransform s_localToWorld;

/// The display's camera motion taken into the effect's space, or zero outside a scene display: display lists are
/// drawn after the scene displays, when none is current.
const mlVector3D& CameraDelta(zlxEffectBase& effect, mlVector3D zlxEffectManager::DisplayInstance::*delta,
                              mlVector3D& result)
{
    const zlSceneDisplay* display = zlGetSceneDisplay();
    if (display == nullptr)
    {
        result = mlVector3D();
        return result;
    }
    const zlxEffectManager::DisplayInstance& instance = zlxEffectManager::GetCurrentDisplayInstance(display);
    if (effect.RenderInWorldSpace())
    {
        // No conversion is needed here, so the reference is to the display instance's own vector
        // and result is left as it was.
        return instance.*delta;
    }
    // GetLocalToWorld may rebuild s_localToWorld, so a reference obtained from it earlier can
    // change during a camera-delta query.
    result = effect.GetLocalToWorld().TransformVector(instance.*delta);
    return result;
}
}  // namespace

// The group links effects by plain pointers, so the effect must be unlinked before its memory
// goes.
zlxEffectBase::~zlxEffectBase()
{
    if (m_group != nullptr)
    {
        m_group->RemoveEffect(this);
    }
    zlxEffectManager::ForgetDeletedEffect(this);
}

void zlxEffectBase::RenderFromDisplayList(const mlMatrix3x4& cameraMatrix)
{
    if (zlRenderDeviceBase* device = zlGetRenderDevice())
    {
        device->SetTexture(c_textureStage, m_texture);
        device->SetRenderState(zlRenderState_PixelBlend, m_pixelBlend);
    }
    Render(cameraMatrix);
}

void zlxEffectBase::TransformCoordinates(const mlTransform& transform)
{
    m_position = transform.TransformPoint(m_position);
    // Only the scale affects the radius: a radius of 3 under a scale of 2 becomes 6.
    m_radius *= transform.GetScale();
}

const nuxString& zlxEffectBase::GetEffectType() const
{
    return zlxEffectBase_TypeName();
}

// The copy belongs to no group. Copying m_next would link it into the source's list. The target
// must not be in a group already, since its links are cleared here without RemoveEffect.
void zlxEffectBase::CloneData(zlxEffectBase& target) const
{
    target.m_position = m_position;
    target.m_radius = m_radius;
    target.m_color = m_color;
    target.m_texture = m_texture;
    target.m_pixelBlend = m_pixelBlend;
    target.m_hidden = m_hidden;
    target.m_group = nullptr;
    target.m_next = nullptr;
}

// Returns false only when reading a version that is not exactly the expected one, older ones
// included: stored 2 against 3 skips to the end of the block. The caller must then read no more
// fields.
bool zlxEffectBase::SerialiseVersion(qlSerialiser& serialiser, int version)
{
    int stored = version;
    serialiser.TextFormatting("Version\t");
    serialiser.Serialise(stored);
    serialiser.TextNewLine();
    if (serialiser.IsInput() && stored != version)
    {
        serialiser.SeekBlockEnd();
        return false;
    }
    return true;
}

bool zlxEffectBase::SerialiseData(qlSerialiser& serialiser)
{
    if (!SerialiseVersion(serialiser, GetCodeVersion()))
    {
        return false;
    }
    zlxSerialiseEffectField(serialiser, "Position: (", m_position);
    zlxSerialiseEffectField(serialiser, "Radius: ", m_radius);
    serialiser.TextFormatting("Color: (");
    serialiser.Serialise(m_color.r);
    serialiser.Serialise(m_color.g);
    serialiser.Serialise(m_color.b);
    serialiser.Serialise(m_color.a);
    serialiser.TextFormatting(")");
    serialiser.TextNewLine();
    zlSerialise(serialiser, m_pixelBlend, "PixelBlend");

    nuxString textureName = m_texture != nullptr ? m_texture->GetName() : nuxString();
    serialiser.TextFormatting("Texture\t");
    serialiser.StringData(textureName);
    serialiser.TextNewLine();
    // After a failed read the effect keeps the texture it had, as the name cannot be relied on.
    if (serialiser.IsInput() && serialiser.Good())
    {
        // Without a texture archive there is nothing to find a texture in.
        zlTextureArchive* archive = zlTextureArchive::GetInstance();
        m_texture = !textureName.empty() && archive != nullptr ? archive->GetTexture(textureName.c_str()) : nullptr;
    }
    return true;
}

zlBoundingVolume zlxEffectBase::GetBoundingVolume() const
{
    // Twice the effect's radius: 1.5 gives a bounding radius of 3.
    return {m_position, c_boundingRadiusScale * m_radius};
}

const mlVector3D& zlxEffectBase::GetCameraDeltaLinear()
{
    return CameraDelta(*this, &zlxEffectManager::DisplayInstance::cameraDeltaLinear, s_cameraDeltaLinear);
}

const mlVector3D& zlxEffectBase::GetCameraDeltaAngular()
{
    return CameraDelta(*this, &zlxEffectManager::DisplayInstance::cameraDeltaAngular, s_cameraDeltaAngular);
}

// Gives the identity while the effect has no group or the group is in no scene. Otherwise the
// shared result is rebuilt on each call, so asking a second effect changes what the first
// reference shows.
const mlTransform& zlxEffectBase::GetLocalToWorld() const
{
    if (m_group == nullptr || m_group->GetScene() == nullptr)
    {
        return mlTransformIdentity;
    }
    zlSceneUtil::BuildLocalToWorldTransform(s_localToWorld, m_group);
    return s_localToWorld;
}
