/*
 * Holds a list of pairs, each a float key with a linked object, plus a text and a row of extra
 * floats. Pairs stay in the order they were added; writing to a database sorts a copy of them by
 * key. Objects are stored as ids, so after a read the pointers are null until Resolve looks the
 * ids up. Adding and removing pairs clear the default flag, and while it is set neither the pairs
 * nor the text and extra values are stored.
 */
#include "TL_SplineData.h"

#include "QL_Serialiser.h"
#include "TL_Database.h"
#include "TL_Object.h"

#include <algorithm>

namespace
{
// The least that one stored pair and one extra value occupy in the binary form.
constexpr int c_elementBytes = 6;
// A pair takes 6 bytes, 4 for the key and 2 for the id.
constexpr int c_extraValueBytes = 4;
}  // namespace

tlData* tlSplineData::Clone(bool cloneHint)
{
    auto* copy = new tlSplineData;
    CloneData(*copy, cloneHint);
    for (const Element& element : m_elements)
    {
        copy->AddData(element.m_key, element.m_object);
    }
    copy->m_text = m_text;
    // AddData has cleared the flag on the copy, so it is set again after the last pair.
    copy->SetDefault(IsDefault());
    return copy;
}

void tlSplineData::SetDataN(int index, tlObject* object)
{
    m_elements[static_cast<size_t>(index)].m_object = object;
}

void tlSplineData::GetDataN(int index, tlObject** object)
{
    MarkAccessed();
    *object = m_elements[static_cast<size_t>(index)].m_object;
}

void tlSplineData::GetDataN(int index, float& key, tlObject** object)
{
    MarkAccessed();
    key = m_elements[static_cast<size_t>(index)].m_key;
    *object = m_elements[static_cast<size_t>(index)].m_object;
}

void tlSplineData::AddData(float key, tlObject* object)
{
    SetDefault(false);
    // The id is left at 0: reading fills it in, and writing takes it from the object.
    m_elements.push_back({key, object, 0});
}

void tlSplineData::RemoveDataN(int index)
{
    SetDefault(false);
    m_elements.erase(m_elements.begin() + index);
}

void tlSplineData::RemoveData(float key)
{
    SetDefault(false);
    // Removes all pairs with this key, compared exactly, so a key worked out anew may miss by a
    // rounding error.
    std::erase_if(m_elements, [key](const Element& element) { return element.m_key == key; });
}

void tlSplineData::RemoveData(tlObject* object)
{
    SetDefault(false);
    std::erase_if(m_elements, [object](const Element& element) { return element.m_object == object; });
}

void tlSplineData::Resolve(const tlDatabase& database)
{
    for (Element& element : m_elements)
    {
        element.m_object = database.GetObject(element.m_storedId);
    }
}

std::vector<tlSplineData::Element> tlSplineData::OrderedByKey() const
{
    // Each pair goes before the first one placed whose key is greater, so equal keys keep their order.
    std::vector<Element> ordered;
    // Keys 2, 1, 2 come out as 1, 2, 2, with the first 2 still ahead of the other. The search
    // starts from the front for each pair, so the cost grows with the square of the count.
    ordered.reserve(m_elements.size());
    for (const Element& element : m_elements)
    {
        const auto greater = std::find_if(ordered.begin(), ordered.end(),
                                          [&element](const Element& placed) { return placed.m_key > element.m_key; });
        ordered.insert(greater, element);
    }
    return ordered;
}

void tlSplineData::SerialiseDictionaryData(qlSerialiser& serialiser)
{
    SerialiseDictionaryHead(serialiser, s_SplineString);
    serialiser.StringData(m_text);
    SerialiseHintText(serialiser);
    serialiser.TextNewLine();
}

void tlSplineData::SerialiseDatabaseData(qlSerialiser& serialiser)
{
    tlData::SerialiseDatabaseData(serialiser);
    if (!IsDefault())
    {
        const bool reading = serialiser.IsInput();
        int count = static_cast<int>(m_elements.size());
        serialiser.SerialiseCount(count, c_elementBytes);

        const std::vector<Element> ordered = reading ? std::vector<Element>() : OrderedByKey();
        // Stops once the serialiser has failed, so a large count does not run on past the end of
        // the input.
        for (int index = 0; index < count && serialiser.Good(); ++index)
        {
            Element element = reading ? Element{} : ordered[static_cast<size_t>(index)];
            uint16_t id = element.m_object != nullptr ? element.m_object->GetId() : 0;
            serialiser.Serialise(element.m_key);
            serialiser.Serialise(id);
            if (reading)
            {
                m_elements.push_back({element.m_key, nullptr, id});
            }
        }

        serialiser.StringData(m_text);
        int extraCount = static_cast<int>(m_extraValues.size());
        serialiser.SerialiseCount(extraCount, c_extraValueBytes);
        if (reading)
        {
            // Done only when reading, as it would wipe the values about to be written.
            m_extraValues.assign(static_cast<size_t>(extraCount), 0.0f);
        }
        for (float& value : m_extraValues)
        {
            serialiser.Serialise(value);
        }
    }
    serialiser.TextNewLine();
}
