/*
 * Keeps two placed copies of a source model, one for the start of a movement and one for its
 * current end, so that tests can sweep between them. Both copies are derived from the source,
 * which the path points to but does not delete. The scene cache set is taken for the source and
 * handed back on destruction.
 */
#include "PL_CollisionModelPath.h"

#include "PL_CollisionScene.h"
#include "PL_CollisionSceneCacheSet.h"

plCollisionModelPath::plCollisionModelPath(const plCollisionModel* source)
    : m_sourceModel(source), m_startModel(source->CreateCopy()), m_currentModel(source->CreateCopy()),
      m_sceneCacheSet(plCollisionScene::GetCollisionModelCacheSet(source))
{
    ResetCopies();
}

plCollisionModelPath::~plCollisionModelPath()
{
    plCollisionScene::ReleaseCollisionModelCacheSet(m_sceneCacheSet);
}

void plCollisionModelPath::Initialise(const plCollisionModel* source)
{
    // Reads the previous source, which must therefore still exist during this call.
    if (source->GetType() != m_sourceModel->GetType())
    {
        plCollisionScene::ReleaseCollisionModelCacheSet(m_sceneCacheSet);
        m_sceneCacheSet = plCollisionScene::GetCollisionModelCacheSet(source);
        m_startModel.reset(source->CreateCopy());
        m_currentModel.reset(source->CreateCopy());
    }
    else if (m_sceneCacheSet != nullptr)
    {
        // The caches stay, but the scene remakes them for the new source: the old one may be deleted.
        m_sceneCacheSet->m_model = source;
    }
    m_sourceModel = source;
    ResetCopies();
}

void plCollisionModelPath::SetSourceModel(const plCollisionModel* source)
{
    Initialise(source);
}

void plCollisionModelPath::SetCurrentTransform(const mlMatrix3x4& matrix)
{
    // The last end becomes the new start, and the older copy is reused for the new placement
    // without an allocation.
    m_startModel.swap(m_currentModel);
    m_currentModel->TransformFrom(matrix, *m_sourceModel);
}

void plCollisionModelPath::TranslateModelT1(const mlVector3D& offset)
{
    m_currentModel->Translate(offset);
}

void plCollisionModelPath::ResetCopies()
{
    m_startModel->TransformFrom(mlMatrix3x4Identity, *m_sourceModel);
    m_currentModel->TransformFrom(mlMatrix3x4Identity, *m_sourceModel);
}
