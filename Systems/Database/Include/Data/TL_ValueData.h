#pragma once

#include "TL_Data.h"

/// The shared part of the nine single-value kinds: the value, its setter rule, `Clone` and the two file forms.
/// A kind adds its typed getter and setter, and hides `SerialiseDictionaryValue` or `SerialiseDatabaseValue`
/// where its items differ from the plain value. Its `Keyword()` is the word that dictionaries name it by.
template <class Kind, typename Value>
class tlValueData : public tlData
{
public:
    tlData* Clone(bool cloneHint) override;
    void SerialiseDictionaryData(qlSerialiser& serialiser) override;
    void SerialiseDatabaseData(qlSerialiser& serialiser) override;

protected:
    tlValueData(tlDataType type, const Value& initial) : tlData(type), m_value(initial) {}

    const Value& Get()
    {
        MarkAccessed();
        return m_value;
    }
    /// Clears the default flag when the value changes; a NaN always counts as a change.
    void Set(const Value& value);

    /// The value and the hint of the dictionary form.
    void SerialiseDictionaryValue(qlSerialiser& serialiser);
    /// The value of the database form, which follows a marker that is not default.
    void SerialiseDatabaseValue(qlSerialiser& serialiser);

    Value m_value;
};
