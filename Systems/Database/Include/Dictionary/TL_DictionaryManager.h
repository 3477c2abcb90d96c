#pragma once

#include "NUX_String.h"

#include <memory>
#include <vector>

class tlDictionary;
class tlObject;

/// The registry of every loaded dictionary, in the order of loading: each file is read once, prototypes are
/// found by type name across all of them (the first hit in that order), and everything goes at Shutdown.
/// A dictionary is named by its base name, the path's last part without its extension, ignoring letter case:
/// "Enemies.tmd", "data/enemies.BMD" and "ENEMIES" name the same dictionary.
class tlDictionaryManager
{
public:
    using Dictionaries = std::vector<std::unique_ptr<tlDictionary>>;

    static void Startup() {}
    /// The loaded dictionary of that base name, else a newly read one, registered even when reading failed (a
    /// dictionary that failed to load stays registered). Never null.
    static tlDictionary* LoadDictionary(const nuxString& name);
    static tlDictionary* GetDictionary(const nuxString& name);
    static tlObject* GetObject(const nuxString& typeName);
    /// The first dictionary with a prototype of the object's type name, or null.
    static tlDictionary* FindDictionary(tlObject* object);
    /// Delete every dictionary with its prototypes: in loading order, and in reverse.
    static void RemoveAllDictionaries();
    static void Shutdown();

    static const Dictionaries& GetDictionaries() { return Registry(); }
    /// The path's last part without its extension.
    static nuxString BaseName(const nuxString& path);

private:
    static Dictionaries& Registry();

    /// Made on first use and never destroyed, since engine code runs before and after main.
    static constinit Dictionaries* s_dictionaries;
};
