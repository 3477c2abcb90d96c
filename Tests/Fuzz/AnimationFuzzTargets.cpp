#include <memory>
#include <string>
#include <typeinfo>

#include "FuzzTargets.h"
#include "NUX_FatalError.h"
#include "QL_Serialiser.h"
#include "QL_TestStreams.h"
#include "RU_AnimationActor.h"
#include "RU_AnimationManager.h"
#include "RU_AnimationPrototype.h"
#include "ZL_SceneNodeFactory.h"
#include "ZL_SceneNodeSerialisationState.h"

void FuzzAnimationScene(const uint8_t* data, size_t size)
{
    // The first byte chooses the form; the rest is a scene's node records.
    if (size == 0)
    {
        return;
    }
    const bool binary = (data[0] & 1) != 0;
    g_nuxDisplayFatalError = false;
    zlSceneNodeFactory::Startup();
    zlSceneNodeFactory::RegisterClass("SceneNode", typeid(zlSceneNode),
                                      zlSceneNodeMakerTemplate<zlSceneNode>::CreateInstance);
    {
        const std::unique_ptr<qlStream> stream =
            qlTestInput(binary, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
        qlSerialiser serialiser(stream.get());
        std::unique_ptr<zlSceneNode> world;
        if (serialiser.Good())
        {
            world.reset(zlInternal_CreateSceneNodeFromSerialiser(serialiser));
        }
        // What loaded is built and played as a game would, then deleted with what building added.
        ruAnimationManager::BuildEmbeddedActors();
        for (int index = 0; index < ruAnimationManager::GetActorCount(); ++index)
        {
            ruAnimationManager::GetActor(index)->SetAlwaysApply(true);
        }
        for (int frame = 0; frame < 3; ++frame)
        {
            ruAnimationManager::Update(1.0f / 60.0f);
        }
        world.reset();
        while (ruAnimationPrototype* placeholder = ruAnimationManager::GetFirstPrototype())
        {
            delete placeholder;
        }
    }
    zlSceneNodeFactory::Shutdown();
}
