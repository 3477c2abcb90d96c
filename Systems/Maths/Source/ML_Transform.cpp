/*
 * Keeps a rotation, a translation and one uniform scale, applied to a point in the order scale,
 * rotation, translation. A matrix of the three is cached: the setters clear m_matrixValid and
 * GetMatrix rebuilds it on the next request. Single points and vectors are transformed forwards
 * from the parts, while arrays and the inverse transforms go through the matrix.
 */
#include "ML_Transform.h"

void mlTransform::SetRotation(const mlQuaternion& rotation)
{
    m_rotation = rotation;
    m_matrixValid = false;
}

void mlTransform::SetTranslation(const mlVector3D& translation)
{
    m_translation = translation;
    m_matrixValid = false;
}

void mlTransform::SetScale(float scale)
{
    m_scale = scale;
    m_matrixValid = false;
}

void mlTransform::ApplyTranslation(const mlVector3D& offset)
{
    m_translation += offset;
    m_matrixValid = false;
}

// Leaves the translation alone, whereas combining with a scaling second transform scales it too.
void mlTransform::ApplyScale(float factor)
{
    m_scale *= factor;
    m_matrixValid = false;
}

void mlTransform::Normalise()
{
    m_rotation.Normalise();
}

bool mlTransform::IsIdentity() const
{
    return m_translation == mlVector3DZero && m_scale == 1.0f && m_rotation.w == 1.0f && m_rotation.x == 0.0f &&
           m_rotation.y == 0.0f && m_rotation.z == 0.0f;
}

const mlMatrix3x4& mlTransform::GetMatrix() const
{
    if (!m_matrixValid)
    {
        UpdateMatrixAlways();
    }
    return m_matrix;
}

void mlTransform::UpdateMatrixAlways() const
{
    m_matrix.SetRotation(m_rotation);
    m_matrix.SetTranslation(m_translation);
    if (m_scale != 1.0f)
    {
        m_matrix.row[0] *= m_scale;
        m_matrix.row[1] *= m_scale;
        m_matrix.row[2] *= m_scale;
    }
    m_matrixValid = true;
}

void mlTransform::SetMatrix(const mlMatrix3x4& m)
{
    mlMatrix3x3 rotationRows(m.row[0], m.row[1], m.row[2]);
    for (mlVector3D& row : rotationRows.row)
    {
        row.Normalise();
    }
    m_rotation = mlQuaternionFromRotationMatrix(rotationRows);
    m_translation = m.GetTranslation();
    // Row 0 alone supplies the scale, so the three rows must share one length.
    m_scale = m.row[0].Magnitude();
    m_matrixValid = false;
}

mlVector3D mlTransform::TransformPoint(const mlVector3D& p) const
{
    return TransformVector(p) + m_translation;
}

mlVector3D mlTransform::TransformVector(const mlVector3D& v) const
{
    return m_rotation.TransformVector(v * m_scale);
}

void mlTransform::TransformPoints(mlVector3D* out, const mlVector3D* in, int count) const
{
    GetMatrix().TransformPoints(out, in, count);
}

mlVector3D mlTransform::TransformPointInverse(const mlVector3D& p) const
{
    return TransformVectorInverse(p - GetMatrix().GetTranslation());
}

mlVector3D mlTransform::TransformVectorInverse(const mlVector3D& v) const
{
    const mlVector3D unscaled = GetMatrix().TransformVectorByTranspose(v);
    if (m_scale == 1.0f)
    {
        return unscaled;
    }
    // The transpose applies the scale a second time instead of undoing it: at scale 2 the result
    // is 4 times too long, hence the division by 4. The scale must not be 0.
    const float scaleSquared = m_scale * m_scale;
    return {unscaled.x / scaleSquared, unscaled.y / scaleSquared, unscaled.z / scaleSquared};
}

void mlTransform::Invert()
{
    // For a unit quaternion this is the conjugate with all signs flipped, which is the same
    // inverse rotation.
    m_rotation.w = -m_rotation.w;
    if (m_scale == 1.0f)
    {
        m_translation = -m_rotation.TransformVector(m_translation);
    }
    else
    {
        m_scale = 1.0f / m_scale;
        // m_scale is already the reciprocal here: scale 2 and translation (4, 0, 0) without
        // rotation become 0.5 and (-2, 0, 0).
        m_translation = m_rotation.TransformVector(m_translation) * -m_scale;
    }
    m_matrixValid = false;
}

void mlTransform::TransformSelf(const mlTransform& other)
{
    mlCombineTransform(*this, *this, other);
}

void mlCombineTransform(mlTransform& out, const mlTransform& first, const mlTransform& second)
{
    const mlQuaternion rotation = second.GetRotation() * first.GetRotation();
    const mlVector3D translation =
        second.GetRotation().TransformVector(first.GetTranslation()) * second.GetScale() + second.GetTranslation();
    const float scale = first.GetScale() * second.GetScale();
    // Written last because out may be one of the inputs, as in TransformSelf.
    out = mlTransform(rotation, translation, scale);
}

// Expresses first relative to second: a point goes through first, then back through second, whose
// inverse is made on a copy.
void mlCombineTransformInverse(mlTransform& out, const mlTransform& first, const mlTransform& second)
{
    mlTransform inverse = second;
    inverse.Invert();
    mlCombineTransform(out, first, inverse);
}
