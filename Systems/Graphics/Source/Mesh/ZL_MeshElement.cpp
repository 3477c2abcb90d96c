/*
 * Holds one drawable part of a mesh: its faces, its surface, a shared geometry set and a recorded
 * device state block. The face set and surface properties are owned and copied deeply, while the
 * geometry set is shared by reference count. Optimise builds the geometry set first and then
 * records the state block, which zlInternal_ApplyMeshElementRenderState later prefers over setting
 * the states one by one. Serialise reads several record versions and finishes by deriving the
 * pixel blend.
 */
#include "ZL_MeshElement.h"

#include "NUX_String.h"
#include "QL_Serialiser.h"
#include "ZL_FaceSet.h"
#include "ZL_GeometrySet.h"
#include "ZL_MeshElementBehaviour.h"
#include "ZL_MeshOptimiseOptions.h"
#include "ZL_RenderDeviceBase.h"
#include "ZL_RenderStateManager.h"
#include "ZL_SceneOptimiser.h"
#include "ZL_Serialise.h"
#include "ZL_SurfaceProperties.h"
#include "ZL_Texture.h"
#include "ZL_TextureArchive.h"

#include <utility>

// Optimise sets this on entry and does not reset it, so it names the element optimised last.
constinit zlMeshElement* g_zelvaneInternal_currentOptimisationMeshElement = nullptr;
constinit int g_zelvaneInternal_currentOptimisationMeshElementIndex = 0;

namespace
{
constexpr int c_recordVersion = 4;
/// Versions that stored the texture name in the element itself.
constexpr int c_elementTextureVersion = 2;
/// Versions up to this one stored the material in the element itself.
constexpr int c_elementMaterialVersion = 2;
constexpr int c_surfacePropertiesVersion = 3;
constexpr int c_attributesVersion = 4;
/// The run-time bits that reading leaves as they were.
constexpr uint32_t c_runTimeAttributes = 0xFFEE;
/// Texture stage 1 always blends like this in a recorded state block.
constexpr int c_detailStageBlend = 2;
}  // namespace

zlMeshElement::zlMeshElement(const zlMaterial& material, zlTexture* texture)
    : m_surfaceProperties(std::make_unique<zlSurfaceProperties>())
{
    m_surfaceProperties->SetTexture(0, texture);
    m_surfaceProperties->SetMaterial(material);
}

zlMeshElement::zlMeshElement(const zlMeshElement& other)
    : m_faceSet(other.m_faceSet ? std::make_unique<zlFaceSet>(*other.m_faceSet) : nullptr),
      m_surfaceProperties(other.m_surfaceProperties ? std::make_unique<zlSurfaceProperties>(*other.m_surfaceProperties)
                                                    : nullptr),
      m_attributes(other.m_attributes)
{
    // Shares the set and adds a reference. The state block is not copied, so the copy has none
    // until Optimise records one.
    SetGeometrySet(other.m_geometrySet);
}

zlMeshElement& zlMeshElement::operator=(const zlMeshElement& other)
{
    if (this == &other)
    {
        return *this;
    }
    m_faceSet = other.m_faceSet ? std::make_unique<zlFaceSet>(*other.m_faceSet) : nullptr;
    m_surfaceProperties =
        other.m_surfaceProperties ? std::make_unique<zlSurfaceProperties>(*other.m_surfaceProperties) : nullptr;
    SetGeometrySet(other.m_geometrySet);
    m_attributes = other.m_attributes;
    // The old block was recorded from the surface just replaced.
    DeleteStateBlock();
    return *this;
}

// The reference and the state block change owner without any count changing; the source's pointers
// become null so that its destructor does not release them again.
zlMeshElement::zlMeshElement(zlMeshElement&& other) noexcept
    : m_faceSet(std::move(other.m_faceSet)), m_surfaceProperties(std::move(other.m_surfaceProperties)),
      m_geometrySet(std::exchange(other.m_geometrySet, nullptr)),
      m_stateBlock(std::exchange(other.m_stateBlock, nullptr)), m_attributes(other.m_attributes)
{
}

zlMeshElement& zlMeshElement::operator=(zlMeshElement&& other) noexcept
{
    // Without this test a self-move would release the element's own geometry set and state block
    // before taking them over.
    if (this == &other)
    {
        return *this;
    }
    SetGeometrySet(nullptr);
    DeleteStateBlock();
    m_faceSet = std::move(other.m_faceSet);
    m_surfaceProperties = std::move(other.m_surfaceProperties);
    m_geometrySet = std::exchange(other.m_geometrySet, nullptr);
    m_stateBlock = std::exchange(other.m_stateBlock, nullptr);
    m_attributes = other.m_attributes;
    return *this;
}

zlMeshElement::~zlMeshElement()
{
    m_surfaceProperties.reset();
    m_faceSet.reset();
    SetGeometrySet(nullptr);
    DeleteStateBlock();
}

