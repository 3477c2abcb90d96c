/*
 * Holds one float, starting at 0, and keeps the base's plain value in both file forms.
 */
#pragma once

#include "TL_ValueData.h"

/// A 32-bit float ("Float").
class tlFloatData final : public tlValueData<tlFloatData, float>
{
public:
    tlFloatData() : tlValueData(tlDataType_Float, 0.0f) {}

    void SetDataFloat(const float& value) override { Set(value); }
    // The reference follows later sets.
    const float& GetDataFloat() override { return Get(); }

    static const nuxString& Keyword() { return s_FloatString; }
    static const nuxString s_FloatString;
};
