/*
 * Reads and writes the body of a database file through functions that branch on the serialiser's
 * direction. The order is fixed: version, included dictionaries, a schema of types with their
 * parents and labels, then the instances. A read depends on that order, since the includes load
 * the prototypes that instances are cloned from, and each instance is handed its schema entry when
 * it reads its data. A write derives the schema from the objects held. The schema entries live in
 * m_entries and are dropped when SerialiseData ends.
 */
#include "TL_Database.h"

#include "TL_Dictionary.h"
#include "TL_DictionaryManager.h"
#include "TL_FileNames.h"
#include "TL_Object.h"

#include "NUX_FatalError.h"
#include "QL_Directory.h"
#include "QL_Serialiser.h"

#include <algorithm>
#include <set>

// Needs m_serialiser to be set. A file of another version is given up before its includes are
// loaded.
bool tlDatabase::SerialiseDictionaryInformation()
{
    qlSerialiser& serialiser = *m_serialiser;
    uint32_t version = serialiser.IsInput() ? 0 : c_version;  // a file that yields nothing does not pass
    serialiser.Serialise(version);
    serialiser.TextNewLine();
    if (serialiser.IsInput() && version != c_version)
    {
        return false;
    }

    SerialiseIncludes(serialiser);
    serialiser.TextNewLine();
    serialiser.BeginBlock(c_fileDictionaryHeader, nullptr);
    if (serialiser.IsInput())
    {
        ReadSchema(serialiser);
    }
    else
    {
        WriteSchema(serialiser);
    }
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
    return serialiser.Good();
}

void tlDatabase::SerialiseIncludes(qlSerialiser& serialiser)
{
    serialiser.BeginBlock(c_includeHeader, nullptr);
    if (serialiser.IsInput())
    {
        while (!serialiser.BlockEnded())
        {
            nuxString path;
            serialiser.StringData(path);
            serialiser.TextNewLine();
            if (serialiser.Good())
            {
                // The manager returns a dictionary that is already registered under this file
                // name, so several databases can list the same one without reading it again.
                tlDictionaryManager::LoadDictionary(path);
            }
        }
    }
    else
    {
        // Each dictionary that defines an object's type, once; a type that none defines lists nothing.
        std::set<const tlDictionary*> listed;
        for (const auto& [id, object] : m_objects)
        {
            const tlDictionary* dictionary = tlDictionaryManager::FindDictionary(object.get());
            if (dictionary == nullptr || !listed.insert(dictionary).second)
            {
                continue;
            }
            // The path is relative to the directory current at the time of saving, while Open
            // resolves it from the database file's own directory, so the two have to match for the
            // include to be found.
            nuxString path = qlDirectory::BuildRelativePath(qlDirectory::Get(), dictionary->GetAbsoluteDirectoryName());
            path += dictionary->GetFileName();
            path += dictionary->GetFileExtension();
            serialiser.StringData(path);
            serialiser.TextNewLine();
        }
    }
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
}

void tlDatabase::ReadSchema(qlSerialiser& serialiser)
{
    while (!serialiser.BlockEnded())
    {
        const nuxString typeName = serialiser.PeekBlockType();
        serialiser.BeginBlock(typeName, nullptr);
        // A replaced entry may already be a parent; it stays until the file is done.
        FileDictionaryObject* entry = MakeEntry(typeName);
        m_fileDictionary.insert_or_assign(typeName, entry);
        bool first = true;
        while (!serialiser.BlockEnded())
        {
            nuxString text;
            serialiser.StringData(text);
            serialiser.TextNewLine();
            if (!serialiser.Good())
            {
                break;
            }
            // Only the first item of a block can name a parent; a later one that begins with the
            // mark is kept as a label. The parent has to come earlier in the file, or the entry is
            // left without one.
            if (first && !text.empty() && text[0] == tlParentMark)
            {
                const auto parent = m_fileDictionary.find(text.substr(1));
                entry->m_parent = parent != m_fileDictionary.end() ? parent->second : nullptr;
            }
            else
            {
                entry->m_labels.push_back(text);
            }
            first = false;
        }
        serialiser.EndBlock(qlSerialiser::c_defaultComment);
    }
}

void tlDatabase::WriteSchema(qlSerialiser& serialiser)
{
    ClearFileDictionary();
    EntryList entries;
    for (const auto& [id, object] : m_objects)
    {
        BuildFileDictionary(object.get(), entries);
    }
    SortFileDictionary(entries);

    // In name order, each entry after its ancestors, since a reader finds a parent only among the entries before.
    std::set<const FileDictionaryObject*> written;
    EntryList pending;
    for (FileDictionaryObject* entry : entries)
    {
        // The entry and its unwritten ancestors form a stack: for Boat under Vehicle, Boat is
        // pushed and then Vehicle, so popping writes Vehicle first. When the outer loop comes to
        // Vehicle itself, it is already written and nothing is pushed.
        for (FileDictionaryObject* level = entry; level != nullptr && !written.contains(level); level = level->m_parent)
        {
            if (std::find(pending.begin(), pending.end(), level) != pending.end())
            {
                break;  // entries of objects that parent each other's types
            }
            pending.push_back(level);
        }
        while (!pending.empty())
        {
            FileDictionaryObject* next = pending.back();
            pending.pop_back();
            written.insert(next);
            // WriteInstances finds the entry of an object here, by type name.
            m_fileDictionary.insert_or_assign(next->m_typeName, next);

            serialiser.BeginBlock(next->m_typeName, nullptr);
            if (next->m_parent != nullptr)
            {
                nuxString reference = tlParentReference(next->m_parent->m_typeName);
                serialiser.StringData(reference);
                serialiser.TextNewLine();
            }
            for (nuxString& label : next->m_labels)
            {
                serialiser.StringData(label);
                serialiser.TextNewLine();
            }
            serialiser.EndBlock(qlSerialiser::c_defaultComment);
        }
    }
}

