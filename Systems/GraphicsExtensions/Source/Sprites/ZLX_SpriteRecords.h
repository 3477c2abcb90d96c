/*
 * Passes a vector through the serialiser as one labelled line; the label has to bring its own
 * opening bracket, and the vector is a non-const reference because the same call can read into it
 * or write from it.
 */
#pragma once

#include "ML_Vector2D.h"
#include "ML_Vector3D.h"
#include "QL_Serialiser.h"

/// The labelled vectors of the sprite records: the label, the components, then ")".
inline void zlxSerialiseSpriteVector(qlSerialiser& serialiser, const char* label, mlVector2D& vector)
{
    serialiser.TextFormatting(label);
    serialiser.Serialise(vector.x);
    serialiser.Serialise(vector.y);
    serialiser.TextFormatting(")");
    serialiser.TextNewLine();
}

inline void zlxSerialiseSpriteVector(qlSerialiser& serialiser, const char* label, mlVector3D& vector)
{
    serialiser.TextFormatting(label);
    serialiser.Serialise(vector.x);
    serialiser.Serialise(vector.y);
    serialiser.Serialise(vector.z);
    serialiser.TextFormatting(")");
    serialiser.TextNewLine();
}
