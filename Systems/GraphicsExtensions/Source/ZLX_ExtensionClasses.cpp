/*
 * Gives the graphics system a callback that registers four scene-node classes with the node
 * factory, each by name, type and creator. Loading the program only stores the callback; the
 * registrations happen when it is called.
 */
#include "ZLX_EffectGroup.h"
#include "ZLX_GBSPTree.h"
#include "ZLX_SplineNode.h"
#include "ZLX_WireframeGrid.h"
#include "ZL_SceneNodeFactory.h"
#include "ZL_System.h"

#include <typeinfo>

namespace
{
template <typename Node>
void RegisterExtensionClass(const char* name, zlSceneNodeFactory::Creator creator)
{
    zlSceneNodeFactory::RegisterClass(name, typeid(Node), creator);
}

/// The graphics library's start registers the extension's node classes again, after its own, in this order.
void RegisterExtensionClasses()
{
    RegisterExtensionClass<zlxWireframeGrid>("WireframeGrid", &zlxWireframeGridMaker::CreateInstance);
    RegisterExtensionClass<zlxSplineNode>("SplineNode", &zlxSplineNodeMaker::CreateInstance);
    RegisterExtensionClass<zlxGBSPTree>("GBSPTree", &zlxGBSPTreeMaker::CreateInstance);
    RegisterExtensionClass<zlxEffectGroup>("EffectGroup", &zlxEffectGroupMaker::CreateInstance);
}

// Initialising this constant is what sets the hook. The hook holds a single function, so a later
// assignment replaces this one.
const bool s_isRegistrarInstalled = [] {
    zlSystemInternal::g_registerExtensionClasses = &RegisterExtensionClasses;
    return true;
}();
}  // namespace
