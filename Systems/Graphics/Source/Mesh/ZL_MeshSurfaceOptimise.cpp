/*
 * Runs the optional passes that compact a mesh surface: merging elements, computing a bounding
 * volume, shifting texture coordinates, merging equal vertices, stripping faces and building
 * per-element device data. Optimise picks passes by option bits and fixes their order, because
 * later passes read what earlier ones leave, and source data is dropped only at the end. Vertices
 * are merged through a map from old index to new: ReduceVertexSet fills it, and RemapGeometry
 * rebuilds the vertex set and face indices with it. BuildVertexPositionMap makes another map,
 * within the current numbering, for the face sets' own optimiser.
 */
#include "ML_FloatToInteger.h"
#include "ZL_FaceSet.h"
#include "ZL_MeshOptimiseOptions.h"
#include "ZL_MeshSurface.h"
#include "ZL_RenderDeviceBase.h"
#include "ZL_SceneOptimiser.h"
#include "ZL_SurfaceProperties.h"
#include "ZL_VertexIteratorGroup.h"
#include "ZL_VertexTolerances.h"

#include <algorithm>
#include <memory>

namespace
{
// A distance in position units. It is squared before use, so two points match when their squared
// distance is at most about 1e-8.
constexpr float c_positionMapTolerance = 0.0001f;
// Start value for the range search in OptimiseTextureCoords: minima start here and maxima at its
// negative, so the first ordinary coordinate replaces both.
constexpr float c_largestCoordinate = 3.4028235e37f;

/// A reference to `set`, or to a float clone of it when it was compiled into compressed arrays, which the
/// merging steps cannot compare or copy. Released when it goes.
class ReadableVertexSet
{
public:
    explicit ReadableVertexSet(zlVertexSet& set)
    {
        // If no clone can be had, the set itself is used, so Get() refers to a set either way.
        zlVertexSet* floats = set.HasConvertedArrays() ? set.Clone() : nullptr;
        m_set = floats != nullptr ? floats : &set;
        // Paired with the Release in the destructor, so wrapping the original set leaves its count
        // as it was.
        m_set->AddReference();
    }
    // A copy would release the same set a second time without having added a reference.
    ReadableVertexSet(const ReadableVertexSet&) = delete;
    ReadableVertexSet& operator=(const ReadableVertexSet&) = delete;
    ~ReadableVertexSet() { m_set->Release(); }

    zlVertexSet& Get() const { return *m_set; }

private:
    zlVertexSet* m_set = nullptr;
};

// Alpha counts like the other channels, so vertices that differ only in opacity can still be kept
// apart. Squared distances go with squared tolerances, which saves a square root for each pair.
float DistanceSquared(const zlColor& a, const zlColor& b)
{
    const float da = a.a - b.a;
    const float dr = a.r - b.r;
    const float dg = a.g - b.g;
    const float db = a.b - b.b;
    return da * da + dr * dr + dg * dg + db * db;
}

float DistanceSquared(const mlVector2D& a, const mlVector2D& b)
{
    const float du = a.x - b.x;
    const float dv = a.y - b.y;
    return du * du + dv * dv;
}
}  // namespace

