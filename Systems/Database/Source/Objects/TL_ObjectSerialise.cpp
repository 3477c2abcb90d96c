#include "TL_DataFactory.h"
#include "TL_Dictionary.h"
#include "TL_DictionaryManager.h"
#include "TL_FileNames.h"
#include "TL_Object.h"

#include "NUX_FatalError.h"
#include "QL_Serialiser.h"

#include <vector>

namespace
{
constexpr char c_lineFeed = '\n';
const char c_objectIdLabel[] = "ObjectId:";
}  // namespace

void tlObject::SerialiseDictionaryData(qlSerialiser& serialiser, tlDictionary* dictionary)
{
    if (!serialiser.IsInput())
    {
        serialiser.BeginBlock(m_typeName, nullptr);
        if (m_parent != nullptr)
        {
            nuxString reference = tlParentReference(m_parent->m_typeName);
            serialiser.Word(reference);
            serialiser.TextNewLine();
        }
        for (const auto& [label, field] : m_data)
        {
            field->SerialiseDictionaryData(serialiser);
        }
        serialiser.EndBlock(qlSerialiser::c_defaultComment);
        return;
    }

    m_typeName = serialiser.PeekBlockType();
    serialiser.BeginBlock(m_typeName, nullptr);
    if (!serialiser.BlockEnded())
    {
        ReadParentReference(serialiser, dictionary);
    }
    while (!serialiser.BlockEnded())
    {
        nuxString keyword;
        serialiser.Word(keyword);
        std::unique_ptr<tlData> field(tlDataFactory<tlData>::MakeData(keyword));
        if (field == nullptr)
        {
            // Text passes over the entry's items one by one as keywords; binary carries no lengths to pass them
            // by, so the rest of the block goes.
            if (serialiser.IsBinary())
            {
                serialiser.SeekBlockEnd();
            }
            continue;
        }
        field->SerialiseDictionaryData(serialiser);
        if (serialiser.Good())
        {
            const nuxString label = field->GetLabel();
            m_data.insert_or_assign(label, std::move(field));
        }
    }
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
}

void tlObject::ReadParentReference(qlSerialiser& serialiser, tlDictionary* dictionary)
{
    const int position = serialiser.Tell();
    nuxString word;
    serialiser.Word(word);
    if (word.empty() || word[0] != tlParentMark)
    {
        serialiser.Seek(position);
        return;
    }
    const nuxString parentType = word.substr(1);
    tlObject* parent = dictionary != nullptr ? dictionary->GetObject(parentType) : nullptr;
    if (parent == nullptr)
    {
        parent = tlDictionaryManager::GetObject(parentType);
    }
    m_parent = parent;  // a prototype shares its parent, without the checks of SetParent
}

void tlObject::SerialiseDatabaseData(qlSerialiser& serialiser, tlDatabase::FileDictionaryObject* entry, bool asBlock,
                                     bool flattened)
{
    if (asBlock)
    {
        serialiser.BeginBlock(m_typeName, nullptr);
        serialiser.TextLabel(c_objectIdLabel);
        serialiser.Serialise(m_id);
        serialiser.TextNewLine();
    }
    const bool inStep = SerialiseDatabaseValues(serialiser, entry, flattened);
    if (asBlock)
    {
        if (!inStep)
        {
            serialiser.SeekBlockEnd();  // binary values after a lost one cannot be found
        }
        serialiser.EndBlock(qlSerialiser::c_defaultComment);
    }
}

bool tlObject::SerialiseDatabaseValues(qlSerialiser& serialiser, tlDatabase::FileDictionaryObject* entry,
                                       bool flattened)
{
    if (entry == nullptr)
    {
        return true;
    }

    // The entry chain from the object's own type up, each with the object that holds its values: a parent entry's
    // values go to the parent copy, or to the object itself when it was flattened. An entry that names itself as
    // parent has none.
    struct Level
    {
        tlObject* object;
        tlDatabase::FileDictionaryObject* entry;
    };
    std::vector<Level> levels{{this, entry}};
    bool flat = flattened;
    for (;;)
    {
        const Level& level = levels.back();
        if (level.object->m_parent != nullptr && level.entry->m_parent != nullptr)
        {
            levels.push_back({level.object->m_parent, level.entry->m_parent});
            flat = false;
        }
        else if (flat && level.entry->m_parent != nullptr && level.entry->m_parent != level.entry)
        {
            levels.push_back({level.object, level.entry->m_parent});
        }
        else
        {
            break;
        }
    }

    // Outermost ancestor type first.
    for (auto level = levels.rbegin(); level != levels.rend(); ++level)
    {
        for (const nuxString& label : level->entry->m_labels)
        {
            if (!level->object->SerialiseValue(serialiser, label))
            {
                return false;
            }
            if (serialiser.IsInput() && !serialiser.Good())
            {
                return true;
            }
        }
    }
    return true;
}

bool tlObject::SerialiseValue(qlSerialiser& serialiser, const nuxString& label)
{
    const auto found = m_data.find(label);
    if (found != m_data.end())
    {
        found->second->SerialiseDatabaseData(serialiser);
        return true;
    }

    if (!serialiser.IsInput())
    {
        // The reader takes an item for every label of the schema, so a label that this object lacks gets one.
        if (serialiser.IsBinary())
        {
            bool isDefault = true;
            serialiser.Serialise(isDefault);
        }
        else
        {
            nuxString marker = tlData::c_defaultTrueString;
            serialiser.Word(marker);
        }
        serialiser.TextNewLine();
        return true;
    }

    if (serialiser.IsBinary())
    {
        nuxInternal::FatalErrorStream::s_instance << nuxInternal::FormatDebugString(
            "[Tapsel] tlObject::SerialiseDatabaseData: Unable to recover from data %s not existing in dictionary for "
            "object %s in binary format... Try resaving this database from a text version\n",
            label.c_str(), m_typeName.c_str());
        return false;
    }

    char byte = '\0';
    while (serialiser.Good() && byte != c_lineFeed)
    {
        serialiser.Serialise(&byte, 1);
    }
    return true;
}
