/*
 * Stores a single bool, false at first, and routes the bool getter and setter to the shared value
 * code.
 */
#pragma once

#include "TL_ValueData.h"

/// A bool ("Bool").
class tlBoolData final : public tlValueData<tlBoolData, bool>
{
public:
    tlBoolData() : tlValueData(tlDataType_Bool, false) {}

    void SetDataBool(const bool& value) override { Set(value); }
    const bool& GetDataBool() override { return Get(); }

    static const nuxString& Keyword() { return s_BoolString; }
    static const nuxString s_BoolString;
};
