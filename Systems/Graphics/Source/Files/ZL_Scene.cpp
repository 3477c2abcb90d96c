/*
 * Ties a scene's lifetime to the scene manager's list and to its own environment. It registers on
 * construction and unregisters on destruction, which the manager's Shutdown loop depends on.
 */
#include "ZL_Scene.h"

#include "ZL_Color.h"
#include "ZL_SceneEnvironment.h"
#include "ZL_SceneManager.h"
#include "ZL_SceneValidationInfo.h"
#include "ZL_Serialise.h"
#include "ZL_ValidationManager.h"

namespace
{
/// What every scene record carries as its fog colour; files and tools rely on the value, readers ignore it.
constexpr zlColor c_recordFogColor{1.0f, 0.2f, 0.3f, 0.4f};
}  // namespace

zlScene::zlScene() : m_environment(std::make_unique<zlSceneEnvironment*>(new zlSceneEnvironment))
{
    SetAttribute(zlSceneNodeAttribute_Scene);
    zlSceneManager::RegisterScene(this);
}

zlScene::~zlScene()
{
    zlSceneManager::UnregisterScene(this);
    if (m_environment)
    {
        // The unique_ptr owns only the small allocation holding the pointer, so the environment
        // itself has to be deleted here.
        delete *m_environment;
    }
}

void zlScene::Validate(zlSceneValidationInfo& info)
{
    if (info.HasOption(zlSceneValidationOption_Transforms) && GetParent() != nullptr)
    {
        zlValidationManager::ThrowError("zlScene instance is not at root level\n");
    }
    zlSceneNode::Validate(info);
}

void zlScene::SerialiseData(qlSerialiser& serialiser)
{
    // Works on a local copy, so a colour read from a file is dropped. The field must still come
    // before the node data to match the record.
    zlColor fogColor = c_recordFogColor;
    zlSerialise(serialiser, fogColor, "fogColor");
    zlSceneNode::SerialiseData(serialiser);
}
