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

/// Floats ("FloatArray").
class tlFloatArrayData final : public tlArrayData<tlFloatArrayData, float>
{
public:
    tlFloatArrayData() : tlArrayData(tlDataType_FloatArray) {}

    void SetDataFloatN(int index, const float& value) override { Replace(index, value); }
    float GetDataFloatN(int index) override { return Get(index); }
    void InsertDataFloatN(int index, const float& value) override { Insert(index, value); }

    static void SerialiseElement(qlSerialiser& serialiser, float& element);
    static constexpr int c_elementBytes = 4;

    static const nuxString& Keyword() { return s_FloatArrayString; }
    static const nuxString s_FloatArrayString;
};

/// Bools ("BoolArray").
class tlBoolArrayData final : public tlArrayData<tlBoolArrayData, bool>
{
public:
    tlBoolArrayData() : tlArrayData(tlDataType_BoolArray) {}

    void SetDataBoolN(int index, const bool& value) override { Replace(index, value); }
    bool GetDataBoolN(int index) override { return Get(index); }
    void InsertDataBoolN(int index, const bool& value) override { Insert(index, value); }

    static void SerialiseElement(qlSerialiser& serialiser, bool& element);
    static constexpr int c_elementBytes = 1;

    static const nuxString& Keyword() { return s_BoolArrayString; }
    static const nuxString s_BoolArrayString;
};

/// 3-D points ("VectorArray").
class tlVectorArrayData final : public tlArrayData<tlVectorArrayData, mlVector3D>
{
public:
    tlVectorArrayData() : tlArrayData(tlDataType_VectorArray) {}

    void SetDataVectorN(int index, const mlVector3D& value) override { Replace(index, value); }
    mlVector3D GetDataVectorN(int index) override { return Get(index); }
    void InsertDataVectorN(int index, const mlVector3D& value) override { Insert(index, value); }

    static void SerialiseElement(qlSerialiser& serialiser, mlVector3D& element);
    static constexpr int c_elementBytes = 12;

    static const nuxString& Keyword() { return s_VectorArrayString; }
    static const nuxString s_VectorArrayString;
};

/// One element of a link array: the object, never owned, and the ObjectId that a database read stored.
struct tlLinkElement
{
    tlObject* m_object = nullptr;
    uint16_t m_storedId = 0;
};

/// Links to objects of the database ("LinkArray"). Files carry ObjectIds; `Resolve` binds every element, whatever
/// the default flag says, so an element that code inserted (stored ObjectId 0) is unlinked by it.
class tlLinkArrayData final : public tlArrayData<tlLinkArrayData, tlLinkElement>
{
public:
    tlLinkArrayData() : tlArrayData(tlDataType_LinkArray) {}

    void SetDataLinkN(int index, tlObject* object) override;
    tlObject* GetDataLinkN(int index) override { return Get(index).m_object; }
    void InsertDataLinkN(int index, tlObject* object) override { Insert(index, {object, 0}); }
    void Resolve(const tlDatabase& database) override;

    uint16_t GetStoredId(int index) const { return m_elements[static_cast<size_t>(index)].m_storedId; }

    /// Reading, an element that links nothing yet; writing, the linked object's ObjectId, or 0.
    static void SerialiseElement(qlSerialiser& serialiser, tlLinkElement& element);
    static constexpr int c_elementBytes = 2;
    /// A clone links the same objects, with stored ObjectIds 0.
    static tlLinkElement Copied(const tlLinkElement& element) { return {element.m_object, 0}; }

    static const nuxString& Keyword() { return s_LinkArrayString; }
    static const nuxString s_LinkArrayString;
};
