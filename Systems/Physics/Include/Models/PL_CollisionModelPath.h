#pragma once

#include "PL_CollisionModel.h"

#include <memory>

class plCollisionSceneCacheSet;

/// A model swept over one collision tick: two world copies of a source model, where it was at the previous tick
/// (the start model) and where it is now (the current model), and the collision scene's caches for it.
///
/// The source is not owned and must outlive the path; the copies and the cache set are. A path made while no
/// collision scene runs holds no cache set.
class plCollisionModelPath
{
public:
    explicit plCollisionModelPath(const plCollisionModel* source);
    ~plCollisionModelPath();
    plCollisionModelPath(const plCollisionModelPath&) = delete;
    plCollisionModelPath& operator=(const plCollisionModelPath&) = delete;

    /// Takes a new source and sets both copies to it, untransformed. A source of another type gets new copies and
    /// a new cache set; one of the same type keeps them, the cache set then made for the new source.
    void Initialise(const plCollisionModel* source);
    void SetSourceModel(const plCollisionModel* source);

    /// The current copy becomes the start copy, and the current one the source placed by `matrix`. Two calls with
    /// the same matrix leave no sweep.
    void SetCurrentTransform(const mlMatrix3x4& matrix);
    /// Moves the current copy only.
    void TranslateModelT1(const mlVector3D& offset);

    const plCollisionModel* GetSourceModel() const { return m_sourceModel; }
    plCollisionModel* GetStartModel() const { return m_startModel.get(); }
    plCollisionModel* GetCurrentModel() const { return m_currentModel.get(); }
    plCollisionSceneCacheSet* GetSceneCacheSet() const { return m_sceneCacheSet; }

private:
    void ResetCopies();

    const plCollisionModel* m_sourceModel = nullptr;
    std::unique_ptr<plCollisionModel> m_startModel;
    std::unique_ptr<plCollisionModel> m_currentModel;
    plCollisionSceneCacheSet* m_sceneCacheSet = nullptr;  ///< from plCollisionScene, given back when done
};
