#pragma once

#include "NUX_String.h"
#include "RU_AnimationActorNodeData.h"
#include "RU_AnimationController.h"
#include "ZL_SceneNode.h"
#include "ZL_SceneNodeFactory.h"

#include <memory>
#include <vector>

class ruAnimationPrototype;
class ruAnimationSource;
class ruAnimationSourceSet;

/// A drawable node with its own copy of a prototype's subtree, a record for each copied node and one controller
/// for every animation source registered on it. Once a frame, and only when it was drawn since the last frame
/// (or always apply is set), it resets the nodes its controllers drove and applies the controllers again, in
/// ascending priority. Updating allocates nothing.
///
/// In scene files an actor is embedded: it names a prototype, a source set and a source to start, and is built
/// once every file has loaded (ruAnimationManager::BuildEmbeddedActors).
class ruAnimationActor : public zlSceneNode
{
public:
    static constexpr int c_codeVersion = 1;
    /// The LOD of an actor that was not drawn since its last application.
    static constexpr float c_notDrawn = -1.0f;

    /// What an embedded actor is built from.
    struct EmbeddedActorData
    {
        nuxString m_prototypeName;
        nuxString m_sourceSetName;
        nuxString m_sourceName;
        float m_startTime = 0.0f;
    };

    /// An unbuilt actor, as the scene-node factory makes it.
    ruAnimationActor();
    /// An actor built from `prototype` at once.
    explicit ruAnimationActor(ruAnimationPrototype* prototype);
    ~ruAnimationActor() override;

    /// Adds the subtree's nodes to the display lists and, when it did, raises the LOD to the actor's size on
    /// screen.
    void Cull() override;
    void Optimise(zlSceneOptimiserInfo& info) override;
    void SerialiseData(qlSerialiser& serialiser) override;
    /// The prototype's build and the embedded-actor data; not the controllers.
    void CloneData(zlSceneNode& target) const override;
    virtual int GetCodeVersion() const { return c_codeVersion; }

    /// Copies the prototype's first child as the actor's subtree and pairs its nodes with the prototype's. The
    /// controllers and node data of an earlier build are set aside, unused, until the actor is deleted.
    void CreateFromPrototype(const ruAnimationPrototype* prototype);
    /// Builds an embedded actor from its data, then deletes the data; nothing without it.
    void BuildEmbedded();

    /// One controller for every source of `set`.
    void RegisterAnimation(ruAnimationSourceSet* set);
    /// A new controller for `source`, owned by the actor.
    ruAnimationController* RegisterAnimation(ruAnimationSource* source);
    /// Sorts the controllers by ascending priority; equal priorities keep their registration order.
    void SortControllerMapping();

    /// The links of the chain of records that UpdateAnimation walks that are the actor's own: the actor, its
    /// arrays, its controllers.
    static constexpr int c_ownPrefetchLinks = 3;
    /// How many links that chain has, for PrefetchAnimation: the actor's own, then the controllers'.
    static constexpr int c_prefetchLinks = c_ownPrefetchLinks + ruAnimationController::c_prefetchLinks;
    /// Asks for the memory of one link of the chain of records that UpdateAnimation walks, each link reached
    /// through the ones before it: 0 the actor, 1 its node data and controller arrays, 2 its controllers, then the
    /// links of each controller's Prefetch. Nothing of a frozen actor but itself, and nothing the update would not
    /// read: the nodes of the copy only through the controllers that reset them, since the game may delete
    /// the others.
    /// The animation manager asks for the links of the actors after the one it updates, the nearer actors for the
    /// links further along, so that each link has arrived once the one after it is asked for. A hint only.
    void PrefetchAnimation(int link) const;
    /// One frame: reset and apply the controllers when the actor was drawn since the last one.
    void UpdateAnimation(float dt);

    /// The first controller, in registration order, whose source is named exactly `name`; null when none.
    ruAnimationController* GetController(const nuxString& name) const;
    ruAnimationController* GetController(int index) const { return m_controllers[static_cast<size_t>(index)].get(); }
    int GetControllerCount() const { return static_cast<int>(m_controllers.size()); }
    /// The controller at `position` in priority order.
    ruAnimationController* GetControllerInOrder(int position) const;

    /// The first node data whose node is named exactly `name`; null when none.
    ruAnimationActorNodeData* GetNodeData(const nuxString& name);
    ruAnimationActorNodeData* GetNodeData(int index) { return &m_nodeData[static_cast<size_t>(index)]; }
    zlSceneNode* GetNode(int index) const { return m_nodeData[static_cast<size_t>(index)].GetNode(); }
    int GetNodeCount() const { return static_cast<int>(m_nodeData.size()); }

    const ruAnimationPrototype* GetPrototype() const { return m_prototype; }
    zlSceneNode* GetSubtreeRoot() const { return m_subtreeRoot; }
    /// Null once built, or for an actor made by the game.
    const EmbeddedActorData* GetEmbeddedActorData() const { return m_embeddedData.get(); }
    /// Makes the actor an embedded one that BuildEmbedded builds.
    void SetEmbeddedActorData(const EmbeddedActorData& data);

    /// The screen-size level of detail; c_notDrawn when not drawn since the last application.
    float GetLOD() const { return m_lod; }
    void SetLOD(float lod) { m_lod = lod; }
    /// A frozen actor's animation is not updated at all.
    bool IsFrozen() const { return m_frozen; }
    void SetFrozen(bool frozen) { m_frozen = frozen; }
    /// With always apply set, the controllers apply every frame whether the actor was drawn or not.
    bool GetAlwaysApply() const { return m_alwaysApply; }
    void SetAlwaysApply(bool alwaysApply) { m_alwaysApply = alwaysApply; }

    /// Sets aside, unused, every controller made from `source`, which is going away; each stops and no longer
    /// reaches it, also those that a rebuild set aside.
    void ForgetSource(const ruAnimationSource* source);
    /// The prototype is going away: the actor keeps the pose it gave.
    void ForgetPrototype(const ruAnimationPrototype* prototype);

private:
    /// Sets aside the controllers and node data of a build, unused, until the actor is deleted: the game may
    /// still hold the controllers.
    void RetireBuild();
    /// Fills the node data from the copied subtree and the prototype's, leaving out the subtrees that nested
    /// actors in the copy built for themselves.
    void PairNodes(const zlSceneNode* prototypeRoot);
    /// True when building from `prototype` would copy this actor into itself, directly or through other actors.
    bool WouldContainItself(const ruAnimationPrototype* prototype) const;
    void AddController(ruAnimationController* controller);

    const ruAnimationPrototype* m_prototype = nullptr;
    zlSceneNode* m_subtreeRoot = nullptr;
    std::vector<std::unique_ptr<ruAnimationController>> m_controllers;
    std::vector<int32_t> m_controllerOrder;
    std::vector<ruAnimationActorNodeData> m_nodeData;
    std::unique_ptr<EmbeddedActorData> m_embeddedData;
    float m_lod = 1.0f;
    bool m_frozen = false;
    bool m_alwaysApply = false;
    std::vector<std::unique_ptr<ruAnimationController>> m_retiredControllers;
    std::vector<std::vector<ruAnimationActorNodeData>> m_retiredNodeData;
};

using ruAnimationActorMaker = zlSceneNodeMakerTemplate<ruAnimationActor>;

/// Switches the actors' screen-size level of detail off: actors then apply only once, and afterwards only when
/// always apply is set.
extern constinit bool g_ruDisableActorLODing;