void zlMeshSurface::Optimise(zlSceneOptimiserInfo& info)
{
    // Filled only by the element loop below. If none of the element options is set, it is still in
    // its reset state when it is added to the totals in info.
    zlGeometryDescription description;
    zlGeometryDescriptionReset(description);

    if (info.HasOption(zlMeshOptimise_MergeElements))
    {
        OptimiseElements();
    }

    // The second option computes a volume only if the present one is not a sphere; the first
    // replaces it regardless.
    const bool wantsSphere =
        info.HasOption(zlMeshOptimise_BoundingSphere) ||
        (info.HasOption(zlMeshOptimise_BoundingSphereWhenMissing) && !GetBoundingVolume().IsSphere());
    if (wantsSphere && m_vertexSet != nullptr && m_vertexSet->GetVertexCount() > 0)
    {
        const int count = m_vertexSet->GetVertexCount();
        zlVertexIterator<mlVector3D> positions;
        m_vertexSet->LockPosition(zlVertexSet::AccessMode_Read, 0, count - 1, positions);
        if (!positions.IsNull())
        {
            // The volume generators take a plain array, so the positions are copied out and the
            // vertex set is unlocked before the longer calculation starts.
            auto points = std::make_unique<mlVector3D[]>(static_cast<size_t>(count));
            for (int index = 0; index < count; ++index)
            {
                points[index] = positions[index];
            }
            m_vertexSet->Unlock();
            zlBoundingVolume volume;
            if (g_meshSurfaceGenerateQuickBoundingVolumes)
            {
                volume.GenerateVolume(count, points.get());
            }
            else
            {
                volume.GenerateVolumeSlow(count, points.get());
            }
            SetBoundingVolume(volume);
        }
        else
        {
            m_vertexSet->Unlock();
        }
    }

    zlSceneNode::Optimise(info);

    if (info.HasOption(zlMeshOptimise_TextureCoords))
    {
        OptimiseTextureCoords();
    }
    if (info.HasOption(zlMeshOptimise_ReduceVertexSet))
    {
        ReduceVertexSet(nullptr);
    }
    if (info.HasOption(zlMeshOptimise_Strips))
    {
        // Built after ReduceVertexSet, because that pass renumbers the vertices and a map made
        // earlier would index the old set. It stays null for a mesh without vertices.
        std::unique_ptr<int[]> map;
        if (m_vertexSet != nullptr && m_vertexSet->GetVertexCount() > 0)
        {
            map = std::make_unique<int[]>(static_cast<size_t>(m_vertexSet->GetVertexCount()));
            BuildVertexPositionMap(map.get());
        }
        // Goes from the last element to the first, so that deleting one does not move those still
        // to be visited.
        for (int index = GetElementCount() - 1; index >= 0; --index)
        {
            zlMeshElement& element = m_elements[static_cast<size_t>(index)];
            if (element.HasAttribute(zlMeshElementAttribute_KeepFaceSet) || element.GetFaceSet() == nullptr)
            {
                continue;
            }
            element.GetFaceSet()->Optimise(info.HasOption(zlMeshOptimise_StripFirstSwitch),
                                           !info.HasOption(zlMeshOptimise_StripSecondSwitchOff), map.get());
            // Stripping can leave nothing to draw, for example when a face set holds no usable
            // triangle; such an element is removed.
            if (element.GetFaceSet()->GetIndexCount() == 0)
            {
                DeleteElement(index);
            }
        }
    }

    constexpr uint32_t elementOptions = zlMeshOptimise_BuildStateBlocks | zlMeshOptimise_BuildGeometrySets |
                                        zlMeshOptimise_DropGeometrySets | zlMeshOptimise_DropStateBlocks;
    if ((info.GetOptions() & elementOptions) != 0)
    {
        for (int index = 0; index < GetElementCount(); ++index)
        {
            // Set before each element's Optimise call, and left at the last index once the loop
            // ends.
            g_zelvaneInternal_currentOptimisationMeshElementIndex = index;
            zlMeshElement& element = m_elements[static_cast<size_t>(index)];
            element.Optimise(m_vertexSet, info, *this);
            zlGeometryDescriptionAccumulate(description, element.GetDescription());
        }
        zlRenderDeviceBase* device = zlRenderDeviceBase::s_instance;
        if (info.HasOption(zlMeshOptimise_BuildStateBlocks) && device != nullptr)
        {
            // Compares neighbours from the back. Only the later block of a pair is deleted, so the
            // earlier one is still there for its own comparison with the element before it. With
            // three blocks that all reduce to nothing, pair 1 and 2 drops block 2, then pair 0 and
            // 1 drops block 1. Going forwards, block 1 would go first and block 2 would have no
            // neighbour left to be compared with.
            for (int index = GetElementCount() - 2; index >= 0; --index)
            {
                zlMeshElement& element = m_elements[static_cast<size_t>(index)];
                zlMeshElement& next = m_elements[static_cast<size_t>(index) + 1];
                if (element.GetStateBlock() != nullptr && next.GetStateBlock() != nullptr &&
                    device->OptimiseStateBlock(element.GetStateBlock(), next.GetStateBlock()) == nullptr)
                {
                    next.DeleteStateBlock();
                }
            }
        }
    }

    for (zlMeshElement& element : m_elements)
    {
        // Comes after the element loop, since element.Optimise may need the face set to build
        // from.
        if (info.HasOption(zlMeshOptimise_DropFaceSets) && !element.HasAttribute(zlMeshElementAttribute_KeepFaceSet))
        {
            element.DeleteFaceSet();
        }
    }
    for (zlMeshElement& element : m_elements)
    {
        // An element without a state block keeps its properties, because they are then its only
        // source of render state and material.
        if (info.HasOption(zlMeshOptimise_DropSurfaceProperties) &&
            !element.HasAttribute(zlMeshElementAttribute_KeepSurfaceProperties) && element.GetStateBlock() != nullptr)
        {
            element.DeleteSurfaceProperties();
        }
    }
    // Has to stay last among the passes: the ones above read m_vertexSet.
    if (info.HasOption(zlMeshOptimise_DropVertexSet) && !HasMeshAttribute(zlMeshSurfaceAttribute_KeepVertexSet))
    {
        SetVertexSet(nullptr);
    }
    zlGeometryDescriptionAccumulate(info.GetDescription(), description);
}

