/*
 * Holds one link to another object, as a pointer in memory and as an id in the database. Reading
 * fills only m_storedId, so Resolve must run later to find the object. For a default link no id is
 * stored, and Resolve leaves it alone.
 */
#include "TL_LinkData.h"

#include "QL_Serialiser.h"
#include "TL_Database.h"
#include "TL_Object.h"

tlData* tlLinkData::Clone(bool cloneHint)
{
    auto* copy = new tlLinkData;
    CloneData(*copy, cloneHint);
    copy->SetDataLink(m_value);
    // SetDataLink derives the flag from the pointer, so the source's own flag is set after it.
    copy->SetDefault(IsDefault());
    return copy;
}

void tlLinkData::SetDataLink(const tlObject* object)
{
    SetDefault(object == nullptr);  // a link to nothing is the default
    m_value = const_cast<tlObject*>(object);
    if (object != nullptr)
    {
        m_storedId = object->GetId();
    }
}

void tlLinkData::Resolve(const tlDatabase& database)
{
    if (!IsDefault())
    {
        m_value = database.GetObject(m_storedId);
    }
}

void tlLinkData::SerialiseDictionaryValue(qlSerialiser& serialiser)
{
    SerialiseHintText(serialiser);
}

void tlLinkData::SerialiseDatabaseValue(qlSerialiser& serialiser)
{
    if (serialiser.IsInput())
    {
        serialiser.Serialise(m_storedId);
        return;
    }
    uint16_t id = m_value != nullptr ? m_value->GetId() : 0;
    serialiser.Serialise(id);
}
