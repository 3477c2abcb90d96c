/*
 * Runs one optimiser pass from a given node with a freshly reset geometry description, copied out
 * only on request.
 */
#include "ZL_SceneOptimiser.h"

#include "ZL_SceneNode.h"

void zlSceneOptimiser::Optimise(zlSceneNode* node, unsigned int options, zlGeometryDescription* description)
{
    zlSceneOptimiserInfo info(options);
    zlGeometryDescriptionReset(info.GetDescription());
    node->Optimise(info);
    if (description != nullptr)
    {
        *description = info.GetDescription();
    }
}
