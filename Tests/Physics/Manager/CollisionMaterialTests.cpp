/*
 * Checks the material pool, and a collision scene that finds too few materials in it, against the
 * manager alone. ManagerScope starts the manager with a chosen number of slots and shuts it down
 * when a test ends, so its static state does not carry over. Reports are read from captured
 * output, with a new capture for each step.
 */
#include "NUX_CapturedOutput.h"
#include "PL_CollisionManager.h"
#include "PL_CollisionMaterial.h"
#include "PL_CollisionScene.h"
#include "PL_SceneIntersectionResult.h"
#include "PL_TestScene.h"

#include <gtest/gtest.h>

namespace
{

/// The manager alone, with room for `materials` materials.
class ManagerScope
{
public:
    explicit ManagerScope(int materials) { plCollisionManager::Startup(1, 1, 1, materials); }
    ~ManagerScope() { plCollisionManager::Shutdown(); }
    // A copy's destructor would call Shutdown a second time, so copying is ruled out.
    ManagerScope(const ManagerScope&) = delete;
    ManagerScope& operator=(const ManagerScope&) = delete;
};

}  // namespace

TEST(CollisionMaterial, ThePoolReportsOneEarlyAndGivesNoneOnceEmpty)
{
    const ManagerScope manager(3);
    const nuxString name("rock");
    nuxCapturedOutput output;
    plCollisionMaterial* const first = plCollisionManager::CreateMaterial(name);
    EXPECT_EQ(output.Take().find("exceded"), std::string::npos);

    nuxCapturedOutput second;
    plCollisionMaterial* const duplicate = plCollisionManager::CreateMaterial(name);
    const std::string reports = second.Take();
    EXPECT_NE(reports.find("plCollisionManager::CreateMaterial(materialName), material already exists"),
              std::string::npos);
    // The second of three slots draws only the duplicate report; the count report waits for the
    // last free slot.
    EXPECT_EQ(reports.find("exceded"), std::string::npos);
    ASSERT_NE(duplicate, nullptr);
    EXPECT_NE(duplicate, first);
    EXPECT_EQ(plCollisionManager::GetMaterial(name), duplicate);  // the newer of the two
    EXPECT_EQ(first->m_index, 0);
    EXPECT_EQ(duplicate->m_index, 1);

    nuxCapturedOutput third;
    plCollisionMaterial* const last = plCollisionManager::CreateMaterial(nuxString("sand"));
    EXPECT_NE(third.Take().find("plCollisionManager::CreateMaterial(materialName), material count exceded"),
              std::string::npos);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->m_type, plCollisionMaterial::c_defaultType);
    EXPECT_EQ(last->m_testMask, plCollisionMaterial::c_allTypes);
    EXPECT_EQ(last->GetRebound(), plCollisionMaterial::c_defaultRebound);

    nuxCapturedOutput fourth;
    EXPECT_EQ(plCollisionManager::CreateMaterial(nuxString("mud")), nullptr);
    EXPECT_NE(fourth.Take().find("material count exceded"), std::string::npos);
    // The refused name leaves nothing behind that a lookup could find.
    EXPECT_EQ(plCollisionManager::GetMaterial(nuxString("mud")), nullptr);
}

TEST(CollisionMaterial, ASceneWithoutRoomForItsMaterialsIsQueriedSafely)
{
    // Two materials for three databases: the height map gets none, answers no typed query and cannot be found.
    const ManagerScope manager(2);
    {
        const nuxCapturedOutput output;
        plCollisionScene::Startup();
    }
    EXPECT_EQ(plCollisionScene::GetDatabaseCount(), 3);
    EXPECT_EQ(plCollisionScene::GetHeightmapData(), nullptr);
    plSceneIntersectionResult result;
    // The segment runs straight down through the origin, from z = 1 to z = -1.
    EXPECT_FALSE(plCollisionScene::GetIntersection(result, mlVector3D(0, 0, 1), mlVector3D(0, 0, -1),
                                                   plCollisionScene::c_allTypes));
    EXPECT_TRUE(plTestScene::Save().empty());  // no height map to write
    // Shut down by hand so that the scene goes while the manager is still running; the manager's
    // scope ends only at the closing brace.
    plCollisionScene::Shutdown();
}
