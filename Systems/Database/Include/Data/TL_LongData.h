/*
 * Holds one signed integer, starting at 0, stored as the plain number in both file forms.
 */
#pragma once

#include "TL_ValueData.h"

/// A 32-bit signed integer ("Integer").
class tlLongData final : public tlValueData<tlLongData, int>
{
public:
    tlLongData() : tlValueData(tlDataType_Long, 0) {}

    void SetDataLong(const int& value) override { Set(value); }
    // Not const, because reading marks the field accessed.
    const int& GetDataLong() override { return Get(); }

    static const nuxString& Keyword() { return s_LongString; }
    static const nuxString s_LongString;
};
