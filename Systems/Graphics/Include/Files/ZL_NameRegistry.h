#pragma once

/// Sets of names kept by category. Category 0 holds the names that the name-stripping optimisation keeps.
class zlNameRegistry
{
public:
    enum Category
    {
        Category_ProtectedNames = 0,
        Category_Other = 1,
    };

    static void Startup() {}
    /// Empties both categories.
    static void Shutdown();
    static void RegisterName(Category category, const char* name);
    /// False for the empty name, even after it was registered.
    static bool IsRegisteredName(Category category, const char* name);
};
