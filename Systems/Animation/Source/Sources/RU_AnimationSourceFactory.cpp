/*
 * Links each factory into the list at s_firstFactory on construction and unlinks it on
 * destruction, so a search of the list does not meet a dead factory.
 */
#include "RU_AnimationSourceFactory.h"

#include "NUX_IntrusiveList.h"

ruAnimationSourceFactory::ruAnimationSourceFactory()
{
    nuxIntrusiveForwardList<ruAnimationSourceFactory>::PushFront<&ruAnimationSourceFactory::m_next>(s_firstFactory,
                                                                                                    *this);
}

ruAnimationSourceFactory::~ruAnimationSourceFactory()
{
    nuxIntrusiveForwardList<ruAnimationSourceFactory>::Remove<&ruAnimationSourceFactory::m_next>(s_firstFactory, *this);
}
