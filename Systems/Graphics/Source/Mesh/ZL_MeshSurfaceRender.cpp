/*
 * Draws a mesh surface either through the device's own paths or, slowly, through vertices gathered
 * on the CPU. Render picks a route by element behaviour or state blocks and falls back to
 * RenderElement. RenderImmediateSlow locks the vertex set, brings the light into the mesh's space,
 * fills one SoftwareSource and updates its colours for each element; DrawStrips and DrawTriangles
 * then turn indices into lit vertices with Gather and submit them in batches. All batches reuse
 * one array, so each is submitted before the next is gathered.
 */
#include "ML_Transform.h"
#include "NUX_FatalError.h"
#include "ZL_FaceSet.h"
#include "ZL_MeshSurface.h"
#include "ZL_RenderDeviceBase.h"
#include "ZL_RenderStateManager.h"
#include "ZL_Scene.h"
#include "ZL_SceneEnvironment.h"
#include "ZL_SceneManager.h"
#include "ZL_SceneUtil.h"
#include "ZL_SurfaceProperties.h"
#include "ZL_VertexSet.h"

#include <algorithm>
#include <vector>

namespace
{
/// The software path's one vertex array, shared by every mesh and frame.
constexpr int c_softwareVertexCapacity = 1998;
/// Vertices that consecutive pieces of a long strip share.
constexpr int c_stripOverlap = 2;
constexpr int c_triangleCorners = 3;
// DrawTriangles flushes when the count equals the capacity exactly. It counts in threes, so a
// capacity that is not a multiple of three would be stepped over and the array overrun.
static_assert(c_softwareVertexCapacity % c_triangleCorners == 0, "list batches hold whole triangles");
constexpr float c_maxIntensity = 2.0f;
constexpr float c_intensityScale = 2.0f;

zlPrimitiveVertex* SoftwareVertices()
{
    // Allocated on the first call and never resized, so the returned pointer stays valid.
    static std::vector<zlPrimitiveVertex> vertices(c_softwareVertexCapacity);
    return vertices.data();
}

/// The running colour of list vertices while g_disableEvilStrobingHack is off; kept across calls.
constinit uint32_t s_strobeCounter = 0;

float Clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

/// What one element's vertices are gathered from.
struct SoftwareSource
{
    zlVertexIterator<mlVector3D> positions;
    zlVertexIterator<mlVector3D> normals;
    zlVertexIterator<zlColor> colors;
    zlVertexIterator<zlVertexSet::TextureCoords> textureCoords;
    int vertexCount = 0;
    // Points towards the light in the mesh's own space, so normals can be used without
    // transforming them.
    mlVector3D toLight;
    float diffuse = 0.0f;
    float ambient = 0.0f;
    zlColor lit;       ///< the material's diffuse colour times the light's, clamped
    zlColor material;  ///< the material's diffuse colour, opacity as alpha
    // Packed form of lit, for vertices that have neither a normal nor a colour.
    uint32_t flat = 0;
};

// Builds one vertex from the locked arrays; the caller has already checked the index. Only texture
// stage 0 is read. The colour comes from lighting if there are normals, otherwise from the stored
// colours, otherwise from the element's flat colour.
zlPrimitiveVertex Gather(const SoftwareSource& source, int index)
{
    zlPrimitiveVertex vertex;
    const mlVector3D& position = source.positions[index];
    vertex.x = position.x;
    vertex.y = position.y;
    vertex.z = position.z;
    if (!source.textureCoords.IsNull())
    {
        vertex.u = source.textureCoords[index][0].x;
        vertex.v = source.textureCoords[index][0].y;
    }
    if (!source.normals.IsNull())
    {
        // A normal turned away from the light gives a negative product, which the clamp makes 0,
        // leaving just the ambient part. With diffuse 0.5 and a unit normal facing the light, the
        // intensity is 2 * 0.5 * 1 = 1; a channel with lit and material at 0.4 and ambient 0.25
        // then becomes 0.4 + 0.1 = 0.5.
        const float intensity = std::clamp(c_intensityScale * source.diffuse * (source.toLight * source.normals[index]),
                                           0.0f, c_maxIntensity);
        const auto channel = [&](float lit, float material) {
            return Clamp01(lit * intensity + material * source.ambient);
        };
        vertex.color =
            zlColorPack(zlColor(source.lit.a, channel(source.lit.r, source.material.r),
                                channel(source.lit.g, source.material.g), channel(source.lit.b, source.material.b)));
    }
    else if (!source.colors.IsNull())
    {
        vertex.color = zlColorPack(source.colors[index]);
    }
    else
    {
        vertex.color = source.flat;
    }
    return vertex;
}

bool IsInSet(const SoftwareSource& source, unsigned short vertex)
{
    return vertex < source.vertexCount;
}

/// Draws the strips of `faceSet` from `source`, gathered into `gathered`.
void DrawStrips(zlRenderDeviceBase& device, const SoftwareSource& source, const zlFaceSet& faceSet,
                zlPrimitiveVertex* gathered)
{
    // Each strip is stored as its length followed by that many indices: 3 5 6 7 is one strip of
    // three vertices, and the next length is at position 4.
    const unsigned short* indices = faceSet.GetIndexArray();
    const int indexCount = faceSet.GetIndexCount();
    const auto valid = [&](unsigned short vertex) { return IsInSet(source, vertex); };
    for (int position = 0; position < indexCount;)
    {
        // The length is cut to what is left of the array, so a count that is too large cannot lead
        // the reads past its end.
        const int length = std::min<int>(indices[position], indexCount - position - 1);
        const unsigned short* strip = indices + position + 1;
        // A strip that reaches past the vertex set is not drawn: leaving out one of its vertices would
        // join the others into triangles the mesh does not have.
        if (!std::all_of(strip, strip + length, valid))
        {
            position += length + 1;
            continue;
        }
        // A strip longer than the array goes in pieces that overlap by two vertices; each piece starts
        // at an even vertex, so that its triangles keep their orientation.
        for (int start = 0;;)
        {
            const int end = std::min(start + c_softwareVertexCapacity, length);
            int count = 0;
            for (int entry = start; entry < end; ++entry)
            {
                gathered[count++] = Gather(source, strip[entry]);
            }
            device.RenderPrimitive(zlRenderPrimitive_TriangleStrip, gathered, count);
            if (end >= length)
            {
                break;
            }
            // The first piece holds entries 0 to 1997 and the next starts at 1996, which is even
            // because the capacity and the overlap both are. A strip of 2000 vertices gives 1996
            // triangles and then 2, the 1998 it should have.
            start = end - c_stripOverlap;
        }
        position += length + 1;
    }
}

/// Draws the triangle list of `faceSet` from `source`, as many whole triangles a call as `gathered` holds.
void DrawTriangles(zlRenderDeviceBase& device, const SoftwareSource& source, const zlFaceSet& faceSet,
                   zlPrimitiveVertex* gathered)
{
    const unsigned short* indices = faceSet.GetIndexArray();
    const int indexCount = faceSet.GetIndexCount();
    const auto valid = [&](unsigned short vertex) { return IsInSet(source, vertex); };
    // A triangle that reaches past the vertex set is left out whole, so that the others keep their
    // corners; the array holds whole triangles.
    int count = 0;
    // Trailing indices that do not fill a triangle are ignored: with 8 indices two triangles are
    // read and the last two entries are not.
    for (int first = 0; first + c_triangleCorners <= indexCount; first += c_triangleCorners)
    {
        const unsigned short* triangle = indices + first;
        if (!std::all_of(triangle, triangle + c_triangleCorners, valid))
        {
            continue;
        }
        for (int corner = 0; corner < c_triangleCorners; ++corner)
        {
            gathered[count] = Gather(source, triangle[corner]);
            // Replaces the colour that Gather worked out; strips keep theirs. The counter is
            // unsigned, so it wraps to 0 after its largest value.
            if (!g_disableEvilStrobingHack)
            {
                gathered[count].color = ++s_strobeCounter;
            }
            ++count;
        }
        if (count == c_softwareVertexCapacity)
        {
            device.RenderPrimitive(zlRenderPrimitive_TriangleList, gathered, count);
            count = 0;
        }
    }
    // Sends the remainder. The count is 0 here if the last triangle filled a batch or none was
    // drawn.
    device.RenderPrimitive(zlRenderPrimitive_TriangleList, gathered, count);
}
}  // namespace

