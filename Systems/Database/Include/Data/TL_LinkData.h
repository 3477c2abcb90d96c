#pragma once

#include "TL_ValueData.h"

/// A link to another object of the database, which it never owns ("Link"). Files carry the object's ObjectId;
/// `Resolve` binds it once the database has read all its objects. A link to nothing counts as the default.
class tlLinkData final : public tlValueData<tlLinkData, tlObject*>
{
public:
    static constexpr uint16_t c_noObjectId = 0xFFFF;

    tlLinkData() : tlValueData(tlDataType_Link, nullptr) {}

    /// The copy links the same object; its stored ObjectId is that object's, or c_noObjectId.
    tlData* Clone(bool cloneHint) override;
    void SetDataLink(const tlObject* object) override;
    tlObject* GetDataLink() override { return Get(); }
    void Resolve(const tlDatabase& database) override;

    uint16_t GetStoredId() const { return m_storedId; }

    /// A dictionary declares no value: a link's default is always no object.
    void SerialiseDictionaryValue(qlSerialiser& serialiser);
    /// The ObjectId; 0 for no object.
    void SerialiseDatabaseValue(qlSerialiser& serialiser);

    static const nuxString& Keyword() { return s_LinkString; }
    static const nuxString s_LinkString;

private:
    uint16_t m_storedId = c_noObjectId;
};
