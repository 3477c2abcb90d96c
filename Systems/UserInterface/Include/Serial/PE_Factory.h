#pragma once

#include "NUX_String.h"

#include <map>

/// Makes objects of a family (items or screens) from the type names that files carry. The game hands the
/// user-interface system one factory for each family and keeps it for the system's life.
template <class Product>
class peFactory
{
public:
    using Creator = Product* (*)();

    peFactory() = default;
    virtual ~peFactory() = default;
    peFactory(const peFactory&) = delete;
    peFactory& operator=(const peFactory&) = delete;

    /// Makes `creator` the maker of `type`, in place of any maker before it.
    void Register(const nuxString& type, Creator creator) { m_creators[type] = creator; }

    /// A new object of that type, owned by the caller; null for a type not registered, or when the maker gives
    /// none.
    virtual Product* Create(const nuxString& type) const
    {
        const auto found = m_creators.find(type);
        return found != m_creators.end() ? found->second() : nullptr;
    }

private:
    std::map<nuxString, Creator> m_creators;
};
