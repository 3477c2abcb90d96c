#pragma once

#include <typeinfo>

class zlSceneNode;
class zlSceneNodeRenderBehaviour;

namespace zlSceneNodeBehaviourUtility
{
/// Gives `node` one more render behaviour, owned by it: the first one directly, further ones through a group.
void AddRenderBehaviour(zlSceneNode* node, zlSceneNodeRenderBehaviour* behaviour);

/// The node's render behaviour, or the first member of its group, whose dynamic type is exactly `type`
/// (compared by name, so a copy of the type information from the game module matches); null when none.
zlSceneNodeRenderBehaviour* FindRenderBehaviourOfType(zlSceneNode* node, const std::type_info& type);
}  // namespace zlSceneNodeBehaviourUtility
