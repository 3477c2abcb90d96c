#pragma once

#include "NUX_String.h"

class zlxEffectBase;

/// Makes effects of one class, found by the class's effect-type name when a group is read or cloned. Factories
/// are static objects: each joins one list as it is built, before main, and stays in it.
class zlxEffectFactory
{
public:
    zlxEffectFactory();
    zlxEffectFactory(const zlxEffectFactory&) = delete;
    zlxEffectFactory& operator=(const zlxEffectFactory&) = delete;
    /// Factories live to the end of the program and are never taken out of the list.
    virtual ~zlxEffectFactory() = default;

    /// A new effect with its class's defaults, owned by the caller.
    virtual zlxEffectBase* CreateInstance() = 0;
    virtual const nuxString& GetEffectName() = 0;

    /// The factory whose name is `name`, or null; the one built last wins.
    static zlxEffectFactory* Find(const nuxString& name);

private:
    zlxEffectFactory* m_next = nullptr;
};
