#pragma once

// The fields that TapselToPellam copies from an object of the database. A value whose object or field is missing
// stays as it is.

#include "TL_Data.h"
#include "TL_Object.h"

inline tlData* peFindField(const tlObject* object, const char* label)
{
    return object != nullptr ? object->GetData(label) : nullptr;
}

inline void peReadFloat(const tlObject* object, const char* label, float& value)
{
    if (tlData* field = peFindField(object, label))
    {
        value = field->GetDataFloat();
    }
}

inline void peReadString(const tlObject* object, const char* label, nuxString& value)
{
    if (tlData* field = peFindField(object, label))
    {
        value = field->GetDataString();
    }
}
