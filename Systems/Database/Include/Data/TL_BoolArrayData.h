/*
 * Stores a sequence of bools and routes the indexed bool calls to the shared array code.
 */
#pragma once

#include "TL_ArrayData.h"

/// Bools ("BoolArray").
class tlBoolArrayData final : public tlArrayData<tlBoolArrayData, bool>
{
public:
    tlBoolArrayData() : tlArrayData(tlDataType_BoolArray) {}

    void SetDataBoolN(int index, const bool& value) override { Replace(index, value); }
    // Returned by value, since std::vector<bool> packs its elements and has no bool to refer to.
    bool GetDataBoolN(int index) override { return Get(index); }
    void InsertDataBoolN(int index, const bool& value) override { Insert(index, value); }

    static void SerialiseElement(qlSerialiser& serialiser, bool& element);
    static constexpr int c_elementBytes = 1;

    static const nuxString& Keyword() { return s_BoolArrayString; }
    static const nuxString s_BoolArrayString;
};