// Compares each pair of elements and folds the later one into the earlier when their surface
// properties are equal. Both loops run backwards, so DeleteElement(j) moves only entries that this
// inner loop has already passed. The references are fetched again for each pair, because a
// deletion may move elements.
void zlMeshSurface::OptimiseElements()
{
    for (int i = GetElementCount() - 2; i >= 0; --i)
    {
        for (int j = GetElementCount() - 1; j > i; --j)
        {
            zlMeshElement& target = m_elements[static_cast<size_t>(i)];
            zlMeshElement& source = m_elements[static_cast<size_t>(j)];
            const zlSurfaceProperties* targetSurface = target.GetSurfaceProperties();
            const zlSurfaceProperties* sourceSurface = source.GetSurfaceProperties();
            // Missing properties match nothing, not even another element that has none.
            if (targetSurface == nullptr || sourceSurface == nullptr || !(*targetSurface == *sourceSurface))
            {
                continue;
            }
            const zlFaceSet* targetFaces = target.GetFaceSet();
            const zlFaceSet* sourceFaces = source.GetFaceSet();
            // An element with triangles merges only into one that can take them.
            const bool bothHaveFaces = targetFaces != nullptr && sourceFaces != nullptr;
            // A source with neither faces nor a geometry set has nothing to hand over, so it is
            // deleted without touching the target.
            const bool sourceIsEmpty = sourceFaces == nullptr && source.GetGeometrySet() == nullptr;
            if (!(bothHaveFaces && targetFaces->GetPrimitiveType() == sourceFaces->GetPrimitiveType()) &&
                !sourceIsEmpty)
            {
                continue;
            }
            if (bothHaveFaces)
            {
                // Both lists and strip sets are plain concatenations of their entries.
                const int targetCount = targetFaces->GetIndexCount();
                // For strip sets the index counts include the length entry in front of each strip,
                // so appending the source array keeps each of its strips readable. Lists 0 1 2 and
                // 2 1 3 become 0 1 2 2 1 3. The indices need no change, as all elements share one
                // vertex set.
                const int sourceCount = sourceFaces->GetIndexCount();
                auto indices = std::make_unique<unsigned short[]>(static_cast<size_t>(targetCount + sourceCount));
                std::copy_n(targetFaces->GetIndexArray(), targetCount, indices.get());
                std::copy_n(sourceFaces->GetIndexArray(), sourceCount, indices.get() + targetCount);
                // SetFaceSet hands back the face set it replaces, which is deleted here. The new
                // one is built first, while targetFaces is still valid.
                delete target.SetFaceSet(
                    new zlFaceSet(targetFaces->GetPrimitiveType(), indices.get(), targetCount + sourceCount));
            }
            DeleteElement(j);
        }
    }
}

// Moves each texture stage's coordinates towards zero by a whole even number, chosen from the
// middle of their range. Each axis is decided separately.
void zlMeshSurface::OptimiseTextureCoords()
{
    // The vertex set is shared, so one element that clamps an axis blocks the shift on that axis
    // for the whole mesh: clamped coordinates do not repeat, and moving them would change the
    // picture. Elements without surface properties block nothing.
    bool moveU = true;
    bool moveV = true;
    for (const zlMeshElement& element : m_elements)
    {
        if (const zlSurfaceProperties* surface = element.GetSurfaceProperties())
        {
            const int clamp = surface->GetRenderStateGroup().GetTextureClamp();
            moveU = moveU && clamp != zlTextureClamp_ClampU && clamp != zlTextureClamp_ClampBoth;
            moveV = moveV && clamp != zlTextureClamp_ClampV && clamp != zlTextureClamp_ClampBoth;
        }
    }
    if ((!moveU && !moveV) || m_vertexSet == nullptr ||
        !m_vertexSet->IsAttributeSupported(zlVertexSet::Attribute_TextureCoords))
    {
        return;
    }
    const int count = m_vertexSet->GetVertexCount();
    zlVertexIterator<zlVertexSet::TextureCoords> coords;
    m_vertexSet->LockTextureCoords(zlVertexSet::AccessMode_ReadWrite, 0, count - 1, coords);
    const int stages = std::min(m_vertexSet->GetTextureStageCount(), zlVertexSet::c_maxTextureStages);
    // With null coordinates the loop body is skipped, but the Unlock below still runs.
    for (int stage = 0; !coords.IsNull() && stage < stages; ++stage)
    {
        float minU = c_largestCoordinate;
        float minV = c_largestCoordinate;
        float maxU = -c_largestCoordinate;
        float maxV = -c_largestCoordinate;
        for (int index = 0; index < count; ++index)
        {
            const mlVector2D& uv = coords[index][stage];
            minU = std::min(minU, uv.x);
            maxU = std::max(maxU, uv.x);
            minV = std::min(minV, uv.y);
            maxV = std::max(maxV, uv.y);
        }
        // Whole even steps keep every texture's repeat where it was.
        constexpr float quarter = 0.25f;
        // A quarter of low plus high is half the middle of the range; converting that to an
        // integer and doubling it gives an even shift near the middle. For a range of 3 to 5, 8 *
        // 0.25 is 2, the shift is 4, and the range becomes -1 to 1. An odd shift would flip a
        // mirrored texture, whose pattern repeats every two units.
        const auto shift = [](float low, float high) {
            return static_cast<float>(2 * mlFloatToInteger<int32_t>((low + high) * quarter));
        };
        const float shiftU = shift(minU, maxU);
        const float shiftV = shift(minV, maxV);
        for (int index = 0; index < count; ++index)
        {
            mlVector2D& uv = coords[index][stage];
            if (moveU)
            {
                uv.x -= shiftU;
            }
            if (moveV)
            {
                uv.y -= shiftV;
            }
        }
    }
    m_vertexSet->Unlock();
}

