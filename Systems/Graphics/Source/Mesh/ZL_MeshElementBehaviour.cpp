/*
 * Supplies neutral defaults for a mesh element behaviour: Optimise returns true, which lets the
 * element keep its recorded state block, and Clone returns null.
 */
#include "ZL_MeshElementBehaviour.h"

constinit zlMeshElementBehaviour* zlMeshElementBehaviour::s_defaultBehaviour = nullptr;

bool zlMeshElementBehaviour::Optimise(zlMeshSurface&, zlMeshElement&, zlSceneOptimiserInfo&)
{
    return true;
}

bool zlMeshElementBehaviour::Render(zlMeshSurface&, zlMeshElement&, int)
{
    return true;
}

zlMeshElementBehaviour* zlMeshElementBehaviour::Clone() const
{
    return nullptr;
}

bool zlMeshElementBehaviour::SkipsRefusedElement() const
{
    return false;
}
