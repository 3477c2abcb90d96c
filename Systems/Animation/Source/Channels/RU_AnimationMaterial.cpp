/*
 * Animates a mesh's diffuse colour, opacity and texture placement from six optional splines. Each
 * application has two independent halves: colour and transparency go into the surface properties
 * of the mesh's first element, while texture offset and scale go to a target chosen once per
 * instance. That target is the node itself when it is a zlMeshVertexBlend, otherwise a render
 * behaviour whose shader is put at the head of the shader lists used by the mesh's geometry sets.
 * The splines belong to the channel; the key indices and the chosen target live in
 * MaterialInstanceData, so GetInstanceData has to come before ApplyToNode.
 */
#include "RU_AnimationMaterial.h"

#include "RU_AnimationActorNodeData.h"
#include "RU_AnimationMaterial_RenderBehaviour.h"
#include "RU_ChannelSplines.h"
#include "ZL_GeometrySet.h"
#include "ZL_MeshVertexBlend.h"
#include "ZL_RenderDeviceBase.h"
#include "ZL_SceneNodeBehaviourUtility.h"
#include "ZL_ShaderGroup.h"
#include "ZL_ShaderManager.h"
#include "ZL_SurfaceProperties.h"

#include <algorithm>
#include <cmath>

namespace
{
// Records below version 2 hold a bare colour spline; version 2 brings the optional transparency
// and offset splines, version 3 the two scales.
constexpr int c_firstFlaggedVersion = 2;
constexpr int c_textureScaleVersion = 3;
/// The shader blocks that stand for the device's current group's block of the set's vertex format.
constexpr unsigned c_groupDefaultBlocks[] = {zlShaderBlock::c_none, zlGeometrySet::c_defaultShaderBlock};
constexpr int c_shaderSlots = zlShaderManagerState::c_maxActiveShaders;

float Clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

/// The material the channel colours: that of the first element's surface properties; null when there is none.
zlSurfaceProperties* FirstSurfaceProperties(zlSceneNode* node)
{
    auto* mesh = dynamic_cast<zlMeshSurface*>(node);
    if (mesh == nullptr || mesh->GetElementCount() == 0)
    {
        return nullptr;
    }
    return mesh->GetElement(0).GetSurfaceProperties();
}
}  // namespace

const nuxString& ruAnimationMaterial::TypeName()
{
    static const nuxString s_typeName("ruAnimationMaterial");
    return s_typeName;
}

float ruAnimationMaterial::GetLength() const
{
    float length = 0.0f;
    length = ruLongest(length, m_colorSpline);
    length = ruLongest(length, m_transparencySpline);
    length = ruLongest(length, m_offsetUSpline);
    length = ruLongest(length, m_offsetVSpline);
    length = ruLongest(length, m_scaleUSpline);
    return ruLongest(length, m_scaleVSpline);
}

// ApplyToNode casts the instance to MaterialInstanceData without a check, so an instance passed in
// here must already be of that type; null gets a new one.
ruAnimationChannel::InstanceData* ruAnimationMaterial::GetInstanceData(ruAnimationActorNodeData* nodeData,
                                                                       InstanceData* instance)
{
    return ruAnimationChannel::GetInstanceData(nodeData, instance != nullptr ? instance : new MaterialInstanceData);
}

// The weight reaches the colour half only: texture offsets and scales are applied in full whatever
// the weight.
void ruAnimationMaterial::ApplyToNode(InstanceData* instance, float time, float weight)
{
    auto& material = static_cast<MaterialInstanceData&>(*instance);
    ApplyColor(material, time, weight);
    ApplyTexture(material, time);
}

void ruAnimationMaterial::ApplyColor(MaterialInstanceData& instance, float time, float weight)
{
    const bool hasColor = ruHasKeys(m_colorSpline);
    const bool hasTransparency = ruHasKeys(m_transparencySpline);
    // The node is looked up only when one of the two splines has keys, so a channel with texture
    // splines alone skips the cast.
    zlSurfaceProperties* properties =
        hasColor || hasTransparency ? FirstSurfaceProperties(instance.m_nodeData->GetNode()) : nullptr;
    if (properties == nullptr)
    {
        return;
    }
    // A copy is edited and then set back whole, so the fields without a keyed spline keep the
    // values the material has now.
    zlMaterial material = properties->GetMaterial();
    if (hasColor)
    {
        const mlVector3D color =
            ruEvaluate(*m_colorSpline, instance.m_keyIndices[MaterialInstanceData::Spline_Color], time, weight);
        material.diffuseRed = Clamp01(color.x);
        material.diffuseGreen = Clamp01(color.y);
        material.diffuseBlue = Clamp01(color.z);
    }
    if (hasTransparency)
    {
        const float transparency = ruEvaluate(
            *m_transparencySpline, instance.m_keyIndices[MaterialInstanceData::Spline_Transparency], time, weight);
        // The spline holds transparency but the material wants opacity: 0.25 becomes 0.75, and a
        // spline value below 0 is clamped and gives 1.
        material.opacity = 1.0f - Clamp01(transparency);
    }
    properties->SetMaterial(material);
}

