#pragma once

#include "RU_AnimationActor.h"
#include "RU_AnimationPrototype.h"
#include "SceneTestSupport.h"

#include <memory>

/// A prototype "AnimProto_Arm" of three nodes in a chain, Root - Upper - Lower, each with a pose of its own, and
/// the node factory that copying needs. Lower has a node volume of radius 1, so that culling lists it, and the
/// prototype a tree volume of radius 2.
class ArmPrototype
{
public:
    ArmPrototype() : m_prototype(Build()) {}

    /// The prototype alone, owned by the caller; copying it needs the node factory started.
    static ruAnimationPrototype* Build()
    {
        auto* prototype = new ruAnimationPrototype;
        prototype->SetName("AnimProto_Arm");
        auto* root = new zlSceneNode;
        root->SetName("Root");
        root->SetParent(prototype, 0);
        root->SetLocalToParentTransform(mlTransform(mlQuaternion(), {1.0f, 2.0f, 3.0f}, 2.0f));
        auto* upper = new zlSceneNode;
        upper->SetName("Upper");
        upper->SetParent(root, 0);
        upper->SetLocalToParentTransform(mlTransform(mlQuaternion(mlVector3D(0, 0, 1), 0.3f), {0.5f, 0, 0}, 1.0f));
        auto* lower = new zlSceneNode;
        lower->SetName("Lower");
        lower->SetParent(upper, 0);
        lower->SetBoundingVolume(zlBoundingVolume({0, 0, 0}, 1.0f));
        prototype->SetBoundingVolumeTree(zlBoundingVolume({0, 0, 0}, 2.0f));
        return prototype;
    }

    ruAnimationPrototype* Get() const { return m_prototype.get(); }
    const zlSceneNode* Node(const char* name) const { return m_prototype->FindNode(name); }

private:
    SceneNodeFactoryScope m_factory;
    std::unique_ptr<ruAnimationPrototype> m_prototype;
};
