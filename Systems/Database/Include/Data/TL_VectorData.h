/*
 * Holds one point, starting at the zero vector, through the shared single-value base.
 */
#pragma once

#include "TL_ValueData.h"

/// A 3-D point ("Point").
class tlVectorData final : public tlValueData<tlVectorData, mlVector3D>
{
public:
    tlVectorData() : tlValueData(tlDataType_Vector, mlVector3DZero) {}

    // Setting an equal point leaves the default flag as it was.
    void SetDataVector(const mlVector3D& value) override { Set(value); }
    const mlVector3D& GetDataVector() override { return Get(); }

    static const nuxString& Keyword() { return s_VectorString; }
    static const nuxString s_VectorString;
};
