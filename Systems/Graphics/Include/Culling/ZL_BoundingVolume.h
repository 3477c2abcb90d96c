#pragma once

#include "ML_Transform.h"
#include "ML_Vector3D.h"

enum zlBoundingVolumeType
{
    zlBoundingVolumeType_Infinite = 0,
    zlBoundingVolumeType_Zero = 1,
    zlBoundingVolumeType_Sphere = 2,
};

/// A sphere around a node's content, in that node's frame.
/// The radius also tells the kind: exactly c_infiniteRadius is unbounded, anything that is not >= 0 (negative or
/// not a number) is empty, the rest is a sphere. Files and callers rely on that code, so it is kept as it is.
class zlBoundingVolume
{
public:
    static constexpr float c_infiniteRadius = 3.4028235e37f;
    static constexpr float c_zeroRadius = -1.0f;

    /// The zero kind.
    zlBoundingVolume() = default;
    /// Centre at the origin, radius c_infiniteRadius, c_zeroRadius or 0 for the sphere kind.
    explicit zlBoundingVolume(zlBoundingVolumeType type);
    zlBoundingVolume(const mlVector3D& centre, float radius) : m_centre(centre), m_radius(radius) {}

    zlBoundingVolumeType GetType() const;
    bool IsInfinite() const { return m_radius == c_infiniteRadius; }
    bool IsSphere() const { return m_radius >= 0.0f && m_radius != c_infiniteRadius; }
    bool IsZero() const { return !(m_radius >= 0.0f); }

    const mlVector3D& GetSphereCentre() const { return m_centre; }
    float GetSphereRadius() const { return m_radius; }
    void SetSphereCentre(const mlVector3D& centre) { m_centre = centre; }
    /// The radius code sets the kind.
    void SetSphereRadius(float radius) { m_radius = radius; }

    /// A sphere's radius times `factor`; other kinds stay.
    void Scale(float factor);
    /// A sphere's centre moved as a point by `transform`, its radius times |scale|; other kinds stay.
    void Transform(const mlTransform& transform);

    /// Squared distance to the centre <= squared radius, whatever the kind: callers pass spheres.
    bool Contains(const mlVector3D& point) const;
    /// Infinite holds everything, zero is held by everything, otherwise sphere inside sphere.
    bool Contains(const zlBoundingVolume& other) const;
    /// 0 inside the sphere, else the distance from its surface. Uses the radius as it stands.
    float GetDistanceTo(const mlVector3D& point) const;

    /// Grows to hold `other` too, with 0.1% to spare so that rounding cannot leave it outside.
    void Merge(const zlBoundingVolume& other);

    /// The box's centre and 1.01 times the farthest point's distance; zero kind for no points.
    void GenerateVolume(int count, const mlVector3D* points);
    /// A pattern search from GenerateVolume's sphere for a smaller one; much slower, for tools.
    void GenerateVolumeSlow(int count, const mlVector3D* points);

private:
    mlVector3D m_centre{0.0f, 0.0f, 0.0f};
    float m_radius = c_zeroRadius;
};

/// The two shared volumes that reset node volumes, built by static initialisation.
extern const zlBoundingVolume zlBoundingVolumeZero;
extern const zlBoundingVolume zlBoundingVolumeInfinite;
