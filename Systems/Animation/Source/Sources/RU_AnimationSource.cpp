/*
 * Creates animation sources by type name, walking the list of factories until one has that name
 * and answering null if none has.
 */
#include "RU_AnimationSource.h"
#include "RU_AnimationSourceFactory.h"

#include <memory>

constinit int32_t g_animationSourceBaseDataVersion = 0;

ruAnimationSource* ruAnimationSource::CreateSource(const nuxString& type)
{
    for (const ruAnimationSourceFactory* factory = ruAnimationSourceFactory::GetFirstFactory(); factory != nullptr;
         factory = factory->GetNextFactory())
    {
        if (factory->GetSourceName() == type)
        {
            return factory->GetInstance();
        }
    }
    return nullptr;
}

void ruAnimationSource::Startup()
{
    for (const char* type : {"ruAnimationStream", "ruAnimationIK", "ruAnimationScript", "ruAnimationAimAtNode"})
    {
        // Each source is destroyed at once; a type with no factory gives null, which does no harm
        // here.
        std::unique_ptr<ruAnimationSource>(CreateSource(type)).reset();
    }
}
