/*
 * Implements the items that hold a list of values, one template body shared by the float, bool,
 * vector and link kinds. The template copies, inserts, removes and serialises, and asks the Kind
 * for what differs: the keyword, the element copy and the form of one element. Insert and
 * RemoveDataN clear the default flag, and while that flag is set no elements go into a database.
 * Link elements are read as ids, so Resolve has to follow a read before their objects can be used.
 */
#include "TL_ArrayData.h"

#include "TL_BoolArrayData.h"
#include "TL_FloatArrayData.h"
#include "TL_LinkArrayData.h"
#include "TL_VectorArrayData.h"

#include "QL_Serialiser.h"
#include "TL_Database.h"
#include "TL_Object.h"
#include "TL_ValueItems.h"

template <class Kind, typename Element>
tlData* tlArrayData<Kind, Element>::Clone(bool cloneHint)
{
    Kind* copy = new Kind;
    CloneData(*copy, cloneHint);
    tlArrayData& copied = *copy;
    for (const Element& element : m_elements)
    {
        copied.Insert(copied.GetDataCountN(), Kind::Copied(element));
    }
    // Insert has cleared the flag on the copy, so the source's flag is put back last.
    copied.SetDefault(IsDefault());
    return copy;
}

template <class Kind, typename Element>
void tlArrayData<Kind, Element>::Insert(int index, const Element& element)
{
    SetDefault(false);
    m_elements.insert(m_elements.begin() + index, element);
}

template <class Kind, typename Element>
void tlArrayData<Kind, Element>::RemoveDataN(int index)
{
    SetDefault(false);
    m_elements.erase(m_elements.begin() + index);
}

template <class Kind, typename Element>
void tlArrayData<Kind, Element>::SerialiseDictionaryData(qlSerialiser& serialiser)
{
    SerialiseDictionaryHead(serialiser, Kind::Keyword());
    int declaredCount = 0;  // a dictionary declares every array empty, whatever count it gives
    serialiser.Serialise(declaredCount);
    SerialiseHintText(serialiser);
    serialiser.TextNewLine();
}

template <class Kind, typename Element>
void tlArrayData<Kind, Element>::SerialiseDatabaseData(qlSerialiser& serialiser)
{
    tlData::SerialiseDatabaseData(serialiser);
    if (!IsDefault())
    {
        int count = GetDataCountN();
        serialiser.SerialiseCount(count, Kind::c_elementBytes);
        for (int index = 0; index < count && serialiser.Good(); ++index)
        {
            // Writing works on a copy of the element. Reading starts from an empty one and inserts
            // at index, which appends as long as the array was empty before.
            Element element = serialiser.IsInput() ? Element{} : m_elements[static_cast<size_t>(index)];
            Kind::SerialiseElement(serialiser, element);
            if (serialiser.IsInput())
            {
                Insert(index, element);
            }
        }
    }
    serialiser.TextNewLine();
}

void tlFloatArrayData::SerialiseElement(qlSerialiser& serialiser, float& element)
{
    tlSerialiseValue(serialiser, element);
}

void tlBoolArrayData::SerialiseElement(qlSerialiser& serialiser, bool& element)
{
    tlSerialiseValue(serialiser, element);
}

void tlVectorArrayData::SerialiseElement(qlSerialiser& serialiser, mlVector3D& element)
{
    tlSerialiseValue(serialiser, element);
}

void tlLinkArrayData::SerialiseElement(qlSerialiser& serialiser, tlLinkElement& element)
{
    if (serialiser.IsInput())
    {
        serialiser.Serialise(element.m_storedId);
        element.m_object = nullptr;
        return;
    }
    // The id comes from the object now linked, not from m_storedId, and a link to nothing is
    // written as 0.
    uint16_t id = element.m_object != nullptr ? element.m_object->GetId() : 0;
    serialiser.Serialise(id);
}

void tlLinkArrayData::SetDataLinkN(int index, tlObject* object)
{
    m_elements[static_cast<size_t>(index)].m_object = object;
}

void tlLinkArrayData::Resolve(const tlDatabase& database)
{
    for (tlLinkElement& element : m_elements)
    {
        element.m_object = database.GetObject(element.m_storedId);
    }
}

// The template bodies are defined in this source, so a new array kind needs its own line here or
// it will not link.
template class tlArrayData<tlFloatArrayData, float>;
template class tlArrayData<tlBoolArrayData, bool>;
template class tlArrayData<tlVectorArrayData, mlVector3D>;
template class tlArrayData<tlLinkArrayData, tlLinkElement>;