// Takes ownership of faceSet and hands the old one back; the caller must delete it.
zlFaceSet* zlMeshElement::SetFaceSet(zlFaceSet* faceSet)
{
    zlFaceSet* old = m_faceSet.release();
    m_faceSet.reset(faceSet);
    return old;
}

void zlMeshElement::DeleteFaceSet()
{
    m_faceSet.reset();
}

void zlMeshElement::SetSurfaceProperties(std::unique_ptr<zlSurfaceProperties> properties)
{
    m_surfaceProperties = std::move(properties);
}

void zlMeshElement::DeleteSurfaceProperties()
{
    m_surfaceProperties.reset();
}

void zlMeshElement::SetGeometrySet(zlGeometrySet* geometrySet)
{
    // The new reference is added before the old one is released, so setting the set already held
    // is harmless. zlGeometrySet::Release frees at a count of one: from 2 this order goes 3, 2,
    // while the reverse would reach 1 and free the set.
    if (geometrySet != nullptr)
    {
        geometrySet->AddReference();
    }
    if (m_geometrySet != nullptr)
    {
        m_geometrySet->Release();
    }
    m_geometrySet = geometrySet;
}

void zlMeshElement::DeleteStateBlock()
{
    if (m_stateBlock == nullptr)
    {
        return;
    }
    if (zlRenderDeviceBase* device = zlRenderDeviceBase::s_instance)
    {
        device->DeleteStateBlock(m_stateBlock);
    }
    // With no device left the pointer is simply forgotten.
    m_stateBlock = nullptr;
}

void zlMeshElement::SetAttribute(zlMeshElementAttribute attribute, bool on)
{
    m_attributes = on ? (m_attributes | attribute) : (m_attributes & ~static_cast<uint32_t>(attribute));
}

zlGeometryDescription zlMeshElement::GetDescription() const
{
    zlGeometryDescription description;
    // An element without a geometry set returns this reset description.
    zlGeometryDescriptionReset(description);
    if (m_geometrySet != nullptr)
    {
        m_geometrySet->GetDescription(description);
    }
    return description;
}

// Runs in a fixed order: drop what is asked, build the geometry set, then record the state block,
// which needs the new geometry set. NeverCompile elements keep their geometry set as it is,
// neither dropped nor rebuilt.
void zlMeshElement::Optimise(zlVertexSet* vertexSet, zlSceneOptimiserInfo& info, zlMeshSurface& mesh)
{
    g_zelvaneInternal_currentOptimisationMeshElement = this;
    zlRenderDeviceBase* device = zlRenderDeviceBase::s_instance;
    const bool compiles = !HasAttribute(zlMeshElementAttribute_NeverCompile);

    if (info.HasOption(zlMeshOptimise_DropGeometrySets) && compiles)
    {
        SetGeometrySet(nullptr);
    }
    if (info.HasOption(zlMeshOptimise_DropStateBlocks))
    {
        DeleteStateBlock();
    }
    if (info.HasOption(zlMeshOptimise_BuildGeometrySets) && compiles && vertexSet != nullptr && m_faceSet != nullptr &&
        device != nullptr)
    {
        constexpr uint32_t requestFlags =
            zlSurfaceAttribute_KeepFloats | zlSurfaceAttribute_DeviceFlag4 | zlSurfaceAttribute_DeviceFlag8;
        zlGeometrySetInfo request;
        request.flags = m_surfaceProperties ? (m_surfaceProperties->GetAttributes() & requestFlags) : 0;
        request.attributeMask = g_attributeMask;
        // The old set is let go before the device creates its replacement, so this element does
        // not keep both alive at once.
        SetGeometrySet(nullptr);
        SetGeometrySet(device->CreateGeometrySet(*vertexSet, *m_faceSet, request));
    }
    if (info.HasOption(zlMeshOptimise_BuildStateBlocks) && m_surfaceProperties != nullptr && device != nullptr)
    {
        // An existing block is reused and filled again.
        if (m_stateBlock == nullptr)
        {
            m_stateBlock = device->CreateStateBlock();
        }
        if (m_stateBlock != nullptr)
        {
            const zlSurfaceProperties& surface = *m_surfaceProperties;
            // These calls change the device's current state, and the block is filled from it
            // further down; a setting meant for the block has to be made before GetStateBlock.
            device->SetTexture(0, surface.GetTexture(0));
            device->SetRenderState(zlRenderState_RecordingStateBlock, 1);
            device->SetTexture(1, surface.GetTexture(1));
            device->SetRenderState(zlRenderState_PixelBlend, c_detailStageBlend);
            device->SetRenderState(zlRenderState_TextureBlend, c_detailStageBlend);
            device->SetRenderState(zlRenderState_RecordingStateBlock, 0);
            zlRenderStateManager::ApplyStateGroup(surface.GetRenderStateGroup());
            device->SetMaterial(surface.GetMaterial());

            zlMeshElementBehaviour* behaviour = zlMeshElementBehaviour::s_defaultBehaviour;
            // The behaviour runs after the states are set and before they are captured. If it
            // returns false the block is dropped, and rendering falls back to setting the states
            // singly.
            if (behaviour == nullptr || behaviour->Optimise(mesh, *this, info))
            {
                device->GetStateBlock(m_stateBlock);
                if (m_geometrySet != nullptr)
                {
                    device->ApplyGeometrySetToStateBlock(m_stateBlock, m_geometrySet);
                }
            }
            else
            {
                DeleteStateBlock();
            }
        }
    }
}

