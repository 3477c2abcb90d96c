/*
 * Holds one text, empty at first, through the shared single-value base.
 */
#pragma once

#include "TL_ValueData.h"

/// A text ("String").
class tlStringData final : public tlValueData<tlStringData, nuxString>
{
public:
    tlStringData() : tlValueData(tlDataType_String, nuxString()) {}

    void SetDataString(const nuxString& value) override { Set(value); }
    // Refers to the stored text: copy it before setting or deleting the field.
    const nuxString& GetDataString() override { return Get(); }

    static const nuxString& Keyword() { return s_StringString; }
    static const nuxString s_StringString;
};