// Writes for each vertex the lowest earlier index at nearly the same position, or its own index if
// there is none. The caller supplies one entry per vertex. Every vertex is tested against those
// before it, so the cost grows with the square of the count.
void zlMeshSurface::BuildVertexPositionMap(int* map)
{
    if (map == nullptr || m_vertexSet == nullptr || m_vertexSet->GetVertexCount() <= 0)
    {
        return;
    }
    const int count = m_vertexSet->GetVertexCount();
    auto points = std::make_unique<mlVector3D[]>(static_cast<size_t>(count));
    zlVertexIterator<mlVector3D> positions;
    m_vertexSet->LockPosition(zlVertexSet::AccessMode_ReadWrite, 0, count - 1, positions);
    for (int index = 0; !positions.IsNull() && index < count; ++index)
    {
        points[index] = positions[index];
    }
    m_vertexSet->Unlock();

    zlVertexTolerances tolerances;
    // With the other tolerances at their maximum, normals, colours and texture coordinates are not
    // meant to separate vertices here; position decides, together with what the extended data
    // check makes of these tolerances.
    tolerances.SetAllToMaximum();
    tolerances.m_position = c_positionMapTolerance;
    const float limit = c_positionMapTolerance * c_positionMapTolerance;
    for (int i = 0; i < count; ++i)
    {
        map[i] = i;
        for (int j = 0; j < i; ++j)
        {
            if ((points[i] - points[j]).MagnitudeSquared() <= limit && IsExtendedVertexDataEqual(i, j, tolerances))
            {
                // Chains are not followed. Points at x = 0, 0.00008 and 0.00016 give the map 0, 0,
                // 1: the third is too far from the first but close to the second.
                map[i] = j;
                break;
            }
        }
    }
}

