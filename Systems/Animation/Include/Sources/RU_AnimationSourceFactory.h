#pragma once

#include "NUX_String.h"
#include "RU_AnimationSource.h"

/// Makes the sources of one type. Each factory links itself at the head of one list when it is constructed,
/// normally as a static object beside its source class, so the factory constructed last is asked first.
class ruAnimationSourceFactory
{
public:
    ruAnimationSourceFactory();
    ruAnimationSourceFactory(const ruAnimationSourceFactory&) = delete;
    ruAnimationSourceFactory& operator=(const ruAnimationSourceFactory&) = delete;
    /// Leaves the list.
    virtual ~ruAnimationSourceFactory();

    /// A new default source, owned by the caller.
    virtual ruAnimationSource* GetInstance() const = 0;
    virtual const nuxString& GetSourceName() const = 0;

    static ruAnimationSourceFactory* GetFirstFactory() { return s_firstFactory; }
    ruAnimationSourceFactory* GetNextFactory() const { return m_next; }

private:
    static inline constinit ruAnimationSourceFactory* s_firstFactory = nullptr;

    ruAnimationSourceFactory* m_next = nullptr;
};

/// The factory of a source class whose default constructor makes the default source and whose static
/// TypeName() names it.
template <typename Source>
class ruAnimationSourceFactoryTemplate : public ruAnimationSourceFactory
{
public:
    ruAnimationSource* GetInstance() const override { return new Source; }
    const nuxString& GetSourceName() const override { return Source::TypeName(); }
};
