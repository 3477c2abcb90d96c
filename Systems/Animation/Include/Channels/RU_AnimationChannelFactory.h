#pragma once

#include "NUX_String.h"
#include "RU_AnimationChannel.h"

/// Makes the channels of one type. Each factory links itself at the head of the channel factories' list when
/// it is constructed, normally as a static object beside its channel class.
class ruAnimationChannelFactory
{
public:
    ruAnimationChannelFactory();
    ruAnimationChannelFactory(const ruAnimationChannelFactory&) = delete;
    ruAnimationChannelFactory& operator=(const ruAnimationChannelFactory&) = delete;
    /// Leaves the list.
    virtual ~ruAnimationChannelFactory();

    /// A new default channel, owned by the caller.
    virtual ruAnimationChannel* GetInstance() const = 0;
    virtual const nuxString& GetChannelName() const = 0;

    static ruAnimationChannelFactory* GetFirstFactory() { return s_firstFactory; }
    ruAnimationChannelFactory* GetNextFactory() const { return m_next; }

private:
    static inline constinit ruAnimationChannelFactory* s_firstFactory = nullptr;

    ruAnimationChannelFactory* m_next = nullptr;
};

/// The factory of a channel class whose default constructor makes the default channel and whose static
/// TypeName() names it.
template <typename Channel>
class ruAnimationChannelFactoryTemplate : public ruAnimationChannelFactory
{
public:
    ruAnimationChannel* GetInstance() const override { return new Channel; }
    const nuxString& GetChannelName() const override { return Channel::TypeName(); }
};
