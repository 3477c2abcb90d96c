#include "RU_AnimationSource.h"

#include "NUX_IntrusiveList.h"

#include <memory>

constinit int32_t g_animationSourceBaseDataVersion = 0;

ruAnimationSourceFactory::ruAnimationSourceFactory()
{
    nuxIntrusiveForwardList<ruAnimationSourceFactory>::PushFront<&ruAnimationSourceFactory::m_next>(s_firstFactory,
                                                                                                    *this);
}

ruAnimationSourceFactory::~ruAnimationSourceFactory()
{
    nuxIntrusiveForwardList<ruAnimationSourceFactory>::Remove<&ruAnimationSourceFactory::m_next>(s_firstFactory, *this);
}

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
        std::unique_ptr<ruAnimationSource>(CreateSource(type)).reset();
    }
}
