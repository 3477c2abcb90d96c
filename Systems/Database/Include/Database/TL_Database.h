#pragma once

#include "NUX_String.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class qlSerialiser;
class qlStream;
class tlObject;

/// A set of typed objects, each with a 16-bit ObjectId from 1 up, read from a database file: ".tdb" in the
/// serialiser's text form, ".bdb" in its binary form. An instance is a copy of its type's prototype from the
/// loaded dictionaries, so it shares nothing with them; the file stores only the values that differ from the
/// prototype, under a schema that it carries itself, and links as ObjectIds, bound once the whole file is read.
///
/// The database owns its objects (and so their parent chains). Paths inside a file are relative to its own
/// directory. Opening a second file adds its instances to those already there.
class tlDatabase
{
public:
    /// The file's schema entry of one type: the labels of the type's own fields that the file stores, in file
    /// order, and the entry of its parent type.
    struct FileDictionaryObject
    {
        std::vector<nuxString> m_labels;
        nuxString m_typeName;
        FileDictionaryObject* m_parent = nullptr;  // not owned
    };
    using EntryList = std::vector<FileDictionaryObject*>;

    static constexpr uint32_t c_version = 3505;
    static constexpr uint32_t c_highestId = 0xFFFF;  // ids run from 1 to here; 0 is never given

    tlDatabase();
    ~tlDatabase();
    tlDatabase(const tlDatabase&) = delete;
    tlDatabase& operator=(const tlDatabase&) = delete;

    /// Reads the file `name` into the database. With `flatten`, an instance holds copies of all its prototype
    /// chain's fields and has no parent; otherwise it holds its prototype's own fields and a copy of the chain
    /// above. False for an unknown extension, a file that does not open (which then stays attached, so that every
    /// later Open fails until Close), a wrong version or a damaged file; the objects read before a failure stay.
    bool Open(const nuxString& name, bool flatten, bool readEntireFile);
    /// Writes every object to `stream` in the database form, renumbering them 1, 2, 3 ... in ObjectId order.
    /// Objects read with `flatten` are written so that they read back with it. False when the stream failed.
    bool Save(qlStream& stream);
    /// Releases a stream that a failed Open left attached; the objects stay.
    void Close();

    tlObject* GetObject(const unsigned int& id) const;
    /// The object with the lowest ObjectId, or null; both walks give null after an Open with `readEntireFile`
    /// false failed, until an Open succeeds. Removing the object under the walk is not provided for.
    tlObject* GetFirstObject();
    tlObject* GetNextObject();
    /// Gives the object the next free ObjectId and takes it over.
    void AddObject(tlObject* object);
    /// Takes the object out of the database, and deletes it when `deleteIt` is true.
    void RemoveObject(tlObject* object, bool deleteIt);

    /// The header and the schema, in the serialiser's direction; false for a wrong version or a failed read.
    bool SerialiseDictionaryInformation();
    /// The instances, in the serialiser's direction.
    void SerialiseData(bool flatten);
    /// The writer's schema entry of `object`'s type, built in `list` together with those of its parent chain.
    FileDictionaryObject* BuildFileDictionary(tlObject* object, EntryList& list);
    /// Orders the entries by type name, and each entry's labels, byte by byte; equal ones keep their order.
    void SortFileDictionary(EntryList& list);

    static const nuxString c_includeHeader;         // "IncludedFiles"
    static const nuxString c_fileDictionaryHeader;  // "FileDictionary"
    static const nuxString c_instanceHeader;        // "Instances"
    static const nuxString c_binaryFileExtension;   // ".bdb"
    static const nuxString c_textFileExtension;     // ".tdb"

private:
    using ObjectMap = std::map<uint32_t, std::unique_ptr<tlObject>>;

    void SerialiseIncludes(qlSerialiser& serialiser);
    void ReadSchema(qlSerialiser& serialiser);
    void WriteSchema(qlSerialiser& serialiser);
    void ReadInstances(qlSerialiser& serialiser, bool flatten);
    void WriteInstances(qlSerialiser& serialiser, bool flatten);
    void Renumber();
    void ResolveAll();
    void Enter(std::unique_ptr<tlObject> object);
    FileDictionaryObject* BuildOwnEntry(tlObject& object, FileDictionaryObject* parentEntry, EntryList& list);
    FileDictionaryObject* MakeEntry(const nuxString& typeName);
    void ClearFileDictionary();
    uint32_t HighestId() const;
    uint16_t LowestFreeId() const;

    ObjectMap m_objects;
    ObjectMap::iterator m_cursor;
    std::unique_ptr<qlSerialiser> m_serialiser;
    std::unique_ptr<qlStream> m_stream;
    std::map<nuxString, FileDictionaryObject*> m_fileDictionary;
    std::vector<std::unique_ptr<FileDictionaryObject>> m_entries;  // every entry of the file, replaced ones too
    bool m_readEntireFile = true;
    uint16_t m_nextObjectId = 1;                        // 0 once 65535 was given: the lowest free id is looked for then
    std::vector<std::unique_ptr<tlObject>> m_replaced;  // instances that a later one with their id displaced
};
