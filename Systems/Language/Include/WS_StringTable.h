#pragma once

#include "NUX_String.h"
#include "QL_Serialiser.h"

#include <map>

namespace wessun::stringtable
{

/// One localised text.
struct StringTable_Entry
{
    nuxString m_text;
};

/// Localised texts by key, keys ordered byte by byte and told apart by case. Read from and written to a
/// serialiser as one block "StringTable" of entries (key, text and a string kept empty), with no version
/// and no count: reading goes on until the block ends.
class StringTable
{
public:
    /// Writes every entry in key order, or reads entries and adds them. A key already present keeps its
    /// text, so the first occurrence in a stream wins and a read does not replace what the table holds.
    void Serialise(qlSerialiser& serialiser);

    /// The entry for `key`, or null.
    const StringTable_Entry* Find(const nuxString& key) const;
    /// Adds an entry unless the key is present; true when it was added.
    bool Insert(const nuxString& key, const nuxString& text);
    int Count() const { return static_cast<int>(m_entries.size()); }
    const std::map<nuxString, StringTable_Entry>& Entries() const { return m_entries; }

private:
    static constexpr char c_blockName[] = "StringTable";

    std::map<nuxString, StringTable_Entry> m_entries;
};

/// A looked-up text: the entry's text, with the two switches of localisation testing.
///
/// | key in the table | test mode | missing strings use key | text                 |
/// |------------------|-----------|-------------------------|----------------------|
/// | yes              | off       | any                     | the entry's text     |
/// | yes              | on        | any                     | "YYY" and the text   |
/// | no               | on        | any                     | "XXX" and the key    |
/// | no               | off       | on                      | the key              |
/// | no               | off       | off                     | "##MISSING STRING##" |
class StringTable_String : public nuxString
{
public:
    StringTable_String(const nuxString& key, const StringTable& table);

    static bool m_bTestMode;              ///< false at load
    static bool m_bMissingStringsUseKey;  ///< true at load
};

/// Installs the game's table; null goes back to the built-in one, which is empty.
void SetDefaultStringTable(StringTable* table);
StringTable* GetDefaultStringTable();

}  // namespace wessun::stringtable
