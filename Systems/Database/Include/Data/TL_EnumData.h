#pragma once

#include "TL_ValueData.h"

/// An index into the hint's names ("Enum").
class tlEnumData final : public tlValueData<tlEnumData, int>
{
public:
    tlEnumData() : tlValueData(tlDataType_Enum, 0) {}

    void SetDataEnum(const int& value) override { Set(value); }
    const int& GetDataEnum() override { return Get(); }

    /// Text dictionaries name the value by the hint's names; binary ones and databases store the number.
    void SerialiseDictionaryValue(qlSerialiser& serialiser);

    static const nuxString& Keyword() { return s_EnumString; }
    static const nuxString s_EnumString;
};
