#pragma once

#include "ML_Vector2D.h"
#include "ML_Vector3D.h"
#include "QL_Serialiser.h"

// The fields of effect records: the label, the value, then the end of the line; vectors close with ")", which
// their label opens. Labels and brackets appear only in the text form.

/// A float, bool or int.
template <typename Value>
void zlxSerialiseEffectField(qlSerialiser& serialiser, const char* label, Value& value)
{
    serialiser.TextFormatting(label);
    serialiser.Serialise(value);
    serialiser.TextNewLine();
}

inline void zlxSerialiseEffectField(qlSerialiser& serialiser, const char* label, mlVector2D& vector)
{
    serialiser.TextFormatting(label);
    serialiser.Serialise(vector.x);
    serialiser.Serialise(vector.y);
    serialiser.TextFormatting(")");
    serialiser.TextNewLine();
}

inline void zlxSerialiseEffectField(qlSerialiser& serialiser, const char* label, mlVector3D& vector)
{
    serialiser.TextFormatting(label);
    serialiser.Serialise(vector.x);
    serialiser.Serialise(vector.y);
    serialiser.Serialise(vector.z);
    serialiser.TextFormatting(")");
    serialiser.TextNewLine();
}
