/*
 * Manages a mesh node made of one reference-counted vertex set and a list of elements, each with
 * its own faces and surface. Replacing the vertex set goes through SetVertexSet, which keeps the
 * reference counts balanced, while the element behaviour is owned by the mesh alone. Cloning,
 * transforming and merging treat the vertex set as something other meshes may share. Face indices
 * refer to the current vertex set, so code that swaps it must keep them in range or shift them.
 */
#include "ZL_MeshSurface.h"

#include "NUX_FatalError.h"
#include "ZL_FaceSet.h"
#include "ZL_Material.h"
#include "ZL_SceneValidationInfo.h"
#include "ZL_SurfaceProperties.h"
#include "ZL_ValidationContext.h"
#include "ZL_ValidationManager.h"
#include "ZL_VertexSet.h"
#include "ZL_VertexTolerances.h"

constinit bool g_meshSurfaceGenerateQuickBoundingVolumes = false;
constinit bool g_disableEvilStrobingHack = false;

zlMeshSurface::zlMeshSurface()
{
    // DynamicCastToMeshSurface recognises a mesh by the first of these attributes.
    SetAttribute(zlSceneNodeAttribute_MeshSurface | zlSceneNodeAttribute_Visible);
}

zlMeshSurface::zlMeshSurface(zlVertexSet* vertexSet, zlFaceSet* faceSet) : zlMeshSurface()
{
    SetVertexSet(vertexSet);
    CreateElement(faceSet, zlMaterialDefault, nullptr);
}

// Either of materials and textures may be null, which gives each element the default material or
// no texture; faceSets must hold count entries.
zlMeshSurface::zlMeshSurface(zlVertexSet* vertexSet, const zlFaceSet** faceSets, const zlMaterial* materials,
                             const zlTexture** textures, int count)
    : zlMeshSurface()
{
    SetVertexSet(vertexSet);
    for (int index = 0; index < count; ++index)
    {
        // The mesh takes the face sets over, as it does in CreateElement.
        CreateElement(const_cast<zlFaceSet*>(faceSets[index]), materials ? materials[index] : zlMaterialDefault,
                      textures ? const_cast<zlTexture*>(textures[index]) : nullptr);
    }
}

zlMeshSurface::~zlMeshSurface()
{
    m_elementBehaviour.reset();
    // Gives back the mesh's reference; the set lives on if others still hold one.
    SetVertexSet(nullptr);
    m_elements.clear();
}

// Takes over the face set and answers the index of the new element, which holds until an earlier
// element is deleted.
int zlMeshSurface::CreateElement(zlFaceSet* faceSet, const zlMaterial& material, zlTexture* texture)
{
    zlMeshElement& element = m_elements.emplace_back(material, texture);
    // SetFaceSet hands back the face set it replaces, and deleting a null one does nothing.
    delete element.SetFaceSet(faceSet);
    return GetElementCount() - 1;
}

// An index out of range is ignored. Elements after the deleted one move down by one, so indices
// held elsewhere may need adjusting.
void zlMeshSurface::DeleteElement(int index)
{
    if (index >= 0 && index < GetElementCount())
    {
        m_elements.erase(m_elements.begin() + index);
    }
}

void zlMeshSurface::AppendElement(const zlMeshElement& element)
{
    m_elements.push_back(element);
}

// The new set gains its reference before the old one loses its own. If both are the same set with
// a count of 1, it goes to 2 and back to 1; the other way round it would reach zero while still
// needed. Null just lets go of the current set.
void zlMeshSurface::SetVertexSet(zlVertexSet* vertexSet)
{
    if (vertexSet != nullptr)
    {
        vertexSet->AddReference();
    }
    if (m_vertexSet != nullptr)
    {
        m_vertexSet->Release();
    }
    m_vertexSet = vertexSet;
}

// Takes ownership and deletes the behaviour attached before.
void zlMeshSurface::AttachElementBehaviour(zlMeshElementBehaviour* behaviour)
{
    m_elementBehaviour.reset(behaviour);
}

// The caller owns the result, and the mesh is left without a behaviour.
zlMeshElementBehaviour* zlMeshSurface::DetachElementBehaviour()
{
    return m_elementBehaviour.release();
}

void zlMeshSurface::SetMeshAttribute(zlMeshSurfaceAttribute attribute, bool on)
{
    m_meshAttributes = on ? (m_meshAttributes | attribute) : (m_meshAttributes & ~static_cast<uint32_t>(attribute));
}

