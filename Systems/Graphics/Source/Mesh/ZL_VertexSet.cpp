/*
 * Works on a vertex set through its Lock calls, whatever storage lies behind them: it moves the
 * vertices, fills them with defaults and validates them. These passes lock the whole inclusive
 * range from 0 to count - 1, skip an array whose iterator comes back null, and finish with Unlock.
 * A set with no vertices returns before any lock, because its last index would be -1. The
 * attribute flags say which arrays a set claims to have, and the reference count decides in
 * Release when it goes away.
 */
#include "ZL_VertexSet.h"

#include "ML_Transform.h"
#include "ZL_RenderDeviceBase.h"
#include "ZL_ValidationContext.h"
#include "ZL_ValidationManager.h"
#include "ZL_ValidationUtility.h"
#include "ZL_VertexIteratorGroup.h"

#include <cmath>

namespace
{
// Compared with the squared length, so the allowed error in length is about half of this: a length
// of 1.0004 squares to 1.0008 and passes, while 1.001 squares to 1.002 and is reported.
constexpr float c_normalTolerance = 0.001f;
constexpr float c_defaultIntensity = 1.0f;
const mlVector3D c_defaultNormal{0.0f, 0.0f, 1.0f};

/// Normalised, unless exactly zero.
mlVector3D NormaliseNonZero(const mlVector3D& vector)
{
    // A zero vector has no direction to keep, so it goes back as it came. The test is exact: a
    // tiny but non-zero vector is still normalised.
    if (vector.x == 0.0f && vector.y == 0.0f && vector.z == 0.0f)
    {
        return vector;
    }
    mlVector3D normalised = vector;
    normalised.Normalise();
    return normalised;
}
}  // namespace

int zlVertexSet::GetColorCount() const
{
    return HasAttribute(Attribute_Color) ? 1 : 0;
}

// The compressed overloads do nothing here, so the caller's iterator stays as it was passed in.
// One that started null is still null afterwards, which callers can test.
void zlVertexSet::LockPosition(AccessMode, int, int, zlVertexIterator<CompressedVector>&) {}

void zlVertexSet::LockNormal(AccessMode, int, int, zlVertexIterator<CompressedVector>&) {}

void zlVertexSet::LockColorGroup(AccessMode, int, int, zlVertexIterator<ColorGroup>&) {}

void zlVertexSet::LockTextureCoords(AccessMode, int, int, zlVertexIterator<CompressedTextureCoords>&) {}

void zlVertexSet::SetAttribute(Attribute attribute, bool on)
{
    // Changes the flag word alone; no array is created, filled or dropped by it. Other bits keep
    // their values both ways.
    m_attributes = on ? (m_attributes | attribute) : (m_attributes & ~static_cast<uint32_t>(attribute));
}

zlRenderDeviceBase* zlVertexSet::GetRenderDevice()
{
    return zlRenderDeviceBase::s_instance;
}

// Two counts end the set's life. When one reference is left, the set is handed to the device's
// DeleteVertexSet, or deleted here if there is no device; at zero it deletes itself. No member may
// be touched after those calls.
void zlVertexSet::Release()
{
    zlRenderDeviceBase* device = GetRenderDevice();
    --m_referenceCount;
    if (m_referenceCount == 0)
    {
        delete this;
    }
    else if (m_referenceCount == 1)
    {
        if (device != nullptr)
        {
            device->DeleteVertexSet(this);
        }
        else
        {
            delete this;
        }
    }
}

// Detects arrays that exist in a form the plain locks cannot give: the attribute is set, yet the
// float iterator stays null. The iterators are only tested for null after Unlock, never read
// through.
bool zlVertexSet::HasConvertedArrays()
{
    const int last = GetVertexCount() - 1;
    if (last < 0)
    {
        return false;
    }
    zlVertexIterator<mlVector3D> normals;
    zlVertexIterator<zlColor> colors;
    zlVertexIterator<TextureCoords> textureCoords;
    LockNormal(AccessMode_Read, 0, last, normals);
    LockColor(AccessMode_Read, 0, last, colors);
    LockTextureCoords(AccessMode_Read, 0, last, textureCoords);
    Unlock();
    return (HasAttribute(Attribute_Normal) && normals.IsNull()) || (HasAttribute(Attribute_Color) && colors.IsNull()) ||
           (HasAttribute(Attribute_TextureCoords) && textureCoords.IsNull());
}

