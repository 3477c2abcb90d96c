#pragma once

#include "TL_Data.h"

#include <vector>

/// The shared part of the array kinds: a sequence addressed by index, with its count, removal, `Clone` and the
/// two file forms. A dictionary always declares an array empty (its count item is written 0 and read and ignored);
/// a database stores the count and then each element, through the kind's `SerialiseElement`.
///
/// Indices are not checked: callers keep them in 0 to count - 1, and 0 to count for inserts.
template <class Kind, typename Element>
class tlArrayData : public tlData
{
public:
    tlData* Clone(bool cloneHint) override;
    int GetDataCountN() override { return static_cast<int>(m_elements.size()); }
    void RemoveDataN(int index) override;
    void SerialiseDictionaryData(qlSerialiser& serialiser) override;
    void SerialiseDatabaseData(qlSerialiser& serialiser) override;

protected:
    using tlData::tlData;

    Element Get(int index)
    {
        MarkAccessed();
        return m_elements[static_cast<size_t>(index)];
    }
    /// Leaves the default flag alone.
    void Replace(int index, const Element& element) { m_elements[static_cast<size_t>(index)] = element; }
    /// Clears the default flag.
    void Insert(int index, const Element& element);
    /// What a clone receives of an element; a kind hides it where that differs from a copy.
    static Element Copied(const Element& element) { return element; }

    std::vector<Element> m_elements;
};
