/*
 * Implements the items that hold a single value, one template body for the number, text, vector
 * and link kinds. The default flag ties the methods together: Set clears it when the value
 * changes, and SerialiseDatabaseData stores the value only while it is clear. Enumerations, flags
 * and links supply value methods of their own, which the casts to Kind reach.
 */
#include "TL_ValueData.h"

#include "TL_BoolData.h"
#include "TL_EnumData.h"
#include "TL_FlagData.h"
#include "TL_FloatData.h"
#include "TL_LinkData.h"
#include "TL_LongData.h"
#include "TL_QuaternionData.h"
#include "TL_StringData.h"
#include "TL_ValueItems.h"
#include "TL_VectorData.h"

template <class Kind, typename Value>
tlData* tlValueData<Kind, Value>::Clone(bool cloneHint)
{
    Kind* copy = new Kind;
    CloneData(*copy, cloneHint);
    tlValueData& copied = *copy;
    copied.Set(m_value);
    // Set may have cleared the flag, depending on the value a new Kind starts with, so the
    // source's flag goes on last.
    copied.SetDefault(IsDefault());
    return copy;
}

template <class Kind, typename Value>
void tlValueData<Kind, Value>::Set(const Value& value)
{
    // Setting the value already held keeps the flag, so a default of 1.5 set to 1.5 is still
    // stored as default.
    if (tlDiffers(value, m_value))
    {
        SetDefault(false);
    }
    m_value = value;
}

template <class Kind, typename Value>
void tlValueData<Kind, Value>::SerialiseDictionaryData(qlSerialiser& serialiser)
{
    SerialiseDictionaryHead(serialiser, Kind::Keyword());
    static_cast<Kind&>(*this).SerialiseDictionaryValue(serialiser);
    serialiser.TextNewLine();
}

template <class Kind, typename Value>
void tlValueData<Kind, Value>::SerialiseDictionaryValue(qlSerialiser& serialiser)
{
    // Read straight into the value, not through the setter: a dictionary's value is the default.
    tlSerialiseValue(serialiser, m_value);
    SerialiseHintText(serialiser);
}

template <class Kind, typename Value>
void tlValueData<Kind, Value>::SerialiseDatabaseData(qlSerialiser& serialiser)
{
    tlData::SerialiseDatabaseData(serialiser);
    // The base call has just read or written the flag, so reader and writer agree on whether a
    // value item follows.
    if (!IsDefault())
    {
        static_cast<Kind&>(*this).SerialiseDatabaseValue(serialiser);
    }
    serialiser.TextNewLine();
}

template <class Kind, typename Value>
void tlValueData<Kind, Value>::SerialiseDatabaseValue(qlSerialiser& serialiser)
{
    tlSerialiseValue(serialiser, m_value);
}

// The template bodies are defined in this source, so a new value kind needs its own line here to
// link.
template class tlValueData<tlEnumData, int>;
template class tlValueData<tlLongData, int>;
template class tlValueData<tlFlagData, unsigned int>;
template class tlValueData<tlFloatData, float>;
template class tlValueData<tlBoolData, bool>;
template class tlValueData<tlStringData, nuxString>;
template class tlValueData<tlVectorData, mlVector3D>;
template class tlValueData<tlQuaternionData, mlQuaternion>;
// A link has value items of its own, so only the shared members are made for it.
template tlData* tlValueData<tlLinkData, tlObject*>::Clone(bool);
template void tlValueData<tlLinkData, tlObject*>::Set(tlObject* const&);
template void tlValueData<tlLinkData, tlObject*>::SerialiseDictionaryData(qlSerialiser&);
template void tlValueData<tlLinkData, tlObject*>::SerialiseDatabaseData(qlSerialiser&);
