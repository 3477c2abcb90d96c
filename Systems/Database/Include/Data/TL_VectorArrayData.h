/*
 * Routes the point element calls of the data interface to the shared array base, which handles
 * whole points rather than single coordinates.
 */
#pragma once

#include "TL_ArrayData.h"

/// 3-D points ("VectorArray").
class tlVectorArrayData final : public tlArrayData<tlVectorArrayData, mlVector3D>
{
public:
    tlVectorArrayData() : tlArrayData(tlDataType_VectorArray) {}

    void SetDataVectorN(int index, const mlVector3D& value) override { Replace(index, value); }
    mlVector3D GetDataVectorN(int index) override { return Get(index); }
    void InsertDataVectorN(int index, const mlVector3D& value) override { Insert(index, value); }

    static void SerialiseElement(qlSerialiser& serialiser, mlVector3D& element);
    // Three coordinates of 4 bytes each, so 10 points come to 120 bytes.
    static constexpr int c_elementBytes = 12;

    static const nuxString& Keyword() { return s_VectorArrayString; }
    static const nuxString s_VectorArrayString;
};