// A plain mesh keeps no data per vertex beyond its vertex set, so there is nothing to reorder.
// SortByBoneSet in zlMeshEnvelope calls this with a map from old index to new.
void zlMeshSurface::RemapExtendedVertexData(const int*, int) {}

// With no extra data, two vertices can never differ in it.
bool zlMeshSurface::IsExtendedVertexDataEqual(int, int, const zlVertexTolerances&)
{
    return true;
}

// Sums the face sets' counts over the elements. Elements without a face set add nothing to the
// sums but are included in the element count.
void zlMeshSurface::GenerateStats(int* triangles, int* faceGroups, int* indices, int* elements, int* stripVertices,
                                  int* generatorVersion)
{
    int totals[5] = {};
    int version = 0;
    for (const zlMeshElement& element : m_elements)
    {
        if (const zlFaceSet* faceSet = element.GetFaceSet())
        {
            int counts[5] = {};
            // The face set answers in another order than this method's parameters: triangles,
            // indices, face groups, version, strip vertices. The version is overwritten rather
            // than summed, so the last face set decides it, and it stays 0 if there is none.
            faceSet->GenerateStats(&counts[0], &counts[1], &counts[2], &version, &counts[3]);
            totals[0] += counts[0];
            totals[1] += counts[1];
            totals[2] += counts[2];
            totals[3] += counts[3];
        }
    }
    *triangles = totals[0];
    *indices = totals[1];
    *faceGroups = totals[2];
    *stripVertices = totals[3];
    *elements = GetElementCount();
    *generatorVersion = version;
}

void zlMeshSurface::TransformCoordinates(const mlTransform& transform)
{
    // A set shared beyond the device and this mesh is left to the others; this mesh moves its own copy.
    constexpr int deviceAndThisMesh = 2;
    // A count of 3 or more means someone else uses the set, and moving it in place would move
    // their vertices too.
    if (m_vertexSet != nullptr && m_vertexSet->GetReferenceCount() > deviceAndThisMesh)
    {
        SetVertexSet(m_vertexSet->Clone());
    }
    if (m_vertexSet != nullptr)
    {
        // A lock still held is ended before the coordinates change.
        if (m_vertexSet->IsLocked())
        {
            m_vertexSet->Unlock();
        }
        m_vertexSet->Transform(transform);
    }
    zlSceneNode::TransformCoordinates(transform);
}

// Each part runs only if its option is set; the base class check runs regardless.
void zlMeshSurface::Validate(zlSceneValidationInfo& info)
{
    if (info.HasOption(zlSceneValidationOption_VertexSets) && m_vertexSet != nullptr)
    {
        m_vertexSet->Validate();
        const zlBoundingVolume& volume = GetBoundingVolume();
        const int count = m_vertexSet->GetVertexCount();
        // Only a sphere is checked against the vertices. An empty set is left out because the last
        // index to lock would be -1.
        if (volume.IsSphere() && count > 0)
        {
            zlVertexIterator<mlVector3D> positions;
            m_vertexSet->LockPosition(zlVertexSet::AccessMode_Read, 0, count - 1, positions);
            // A lock that yields no positions ends the loop before the first read.
            for (int index = 0; !positions.IsNull() && index < count; ++index)
            {
                const mlVector3D& position = positions[index];
                if (!volume.Contains(position))
                {
                    zlValidationManager::ThrowError(
                        "vertex position #%d (%10.6f %10.6f %10.6f) exceeds node's bounding sphere by %10.6f units\n",
                        index, static_cast<double>(position.x), static_cast<double>(position.y),
                        static_cast<double>(position.z), static_cast<double>(volume.GetDistanceTo(position)));
                }
            }
            m_vertexSet->Unlock();
        }
    }
    if (info.HasOption(zlSceneValidationOption_MeshElements))
    {
        for (int index = 0; index < GetElementCount(); ++index)
        {
            // Made anew on each turn, so that an error from the material check falls within the
            // context of its element.
            zlValidationContext context("mesh element %d", index);
            if (const zlSurfaceProperties* surface = m_elements[static_cast<size_t>(index)].GetSurfaceProperties())
            {
                surface->GetMaterial().Validate();
            }
        }
    }
    zlSceneNode::Validate(info);
}

