#pragma once

#include "ML_Quaternion.h"
#include "ML_Vector3D.h"
#include "NUX_String.h"
#include "TL_Data.h"
#include "TL_Database.h"

#include <cstdint>
#include <map>
#include <memory>

class qlSerialiser;
class tlDictionary;

/// The bits of `tlObject::Clone`'s flags.
inline constexpr unsigned int tlCloneFlag_Flatten = 1;      // the inherited fields into the copy, which has no parent
inline constexpr unsigned int tlCloneFlag_NoInherited = 2;  // no parent and no inherited fields (Flatten wins)
inline constexpr unsigned int tlCloneFlag_Hints = 4;        // every field with its hint

/// A typed object of the database: a type name, an ObjectId, an optional parent from which it inherits, and
/// labelled data fields. `GetData` searches the object and then its parents, so an instance that stores nothing
/// itself answers with its prototypes' defaults.
///
/// An object owns its fields and its parent, and so the whole chain above: deleting it deletes them. Prototypes
/// share their parents, so a dictionary detaches them before deleting them; an instance owns a private copy of
/// its chain. `SetParent` accepts a chain of at most c_maxChain objects that does not hold the object itself.
class tlObject
{
public:
    static constexpr int c_maxChain = 100;

    tlObject() = default;
    ~tlObject();
    tlObject(const tlObject&) = delete;
    tlObject& operator=(const tlObject&) = delete;

    const nuxString& GetTypeName() const { return m_typeName; }
    void SetTypeName(const nuxString& name) { m_typeName = name; }
    const unsigned short& GetId() const { return m_id; }
    void SetId(const unsigned short& id) { m_id = id; }

    tlObject* GetParent() const { return m_parent; }
    /// Refuses, silently, a cycle or a chain longer than c_maxChain. Null detaches: the old parent is the
    /// caller's again.
    void SetParent(tlObject* parent);
    /// Whether the object or one of its parents has this type name (case-sensitively).
    bool IsOfType(const nuxString& name) const;

    /// The nearest field with that label in the object or its parents, or null. It may belong to a parent.
    tlData* GetData(const nuxString& label) const;
    /// A walk over the object's own fields in label order; null past the last.
    tlData* GetFirstData();
    tlData* GetNextData();

    /// Adds a field of the value's kind (an int makes an Enum field); false when the object itself already has
    /// the label. A parent's field of that label is shadowed.
    bool AddData(const nuxString& label, const int& value);
    bool AddData(const nuxString& label, const float& value);
    bool AddData(const nuxString& label, const nuxString& value);
    bool AddData(const nuxString& label, const mlVector3D& value);
    bool AddData(const nuxString& label, const mlQuaternion& value);

    /// A copy owned by the caller, by the tlCloneFlag bits of `flags`.
    tlObject* Clone(unsigned int flags) const;
    /// Binds the links of the object's own fields.
    void Resolve(const tlDatabase& database);

    /// The object as its type's block in a dictionary; `dictionary`, when not null, is searched first for the
    /// parent's prototype when reading.
    void SerialiseDictionaryData(qlSerialiser& serialiser, tlDictionary* dictionary);
    /// The object's values in a database under its schema entry: the outermost ancestor type's first. `asBlock`
    /// adds the block with the ObjectId; `flattened` says that the object holds its inherited fields itself.
    void SerialiseDatabaseData(qlSerialiser& serialiser, tlDatabase::FileDictionaryObject* entry, bool asBlock,
                               bool flattened);

private:
    using DataMap = std::map<nuxString, std::unique_ptr<tlData>>;

    template <class Kind, typename Value>
    bool Add(const nuxString& label, const Value& value);
    std::unique_ptr<tlObject> CloneOwn(bool cloneHints) const;
    /// Takes `parent` as by SetParent; a refused one is deleted.
    void Adopt(std::unique_ptr<tlObject> parent);
    void ReadParentReference(qlSerialiser& serialiser, tlDictionary* dictionary);
    bool SerialiseDatabaseValues(qlSerialiser& serialiser, tlDatabase::FileDictionaryObject* entry, bool flattened);
    bool SerialiseValue(qlSerialiser& serialiser, const nuxString& label);

    tlObject* m_parent = nullptr;  // owned; see the class comment
    nuxString m_typeName;
    uint16_t m_id = 0;
    DataMap m_data;
    DataMap::iterator m_cursor = m_data.end();
};
