#pragma once

#include "TL_ValueData.h"

/// A set of 32 bits, named by the hint ("Flag").
class tlFlagData final : public tlValueData<tlFlagData, unsigned int>
{
public:
    tlFlagData() : tlValueData(tlDataType_Flag, 0u) {}

    void SetDataFlag(const unsigned int& value) override { Set(value); }
    const unsigned int& GetDataFlag() override { return Get(); }

    /// Text dictionaries name the set bits by the hint's names; binary ones and databases store the number.
    void SerialiseDictionaryValue(qlSerialiser& serialiser);

    static const nuxString& Keyword() { return s_FlagString; }
    static const nuxString s_FlagString;
};
