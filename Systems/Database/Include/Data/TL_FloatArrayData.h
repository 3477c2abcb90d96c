/*
 * Routes the float element calls of the data interface to the shared array base, and gives that
 * base the element's serialiser and byte size.
 */
#pragma once

#include "TL_ArrayData.h"

/// Floats ("FloatArray").
class tlFloatArrayData final : public tlArrayData<tlFloatArrayData, float>
{
public:
    tlFloatArrayData() : tlArrayData(tlDataType_FloatArray) {}

    void SetDataFloatN(int index, const float& value) override { Replace(index, value); }
    // Returned by value, so the result stays valid when a later insert moves the elements.
    float GetDataFloatN(int index) override { return Get(index); }
    void InsertDataFloatN(int index, const float& value) override { Insert(index, value); }

    static void SerialiseElement(qlSerialiser& serialiser, float& element);
    static constexpr int c_elementBytes = 4;

    static const nuxString& Keyword() { return s_FloatArrayString; }
    static const nuxString s_FloatArrayString;
};
