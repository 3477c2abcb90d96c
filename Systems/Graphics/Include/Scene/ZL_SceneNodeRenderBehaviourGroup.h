#pragma once

#include <cstdint>
#include <vector>

#include "ZL_SceneNodeBehaviour.h"

/// Several render behaviours on one node, called in the order they were added, for PreRender and PostRender
/// alike. Members owned by the group's node are deleted with the group. The group grows as members arrive.
class zlSceneNodeRenderBehaviourGroup : public zlSceneNodeRenderBehaviour
{
public:
    ~zlSceneNodeRenderBehaviourGroup() override;
    void PreRender() override;
    void PostRender() override;

    void AddMember(zlSceneNodeRenderBehaviour* member) { m_members.push_back(member); }
    int32_t GetMemberCount() const { return static_cast<int32_t>(m_members.size()); }
    zlSceneNodeRenderBehaviour* GetMember(int index) const { return m_members[static_cast<size_t>(index)]; }

private:
    std::vector<zlSceneNodeRenderBehaviour*> m_members;
};
