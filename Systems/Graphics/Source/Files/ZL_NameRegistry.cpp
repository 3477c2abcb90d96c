/*
 * Keeps one set of names per category, built on first use.
 */
#include "ZL_NameRegistry.h"

#include <set>

#include "NUX_String.h"

namespace
{
constexpr int c_categoryCount = 2;

std::set<nuxString>& Names(zlNameRegistry::Category category)
{
    static std::set<nuxString> names[c_categoryCount];
    // Any category other than the protected names shares the second set.
    return names[category == zlNameRegistry::Category_ProtectedNames ? 0 : 1];
}
}  // namespace

void zlNameRegistry::Shutdown()
{
    Names(Category_ProtectedNames).clear();
    Names(Category_Other).clear();
}

void zlNameRegistry::RegisterName(Category category, const char* name)
{
    // Null is stored as an empty name, but IsRegisteredName answers false for null and empty
    // names, so such an entry is never found.
    Names(category).insert(nuxString(name != nullptr ? name : ""));
}

bool zlNameRegistry::IsRegisteredName(Category category, const char* name)
{
    if (name == nullptr || name[0] == '\0')
    {
        return false;
    }
    return Names(category).count(nuxString(name)) != 0;
}