void ruAnimationMaterial::ApplyTexture(MaterialInstanceData& instance, float time)
{
    const bool hasOffsetU = ruHasKeys(m_offsetUSpline);
    const bool hasOffsetV = ruHasKeys(m_offsetVSpline);
    const bool hasScaleU = ruHasKeys(m_scaleUSpline);
    const bool hasScaleV = ruHasKeys(m_scaleVSpline);
    if (!hasOffsetU && !hasOffsetV && !hasScaleU && !hasScaleV)
    {
        return;
    }
    // The target is looked for on the first application that has a keyed texture spline;
    // afterwards one of the two pointers is set and this is skipped.
    if (instance.m_renderBehaviour == nullptr && instance.m_vertexBlend == nullptr)
    {
        SetupTextureProcess(instance);
    }
    int32_t* keys = instance.m_keyIndices;
    // An offset keeps its fraction only, with the sign of the value.
    const float offsetU =
        hasOffsetU ? std::fmod(ruEvaluate(*m_offsetUSpline, keys[MaterialInstanceData::Spline_OffsetU], time), 1.0f)
                   : 0.0f;
    // For example 2.25 gives 0.25 and -1.25 gives -0.25; whole repeats of the texture are dropped.
    const float offsetV =
        hasOffsetV ? std::fmod(ruEvaluate(*m_offsetVSpline, keys[MaterialInstanceData::Spline_OffsetV], time), 1.0f)
                   : 0.0f;
    const float scaleU =
        hasScaleU ? ruEvaluate(*m_scaleUSpline, keys[MaterialInstanceData::Spline_ScaleU], time) : 1.0f;
    const float scaleV =
        hasScaleV ? ruEvaluate(*m_scaleVSpline, keys[MaterialInstanceData::Spline_ScaleV], time) : 1.0f;
    // All four values are passed on each time, so a component without keys is put at its neutral
    // value, 0 for an offset and 1 for a scale, not left as it was.
    if (instance.m_renderBehaviour != nullptr)
    {
        instance.m_renderBehaviour->SetPlacement(offsetU, offsetV, scaleU, scaleV);
    }
    else if (instance.m_vertexBlend != nullptr)
    {
        instance.m_vertexBlend->SetTextureOffsetU(offsetU);
        instance.m_vertexBlend->SetTextureOffsetV(offsetV);
        instance.m_vertexBlend->SetTextureScaleU(scaleU);
        instance.m_vertexBlend->SetTextureScaleV(scaleV);
    }
}

// Sets exactly one of the two target pointers. A vertex-blend mesh takes the placement itself, so
// it gets neither behaviour nor shader.
void ruAnimationMaterial::SetupTextureProcess(MaterialInstanceData& instance)
{
    zlSceneNode* node = instance.m_nodeData->GetNode();
    if (auto* blend = dynamic_cast<zlMeshVertexBlend*>(node))
    {
        instance.m_vertexBlend = blend;
        return;
    }
    // A behaviour already on the node is reused, so several material channels on one node share a
    // single placement and the last one applied decides it.
    auto* behaviour = static_cast<ruAnimationMaterial_RenderBehaviour*>(
        zlSceneNodeBehaviourUtility::FindRenderBehaviourOfType(node, typeid(ruAnimationMaterial_RenderBehaviour)));
    if (behaviour == nullptr)
    {
        behaviour = new ruAnimationMaterial_RenderBehaviour;
        zlSceneNodeBehaviourUtility::AddRenderBehaviour(node, behaviour);
    }
    instance.m_renderBehaviour = behaviour;
    AddShaderToElements(node, *behaviour);
}

