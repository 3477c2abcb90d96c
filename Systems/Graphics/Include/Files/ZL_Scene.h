#pragma once

#include <memory>

#include "ZL_SceneNode.h"

class zlSceneEnvironment;

/// The root node of a scene: it carries the scene's environment (lighting and fog) and is in the scene
/// manager's list from construction to destruction, however it is deleted.
class zlScene : public zlSceneNode
{
public:
    zlScene();
    ~zlScene() override;

    zlSceneEnvironment* GetEnvironment() const { return *m_environment; }

    /// The update traversal from this root.
    void Update() override { zlSceneNode::Update(); }
    /// With transform checks, a scene that is not at the root of its tree is reported.
    void Validate(zlSceneValidationInfo& info) override;
    /// A "fogColor" that is always written as the same constant and discarded when read, then the node part.
    void SerialiseData(qlSerialiser& serialiser) override;

private:
    // The environment is held through one more heap cell, as games expect of the scene's layout.
    std::unique_ptr<zlSceneEnvironment*> m_environment;
};
