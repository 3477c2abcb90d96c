/*
 * Keeps a volume as a centre and a radius, where the radius alone also tells the type: the
 * infinite marker, a negative value for zero, anything else a sphere. Operations that would change
 * the radius therefore leave the two markers alone. A sphere comes either from GenerateVolume,
 * which is quick, or from GenerateVolumeSlow, which starts from that result and searches for a
 * tighter one. Merge relies on Contains to settle the special types before it does sphere
 * arithmetic.
 */
#include "ZL_BoundingVolume.h"

#include <algorithm>
#include <cmath>

namespace
{
// Seeds the box in GenerateVolume, so that the first point replaces both corners.
constexpr float c_largestCoordinate = 3.4028235e37f;
constexpr float c_generatedRadiusMargin = 1.01f;
constexpr float c_mergedRadiusMargin = 1.001f;
constexpr float c_smallestMergeDistance = 1e-6f;

// The pattern search of GenerateVolumeSlow.
constexpr float c_searchFirstStep = 50.0f;
constexpr float c_searchStepShrink = 2.0f / 3.0f;
constexpr float c_searchSmallestStep = 0.01f;
constexpr int c_searchWinsBeforeShrink = 51;
constexpr float c_searchRadiusMargin = 0.001f;

float DistanceSquared(const mlVector3D& a, const mlVector3D& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

/// The largest squared distance from `centre` to a point, or a negative value as soon as one reaches `limit`.
float FarthestSquared(const mlVector3D& centre, int count, const mlVector3D* points, float limit)
{
    float farthest = 0.0f;
    for (int index = 0; index < count; ++index)
    {
        const float distance = DistanceSquared(centre, points[index]);
        // A tie counts as a failure too, so the search moves only when the radius really shrinks.
        if (distance >= limit)
        {
            return -1.0f;
        }
        farthest = std::max(farthest, distance);
    }
    return farthest;
}
}  // namespace

const zlBoundingVolume zlBoundingVolumeZero(zlBoundingVolumeType_Zero);
const zlBoundingVolume zlBoundingVolumeInfinite(zlBoundingVolumeType_Infinite);

zlBoundingVolume::zlBoundingVolume(zlBoundingVolumeType type)
{
    switch (type)
    {
    case zlBoundingVolumeType_Infinite:
        m_radius = c_infiniteRadius;
        break;
    case zlBoundingVolumeType_Zero:
        m_radius = c_zeroRadius;
        break;
    case zlBoundingVolumeType_Sphere:
        m_radius = 0.0f;
        break;
    }
}

zlBoundingVolumeType zlBoundingVolume::GetType() const
{
    if (m_radius == c_infiniteRadius)
    {
        return zlBoundingVolumeType_Infinite;
    }
    return m_radius >= 0.0f ? zlBoundingVolumeType_Sphere : zlBoundingVolumeType_Zero;
}

void zlBoundingVolume::Scale(float factor)
{
    // Scaling a marker radius would change the type that GetType reads from it.
    if (IsSphere())
    {
        m_radius *= factor;
    }
}

void zlBoundingVolume::Transform(const mlTransform& transform)
{
    if (IsSphere())
    {
        m_centre = transform.TransformPoint(m_centre);
        // A mirroring transform has a negative scale; without the absolute value the sphere would
        // turn into a zero volume.
        m_radius *= std::fabs(transform.GetScale());
    }
}

bool zlBoundingVolume::Contains(const mlVector3D& point) const
{
    return DistanceSquared(m_centre, point) <= m_radius * m_radius;
}

// One sphere lies in another when the distance between centres is at most the difference of the
// radii. With radii 5 and 2 the room is 3: centres 3 apart pass, 4 apart fail.
bool zlBoundingVolume::Contains(const zlBoundingVolume& other) const
{
    if (IsInfinite() || other.IsZero())
    {
        return true;
    }
    if (IsZero() || other.IsInfinite())
    {
        return false;
    }
    const float room = m_radius - other.m_radius;
    // Must come before the squaring below, which would make a negative room look positive.
    if (room < 0.0f)
    {
        return false;
    }
    return DistanceSquared(m_centre, other.m_centre) <= room * room;
}

float zlBoundingVolume::GetDistanceTo(const mlVector3D& point) const
{
    const float distanceSquared = DistanceSquared(m_centre, point);
    if (distanceSquared < m_radius * m_radius)
    {
        return 0.0f;
    }
    return std::sqrt(distanceSquared) - m_radius;
}

void zlBoundingVolume::Merge(const zlBoundingVolume& other)
{
    if (IsZero())
    {
        *this = other;
        return;
    }
    if (Contains(other))
    {
        return;
    }
    if (other.Contains(*this))
    {
        *this = other;
        return;
    }
    if (other.IsZero())
    {
        return;
    }
    float distance = std::sqrt(DistanceSquared(m_centre, other.m_centre));
    // Keeps the division defined. Spheres that share a centre normally return above, since the
    // larger contains the smaller.
    if (distance == 0.0f)
    {
        distance = c_smallestMergeDistance;
    }
    // The new sphere spans both far ends on the line through the centres. With centres 10 apart
    // and radii 2 and 4, `along` is 0.6, so the centre moves 6 and the radius is 8, or 8.008 with
    // the margin.
    const float along = 0.5f * (distance + other.m_radius - m_radius) / distance;
    m_centre = m_centre + (other.m_centre - m_centre) * along;
    m_radius = 0.5f * (distance + m_radius + other.m_radius) * c_mergedRadiusMargin;
}

// Takes the middle of the bounding box, then the distance to the farthest point. Points at x = 0
// and x = 10 give centre 5 and radius 5.05. A single point gives a sphere of radius 0, not a zero
// volume.
void zlBoundingVolume::GenerateVolume(int count, const mlVector3D* points)
{
    if (count <= 0)
    {
        *this = zlBoundingVolume(zlBoundingVolumeType_Zero);
        return;
    }
    mlVector3D lowest(c_largestCoordinate, c_largestCoordinate, c_largestCoordinate);
    mlVector3D highest(-c_largestCoordinate, -c_largestCoordinate, -c_largestCoordinate);
    for (int index = 0; index < count; ++index)
    {
        const mlVector3D& point = points[index];
        lowest.Set(std::min(lowest.x, point.x), std::min(lowest.y, point.y), std::min(lowest.z, point.z));
        highest.Set(std::max(highest.x, point.x), std::max(highest.y, point.y), std::max(highest.z, point.z));
    }
    m_centre = (lowest + highest) * 0.5f;
    float farthest = 0.0f;
    for (int index = 0; index < count; ++index)
    {
        farthest = std::max(farthest, DistanceSquared(m_centre, points[index]));
    }
    m_radius = (farthest > 0.0f ? std::sqrt(farthest) : farthest) * c_generatedRadiusMargin;
}

void zlBoundingVolume::GenerateVolumeSlow(int count, const mlVector3D* points)
{
    GenerateVolume(count, points);
    if (count <= 1 || !std::isfinite(m_radius))
    {
        return;  // Huge coordinates overflow the radius; the search could never shrink its step then.
    }

    mlVector3D centre = m_centre;
    float radius = m_radius;
    float bestSquared = radius * radius;
    float step = radius * 0.5f;
    // Happens when all points coincide; no candidate can win then, and the step just shrinks until
    // the loop ends.
    if (step <= 0.0f)
    {
        step = c_searchFirstStep;
    }

    int wins = 0;
    for (;;)
    {
        bool won = false;
        // Kept apart from `centre` so that all 26 neighbours of a round are measured from the same
        // place.
        mlVector3D winner = centre;
        for (int dx = -1; dx <= 1; ++dx)
        {
            for (int dy = -1; dy <= 1; ++dy)
            {
                for (int dz = -1; dz <= 1; ++dz)
                {
                    if (dx == 0 && dy == 0 && dz == 0)
                    {
                        continue;
                    }
                    const mlVector3D candidate =
                        centre +
                        mlVector3D(static_cast<float>(dx), static_cast<float>(dy), static_cast<float>(dz)) * step;
                    // The best so far is the limit, so each later winner in the round must beat
                    // the earlier ones.
                    const float farthest = FarthestSquared(candidate, count, points, bestSquared);
                    if (farthest >= 0.0f)
                    {
                        bestSquared = farthest;
                        winner = candidate;
                        won = true;
                    }
                }
            }
        }

        if (won)
        {
            centre = winner;
            radius = std::sqrt(bestSquared);
            // The first 50 wins in a row keep the step; the 51st falls through and shrinks it,
            // which bounds the rounds spent at one step.
            if (++wins < c_searchWinsBeforeShrink)
            {
                continue;
            }
        }
        step *= c_searchStepShrink;
        wins = 0;
        if (!(step > c_searchSmallestStep))
        {
            break;
        }
    }
    m_centre = centre;
    // The searched radius only just reaches the farthest point, so a small fixed margin is added.
    m_radius = radius + c_searchRadiusMargin;
}
