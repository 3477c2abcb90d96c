#pragma once

class zlMeshElement;
class zlMeshSurface;
class zlSceneNode;
class zlSurfaceProperties;

/// The root of the visitor family that walks scene trees. A visitor holds what it needs and changes nothing of
/// its own while it visits, so one visitor can serve many walks.
class zlVisitor
{
public:
    zlVisitor() = default;
    zlVisitor(const zlVisitor&) = default;
    zlVisitor& operator=(const zlVisitor&) = default;
    virtual ~zlVisitor() = default;
};

class zlVisitor_SceneNode : public zlVisitor
{
public:
    virtual void Visit(zlSceneNode& node) const = 0;
};

class zlVisitor_MeshSurface : public zlVisitor
{
public:
    virtual void Visit(zlMeshSurface& surface) const = 0;
};

class zlVisitor_MeshElement : public zlVisitor
{
public:
    virtual void Visit(zlMeshElement& element, zlMeshSurface& surface) const = 0;
};

class zlVisitor_SurfaceProperties : public zlVisitor
{
public:
    virtual void Visit(zlSurfaceProperties& properties, zlMeshSurface& surface) const = 0;
};

/// Visits a node and every descendant, in pre-order.
class zlVisitor_ForEachNodeInTree : public zlVisitor_SceneNode
{
public:
    explicit zlVisitor_ForEachNodeInTree(const zlVisitor_SceneNode* visitor) : m_visitor(visitor) {}
    void Visit(zlSceneNode& node) const override;

private:
    const zlVisitor_SceneNode* m_visitor = nullptr;
};

namespace zlVisitorAliases
{
void ForSceneNode(zlSceneNode& node, const zlVisitor_SceneNode& visitor);
void ForMeshSurface(zlMeshSurface& surface, const zlVisitor_MeshSurface& visitor);
}  // namespace zlVisitorAliases
