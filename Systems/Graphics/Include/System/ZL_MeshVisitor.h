#pragma once

#include "ZL_Visitor.h"

class zlTexture;

/// The visitors that reach the meshes of a tree. Nested, they change every mesh of a tree at once:
///
///     const zlVisitor_ApplyTexture apply(texture, 0);
///     const zlVisitor_ForEachSurfaceProperties properties(&apply);
///     const zlVisitor_ForEachElement elements(&properties);
///     const zlVisitor_ForEachMeshSurface surfaces(&elements);
///     zlVisitorAliases::ForSceneNode(root, zlVisitor_ForEachNodeInTree(&surfaces));

/// Visits the node when it is a mesh surface; other nodes are passed over.
class zlVisitor_ForEachMeshSurface : public zlVisitor_SceneNode
{
public:
    explicit zlVisitor_ForEachMeshSurface(const zlVisitor_MeshSurface* visitor) : m_visitor(visitor) {}
    void Visit(zlSceneNode& node) const override;

private:
    const zlVisitor_MeshSurface* m_visitor = nullptr;
};

/// Visits each element of the surface, in index order.
class zlVisitor_ForEachElement : public zlVisitor_MeshSurface
{
public:
    explicit zlVisitor_ForEachElement(const zlVisitor_MeshElement* visitor) : m_visitor(visitor) {}
    void Visit(zlMeshSurface& surface) const override;

private:
    const zlVisitor_MeshElement* m_visitor = nullptr;
};

/// Visits the element's surface properties when it has them.
class zlVisitor_ForEachSurfaceProperties : public zlVisitor_MeshElement
{
public:
    explicit zlVisitor_ForEachSurfaceProperties(const zlVisitor_SurfaceProperties* visitor) : m_visitor(visitor) {}
    void Visit(zlMeshElement& element, zlMeshSurface& surface) const override;

private:
    const zlVisitor_SurfaceProperties* m_visitor = nullptr;
};

/// Sets the texture blend of the properties' render states to the value's low 4 bits.
class zlVisitor_ApplyTextureBlend : public zlVisitor_SurfaceProperties
{
public:
    explicit zlVisitor_ApplyTextureBlend(int value) : m_value(value) {}
    void Visit(zlSurfaceProperties& properties, zlMeshSurface& surface) const override;

private:
    int m_value = 0;
};

/// Sets the pixel blend of the properties' render states.
class zlVisitor_ApplyPixelBlend : public zlVisitor_SurfaceProperties
{
public:
    explicit zlVisitor_ApplyPixelBlend(int value) : m_value(value) {}
    void Visit(zlSurfaceProperties& properties, zlMeshSurface& surface) const override;

private:
    int m_value = 0;
};

/// Binds the texture on one stage of the properties. The texture is not owned.
class zlVisitor_ApplyTexture : public zlVisitor_SurfaceProperties
{
public:
    zlVisitor_ApplyTexture(zlTexture* texture, int stage) : m_texture(texture), m_stage(stage) {}
    void Visit(zlSurfaceProperties& properties, zlMeshSurface& surface) const override;

private:
    zlTexture* m_texture = nullptr;
    int m_stage = 0;
};
