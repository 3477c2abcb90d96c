#pragma once

#include "ML_Matrix3x4.h"
#include "ML_Quaternion.h"

/// A rotation, a translation and a uniform scale: p maps to rotation(p scale) + translation.
/// The equivalent 3x4 matrix (rows scaled, translation last) is cached and rebuilt, once per change, only by the
/// operations that need it: the batch and inverse transforms and GetMatrix. Single points and vectors go through
/// the quaternion. Scale 1 is tested exactly, to skip the scaling.
class mlTransform
{
public:
    /// The identity, its matrix built.
    constexpr mlTransform() = default;
    /// The values; the matrix is built on first use.
    constexpr mlTransform(const mlQuaternion& rotation, const mlVector3D& translation, float scale)
        : m_rotation(rotation), m_translation(translation), m_scale(scale), m_matrixValid(false)
    {
    }
    constexpr mlTransform(const mlTransform&) = default;

    /// Copies rotation, translation and scale; the target rebuilds its own matrix from them.
    constexpr mlTransform& operator=(const mlTransform& other)
    {
        m_rotation = other.m_rotation;
        m_translation = other.m_translation;
        m_scale = other.m_scale;
        m_matrixValid = false;
        return *this;
    }

    constexpr const mlQuaternion& GetRotation() const { return m_rotation; }
    constexpr const mlVector3D& GetTranslation() const { return m_translation; }
    constexpr float GetScale() const { return m_scale; }

    void SetRotation(const mlQuaternion& rotation);
    void SetTranslation(const mlVector3D& translation);
    void SetScale(float scale);
    /// Adds to the translation.
    void ApplyTranslation(const mlVector3D& offset);
    /// Multiplies the scale.
    void ApplyScale(float factor);

    /// Normalises the rotation. The cached matrix is kept as it was, even when this changed the rotation.
    void Normalise();

    /// Exactly zero translation, scale 1 and rotation (1, 0, 0, 0).
    bool IsIdentity() const;

    /// The cached matrix, rebuilt first when a change made it stale.
    const mlMatrix3x4& GetMatrix() const;
    void UpdateMatrixAlways() const;

    /// Builds the transform from a matrix of rotation rows with one scale and a translation.
    void SetMatrix(const mlMatrix3x4& m);

    /// rotation(p scale) + translation, through the quaternion.
    mlVector3D TransformPoint(const mlVector3D& p) const;
    /// rotation(v scale).
    mlVector3D TransformVector(const mlVector3D& v) const;
    /// TransformPoint of each of `count` points through the matrix; `out` may be `in`.
    void TransformPoints(mlVector3D* out, const mlVector3D* in, int count) const;
    /// The inverse of TransformPoint, through the matrix: (p - translation) by the transposed rows, over scale^2.
    mlVector3D TransformPointInverse(const mlVector3D& p) const;
    /// The inverse of TransformVector, through the matrix.
    mlVector3D TransformVectorInverse(const mlVector3D& v) const;

    /// Becomes its own inverse. The rotation is inverted by negating w.
    void Invert();
    /// Becomes this transform followed by `other`.
    void TransformSelf(const mlTransform& other);

private:
    mlQuaternion m_rotation;
    mlVector3D m_translation;
    mutable mlMatrix3x4 m_matrix = mlMatrix3x4({1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {});
    float m_scale = 1.0f;
    mutable bool m_matrixValid = true;
};

extern const mlTransform mlTransformIdentity;

/// out = first, then second. `out` may be either of them.
void mlCombineTransform(mlTransform& out, const mlTransform& first, const mlTransform& second);
/// out = first, then the inverse of second. `out` may be either of them.
void mlCombineTransformInverse(mlTransform& out, const mlTransform& first, const mlTransform& second);
