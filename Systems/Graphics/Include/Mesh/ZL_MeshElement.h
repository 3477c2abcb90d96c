#pragma once

#include <cstdint>
#include <memory>

#include "ZL_GeometryDescription.h"
#include "ZL_Material.h"

class qlSerialiser;
class zlFaceSet;
class zlGeometrySet;
class zlMeshSurface;
class zlRenderDeviceBase;
class zlSceneOptimiserInfo;
class zlSurfaceProperties;
class zlTexture;
class zlVertexSet;

enum zlMeshElementAttribute : uint32_t
{
    zlMeshElementAttribute_Lighting = 0x1,  ///< handed to the device as render option 4 when drawn directly
    zlMeshElementAttribute_KeepSurfaceProperties = 0x2,
    zlMeshElementAttribute_KeepFaceSet = 0x4,      ///< and left out of face-set optimisation
    zlMeshElementAttribute_NeverCompile = 0x8,     ///< optimisation neither builds nor drops its geometry set
    zlMeshElementAttribute_KeepPixelBlend = 0x10,  ///< reading or writing does not derive the pixel blend again
};

/// One drawable part of a mesh: a face set and the surface properties it is drawn with (both owned, either may be
/// missing), and what optimisation makes of them for the device: a compiled geometry set (one counted reference)
/// and a recorded state block (owned, deleted through the device).
///
/// A copy deep-copies the face set and the surface properties and shares the geometry set, but never copies the
/// state block.
class zlMeshElement
{
public:
    /// Bits 0x1, 0x10 and the upper 16 are kept in the record.
    static constexpr uint32_t c_persistentAttributes = 0xFFFF0011;

    /// No face set, default surface properties.
    zlMeshElement() : zlMeshElement(zlMaterialDefault, nullptr) {}
    /// No face set; new surface properties with `texture` on stage 0 and `material`.
    zlMeshElement(const zlMaterial& material, zlTexture* texture);
    zlMeshElement(const zlMeshElement& other);
    zlMeshElement& operator=(const zlMeshElement& other);
    /// Moves keep everything, the state block too, so that a mesh's element array can grow and shrink.
    zlMeshElement(zlMeshElement&& other) noexcept;
    zlMeshElement& operator=(zlMeshElement&& other) noexcept;
    ~zlMeshElement();

    zlFaceSet* GetFaceSet() const { return m_faceSet.get(); }
    /// Takes the face set. The old one is given back to the caller, who deletes it.
    [[nodiscard]] zlFaceSet* SetFaceSet(zlFaceSet* faceSet);
    void DeleteFaceSet();
    zlSurfaceProperties* GetSurfaceProperties() const { return m_surfaceProperties.get(); }
    void SetSurfaceProperties(std::unique_ptr<zlSurfaceProperties> properties);
    void DeleteSurfaceProperties();
    zlGeometrySet* GetGeometrySet() const { return m_geometrySet; }
    /// Holds a reference to the new set and releases the old one.
    void SetGeometrySet(zlGeometrySet* geometrySet);
    void* GetStateBlock() const { return m_stateBlock; }
    /// Deletes the state block through the device.
    void DeleteStateBlock();

    uint32_t GetAttributes() const { return m_attributes; }
    bool HasAttribute(uint32_t bits) const { return (m_attributes & bits) != 0; }
    void SetAttribute(zlMeshElementAttribute attribute, bool on);

    /// Zero, or filled by the geometry set.
    zlGeometryDescription GetDescription() const;

    /// Drops and builds the geometry set and the state block by the optimiser's options.
    void Optimise(zlVertexSet* vertexSet, zlSceneOptimiserInfo& info, zlMeshSurface& mesh);
    /// The content of an "Element%d" block.
    void Serialise(qlSerialiser& serialiser);

private:
    void DerivePixelBlend();

    std::unique_ptr<zlFaceSet> m_faceSet;
    std::unique_ptr<zlSurfaceProperties> m_surfaceProperties;
    zlGeometrySet* m_geometrySet = nullptr;
    void* m_stateBlock = nullptr;
    uint32_t m_attributes = zlMeshElementAttribute_Lighting;
};

/// The element being optimised and its index, for the behaviours' hooks.
extern zlMeshElement* g_zelvaneInternal_currentOptimisationMeshElement;
extern int g_zelvaneInternal_currentOptimisationMeshElementIndex;

/// Draws an element's state: its state block, or else its textures, render-state group and material.
void zlInternal_ApplyMeshElementRenderState(zlRenderDeviceBase* device, zlMeshElement& element);
