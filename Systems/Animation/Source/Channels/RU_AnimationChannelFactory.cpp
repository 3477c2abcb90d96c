/*
 * Keeps each factory in a linked list for as long as it lives. The newest goes to the front, so
 * ruAnimationChannel::GetNewChannel meets it first when two share a name.
 */
#include "RU_AnimationChannelFactory.h"

#include "NUX_IntrusiveList.h"

ruAnimationChannelFactory::ruAnimationChannelFactory()
{
    nuxIntrusiveForwardList<ruAnimationChannelFactory>::PushFront<&ruAnimationChannelFactory::m_next>(s_firstFactory,
                                                                                                      *this);
}

ruAnimationChannelFactory::~ruAnimationChannelFactory()
{
    nuxIntrusiveForwardList<ruAnimationChannelFactory>::Remove<&ruAnimationChannelFactory::m_next>(s_firstFactory,
                                                                                                   *this);
}
