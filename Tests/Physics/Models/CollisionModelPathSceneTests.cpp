#include "PL_CollisionManager.h"
#include "PL_CollisionModelBox.h"
#include "PL_CollisionModelPath.h"
#include "PL_CollisionModelSphere.h"
#include "PL_CollisionScene.h"
#include "PL_CollisionSceneCacheSet.h"
#include "PL_CollisionSceneDatabase.h"
#include "PL_TestScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
/// A cache database that notes the model of every cache it makes.
class ModelRecorder : public plCollisionSceneDatabase
{
public:
    explicit ModelRecorder(plCollisionMaterial* material) : plCollisionSceneDatabase(material) {}

    plCollisionSceneCache* GetCache(const plCollisionModel* model) override
    {
        m_models.push_back(model);
        return new plCollisionSceneCache;
    }
    bool HasCacheData() override { return true; }

    std::vector<const plCollisionModel*> m_models;
};
}  // namespace

TEST(CollisionModelPathScene, APathHoldsTheScenesCachesForItsSource)
{
    plTestScene world;
    const plCollisionModelSphere first({}, 1.0f);
    auto second = std::make_unique<plCollisionModelSphere>(mlVector3D(), 2.0f);
    const plCollisionModelBox box({-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f});
    {
        plCollisionModelPath path(second.get());
        plCollisionSceneCacheSet* const set = path.GetSceneCacheSet();
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->m_model, second.get());

        // A source of the same type keeps the set, which then belongs to the new source: the scene remakes its
        // caches for that one, also once the old source is gone.
        path.SetSourceModel(&first);
        EXPECT_EQ(path.GetSceneCacheSet(), set);
        EXPECT_EQ(set->m_model, &first);
        second.reset();
        auto* recorder = new ModelRecorder(plCollisionManager::CreateMaterial("recorder"));
        plCollisionScene::RegisterDatabase(recorder);
        ASSERT_EQ(recorder->m_models.size(), 1u);
        EXPECT_EQ(recorder->m_models[0], &first);

        // Another type gets a set of its own.
        path.Initialise(&box);
        ASSERT_NE(path.GetSceneCacheSet(), nullptr);
        EXPECT_EQ(path.GetSceneCacheSet()->m_model, &box);
    }
    // The path gave its set back.
    EXPECT_EQ(plCollisionSceneCacheSet::s_first, nullptr);
}

TEST(CollisionModelPathScene, WithoutASceneAPathHasNoCaches)
{
    const plCollisionModelSphere sphere({}, 1.0f);
    plCollisionModelPath path(&sphere);
    EXPECT_EQ(path.GetSceneCacheSet(), nullptr);
}
