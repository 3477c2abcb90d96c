#pragma once

#include "TL_ArrayData.h"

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
