/*
 * Keeps the registry of loaded dictionaries and looks up prototypes across them. LoadDictionary
 * returns the dictionary registered under a file name or else reads it, and that read can call
 * LoadDictionary again for its includes. Lookups go in load order, so the first dictionary with a
 * type wins.
 */
#include "TL_DictionaryManager.h"

#include "TL_Dictionary.h"
#include "TL_FileNames.h"
#include "TL_Object.h"

constinit tlDictionaryManager::Dictionaries* tlDictionaryManager::s_dictionaries = nullptr;

// Created on first use, so it works during static construction whatever the order of source files.
tlDictionaryManager::Dictionaries& tlDictionaryManager::Registry()
{
    if (s_dictionaries == nullptr)
    {
        s_dictionaries = new Dictionaries;
    }
    return *s_dictionaries;
}

nuxString tlDictionaryManager::BaseName(const nuxString& path)
{
    return tlWithoutExtension(tlSplitPath(path).file);
}

// Directory, extension and case do not count, so files with one base name in two directories are
// one dictionary here.
tlDictionary* tlDictionaryManager::GetDictionary(const nuxString& name)
{
    const nuxString base = BaseName(name);
    for (const std::unique_ptr<tlDictionary>& dictionary : Registry())
    {
        if (nuxStringCompareNoCase(dictionary->GetFileName(), base) == 0)
        {
            return dictionary.get();
        }
    }
    return nullptr;
}

// Never returns null: the dictionary is registered whatever Read returned.
tlDictionary* tlDictionaryManager::LoadDictionary(const nuxString& name)
{
    if (tlDictionary* loaded = GetDictionary(name))
    {
        return loaded;
    }
    // Registered only once read, so the dictionaries that it includes come before it.
    auto dictionary = std::make_unique<tlDictionary>();
    dictionary->Read(name);
    Registry().push_back(std::move(dictionary));
    return Registry().back().get();
}

tlObject* tlDictionaryManager::GetObject(const nuxString& typeName)
{
    for (const std::unique_ptr<tlDictionary>& dictionary : Registry())
    {
        if (tlObject* prototype = dictionary->GetObject(typeName))
        {
            return prototype;
        }
    }
    return nullptr;
}

// Matches by type name and not by address, so a clone finds the dictionary of its prototype.
tlDictionary* tlDictionaryManager::FindDictionary(tlObject* object)
{
    for (const std::unique_ptr<tlDictionary>& dictionary : Registry())
    {
        if (dictionary->GetObject(object->GetTypeName()) != nullptr)
        {
            return dictionary.get();
        }
    }
    return nullptr;
}

void tlDictionaryManager::RemoveAllDictionaries()
{
    Dictionaries& dictionaries = Registry();
    // Parents may go before their children here, since Detach does not follow the parent pointer.
    for (std::unique_ptr<tlDictionary>& dictionary : dictionaries)
    {
        dictionary.reset();
    }
    dictionaries.clear();
}

void tlDictionaryManager::Shutdown()
{
    Dictionaries& dictionaries = Registry();
    while (!dictionaries.empty())
    {
        dictionaries.pop_back();
    }
}
