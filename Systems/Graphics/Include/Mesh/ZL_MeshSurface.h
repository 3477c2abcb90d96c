#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ZL_MeshElement.h"
#include "ZL_MeshElementBehaviour.h"
#include "ZL_SceneNode.h"

class zlFaceSet;
class zlTexture;
class zlVertexSet;
struct zlMaterial;
struct zlVertexTolerances;

enum zlMeshSurfaceAttribute : uint32_t
{
    /// Optimisation keeps the vertex set when it drops vertex sets; the deforming meshes set it.
    zlMeshSurfaceAttribute_KeepVertexSet = 0x1,
};

/// The mesh attributes kept in the record; the lower 16 bits exist only at run time.
inline constexpr uint32_t zlMeshSurfaceSerialisedAttributesVersion1 = 0xFFFF0000;

/// The scene node that draws a mesh: one vertex set (one reference held, may be missing) shared by a list of
/// elements, each a face set with its surface properties. Optimisation merges duplicate vertices and like
/// elements, re-centres texture coordinates, fits the node sphere to the vertices and compiles the elements
/// into device geometry sets; drawing uses those, or draws vertex set and face sets directly.
///
/// Face sets handed to the constructors or CreateElement become the mesh's: the caller must not use them again.
/// The skinned envelope, the vertex blend and the vertex tween derive from this class.
class zlMeshSurface : public zlSceneNode
{
public:
    zlMeshSurface();
    /// One element with the default material and no texture. Takes a reference to the vertex set.
    zlMeshSurface(zlVertexSet* vertexSet, zlFaceSet* faceSet);
    /// `count` elements from faceSets[i], materials[i] (the default for all when null) and textures[i] (none when
    /// null).
    zlMeshSurface(zlVertexSet* vertexSet, const zlFaceSet** faceSets, const zlMaterial* materials,
                  const zlTexture** textures, int count);
    /// Deletes the behaviour, releases the vertex set and destroys the elements.
    ~zlMeshSurface() override;

    void Render() override;
    /// Sums over the elements' face sets; children are not counted.
    void GenerateStats(int* triangles, int* faceGroups, int* indices, int* elements, int* stripVertices,
                       int* generatorVersion) override;
    void TransformCoordinates(const mlTransform& transform) override;
    void Optimise(zlSceneOptimiserInfo& info) override;
    void Validate(zlSceneValidationInfo& info) override;
    void SerialiseData(qlSerialiser& serialiser) override;
    void CloneData(zlSceneNode& target) const override;

    /// After the vertex set was rebuilt with vertex i moved to map[i]: subclasses remap data of their own.
    virtual void RemapExtendedVertexData(const int* map, int newCount);
    /// Whether vertices a and b may merge as far as a subclass's own per-vertex data goes; the base answers true.
    virtual bool IsExtendedVertexDataEqual(int a, int b, const zlVertexTolerances& tolerances);

    /// Appends an element holding `faceSet`; returns its index.
    int CreateElement(zlFaceSet* faceSet, const zlMaterial& material, zlTexture* texture);
    /// Later elements move down.
    void DeleteElement(int index);
    /// Appends a copy of `element`.
    void AppendElement(const zlMeshElement& element);
    int GetElementCount() const { return static_cast<int>(m_elements.size()); }
    zlMeshElement& GetElement(int index) { return m_elements[static_cast<size_t>(index)]; }
    const zlMeshElement& GetElement(int index) const { return m_elements[static_cast<size_t>(index)]; }

    /// References the new set, then releases the old one.
    void SetVertexSet(zlVertexSet* vertexSet);
    zlVertexSet* GetVertexSet() const { return m_vertexSet; }

    /// The mesh owns the behaviour from then on.
    void AttachElementBehaviour(zlMeshElementBehaviour* behaviour);
    /// Hands the behaviour back to the caller.
    zlMeshElementBehaviour* DetachElementBehaviour();
    zlMeshElementBehaviour* GetElementBehaviour() const { return m_elementBehaviour.get(); }

    void SetMeshAttribute(zlMeshSurfaceAttribute attribute, bool on);
    uint32_t GetMeshAttributes() const { return m_meshAttributes; }
    bool HasMeshAttribute(uint32_t bits) const { return (m_meshAttributes & bits) != 0; }

    /// Draws every element in software, lit by the scene's light, through the device's primitives.
    void RenderImmediateSlow();
    /// The mesh part of the record.
    void SerialiseMeshData(qlSerialiser& serialiser);

    // Optimisation steps, callable one by one.
    /// Merges later elements into earlier ones with equal surface properties.
    void OptimiseElements();
    /// Moves texture coordinates by even whole numbers towards the origin where no clamp forbids it.
    void OptimiseTextureCoords();
    /// map[i] becomes the first vertex at the same position (within 0.0001) that may merge with i.
    void BuildVertexPositionMap(int* map);
    /// Merges duplicate vertices; map (vertex count entries, or null) receives each vertex's new index.
    void ReduceVertexSet(int* map);
    /// A new vertex set of `newCount` vertices, old vertex i at map[i]; every face set is remapped.
    void RemapGeometry(const int* map, int newCount);

protected:
    void RenderElement(zlMeshElement& element);
    /// Before a deforming mesh optimises: every element keeps float arrays (when it has surface properties) and
    /// gets the given element attributes.
    void KeepElementsForDeformation(uint32_t elementAttributes);
    /// Every element's face set references vertices of the vertex set only, when there is one; a damaged
    /// record's others are reported and dropped.
    void CheckFaceSets();

private:
    zlVertexSet* m_vertexSet = nullptr;
    std::vector<zlMeshElement> m_elements;
    std::unique_ptr<zlMeshElementBehaviour> m_elementBehaviour;
    uint32_t m_meshAttributes = 0;
};

/// While off, the software path colours list vertices by a running counter, as it always has.
extern bool g_disableEvilStrobingHack;
/// Node spheres from vertices use the quick construction instead of the tighter one.
extern bool g_meshSurfaceGenerateQuickBoundingVolumes;

/// Operations on mesh surfaces that are no surface's own: finding one among nodes, joining two.
class zlMeshSurfaceUtil
{
public:
    /// The node when it is a mesh surface (node attribute 0x100), else null.
    static zlMeshSurface* DynamicCastToMeshSurface(zlSceneNode* node);
    /// Appends copies of the source's elements, their indices moved past the target's vertices when both have
    /// vertex sets, which then merge. Geometry sets are copied as they are.
    static void AppendMeshSurface(zlMeshSurface& target, const zlMeshSurface& source);
};
