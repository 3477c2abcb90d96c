#include "WS_StringTable.h"

namespace wessun::stringtable
{

namespace
{
constinit StringTable* s_pUserDefault_StringTable = nullptr;

/// Built on first use, as engine code runs before main.
StringTable& Default_StringTable()
{
    static StringTable table;
    return table;
}

nuxString LookUp(const nuxString& key, const StringTable& table)
{
    const StringTable_Entry* entry = table.Find(key);
    if (entry)
    {
        return StringTable_String::m_bTestMode ? "YYY" + entry->m_text : entry->m_text;
    }
    if (StringTable_String::m_bTestMode)
    {
        return "XXX" + key;
    }
    return StringTable_String::m_bMissingStringsUseKey ? key : nuxString("##MISSING STRING##");
}
}  // namespace

constinit bool StringTable_String::m_bTestMode = false;
constinit bool StringTable_String::m_bMissingStringsUseKey = true;

void StringTable::Serialise(qlSerialiser& serialiser)
{
    serialiser.BeginBlock(c_blockName, nullptr);
    if (serialiser.IsInput())
    {
        while (!serialiser.BlockEnded())
        {
            nuxString key;
            nuxString text;
            nuxString unused;
            serialiser.StringData(key);
            serialiser.StringData(text);
            serialiser.StringData(unused);
            serialiser.TextNewLine();
            if (!serialiser.Good())
            {
                break;  // A damaged entry is not added.
            }
            m_entries.emplace(std::move(key), StringTable_Entry{std::move(text)});
        }
    }
    else
    {
        for (const auto& [key, entry] : m_entries)
        {
            nuxString keyText = key;
            nuxString text = entry.m_text;
            nuxString unused;
            serialiser.StringData(keyText);
            serialiser.StringData(text);
            serialiser.StringData(unused);
            serialiser.TextNewLine();
        }
    }
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
}

const StringTable_Entry* StringTable::Find(const nuxString& key) const
{
    const auto found = m_entries.find(key);
    return found == m_entries.end() ? nullptr : &found->second;
}

bool StringTable::Insert(const nuxString& key, const nuxString& text)
{
    return m_entries.emplace(key, StringTable_Entry{text}).second;
}

StringTable_String::StringTable_String(const nuxString& key, const StringTable& table) : nuxString(LookUp(key, table))
{
}

void SetDefaultStringTable(StringTable* table)
{
    s_pUserDefault_StringTable = table;
}

StringTable* GetDefaultStringTable()
{
    return s_pUserDefault_StringTable ? s_pUserDefault_StringTable : &Default_StringTable();
}

}  // namespace wessun::stringtable
