/*
 * Asks the scene node factory for four extension nodes by name and checks that they come back as
 * their own classes. The test runs two rounds, each between Startup and Shutdown: one relies on
 * the static registrations, the other on the function that the graphics system calls through a
 * pointer.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ZLX_EffectGroup.h"
#include "ZLX_GBSPTree.h"
#include "ZLX_SplineNode.h"
#include "ZLX_WireframeGrid.h"
#include "ZL_SceneNodeFactory.h"
#include "ZL_System.h"

TEST(ExtensionClasses, FactoryMakesTheNodesByName)
{
    const char* const names[] = {"SplineNode", "WireframeGrid", "GBSPTree", "EffectGroup"};
    // Once from the static registrations, once more as the graphics library's start registers them: that pass
    // first hands every name to plain nodes, so that only the start's own registration can make the classes.
    for (const bool again : {false, true})
    {
        zlSceneNodeFactory::Startup();
        if (again)
        {
            for (const char* name : names)
            {
                zlSceneNodeFactory::RegisterClass(name, typeid(zlSceneNode),
                                                  zlSceneNodeMakerTemplate<zlSceneNode>::CreateInstance);
            }
            ASSERT_NE(zlSystemInternal::g_registerExtensionClasses, nullptr);
            zlSystemInternal::g_registerExtensionClasses();
        }
        // The unique_ptrs own the new nodes until the round ends, so the nodes are destroyed after
        // Shutdown.
        const std::unique_ptr<zlSceneNode> spline(zlSceneNodeFactory::CreateInstance("SplineNode"));
        const std::unique_ptr<zlSceneNode> grid(zlSceneNodeFactory::CreateInstance("WireframeGrid"));
        const std::unique_ptr<zlSceneNode> tree(zlSceneNodeFactory::CreateInstance("GBSPTree"));
        const std::unique_ptr<zlSceneNode> effects(zlSceneNodeFactory::CreateInstance("EffectGroup"));
        // A plain zlSceneNode would also be non-null, so the cast is what tells which maker ran.
        // The streamed flag names the round in a failure.
        EXPECT_NE(dynamic_cast<zlxSplineNode*>(spline.get()), nullptr) << again;
        EXPECT_NE(dynamic_cast<zlxWireframeGrid*>(grid.get()), nullptr) << again;
        EXPECT_NE(dynamic_cast<zlxGBSPTree*>(tree.get()), nullptr) << again;
        EXPECT_NE(dynamic_cast<zlxEffectGroup*>(effects.get()), nullptr) << again;
        // The lookup from type to name must hold in the second round too, although the names were
        // bound to zlSceneNode just before.
        EXPECT_STREQ(zlSceneNodeFactory::FindTypeClassName(typeid(zlxGBSPTree)).c_str(), "GBSPTree");
        EXPECT_STREQ(zlSceneNodeFactory::FindTypeClassName(typeid(zlxEffectGroup)).c_str(), "EffectGroup");
        zlSceneNodeFactory::Shutdown();
    }
}
