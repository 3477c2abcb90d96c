/*
 * Builds and applies 3x4 affine matrices, plus one 4x4 orthographic projection. Rows are stored
 * first, vectors are columns, and the fourth column holds the translation; the missing fourth row
 * counts as 0, 0, 0, 1. Functions that combine or copy matrices work in a local array and write it
 * out through one helper at the end, so the destination may be one of the sources.
 */
#include "MTX.h"

#include <cmath>

namespace
{

void Store(const float (&result)[3][4], Mtx out)
{
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            out[row][column] = result[row][column];
        }
    }
}

}  // namespace

void PSMTXIdentity(Mtx m)
{
    PSMTXScale(m, 1.0f, 1.0f, 1.0f);
}

void PSMTXCopy(const Mtx source, Mtx destination)
{
    float copy[3][4];
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            copy[row][column] = source[row][column];
        }
    }
    Store(copy, destination);
}

// The product applies `b` first, then `a`.
void PSMTXConcat(const Mtx a, const Mtx b, Mtx ab)
{
    float result[3][4];
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            result[row][column] = a[row][0] * b[0][column] + a[row][1] * b[1][column] + a[row][2] * b[2][column];
        }
        // The implied last row of `b` adds the translation of `a` to this column alone. Moving by
        // 5 after scaling by 2 takes x = 1 to 7.
        result[row][3] += a[row][3];
    }
    Store(result, ab);
}

// Only the 3x3 part is transposed; the translation comes out as zero.
void PSMTXTranspose(const Mtx source, Mtx transposed)
{
    float result[3][4] = {};
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
        {
            result[row][column] = source[column][row];
        }
    }
    Store(result, transposed);
}

// Positive angles turn counter-clockwise seen from the axis's tip: a quarter turn about z takes
// (1, 0, 0) to (0, 1, 0). An unknown axis leaves the identity.
void PSMTXRotRad(Mtx m, char axis, float radians)
{
    const float sine = std::sin(radians);
    const float cosine = std::cos(radians);
    PSMTXIdentity(m);
    switch (axis)
    {
    case 'x':
    case 'X':
        m[1][1] = cosine;
        m[1][2] = -sine;
        m[2][1] = sine;
        m[2][2] = cosine;
        break;
    case 'y':
    case 'Y':
        m[0][0] = cosine;
        m[0][2] = sine;
        m[2][0] = -sine;
        m[2][2] = cosine;
        break;
    case 'z':
    case 'Z':
        m[0][0] = cosine;
        m[0][1] = -sine;
        m[1][0] = sine;
        m[1][1] = cosine;
        break;
    default:
        break;
    }
}

void PSMTXTrans(Mtx m, float x, float y, float z)
{
    PSMTXIdentity(m);
    m[0][3] = x;
    m[1][3] = y;
    m[2][3] = z;
}

void PSMTXScale(Mtx m, float x, float y, float z)
{
    const float result[3][4] = {{x, 0.0f, 0.0f, 0.0f}, {0.0f, y, 0.0f, 0.0f}, {0.0f, 0.0f, z, 0.0f}};
    Store(result, m);
}

void PSMTXMultVec(const Mtx m, const Vec* source, Vec* destination)
{
    // Copied first because `destination` may be `source`.
    const Vec v = *source;
    destination->x = m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3];
    destination->y = m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3];
    destination->z = m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + m[2][3];
}

// Leaves the translation out, as directions need.
void PSMTXMultVecSR(const Mtx m, const Vec* source, Vec* destination)
{
    const Vec v = *source;
    destination->x = m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z;
    destination->y = m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z;
    destination->z = m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z;
}

// Opposite bounds must differ, since each extent is a divisor. With left 0 and right 640, x = 0
// maps to -1 and x = 640 to 1.
void C_MTXOrtho(Mtx44 m, float top, float bottom, float left, float right, float nearZ, float farZ)
{
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            m[row][column] = 0.0f;
        }
    }
    const float width = right - left;
    const float height = top - bottom;
    const float depth = farZ - nearZ;
    m[0][0] = 2.0f / width;
    m[0][3] = -(right + left) / width;
    m[1][1] = 2.0f / height;
    m[1][3] = -(top + bottom) / height;
    // z' = -(z + far) / depth: eye distance `nearZ` (z = -nearZ) gives -(far - near) / depth = -1.
    m[2][2] = -1.0f / depth;
    // At the far plane, z = -farZ, the two terms cancel, so depth runs from -1 to 0.
    m[2][3] = -farZ / depth;
    m[3][3] = 1.0f;
}
