#pragma once

#include "ML_Matrix3x4.h"
#include "ZL_SceneNode.h"
#include "ZL_SceneNodeFactory.h"

#include <cstdint>

class zlxEffectBase;

/// The scene node that holds effects: it owns a singly linked list of them, updates them with the scene, culls
/// them into the effect display lists or draws them itself, and reads, writes, clones and transforms them.
///
/// A group draws itself only in a frame in which one of its effects has no display list to go to; otherwise it is
/// culled as invisible (its children are still culled as usual). It never writes its child nodes to a file.
class zlxEffectGroup : public zlSceneNode
{
public:
    zlxEffectGroup();
    /// Deletes every effect of the list, then the node.
    ~zlxEffectGroup() override;

    void Update() override;
    void Cull() override;
    void Render() override;
    void TransformCoordinates(const mlTransform& transform) override;
    /// With option 0x8, or 0x80000 when the node volume is not a finite sphere, the node volume becomes the merge
    /// of the effects' volumes.
    void Optimise(zlSceneOptimiserInfo& info) override;
    void SerialiseData(qlSerialiser& serialiser) override;
    /// Copies the node and a new instance of every effect that has a factory; the target's own effects are
    /// deleted first.
    void CloneData(zlSceneNode& target) const override;
    /// True when the group's space is world space: it has no grandparent and no transform of its own.
    virtual bool IsRootLevel() const;

    /// Appends the effect, which the group then owns; an effect in a list already leaves it first.
    void AddEffect(zlxEffectBase* effect);
    /// Takes the effect out of the list and hands it back to the caller; an effect of another group, or of none,
    /// is left as it is.
    void RemoveEffect(zlxEffectBase* effect);
    /// The effect `index` links from the head; 0 or less gives the head (null when empty). The caller keeps the
    /// index below the count.
    zlxEffectBase* GetEffect(int index) const;
    zlxEffectBase* GetFirstEffect() const { return m_firstEffect; }
    int32_t GetEffectCount() const { return m_effectCount; }

    /// The camera's forward, left and up axes and its position as rows, in the space effects are drawn in while
    /// the group renders: the camera's own transform at root level, else the inverse of the device's model
    /// transform. The result stays in one static matrix.
    static const mlMatrix3x4& GetCameraMatrix();

private:
    friend class zlxEffectBase;

    /// Deletes every effect of the list.
    void DeleteEffects();
    void CullIntoDisplayLists();
    void RenderEffects(bool worldSpacePass, const mlMatrix3x4& cameraMatrix) const;
    void SerialiseEffects(qlSerialiser& serialiser);

    zlxEffectBase* m_firstEffect = nullptr;
    int32_t m_effectCount = 0;
    bool m_renderDirectly = false;
};

/// The node factory's creator of effect groups, registered as "EffectGroup" before main.
class zlxEffectGroupMaker
{
public:
    static zlSceneNode* CreateInstance();

    static const zlSceneNodeClassRegistration s_registration;
};