// Returns the entry of the object itself, which is the last one built.
tlDatabase::FileDictionaryObject* tlDatabase::BuildFileDictionary(tlObject* object, EntryList& list)
{
    // The parent chain's entries first, outermost down, each the parent entry of the next.
    std::vector<tlObject*> chain;
    for (tlObject* level = object; level != nullptr; level = level->GetParent())
    {
        chain.push_back(level);
    }
    FileDictionaryObject* parentEntry = nullptr;
    for (auto level = chain.rbegin(); level != chain.rend(); ++level)
    {
        parentEntry = BuildOwnEntry(**level, parentEntry, list);
    }
    return parentEntry;
}

// One entry serves all objects of a type and gathers the union of their labels: if one object has
// a non-default Speed and another a non-default Mass, the entry lists both. A field that is at its
// default in all of them is left out.
tlDatabase::FileDictionaryObject* tlDatabase::BuildOwnEntry(tlObject& object, FileDictionaryObject* parentEntry,
                                                            EntryList& list)
{
    const auto found = std::find_if(list.begin(), list.end(), [&object](const FileDictionaryObject* entry) {
        return entry->m_typeName.compare(object.GetTypeName()) == 0;
    });
    FileDictionaryObject* entry = found != list.end() ? *found : list.emplace_back(MakeEntry(object.GetTypeName()));
    entry->m_parent = parentEntry;  // the last object of a type decides

    // This walk uses the object's own cursor, so one that a caller had begun over the same fields
    // loses its place.
    for (tlData* field = object.GetFirstData(); field != nullptr; field = object.GetNextData())
    {
        if (!field->IsDefault() &&
            std::find_if(entry->m_labels.begin(), entry->m_labels.end(), [field](const nuxString& label) {
                return label.compare(field->GetLabel()) == 0;
            }) == entry->m_labels.end())
        {
            entry->m_labels.push_back(field->GetLabel());
        }
    }
    return entry;
}

// Sorting by name makes the order of the schema independent of the order in which objects and
// fields were met. It has to wait until all objects have added their labels.
void tlDatabase::SortFileDictionary(EntryList& list)
{
    std::stable_sort(list.begin(), list.end(),
                     [](const FileDictionaryObject* first, const FileDictionaryObject* second) {
                         return first->m_typeName < second->m_typeName;
                     });
    for (FileDictionaryObject* entry : list)
    {
        std::stable_sort(entry->m_labels.begin(), entry->m_labels.end());
    }
}

// Runs after SerialiseDictionaryInformation, whose entries it uses and then drops.
void tlDatabase::SerialiseData(bool flatten)
{
    qlSerialiser& serialiser = *m_serialiser;
    serialiser.BeginBlock(c_instanceHeader, nullptr);
    if (serialiser.IsInput())
    {
        ReadInstances(serialiser, flatten);
    }
    else
    {
        WriteInstances(serialiser, flatten);
    }
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
    ClearFileDictionary();
}

void tlDatabase::ReadInstances(qlSerialiser& serialiser, bool flatten)
{
    while (!serialiser.BlockEnded())
    {
        const nuxString typeName = serialiser.PeekBlockType();
        const tlObject* prototype = tlDictionaryManager::GetObject(typeName);
        const auto entry = m_fileDictionary.find(typeName);
        // An instance needs both: the prototype to be cloned from and the entry to read by.
        // Skipping the block lets the read go on with the next instance.
        if (prototype == nullptr || entry == m_fileDictionary.end())
        {
            nuxInternal::FatalErrorStream::s_instance << nuxInternal::FormatDebugString(
                "[Tapsel] tlDatabase::SerialiseData(): No %s for type \"%s\", instance skipped\n",
                prototype == nullptr ? "prototype" : "schema entry", typeName.c_str());
            serialiser.SkipBlock();
            continue;
        }
        // With flatten, the clone takes its ancestors' fields into itself and has no parent;
        // otherwise it gets its own copies of the parent chain. Either way the read fills a copy
        // and not the shared prototype.
        std::unique_ptr<tlObject> instance(prototype->Clone(flatten ? tlCloneFlag_Flatten : 0u));
        instance->SerialiseDatabaseData(serialiser, entry->second, true, flatten);
        // An instance whose read failed is not entered and is deleted at the end of this pass.
        if (serialiser.Good())
        {
            Enter(std::move(instance));
        }
    }

    // A link can refer to an instance that comes later in the file, so links are bound only when
    // all instances are in.
    ResolveAll();
    // A highest id of 12 makes the next one 13. At c_highestId the next is 0, which sends
    // AddObject to the lowest free id.
    const uint32_t highest = HighestId();
    m_nextObjectId = highest < c_highestId ? static_cast<uint16_t>(highest + 1) : 0;
}

void tlDatabase::WriteInstances(qlSerialiser& serialiser, bool flatten)
{
    // Links write the ObjectIds of their objects, so the new numbers must be in place first.
    Renumber();
    for (const auto& [id, object] : m_objects)
    {
        // The schema is already written by now, and renumbering cannot upset it, since entries go
        // by type name.
        const auto entry = m_fileDictionary.find(object->GetTypeName());
        object->SerialiseDatabaseData(serialiser, entry != m_fileDictionary.end() ? entry->second : nullptr, true,
                                      flatten);
    }
}