void zlMeshSurface::Render()
{
    zlRenderDeviceBase* device = zlRenderDeviceBase::s_instance;
    if (m_elements.empty() || device == nullptr)
    {
        return;
    }
    // The mesh's own behaviour takes precedence over the shared default. If either exists, each
    // element goes through it and the state block route below is not used.
    zlMeshElementBehaviour* behaviour =
        m_elementBehaviour ? m_elementBehaviour.get() : zlMeshElementBehaviour::s_defaultBehaviour;
    if (behaviour != nullptr)
    {
        for (int index = 0; index < GetElementCount(); ++index)
        {
            zlMeshElement& element = m_elements[static_cast<size_t>(index)];
            if (behaviour->Render(*this, element, index))
            {
                RenderElement(element);
            }
            else if (!behaviour->SkipsRefusedElement())
            {
                // A behaviour that does not skip refused elements ends the whole mesh at the first
                // refusal, so later elements are neither asked nor drawn.
                return;
            }
        }
        return;
    }
    // Only the first element is looked at to choose this route. Others may lack a state block, for
    // instance after Optimise has deleted it, so each is checked again and falls back to
    // RenderElement.
    if (m_elements.front().GetStateBlock() != nullptr)
    {
        for (zlMeshElement& element : m_elements)
        {
            if (element.GetStateBlock() != nullptr && element.GetGeometrySet() != nullptr)
            {
                device->SetStateBlock(element.GetStateBlock());
                device->RenderGeometrySet(*element.GetGeometrySet(), nullptr);
            }
            else
            {
                RenderElement(element);
            }
        }
        return;
    }
    for (zlMeshElement& element : m_elements)
    {
        RenderElement(element);
    }
}

