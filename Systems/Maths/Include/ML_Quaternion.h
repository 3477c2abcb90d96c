#pragma once

#include "ML_Matrix3x3.h"

#include <cstdint>

enum mlAxis : int32_t
{
    mlAxis_X = 0,
    mlAxis_Y = 1,
    mlAxis_Z = 2,
};

/// A rotation as a quaternion (w, x, y, z). A unit quaternion q turns v into q v q*, counter-clockwise about its
/// axis, and agrees with the matrix that mlMatrix3x4::SetRotation builds from it. Only unit quaternions rotate:
/// nothing here normalises unless it says so.
class mlQuaternion
{
public:
    constexpr mlQuaternion() = default;
    constexpr mlQuaternion(float wValue, float xValue, float yValue, float zValue)
        : w(wValue), x(xValue), y(yValue), z(zValue)
    {
    }

    /// The turn by `angle` about one axis; an axis other than X, Y or Z leaves the identity.
    mlQuaternion(mlAxis axis, float angle);

    /// The turn by `angle` about a unit axis (not normalised here); exactly 0 gives the identity.
    mlQuaternion(const mlVector3D& axis, float angle) { SetRotationAxisAndAngle(axis, angle); }
    void SetRotationAxisAndAngle(const mlVector3D& axis, float angle);

    constexpr void SetIdentity() { *this = mlQuaternion(); }

    constexpr float MagnitudeSquared() const { return w * w + x * x + y * y + z * z; }

    /// Divides by the length; a zero quaternion becomes NaNs.
    void Normalise();

    /// The Hamilton product: as rotations, `other` applies first and then this.
    constexpr mlQuaternion operator*(const mlQuaternion& other) const
    {
        const mlQuaternion& b = other;
        return {w * b.w - x * b.x - y * b.y - z * b.z, w * b.x + x * b.w + y * b.z - z * b.y,
                w * b.y + y * b.w + z * b.x - x * b.z, w * b.z + z * b.w + x * b.y - y * b.x};
    }

    /// q v q*, through two cross products rather than a matrix.
    constexpr mlVector3D TransformVector(const mlVector3D& v) const
    {
        const mlVector3D axis(x, y, z);
        const mlVector3D t = v * w + mlVectorCross(axis, v);
        return t * w + axis * (axis * v) + mlVectorCross(axis, t);
    }

    float w = 1.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

extern const mlQuaternion mlQuaternionIdentity;

/// The rotation of a 3x3 rotation matrix (mrc is row r, column c), by its trace or else its largest diagonal term.
mlQuaternion mlQuaternionFromRotationMatrix(const mlMatrix3x3& m);

/// The shortest turn taking unit direction `from` onto unit direction `to`. Parallel and opposite directions both
/// give the identity: the half turn of opposite ones has no unique axis.
mlQuaternion mlQuaternionFromVectorRotation(const mlVector3D& from, const mlVector3D& to);

/// The spherical blend from a (t = 0) to b (t = 1) along the shorter arc, normalised; each spin adds a whole turn
/// over the blend. Nearly equal rotations (a . b above 0.99) blend linearly.
mlQuaternion mlQuaternionInterpolate(float t, const mlQuaternion& a, const mlQuaternion& b, int spins);

/// mlQuaternionInterpolate from the identity to q, without spins.
mlQuaternion mlQuaternionInterpolateFromIdentity(float t, const mlQuaternion& q);
