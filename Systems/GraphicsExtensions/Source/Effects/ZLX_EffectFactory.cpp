#include "ZLX_EffectFactory.h"

#include "NUX_IntrusiveList.h"

namespace
{
/// Factories are static objects that join at the head as they are built.
constinit zlxEffectFactory* s_firstFactory = nullptr;
}  // namespace

zlxEffectFactory::zlxEffectFactory()
{
    nuxIntrusiveForwardList<zlxEffectFactory>::PushFront<&zlxEffectFactory::m_next>(s_firstFactory, *this);
}

zlxEffectFactory* zlxEffectFactory::Find(const nuxString& name)
{
    for (zlxEffectFactory* factory = s_firstFactory; factory != nullptr; factory = factory->m_next)
    {
        if (factory->GetEffectName() == name)
        {
            return factory;
        }
    }
    return nullptr;
}
