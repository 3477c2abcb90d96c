#include <gtest/gtest.h>

#include <memory>

#include "ZLX_GBSPTree.h"
#include "ZLX_SplineNode.h"
#include "ZLX_WireframeGrid.h"
#include "ZL_SceneNodeFactory.h"
#include "ZL_System.h"

TEST(ExtensionClasses, FactoryMakesTheNodesByName)
{
    // Once from the static registrations, once more as the graphics library's start registers them.
    for (const bool again : {false, true})
    {
        zlSceneNodeFactory::Startup();
        if (again)
        {
            ASSERT_NE(zlSystemInternal::g_registerExtensionClasses, nullptr);
            zlSystemInternal::g_registerExtensionClasses();
        }
        const std::unique_ptr<zlSceneNode> spline(zlSceneNodeFactory::CreateInstance("SplineNode"));
        const std::unique_ptr<zlSceneNode> grid(zlSceneNodeFactory::CreateInstance("WireframeGrid"));
        const std::unique_ptr<zlSceneNode> tree(zlSceneNodeFactory::CreateInstance("GBSPTree"));
        EXPECT_NE(dynamic_cast<zlxSplineNode*>(spline.get()), nullptr);
        EXPECT_NE(dynamic_cast<zlxWireframeGrid*>(grid.get()), nullptr);
        EXPECT_NE(dynamic_cast<zlxGBSPTree*>(tree.get()), nullptr);
        EXPECT_STREQ(zlSceneNodeFactory::FindTypeClassName(typeid(zlxGBSPTree)).c_str(), "GBSPTree");
        zlSceneNodeFactory::Shutdown();
    }
}