void zlVertexSet::Transform(const mlTransform& transform)
{
    const int count = GetVertexCount();
    if (count <= 0)
    {
        return;
    }
    zlVertexIterator<mlVector3D> positions;
    zlVertexIterator<mlVector3D> normals;
    LockPosition(AccessMode_ReadWrite, 0, count - 1, positions);
    LockNormal(AccessMode_ReadWrite, 0, count - 1, normals);
    for (int index = 0; index < count; ++index)
    {
        if (!positions.IsNull())
        {
            positions[index] = transform.TransformPoint(positions[index]);
        }
        if (!normals.IsNull())
        {
            // Normals turn as directions, not as points, and are brought back to unit length
            // because the transform may scale them.
            normals[index] = NormaliseNonZero(transform.TransformVector(normals[index]));
        }
    }
    Unlock();
}

void zlVertexSet::InitialiseDefaultAttributes()
{
    const int count = GetVertexCount();
    if (count <= 0)
    {
        return;
    }
    zlVertexIterator<mlVector3D> positions;
    zlVertexIterator<mlVector3D> normals;
    zlVertexIterator<zlColor> colors;
    zlVertexIterator<float> intensities;
    zlVertexIterator<TextureCoords> textureCoords;
    LockPosition(AccessMode_Read, 0, count - 1, positions);
    LockNormal(AccessMode_Read, 0, count - 1, normals);
    LockColor(AccessMode_Read, 0, count - 1, colors);
    LockIntensity(AccessMode_Read, 0, count - 1, intensities);
    LockTextureCoords(AccessMode_Read, 0, count - 1, textureCoords);
    const int stages = GetTextureStageCount();
    for (int index = 0; index < count; ++index)
    {
        if (!positions.IsNull())
        {
            positions[index] = mlVector3D(0.0f, 0.0f, 0.0f);
        }
        if (!normals.IsNull())
        {
            normals[index] = c_defaultNormal;
        }
        if (!colors.IsNull())
        {
            colors[index] = zlColorWhite;
        }
        if (!intensities.IsNull())
        {
            intensities[index] = c_defaultIntensity;
        }
        // The null test sits in the loop condition, so a set without texture coordinates runs no
        // stage at all.
        for (int stage = 0; !textureCoords.IsNull() && stage < stages; ++stage)
        {
            textureCoords[index][stage] = mlVector2D(0.0f, 0.0f);
        }
    }
    Unlock();
}

void zlVertexSet::Validate()
{
    zlValidationContext setContext("vertex set 0x%08x, vertex count=%d, attributes=%08x",
                                   static_cast<unsigned int>(reinterpret_cast<uintptr_t>(this)), GetVertexCount(),
                                   m_attributes);
    // Drops a lock still held from earlier, before the group below takes its own.
    Unlock();
    if (GetVertexCount() <= 0)
    {
        return;
    }
    zlVertexIteratorGroup group(*this, AccessMode_ReadWrite);
    for (int index = 0; index < GetVertexCount(); ++index)
    {
        zlValidationContext vertexContext("vertex %d", index);
        if (!group.m_position.IsNull())
        {
            zlValidationUtility::ValidateVector(group.m_position[index], "position");
        }
        if (!group.m_color.IsNull())
        {
            zlValidationUtility::ValidateColor(group.m_color[index], "color");
        }
        if (!group.m_normal.IsNull())
        {
            const mlVector3D& normal = group.m_normal[index];
            zlValidationUtility::ValidateVector(normal, "normal");
            const float magnitudeSquared = normal.MagnitudeSquared();
            // A zero normal is reported too: its squared length differs from 1 by 1.
            if (std::fabs(magnitudeSquared - 1.0f) > c_normalTolerance)
            {
                zlValidationManager::ThrowError(
                    "invalid vertex normal (non-normalised)\n(%10.6f,%10.6f,%10.6f) magnitude squared=%10.6f\n",
                    static_cast<double>(normal.x), static_cast<double>(normal.y), static_cast<double>(normal.z),
                    static_cast<double>(magnitudeSquared));
            }
        }
    }
    Unlock();
}