// Merges vertices that agree in all their attributes within the default tolerances. If the caller
// passes a map, it needs one entry per old vertex and holds the new index of each on return.
// Without a vertex set it is left unwritten.
void zlMeshSurface::ReduceVertexSet(int* map)
{
    if (m_vertexSet == nullptr)
    {
        return;
    }
    const int count = m_vertexSet->GetVertexCount();
    std::unique_ptr<int[]> ownMap;
    if (map == nullptr)
    {
        ownMap = std::make_unique<int[]>(static_cast<size_t>(std::max(count, 0)));
        map = ownMap.get();
    }
    for (int index = 0; index < count; ++index)
    {
        map[index] = index;
    }
    const zlVertexTolerances tolerances;
    int newCount = 0;
    {
        // The scope ends the reference to the readable set before RemapGeometry replaces
        // m_vertexSet.
        const ReadableVertexSet readable(*m_vertexSet);
        zlVertexSet& set = readable.Get();
        const int stages = std::min(set.GetTextureStageCount(), zlVertexSet::c_maxTextureStages);
        zlVertexIteratorGroup group(set, zlVertexSet::AccessMode_ReadWrite);
        const auto square = [](float value) { return value * value; };
        // Tells whether old vertices j and k may become one. An attribute the set lacks is
        // skipped, but without positions nothing matches and every vertex is kept. The extended
        // data check comes last and uses the old numbering, so it must run before that data is
        // remapped.
        const auto matches = [&](int j, int k) {
            if (group.m_position.IsNull() ||
                (group.m_position[j] - group.m_position[k]).MagnitudeSquared() > square(tolerances.m_position))
            {
                return false;
            }
            if (!group.m_normal.IsNull() &&
                (group.m_normal[j] - group.m_normal[k]).MagnitudeSquared() > square(tolerances.m_normal))
            {
                return false;
            }
            for (int stage = 0; !group.m_textureCoords.IsNull() && stage < stages; ++stage)
            {
                if (DistanceSquared(group.m_textureCoords[j][stage], group.m_textureCoords[k][stage]) >
                    square(tolerances.m_textureCoordinate))
                {
                    return false;
                }
            }
            if (!group.m_color.IsNull() &&
                DistanceSquared(group.m_color[j], group.m_color[k]) > square(tolerances.m_color))
            {
                return false;
            }
            return IsExtendedVertexDataEqual(j, k, tolerances);
        };
        for (int j = 0; j < count; ++j)
        {
            int match = -1;
            for (int k = 0; k < j && match < 0; ++k)
            {
                // Only surviving vertices, with entries of zero or more, are candidates. Each
                // merged vertex is therefore within tolerance of the survivor itself and not
                // merely of another merged one, so small differences cannot add up along a chain.
                if (map[k] >= 0 && matches(j, k))
                {
                    match = k;
                }
            }
            // A complement marks a merged vertex until the pass is over.
            map[j] = match >= 0 ? ~map[match] : newCount++;
        }
        set.Unlock();
    }
    for (int index = 0; index < count; ++index)
    {
        // Complements are used because plain negation could not mark index 0. Vertices A, B, A, C
        // give 0, 1, ~0 (which is -1), 2 during the pass with newCount 3, and 0, 1, 0, 2 after
        // this loop.
        if (map[index] < 0)
        {
            map[index] = ~map[index];
        }
    }
    RemapGeometry(map, newCount);
    RemapExtendedVertexData(map, newCount);
}

// Copies the vertices into a new set of newCount entries and renumbers the face sets to suit. The
// map needs an entry from 0 to newCount - 1 for each old vertex, with no complement marks left.
void zlMeshSurface::RemapGeometry(const int* map, int newCount)
{
    zlRenderDeviceBase* device = zlRenderDeviceBase::s_instance;
    if (m_vertexSet == nullptr || device == nullptr)
    {
        return;
    }
    zlVertexSet* remapped = device->CreateVertexSet(newCount, m_vertexSet->GetAttributes());
    if (remapped == nullptr)
    {
        return;
    }
    {
        const ReadableVertexSet readable(*m_vertexSet);
        zlVertexSet& old = readable.Get();
        zlVertexIteratorGroup from(old, zlVertexSet::AccessMode_ReadWrite);
        zlVertexIteratorGroup to(*remapped, zlVertexSet::AccessMode_ReadWrite);
        // The smallest of the three counts keeps the stage index inside both sets and inside the
        // per-vertex coordinate array.
        const int stages =
            std::min({old.GetTextureStageCount(), remapped->GetTextureStageCount(), zlVertexSet::c_maxTextureStages});
        for (int index = 0; index < old.GetVertexCount(); ++index)
        {
            // Several old vertices can share a target; the one with the highest old index is
            // written last and its values stay.
            const int target = map[index];
            if (!to.m_position.IsNull() && !from.m_position.IsNull())
            {
                to.m_position[target] = from.m_position[index];
            }
            if (!to.m_normal.IsNull() && !from.m_normal.IsNull())
            {
                to.m_normal[target] = from.m_normal[index];
            }
            if (!to.m_color.IsNull() && !from.m_color.IsNull())
            {
                to.m_color[target] = from.m_color[index];
            }
            for (int stage = 0; !to.m_textureCoords.IsNull() && !from.m_textureCoords.IsNull() && stage < stages;
                 ++stage)
            {
                to.m_textureCoords[target][stage] = from.m_textureCoords[index][stage];
            }
        }
        // Both sets are unlocked, and the reference to the old one is released, before
        // SetVertexSet swaps them.
        remapped->Unlock();
        old.Unlock();
    }
    SetVertexSet(remapped);
    // Vertex set and indices have to change together: old indices would pick wrong vertices, or
    // run past the end of the smaller set.
    for (zlMeshElement& element : m_elements)
    {
        if (zlFaceSet* faceSet = element.GetFaceSet())
        {
            faceSet->RemapIndexArray(map);
        }
    }
}