// Needs a render device; Render has checked for one before it calls this. A geometry set is
// preferred, and only without one are the vertex set and face set drawn directly.
void zlMeshSurface::RenderElement(zlMeshElement& element)
{
    zlRenderDeviceBase* device = zlRenderDeviceBase::s_instance;
    zlInternal_ApplyMeshElementRenderState(device, element);
    if (element.GetGeometrySet() != nullptr)
    {
        device->RenderGeometrySet(*element.GetGeometrySet(), nullptr);
        return;
    }
    // Set for each element drawn this way, because the option stays on the device and would
    // otherwise carry over from the element before.
    device->SetRenderOption(zlRenderOption_Lighting, element.HasAttribute(zlMeshElementAttribute_Lighting));
    if (m_vertexSet != nullptr && element.GetFaceSet() != nullptr)
    {
        device->Render(*m_vertexSet, *element.GetFaceSet());
    }
}

void zlMeshSurface::RenderImmediateSlow()
{
    zlRenderDeviceBase* device = zlRenderDeviceBase::s_instance;
    if (device == nullptr || m_vertexSet == nullptr)
    {
        return;
    }
    // The old value is put back at the end. There is no return in between, and a new one would
    // have to restore it too.
    const bool softwareVertices = device->GetRenderOption(zlRenderOption_SoftwareVertices);
    device->SetRenderOption(zlRenderOption_SoftwareVertices, true);

    mlVector3D direction;
    zlColor lightColor;
    float ambient = 0.0f;
    float diffuse = 0.0f;
    const zlScene* scene = zlGetScene();
    const zlSceneLighting defaultLighting;
    // Without a scene or an environment, a default lighting object supplies the light, so the mesh
    // is still lit.
    const zlSceneLighting* lighting = scene != nullptr && scene->GetEnvironment() != nullptr
                                          ? scene->GetEnvironment()->GetLighting()
                                          : &defaultLighting;
    lighting->GetLightState(direction, lightColor, ambient, diffuse);
    mlTransform localToWorld;
    zlSceneUtil::BuildLocalToWorldTransform(localToWorld, this);
    // This still runs along the light's direction, now in local space; the sign is turned when it
    // is stored in the source. It is normalised because the transform may change its length, which
    // would scale the brightness.
    mlVector3D toLight = localToWorld.TransformVectorInverse(direction);
    toLight.NormaliseSafe();

    SoftwareSource source;
    source.vertexCount = m_vertexSet->GetVertexCount();
    source.toLight = -toLight;
    source.ambient = ambient;
    source.diffuse = diffuse;
    const int last = source.vertexCount - 1;
    m_vertexSet->LockPosition(zlVertexSet::AccessMode_Write, 0, last, source.positions);
    m_vertexSet->LockTextureCoords(zlVertexSet::AccessMode_Write, 0, last, source.textureCoords);
    m_vertexSet->LockColor(zlVertexSet::AccessMode_Write, 0, last, source.colors);
    // Normals are locked only if there are no stored colours. Gather tests normals first, so this
    // is what lets stored colours be used as they are, without lighting.
    if (source.colors.IsNull())
    {
        m_vertexSet->LockNormal(zlVertexSet::AccessMode_Write, 0, last, source.normals);
    }

    zlMeshElementBehaviour* behaviour =
        m_elementBehaviour ? m_elementBehaviour.get() : zlMeshElementBehaviour::s_defaultBehaviour;
    zlPrimitiveVertex* gathered = SoftwareVertices();
    // Without positions no element is drawn, but the unlock and the option reset after the loop
    // still run.
    for (int index = 0; index < GetElementCount() && !source.positions.IsNull(); ++index)
    {
        zlMeshElement& element = m_elements[static_cast<size_t>(index)];
        // A refused element is passed over and the loop goes on; SkipsRefusedElement is not
        // consulted here as it is in Render.
        if (behaviour != nullptr && !behaviour->Render(*this, element, index))
        {
            continue;
        }
        const zlSurfaceProperties* surface = element.GetSurfaceProperties();
        const zlMaterial& material = surface != nullptr ? surface->GetMaterial() : zlMaterialDefault;
        // A state block stands in for both the state group and the material. The texture is set
        // separately below, whichever of the two was applied.
        if (element.GetStateBlock() != nullptr)
        {
            device->SetStateBlock(element.GetStateBlock());
        }
        else if (surface != nullptr)
        {
            zlRenderStateManager::ApplyStateGroup(surface->GetRenderStateGroup());
            device->SetMaterial(material);
        }
        if (surface != nullptr)
        {
            device->SetTexture(0, surface->GetTexture(0));
        }

        source.material = material.GetDiffuse();
        // Recomputed for each element, since the source is shared by all of them. Light strength
        // and ambient are not included, so a mesh without normals or colours shows the tinted
        // diffuse colour evenly. Opacity goes first, as alpha is the first argument of zlColor.
        source.lit =
            zlColor(Clamp01(material.opacity), Clamp01(material.diffuseRed * lightColor.r),
                    Clamp01(material.diffuseGreen * lightColor.g), Clamp01(material.diffuseBlue * lightColor.b));
        source.flat = zlColorPack(source.lit);

        const zlFaceSet* faceSet = element.GetFaceSet();
        if (faceSet == nullptr)
        {
            continue;
        }
        if (faceSet->GetPrimitiveType() == zlFaceSet::PrimitiveType_TriangleStrip)
        {
            DrawStrips(*device, source, *faceSet, gathered);
        }
        else if (faceSet->GetPrimitiveType() == zlFaceSet::PrimitiveType_TriangleList)
        {
            DrawTriangles(*device, source, *faceSet, gathered);
        }
        else
        {
            nuxInternal::FatalErrorStream::s_instance
                << nuxInternal::FormatDebugString("zlMeshSurface::RenderImmediateSlow() -- unsupported primitive type");
        }
    }
    m_vertexSet->Unlock();
    device->SetRenderOption(zlRenderOption_SoftwareVertices, softwareVertices);
}
