/*
 * Passes a visit down from scene node to mesh surface, to each element and to its surface
 * properties, where the last visitors set a blend mode or a texture. Each stage hands over to the
 * visitor it holds, and nodes that aren't meshes or elements without properties are skipped.
 */
#include "ZL_MeshVisitor.h"

#include "ZL_MeshElement.h"
#include "ZL_MeshSurface.h"
#include "ZL_SurfaceProperties.h"

namespace
{
constexpr int c_textureBlendMask = 0xF;
}

void zlVisitor_ForEachMeshSurface::Visit(zlSceneNode& node) const
{
    if (zlMeshSurface* surface = zlMeshSurfaceUtil::DynamicCastToMeshSurface(&node))
    {
        m_visitor->Visit(*surface);
    }
}

void zlVisitor_ForEachElement::Visit(zlMeshSurface& surface) const
{
    for (int index = 0; index < surface.GetElementCount(); ++index)
    {
        m_visitor->Visit(surface.GetElement(index), surface);
    }
}

void zlVisitor_ForEachSurfaceProperties::Visit(zlMeshElement& element, zlMeshSurface& surface) const
{
    if (zlSurfaceProperties* properties = element.GetSurfaceProperties())
    {
        m_visitor->Visit(*properties, surface);
    }
}

void zlVisitor_ApplyTextureBlend::Visit(zlSurfaceProperties& properties, zlMeshSurface&) const
{
    // Only the low four bits reach the render state: 0x13 is set as 3.
    properties.GetRenderStateGroup().SetTextureBlend(m_value & c_textureBlendMask);
}

void zlVisitor_ApplyPixelBlend::Visit(zlSurfaceProperties& properties, zlMeshSurface&) const
{
    properties.GetRenderStateGroup().SetPixelBlend(m_value);
}

void zlVisitor_ApplyTexture::Visit(zlSurfaceProperties& properties, zlMeshSurface&) const
{
    properties.SetTexture(m_stage, m_texture);
}
