#pragma once

// The matrix library: 3 x 4 matrices in the graphics processor's layout, row-major with column
// vectors, so that a point p maps to m (p, 1) and PSMTXConcat(a, b, ab) applies b first.
// Angles are radians, positive counter-clockwise about their axis. Results may alias arguments.

extern "C"
{
    using Mtx = float[3][4];
    using Mtx44 = float[4][4];

    struct Vec
    {
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;
    };

    void PSMTXIdentity(Mtx m);
    void PSMTXCopy(const Mtx source, Mtx destination);

    /// ab = a x b.
    void PSMTXConcat(const Mtx a, const Mtx b, Mtx ab);

    /// Transposes the 3 x 3 part; the translation of the result is 0.
    void PSMTXTranspose(const Mtx source, Mtx transposed);

    /// A rotation about the axis 'x', 'y' or 'z' (either case); any other axis gives the identity.
    void PSMTXRotRad(Mtx m, char axis, float radians);
    void PSMTXTrans(Mtx m, float x, float y, float z);
    void PSMTXScale(Mtx m, float x, float y, float z);

    /// The point `source` through `m`, translation included.
    void PSMTXMultVec(const Mtx m, const Vec* source, Vec* destination);

    /// The direction `source` through the 3 x 3 part of `m`.
    void PSMTXMultVecSR(const Mtx m, const Vec* source, Vec* destination);

    /// The parallel projection of the box from `left` to `right`, `top` to `bottom` and the eye distances
    /// `nearZ` to `farZ` onto clip space: the near plane goes to z = -1 (exactly when `nearZ` is 0) and the far
    /// one to 0.
    void C_MTXOrtho(Mtx44 m, float top, float bottom, float left, float right, float nearZ, float farZ);
}
