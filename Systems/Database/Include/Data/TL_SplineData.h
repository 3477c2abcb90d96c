#pragma once

#include "TL_Data.h"

#include <vector>

/// A list of (key, linked object) pairs with a text and extra floats ("Spline"). The pairs keep the order in which
/// they were added or read; a database stores them by ascending key. Links are bound by `Resolve`, whatever the
/// default flag says. Indices are not checked: callers keep them in 0 to count - 1.
class tlSplineData final : public tlData
{
public:
    struct Element
    {
        float m_key = 0.0f;
        tlObject* m_object = nullptr;  // never owned
        uint32_t m_storedId = 0;
    };

    tlSplineData() : tlData(tlDataType_Spline) {}

    /// The copy has the pairs (stored ObjectIds 0) and the text, but no extra values.
    tlData* Clone(bool cloneHint) override;
    void SetDataN(int index, tlObject* object) override;
    void GetDataN(int index, tlObject** object) override;
    /// Does not count as an access.
    void GetDataCount(int& count) override { count = static_cast<int>(m_elements.size()); }
    void RemoveDataN(int index) override;
    void SerialiseDictionaryData(qlSerialiser& serialiser) override;
    void SerialiseDatabaseData(qlSerialiser& serialiser) override;
    void Resolve(const tlDatabase& database) override;

    virtual void GetDataN(int index, float& key, tlObject** object);
    /// Appends a pair, at the end whatever its key.
    virtual void AddData(float key, tlObject* object);
    /// Removes every pair with that key.
    virtual void RemoveData(float key);
    /// Removes every pair that links `object`.
    virtual void RemoveData(tlObject* object);

    const std::vector<Element>& GetElements() const { return m_elements; }
    const nuxString& GetText() const { return m_text; }
    const std::vector<float>& GetExtraValues() const { return m_extraValues; }

    static const nuxString& Keyword() { return s_SplineString; }
    static const nuxString s_SplineString;

private:
    std::vector<Element> OrderedByKey() const;

    std::vector<Element> m_elements;
    nuxString m_text;
    std::vector<float> m_extraValues;
};
