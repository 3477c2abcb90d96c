/*
 * Finds an actor's node data by exact node name. The scan runs to the end, so the last match wins,
 * and entries without a node are skipped.
 */
#include "RU_ActorNodeSearch.h"

#include "RU_AnimationActor.h"

ruAnimationActorNodeData* ruFindLastActorNode(ruAnimationActor& actor, const nuxString& name)
{
    ruAnimationActorNodeData* found = nullptr;
    for (int index = 0; index < actor.GetNodeCount(); ++index)
    {
        ruAnimationActorNodeData* nodeData = actor.GetNodeData(index);
        if (nodeData->GetNode() != nullptr && nodeData->GetNode()->GetName() == name)
        {
            found = nodeData;  // a later match replaces an earlier one
        }
    }
    return found;
}
