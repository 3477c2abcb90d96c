#include "TL_DataFactory.h"

constinit uint32_t tlDataFactory<tlData>::s_refs = 0;
constinit tlDataFactory<tlData>::Registry* tlDataFactory<tlData>::s_pRegistry = nullptr;
constinit tlDataFactory<tlData>::NameRegistry* tlDataFactory<tlData>::s_pNameRegistry = nullptr;

tlDataFactory<tlData>::tlDataFactory(const nuxString& keyword)
{
    if (s_refs == 0)
    {
        s_pRegistry = new Registry;
        s_pNameRegistry = new NameRegistry;
    }
    ++s_refs;
    s_pRegistry->emplace(keyword, this);  // the first factory of a keyword stays
}

tlDataFactory<tlData>::~tlDataFactory()
{
    // Entries stay until the last factory goes, and then the maps with them.
    if (s_refs-- == 1)
    {
        delete s_pRegistry;
        delete s_pNameRegistry;
        s_pRegistry = nullptr;
        s_pNameRegistry = nullptr;
    }
}

tlData* tlDataFactory<tlData>::MakeData(const nuxString& keyword)
{
    if (s_pRegistry == nullptr)
    {
        return nullptr;
    }
    const auto found = s_pRegistry->find(keyword);
    return found != s_pRegistry->end() ? found->second->MakeObject() : nullptr;
}
