/*
 * Merges several detail versions of a scene tree into the main tree, so that one controller can
 * switch them all. The trees are walked side by side and nodes are matched by position among their
 * siblings, not by name. Each mesh of the main tree receives the elements of its matching detail
 * meshes and a behaviour that maps each level to its run of elements.
 */
#include "ZLX_MeshDetailManager.h"

#include "ZLX_MeshDetailController.h"
#include "ZLX_MeshDetailElementBehaviour.h"
#include "ZL_MeshOptimiseOptions.h"
#include "ZL_MeshSurface.h"
#include "ZL_SceneOptimiser.h"

#include <algorithm>
#include <vector>

zlxMeshDetailController* zlxMeshDetailManager::CreateTreeDetailController(zlSceneNode* root, zlSceneNode** detailRoots,
                                                                          int count)
{
    count = std::max(count, 0);
    // Level 0 is the main tree itself, hence one level more than there are detail trees.
    auto* controller = new zlxMeshDetailController(count + 1);
    AttachTreeDetail(root, detailRoots, count, controller);
    return controller;
}

void zlxMeshDetailManager::AttachTreeDetail(zlSceneNode* node, zlSceneNode** details, int count,
                                            zlxMeshDetailController* controller)
{
    if (node == nullptr)
    {
        return;
    }
    count = details != nullptr ? std::max(count, 0) : 0;
    if (auto* mesh = dynamic_cast<zlMeshSurface*>(node))
    {
        // Level k holds the elements of detail tree k, so a detail that is no mesh leaves its level empty here;
        // no levels are made past the last detail that is one.
        int levelCount = 1;
        for (int index = 0; index < count; ++index)
        {
            if (dynamic_cast<zlMeshSurface*>(details[index]) != nullptr)
            {
                // Detail index 0 is level 1, so a last mesh at index 2 needs levels 0 to 3, which
                // is 4.
                levelCount = index + 2;
            }
        }
        auto* behaviour = new zlxMeshDetailElementBehaviour(controller, levelCount);
        mesh->AttachElementBehaviour(behaviour);
        // Has to be set before anything is appended, while the element count still covers only the
        // mesh's own elements.
        behaviour->SetRange(0, 0, mesh->GetElementCount() - 1);
        for (int level = 1; level < levelCount; ++level)
        {
            auto* detail = dynamic_cast<zlMeshSurface*>(details[level - 1]);
            if (detail == nullptr)
            {
                continue;
            }
            zlSceneOptimiser::Optimise(detail, zlMeshOptimise_BuildGeometrySets, nullptr);
            zlSceneOptimiser::Optimise(detail, zlMeshOptimise_DropFaceSets, nullptr);
            // Appended elements start at the old count: a mesh of 2 elements that gains 3 has
            // level 0 at 0 to 1 and level 1 at 2 to 4.
            const int firstElement = mesh->GetElementCount();
            zlMeshSurfaceUtil::AppendMeshSurface(*mesh, *detail);
            behaviour->SetRange(level, firstElement, mesh->GetElementCount() - 1);
        }
        zlSceneOptimiser::Optimise(mesh, zlMeshOptimise_BuildGeometrySets, nullptr);
    }

    // The children, each with the child of every detail tree in the same place (null once a detail runs out).
    std::vector<zlSceneNode*> detailChildren(static_cast<size_t>(count));
    for (int index = 0; index < count; ++index)
    {
        detailChildren[static_cast<size_t>(index)] =
            details[index] != nullptr ? details[index]->GetFirstChild() : nullptr;
    }
    for (zlSceneNode* child = node->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        AttachTreeDetail(child, detailChildren.data(), count, controller);
        // The detail lists advance in step with the main child, which keeps the places matched.
        // Detail children beyond the main node's last child are never visited.
        for (zlSceneNode*& detailChild : detailChildren)
        {
            detailChild = detailChild != nullptr ? detailChild->GetNextSibling() : nullptr;
        }
    }
}
