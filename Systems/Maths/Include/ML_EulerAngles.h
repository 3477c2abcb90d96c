#pragma once

#include "ML_Quaternion.h"

/// Turns about the fixed axes, in radians: about X by x first, then about Y by y, then about Z by z; in the Z-up
/// world these are bank, pitch and heading. A positive y turns +X down towards -Z.
class mlEulerAngles
{
public:
    constexpr mlEulerAngles() = default;
    constexpr mlEulerAngles(float xAngle, float yAngle, float zAngle) : x(xAngle), y(yAngle), z(zAngle) {}

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

extern const mlEulerAngles mlEulerAnglesZero;

/// qZ(e.z) qY(e.y) qX(e.x).
mlQuaternion mlQuaternionFromEulerAngles(const mlEulerAngles& angles);

/// Heading 0 faces +Y and grows clockwise seen from above; positive pitch raises the nose; bank turns about X.
mlQuaternion mlQuaternionFromHeadingPitchBank(float heading, float pitch, float bank);

/// The angles of a unit quaternion, y in [-pi/2, pi/2]. Looking straight up or down, where x and z turn about the
/// same axis, x is 0 and z carries the whole turn.
mlEulerAngles mlEulerAnglesFromQuaternion(const mlQuaternion& q);

/// The angles that turn +X onto the unit direction d, with no roll: (0, -asin(d.z), atan2(d.y, d.x)).
mlEulerAngles mlEulerAnglesFromDirection(const mlVector3D& d);
