#pragma once

#include "RU_AnimationSource.h"
#include "ZL_SceneNode.h"
#include "ZL_SceneNodeFactory.h"

#include <memory>
#include <vector>

/// The scene node that carries named animation sources in scene files. Its record holds only the sources: a set
/// has no transform, attributes, volumes or children in files. Entries whose type was not recognised on reading
/// stay empty and are skipped by every operation over the set. The set registers with the animation manager
/// while it lives; deleting it leaves the controllers made from its sources set aside on their actors.
class ruAnimationSourceSet : public zlSceneNode
{
public:
    static constexpr int c_codeVersion = 1;

    ruAnimationSourceSet();
    ~ruAnimationSourceSet() override;

    void TransformCoordinates(const mlTransform& transform) override;
    void Optimise(zlSceneOptimiserInfo& info) override;
    void SerialiseData(qlSerialiser& serialiser) override;
    void CloneData(zlSceneNode& target) const override;

    int GetAnimationSourceCount() const { return static_cast<int>(m_sources.size()); }
    /// Null for an empty entry; the index must be below the count.
    ruAnimationSource* GetAnimationSource(int index) const { return m_sources[static_cast<size_t>(index)].get(); }
    /// Appends `source`, taking ownership.
    void AddAnimationSource(ruAnimationSource* source);

private:
    /// Deletes every source, first setting aside the controllers that actors made from them.
    void DeleteSources();
    /// One source's block: its type, name, version and data.
    static void SerialiseSource(qlSerialiser& serialiser, ruAnimationSource& source);

    std::vector<std::unique_ptr<ruAnimationSource>> m_sources;
};

/// The scene-node factory's creator for source sets.
using ruAnimationSourceSetMaker = zlSceneNodeMakerTemplate<ruAnimationSourceSet>;
