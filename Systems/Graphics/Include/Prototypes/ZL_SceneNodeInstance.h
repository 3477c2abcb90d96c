#pragma once

#include "NUX_String.h"
#include "ZL_SceneNode.h"
#include "ZL_SceneNodeBehaviour.h"

class zlSceneNodePrototype;

/// A node that draws a shared prototype tree in its own frame. It holds one reference to the prototype.
/// Its record stores the prototype's key relative to the file's directory.
class zlSceneNodeInstance : public zlSceneNode
{
public:
    zlSceneNodeInstance() = default;
    /// `options` has no effect.
    zlSceneNodeInstance(zlSceneNodePrototype* prototype, unsigned int options);
    ~zlSceneNodeInstance() override;

    zlSceneNodePrototype* GetPrototype() const { return m_prototype; }
    const nuxString& GetPrototypeKey() const { return m_key; }

    void TransformCoordinates(const mlTransform& transform) override { zlSceneNode::TransformCoordinates(transform); }
    /// Never pushes the instance's transform into the shared prototype.
    void Optimise(zlSceneOptimiserInfo& info) override;
    void Validate(zlSceneValidationInfo& info) override { zlSceneNode::Validate(info); }
    void SerialiseData(qlSerialiser& serialiser) override;
    void CloneData(zlSceneNode& target) const override;

private:
    /// Takes `prototype` (null for none): its name as key, one reference, the cull behaviour and visibility.
    void UsePrototype(zlSceneNodePrototype* prototype);
    void ReleasePrototype();

    zlSceneNodePrototype* m_prototype = nullptr;
    nuxString m_key;
};

/// Culls the prototype tree of a visible instance in the instance's frame; the instance itself is never listed.
class zlSceneNodeInstanceCullBehaviour : public zlSceneNodeCullBehaviour
{
public:
    explicit zlSceneNodeInstanceCullBehaviour(zlSceneNodePrototype* prototype) : m_prototype(prototype) {}

    CullResult PostCull(CullResult result) override;

    zlSceneNodePrototype* GetPrototype() const { return m_prototype; }
    /// Null culls nothing.
    void SetPrototype(zlSceneNodePrototype* prototype) { m_prototype = prototype; }

private:
    zlSceneNodePrototype* m_prototype = nullptr;  // the instance holds the reference
};