// Adds this mesh's data to the target. A target that is not a mesh receives the node data and
// nothing more.
void zlMeshSurface::CloneData(zlSceneNode& target) const
{
    zlSceneNode::CloneData(target);
    auto* mesh = dynamic_cast<zlMeshSurface*>(&target);
    if (mesh == nullptr)
    {
        return;
    }
    constexpr uint32_t cloneVertexSets = 0x1;
    if (m_vertexSet != nullptr)
    {
        // The clone options decide between a copy of the vertices and a further reference to the
        // same set; in the latter case a change through one mesh shows in both.
        mesh->SetVertexSet((GetDefaultCloneOptions() & cloneVertexSets) != 0 ? m_vertexSet->Clone() : m_vertexSet);
    }
    for (const zlMeshElement& element : m_elements)
    {
        // Elements are added after those the target already has, so a fresh target ends up with
        // the same indices as this mesh.
        mesh->AppendElement(element);
    }
    if (m_elementBehaviour != nullptr)
    {
        // If the behaviour yields no clone, the target keeps whatever it had.
        if (zlMeshElementBehaviour* behaviour = m_elementBehaviour->Clone())
        {
            mesh->AttachElementBehaviour(behaviour);
        }
    }
    mesh->m_meshAttributes = m_meshAttributes;
}

// Marks every surface to keep its floats, whatever the argument says. The three element attributes
// are set only where elementAttributes contains them, and none is ever cleared, so repeated calls
// add up.
void zlMeshSurface::KeepElementsForDeformation(uint32_t elementAttributes)
{
    for (zlMeshElement& element : m_elements)
    {
        if (zlSurfaceProperties* surface = element.GetSurfaceProperties())
        {
            surface->SetAttribute(zlSurfaceAttribute_KeepFloats, true);
        }
        for (const zlMeshElementAttribute attribute :
             {zlMeshElementAttribute_KeepSurfaceProperties, zlMeshElementAttribute_KeepFaceSet,
              zlMeshElementAttribute_NeverCompile})
        {
            if ((elementAttributes & attribute) != 0)
            {
                element.SetAttribute(attribute, true);
            }
        }
    }
}

// Drops the faces of any element that refers past the vertex set, so that they are never used to
// index it. The element itself stays, which leaves the other elements' indices unchanged.
void zlMeshSurface::CheckFaceSets()
{
    // A draw-only mesh may have been written without its vertex set: its face sets refer to nothing yet.
    if (m_vertexSet == nullptr)
    {
        return;
    }
    const int vertexCount = m_vertexSet->GetVertexCount();
    for (int index = 0; index < GetElementCount(); ++index)
    {
        zlMeshElement& element = m_elements[static_cast<size_t>(index)];
        const zlFaceSet* faceSet = element.GetFaceSet();
        // With 100 vertices the last valid index is 99, so a face set whose last vertex is 100 is
        // dropped. One that refers to no vertices is left alone.
        if (faceSet != nullptr && faceSet->GetVertexReferenceCount() > 0 && faceSet->GetLastVertex() >= vertexCount)
        {
            nuxInternal::FatalErrorStream::s_instance << nuxInternal::FormatDebugString(
                "zlMeshSurface -- element %d refers to vertex %d of %d; its faces are dropped\n", index,
                faceSet->GetLastVertex(), vertexCount);
            // Comes after the message, which still reads from the face set.
            element.DeleteFaceSet();
        }
    }
}

// The attribute stands in for a run-time type check, so it must be set only on nodes that really
// are mesh surfaces, or the static cast would be wrong. A null node gives null.
zlMeshSurface* zlMeshSurfaceUtil::DynamicCastToMeshSurface(zlSceneNode* node)
{
    return node != nullptr && node->HasAttribute(zlSceneNodeAttribute_MeshSurface) ? static_cast<zlMeshSurface*>(node)
                                                                                   : nullptr;
}

// Appends the source's elements to the target and shifts their indices to where the source's
// vertices begin in the merged set. If the target has 100 vertices, source index 5 becomes 105.
void zlMeshSurfaceUtil::AppendMeshSurface(zlMeshSurface& target, const zlMeshSurface& source)
{
    int offset = 0;
    if (target.GetVertexSet() != nullptr && source.GetVertexSet() != nullptr)
    {
        // Without a device nothing merges, and the source's indices stay as they are.
        if (zlVertexSet* merged = zlVertexSetUtility::MergeVertexSets(target.GetVertexSet(), source.GetVertexSet()))
        {
            // Read before SetVertexSet replaces the target's set, as the merged set's count would
            // include the source's vertices as well.
            offset = target.GetVertexSet()->GetVertexCount();
            target.SetVertexSet(merged);
        }
    }
    for (int index = 0; index < source.GetElementCount(); ++index)
    {
        target.AppendElement(source.GetElement(index));
        if (zlFaceSet* faceSet = target.GetElement(target.GetElementCount() - 1).GetFaceSet())
        {
            faceSet->TranslateIndexArray(offset);
        }
    }
}
