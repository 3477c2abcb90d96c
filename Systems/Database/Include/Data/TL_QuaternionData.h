/*
 * Holds one rotation and keeps the base's plain value in both file forms.
 */
#pragma once

#include "TL_ValueData.h"

/// A rotation, w, x, y, z ("Quaternion").
class tlQuaternionData final : public tlValueData<tlQuaternionData, mlQuaternion>
{
public:
    // Starts at the identity, so a field never set means no rotation.
    tlQuaternionData() : tlValueData(tlDataType_Quaternion, mlQuaternionIdentity) {}

    void SetDataQuaternion(const mlQuaternion& value) override { Set(value); }
    const mlQuaternion& GetDataQuaternion() override { return Get(); }

    static const nuxString& Keyword() { return s_QuaternionString; }
    static const nuxString s_QuaternionString;
};