// Puts the behaviour's shader first in the shader list of each element's block. Without a mesh, a
// device or a shader it does nothing.
void ruAnimationMaterial::AddShaderToElements(zlSceneNode* node, const ruAnimationMaterial_RenderBehaviour& behaviour)
{
    auto* mesh = dynamic_cast<zlMeshSurface*>(node);
    zlRenderDeviceBase* device = zlRenderDeviceBase::s_instance;
    zlShader* shader = behaviour.GetShader();
    if (mesh == nullptr || device == nullptr || shader == nullptr)
    {
        return;
    }
    for (int element = 0; element < mesh->GetElementCount(); ++element)
    {
        zlGeometrySet* set = mesh->GetElement(element).GetGeometrySet();
        if (set == nullptr)
        {
            continue;
        }
        unsigned block = set->GetShaderBlock();
        if (std::find(std::begin(c_groupDefaultBlocks), std::end(c_groupDefaultBlocks), block) !=
                std::end(c_groupDefaultBlocks) &&
            device->GetShaderGroup() != nullptr)
        {
            // A default value names no particular block, so it is resolved through the vertex
            // format to the block whose list is to be edited. With no current group the value
            // stays as it is.
            block = device->GetShaderGroup()->GetVertexFormatShaderBlock(set->GetVertexFormat());
        }
        device->SetShaderBlock(block);
        int present = 0;
        bool found = false;
        // Stops at the first empty slot, so `present` ends as the length of the list. `found`
        // keeps the shader from being added twice when elements share a block.
        for (; present < c_shaderSlots && device->GetShader(present) != nullptr; ++present)
        {
            found = found || device->GetShader(present) == shader;
        }
        if (!found)
        {
            // The list grows by one, so the slot after its new end is emptied first. With two
            // shaders present and room for more, slot 3 is cleared, slots 1 and 0 move to 2 and 1,
            // and the new shader takes slot 0.
            if (present + 1 < c_shaderSlots)
            {
                device->SetShader(present + 1, nullptr);
            }
            // A full list loses its last shader to make room.
            for (int slot = std::min(present, c_shaderSlots - 1); slot >= 1; --slot)
            {
                // Runs from the back, so a shader is copied onward before its own slot is
                // overwritten.
                device->SetShader(slot, device->GetShader(slot - 1));
            }
            device->SetShader(0, shader);
            // The block number is read back after the list was edited; the set stores this value
            // and not the one selected above.
            block = device->GetShaderBlock();
        }
        // Stored even when the shader was already there, so a set that had a default value now
        // names its resolved block.
        set->SetShaderBlock(block);
    }
}

int ruAnimationMaterial::GetMemorySize() const
{
    return static_cast<int>(sizeof(*this) + GetName().length()) + ruSplineMemory(m_colorSpline) +
           ruSplineMemory(m_transparencySpline) + ruSplineMemory(m_offsetUSpline) + ruSplineMemory(m_offsetVSpline) +
           ruSplineMemory(m_scaleUSpline) + ruSplineMemory(m_scaleVSpline);
}

// The target must be a ruAnimationMaterial, since the cast is unchecked.
void ruAnimationMaterial::CloneData(ruAnimationChannel* target) const
{
    ruAnimationChannel::CloneData(target);
    auto* copy = static_cast<ruAnimationMaterial*>(target);
    ruCloneSpline(m_colorSpline, copy->m_colorSpline);
    ruCloneSpline(m_transparencySpline, copy->m_transparencySpline);
    ruCloneSpline(m_offsetUSpline, copy->m_offsetUSpline);
    ruCloneSpline(m_offsetVSpline, copy->m_offsetVSpline);
    ruCloneSpline(m_scaleUSpline, copy->m_scaleUSpline);
    ruCloneSpline(m_scaleVSpline, copy->m_scaleVSpline);
}

void ruAnimationMaterial::SerialiseData(qlSerialiser& serialiser, int dataVersion)
{
    // Reading such a record leaves the other five splines as they are.
    if (dataVersion < c_firstFlaggedVersion)
    {
        ruSerialiseSpline(serialiser, m_colorSpline);
        return;
    }
    ruSerialiseOptionalSpline(serialiser, "hasDiffuseColorSpline\t", m_colorSpline);
    ruSerialiseOptionalSpline(serialiser, "hasTransparencySpline\t", m_transparencySpline);
    ruSerialiseOptionalSpline(serialiser, "hasTextureOffestUSpline\t", m_offsetUSpline);
    ruSerialiseOptionalSpline(serialiser, "hasTextureOffestVSpline\t", m_offsetVSpline);
    // A version 2 record ends after the offsets. While the scale splines have no keys,
    // ApplyTexture uses a scale of 1.
    if (dataVersion >= c_textureScaleVersion)
    {
        ruSerialiseOptionalSpline(serialiser, "hasTextureScaleUSpline\t", m_scaleUSpline);
        ruSerialiseOptionalSpline(serialiser, "hasTextureScaleVSpline\t", m_scaleVSpline);
    }
}
