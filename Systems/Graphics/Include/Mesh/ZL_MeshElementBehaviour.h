#pragma once

#include "ZL_HeapObject.h"

class zlMeshElement;
class zlMeshSurface;
class zlSceneOptimiserInfo;

/// A per-mesh hook that can veto or extend how a mesh's elements are drawn and optimised. A mesh owns the
/// behaviour attached to it; meshes without one use `s_defaultBehaviour` when it is set.
class zlMeshElementBehaviour : public zlHeapObject
{
public:
    /// False drops the element's state block. The base answers true.
    virtual bool Optimise(zlMeshSurface& mesh, zlMeshElement& element, zlSceneOptimiserInfo& info);
    /// Whether to draw element `index` and go on; the base answers true.
    virtual bool Render(zlMeshSurface& mesh, zlMeshElement& element, int index);
    /// A copy for a cloned mesh; the base answers null.
    virtual zlMeshElementBehaviour* Clone() const;
    /// True when a false from Render skips only that element and the mesh goes on with the next; false (the base)
    /// when it stops the mesh.
    virtual bool SkipsRefusedElement() const;

    /// Null after the graphics library starts.
    static zlMeshElementBehaviour* s_defaultBehaviour;
};
