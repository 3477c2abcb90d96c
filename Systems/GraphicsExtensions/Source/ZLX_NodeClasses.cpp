#include "ZLX_EffectGroup.h"
#include "ZL_SceneNodeFactory.h"
#include "ZL_System.h"

// The library's scene-node classes, which the graphics system's start registers again, last of its own, by these
// names.
namespace
{
void RegisterExtensionClasses()
{
    zlSceneNodeFactory::RegisterClass("EffectGroup", typeid(zlxEffectGroup), zlxEffectGroupMaker::CreateInstance);
}

struct ExtensionClassRegistrar
{
    ExtensionClassRegistrar() { zlSystemInternal::g_registerExtensionClasses = RegisterExtensionClasses; }
};

const ExtensionClassRegistrar s_extensionClassRegistrar;
}  // namespace
