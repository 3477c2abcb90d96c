/*
 * Defines the shared zero, one, axis and identity values of the maths types. A const at namespace
 * scope is private to its source file unless an extern declaration comes first, so the headers
 * must stay included for other files to link to these.
 */
#include "ML_EulerAngles.h"
#include "ML_Matrix3x3.h"
#include "ML_Matrix4x4.h"
#include "ML_Transform.h"
#include "ML_Vector2D.h"

// Constant-initialised, so that code running before main already sees them.

constinit const mlVector2D mlVector2DZero(0.0f, 0.0f);
constinit const mlVector2D mlVector2DOne(1.0f, 1.0f);

constinit const mlVector3D mlVectorX(1.0f, 0.0f, 0.0f);
constinit const mlVector3D mlVectorY(0.0f, 1.0f, 0.0f);
constinit const mlVector3D mlVectorZ(0.0f, 0.0f, 1.0f);
constinit const mlVector3D mlVector3DZero(0.0f, 0.0f, 0.0f);
constinit const mlVector3D mlVector3DOne(1.0f, 1.0f, 1.0f);

constinit const mlVector4D mlVector4DZero(0.0f, 0.0f, 0.0f, 0.0f);
constinit const mlVector4D mlVector4DOne(1.0f, 1.0f, 1.0f, 1.0f);

constinit const mlMatrix3x3 mlMatrix3x3Identity({1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
constinit const mlMatrix3x4 mlMatrix3x4Identity({1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f},
                                                {0.0f, 0.0f, 0.0f});
constinit const mlMatrix4x4 mlMatrix4x4Identity({1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f},
                                                {0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f});

// The scalar part w comes first here, unlike in mlVector4D, where it is last.
constinit const mlQuaternion mlQuaternionIdentity(1.0f, 0.0f, 0.0f, 0.0f);
constinit const mlEulerAngles mlEulerAnglesZero(0.0f, 0.0f, 0.0f);
// The default constructor stores an identity matrix and marks it valid, so this constant needs no
// rebuild on first use.
constinit const mlTransform mlTransformIdentity;
