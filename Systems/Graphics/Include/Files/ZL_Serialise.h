#pragma once

#include "ML_Quaternion.h"
#include "ML_Transform.h"
#include "ML_Vector3D.h"
#include "ML_Vector4D.h"
#include "NUX_String.h"

class qlSerialiser;
class zlBoundingVolume;
struct zlColor;
struct zlMaterial;

// The value functions with which every graphics and animation record reads and writes its fields. Each one
// reads or writes, as the serialiser's stream does; labels and brackets appear only in the text form.

enum zlVersionCompatibility
{
    zlVersionCompatibility_OlderOrEqual = 0,  ///< data versions up to the code's are read
    zlVersionCompatibility_Equal = 1,         ///< only the code's own version is read
};

/// "Version\t" and the version: writes `codeVersion`, or reads and returns the data's. A version the code
/// does not accept is reported through the fatal-error stream and read on all the same.
int zlSerialiseVersion(qlSerialiser& serialiser, int codeVersion, zlVersionCompatibility compatibility);

/// Binary: a flag byte, then only the parts that differ from the identity. Text: all three, labelled.
void zlSerialiseTransform(qlSerialiser& serialiser, mlTransform& transform);

/// A "BoundingVolume" block. Reading keeps the volume's value when the block holds no sphere.
void zlSerialiseBoundingVolume(qlSerialiser& serialiser, zlBoundingVolume& volume);

void zlSerialise(qlSerialiser& serialiser, mlVector3D& vector);
void zlSerialise(qlSerialiser& serialiser, mlVector4D& vector);
void zlSerialise(qlSerialiser& serialiser, mlVector3D& vector, const char* label);
/// x, y, z, w.
void zlSerialise(qlSerialiser& serialiser, mlQuaternion& quaternion, const char* label);
/// Red, green, blue, alpha.
void zlSerialise(qlSerialiser& serialiser, zlColor& color, const char* label);
/// The red, green, blue and alpha bytes of 0xAARRGGBB, in that order.
void zlSerialiseColorPacked(qlSerialiser& serialiser, unsigned int& argb, const char* label);
void zlSerialise(qlSerialiser& serialiser, int& value, const char* label);
void zlSerialiseUnsignedInt(qlSerialiser& serialiser, unsigned int& value, const char* label);
void zlSerialise(qlSerialiser& serialiser, float& value, const char* label);
void zlSerialise(qlSerialiser& serialiser, bool& value, const char* label);
void zlSerialise(qlSerialiser& serialiser, nuxString& text, const char* label);
/// A "Material" block: diffuse with the opacity as alpha, specular, ambient and the specular power.
void zlSerialise(qlSerialiser& serialiser, zlMaterial& material);

/// `name` as a label, then the unlabelled form of T (float, mlQuaternion or mlVector3D).
template <typename T>
void zlSerialiseNamedType(qlSerialiser& serialiser, const char* name, T& value);

template <>
void zlSerialiseNamedType<float>(qlSerialiser& serialiser, const char* name, float& value);
template <>
void zlSerialiseNamedType<mlQuaternion>(qlSerialiser& serialiser, const char* name, mlQuaternion& value);
template <>
void zlSerialiseNamedType<mlVector3D>(qlSerialiser& serialiser, const char* name, mlVector3D& value);