// The blend depends on texture 0 and the material, so it must be derived again after either
// changes, unless KeepPixelBlend is set.
void zlMeshElement::DerivePixelBlend()
{
    if (HasAttribute(zlMeshElementAttribute_KeepPixelBlend) || m_surfaceProperties == nullptr)
    {
        return;
    }
    zlSurfaceProperties& surface = *m_surfaceProperties;
    surface.GetRenderStateGroup().SetPixelBlend(
        zlRenderStateManager::GetDefaultPixelBlend(surface.GetTexture(0), &surface.GetMaterial()));
}

// The version decides which parts follow. Version 2 holds texture name, material and faces;
// version 3 holds faces and surface properties; version 4 adds the attributes. Each part must be
// consumed in this order for the next one to be found.
void zlMeshElement::Serialise(qlSerialiser& serialiser)
{
    const bool reading = serialiser.IsInput();
    const int version = zlSerialiseVersion(serialiser, c_recordVersion, zlVersionCompatibility_OlderOrEqual);

    if (version == c_elementTextureVersion)
    {
        serialiser.TextFormatting("Texture\t");
        nuxString name;
        serialiser.StringData(name);
        serialiser.TextNewLine();
        zlTextureArchive* archive = zlTextureArchive::GetInstance();
        if (reading && m_surfaceProperties != nullptr)
        {
            // An empty name or a missing archive clears the texture.
            m_surfaceProperties->SetTexture(0, name.empty() || archive == nullptr ? nullptr
                                                                                  : archive->GetTexture(name.c_str()));
        }
    }
    if (version <= c_elementMaterialVersion)
    {
        // The material is read even without a surface to receive it, so that the stream moves on;
        // the value is then dropped.
        zlMaterial material = m_surfaceProperties ? m_surfaceProperties->GetMaterial() : zlMaterialDefault;
        zlSerialise(serialiser, material);
        if (reading && m_surfaceProperties != nullptr)
        {
            m_surfaceProperties->SetMaterial(material);
        }
    }

    if (reading)
    {
        // The old faces go first, so a record without a face set block leaves the element with
        // none.
        m_faceSet.reset();
        if (serialiser.PeekOptionalBlockType() == "MeshFaceSet")
        {
            m_faceSet = std::make_unique<zlFaceSet>(zlFaceSet::PrimitiveType_TriangleList);
            m_faceSet->Serialise(serialiser);
        }
    }
    else if (m_faceSet != nullptr)
    {
        m_faceSet->Serialise(serialiser);
    }

    if (version >= c_surfacePropertiesVersion)
    {
        if (reading)
        {
            // As with the faces, a record without this block leaves no surface properties.
            m_surfaceProperties.reset();
            if (serialiser.PeekOptionalBlockType() == "SurfaceProperties")
            {
                m_surfaceProperties = std::make_unique<zlSurfaceProperties>();
                m_surfaceProperties->Serialise(serialiser);
            }
        }
        else if (m_surfaceProperties != nullptr)
        {
            m_surfaceProperties->Serialise(serialiser);
        }
    }

    if (version >= c_attributesVersion)
    {
        unsigned int attributes = m_attributes & c_persistentAttributes;
        zlSerialiseUnsignedInt(serialiser, attributes, "attributes");
        // A failed read keeps the old attributes.
        if (reading && serialiser.Good())
        {
            // Persistent bits come from the record, and of the old value only the run-time bits
            // stay: an old 0x30013 contributes 0x30013 & 0xFFEE = 0x0002.
            m_attributes = (m_attributes & c_runTimeAttributes) | (attributes & c_persistentAttributes);
        }
    }
    // This has to come last, since it uses both the surface and the attributes just read. It runs
    // after writing as well.
    DerivePixelBlend();
}

void zlInternal_ApplyMeshElementRenderState(zlRenderDeviceBase* device, zlMeshElement& element)
{
    if (element.GetStateBlock() != nullptr)
    {
        device->SetStateBlock(element.GetStateBlock());
        return;
    }
    const zlSurfaceProperties* surface = element.GetSurfaceProperties();
    // Without surface properties the device keeps whatever state it had.
    if (surface == nullptr)
    {
        return;
    }
    device->SetTexture(0, surface->GetTexture(0));
    device->SetTexture(1, surface->GetTexture(1));
    zlRenderStateManager::ApplyStateGroup(surface->GetRenderStateGroup());
    device->SetMaterial(surface->GetMaterial());
}
