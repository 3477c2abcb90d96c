/*
 * Implements a box that keeps its centre, half extents, eight corners and six outward planes side
 * by side, so that tests need not derive them. RebuildData sets all of them from two corners, and
 * RebuildAboutAxes renews corners and plane distances after a change of centre or size.
 * TransformFrom places the box from an untransformed source, after which the plane normals 0 to 2
 * serve as its axes. The line, point and box-against-box queries read these values, so whatever
 * changes one of them must bring the others into step.
 */
#include "PL_CollisionModelBox.h"

#include "PL_CollisionMaths.h"
#include "QL_Serialiser.h"

namespace
{
/// The corners that each edge joins.
constexpr int c_edgePointA[plCollisionModelBox::c_edgeCount] = {0, 0, 0, 1, 1, 2, 2, 3, 4, 4, 5, 6};
// The two corners of an edge differ in a single bit, which names the axis the edge runs along:
// edge 3 joins corners 1 and 3, which differ by 2, so it runs along y.
constexpr int c_edgePointB[plCollisionModelBox::c_edgeCount] = {1, 2, 4, 3, 5, 3, 6, 7, 5, 6, 7, 7};

/// Each edge's normal in box axes, pointing from the edge into the box.
constexpr float c_halfRoot2 = 0.7071f;
// In the order of the edge tables above. Edge 0 joins corners 0 and 1, both at high y and high z,
// so its normal points towards low y and low z.
constexpr mlVector3D c_edgeNormals[plCollisionModelBox::c_edgeCount] = {
    {0.0f, -c_halfRoot2, -c_halfRoot2}, {-c_halfRoot2, 0.0f, -c_halfRoot2}, {-c_halfRoot2, -c_halfRoot2, 0.0f},
    {c_halfRoot2, 0.0f, -c_halfRoot2},  {c_halfRoot2, -c_halfRoot2, 0.0f},  {0.0f, c_halfRoot2, -c_halfRoot2},
    {-c_halfRoot2, c_halfRoot2, 0.0f},  {c_halfRoot2, c_halfRoot2, 0.0f},   {0.0f, -c_halfRoot2, c_halfRoot2},
    {-c_halfRoot2, 0.0f, c_halfRoot2},  {c_halfRoot2, 0.0f, c_halfRoot2},   {0.0f, c_halfRoot2, c_halfRoot2},
};

/// GetEdgeNormal's answer, which the next call overwrites.
constinit mlVector3D s_edgeNormal;

// Planes 0 to 2 face the positive axes, and each plane's opposite is three places on.
constexpr mlVector3D c_worldAxes[plCollisionModelBox::c_planeCount] = {
    {1.0f, 0.0f, 0.0f},  {0.0f, 1.0f, 0.0f},  {0.0f, 0.0f, 1.0f},
    {-1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, -1.0f},
};

/// Corner `index`: per axis the low coordinate when the axis's bit is set, else the high one.
mlVector3D Corner(int index, const mlVector3D& low, const mlVector3D& high)
{
    // Index 5 has the bits for x and z set, giving low x, high y and low z. Corner 0 is high on
    // every axis and corner 7 low on every axis.
    return {(index & 1) != 0 ? low.x : high.x, (index & 2) != 0 ? low.y : high.y, (index & 4) != 0 ? low.z : high.z};
}

/// The corners where the planes 0 to 2 and 3 to 5 of any model meet.
void MinMaxCornersOf(const plCollisionModel& model, mlVector3D& minimum, mlVector3D& maximum)
{
    maximum.SetZero();
    minimum.SetZero();
    for (int axis = 0; axis < plAxisCount; ++axis)
    {
        const plCollisionPlane& high = model.GetPlane(axis);
        const plCollisionPlane& low = model.GetPlane(axis + plCollisionModelBox::c_oppositePlane);
        // Three planes at right angles meet at the sum of normal x distance: distances 2, 3 and 4
        // along x, y and z give the corner (2, 3, 4).
        maximum += high.m_normal * high.m_d;
        minimum += low.m_normal * low.m_d;
    }
}

/// How far a box reaches along a plane's normal from its centre.
float ReachAlong(const mlVector3D& normal, const plCollisionModelBox& box)
{
    // Adds up the half extents as projected on the normal. Radii (1, 2, 3) in an unturned box and
    // the normal (0.6, 0.8, 0) give 0.6 + 1.6 + 0 = 2.2.
    const mlVector3D& radii = box.GetRadii();
    return radii.x * plAbsolute(normal * box.GetPlane(0).m_normal) +
           radii.y * plAbsolute(normal * box.GetPlane(1).m_normal) +
           radii.z * plAbsolute(normal * box.GetPlane(2).m_normal);
}
}  // namespace

plCollisionModelBox::plCollisionModelBox()
{
    RebuildData({-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f});
    m_radius = 0.0f;  // stored data relies on the default box having no bounding radius
}

plCollisionModelBox::plCollisionModelBox(const mlVector3D& firstCorner, const mlVector3D& secondCorner)
{
    RebuildData(firstCorner, secondCorner);
}

void plCollisionModelBox::Initialise(const plCollisionModelInitialiseData& data)
{
    RebuildData(data.m_firstCorner, data.m_secondCorner);
}

// Takes the low corner first; the other way round the half extents would come out negative. From
// (0, 0, 0) and (2, 4, 4) it makes the centre (1, 2, 2), the radii (1, 2, 2) and a bounding radius
// of 3. Any turn the box had is lost, as the normals return to the world axes.
void plCollisionModelBox::RebuildData(const mlVector3D& firstCorner, const mlVector3D& secondCorner)
{
    const mlVector3D diagonal = secondCorner - firstCorner;
    m_centre = (firstCorner + secondCorner) * 0.5f;
    m_radius = 0.5f * diagonal.Magnitude();
    m_radii = diagonal * 0.5f;
    SetInverseRadii();
    for (int corner = 0; corner < c_pointCount; ++corner)
    {
        m_points[corner] = Corner(corner, firstCorner, secondCorner);
    }
    for (int plane = 0; plane < c_planeCount; ++plane)
    {
        m_planes[plane].m_normal = c_worldAxes[plane];
        // On the low side the normal points down the axis, so the distance is the negated
        // coordinate: a low x of 2 is stored as -2.
        m_planes[plane].m_d = c_worldAxes[plane] * (plane < c_oppositePlane ? secondCorner : firstCorner);
    }
}

// Reads m_centre, m_radii and the present normals, so callers set the centre and radii first. The
// normals themselves stay as they are.
void plCollisionModelBox::RebuildAboutAxes()
{
    const mlVector3D extent =
        m_planes[0].m_normal * m_radii.x + m_planes[1].m_normal * m_radii.y + m_planes[2].m_normal * m_radii.z;
    const mlVector3D minimum = m_centre - extent;
    const mlVector3D maximum = m_centre + extent;
    for (int corner = 0; corner < c_pointCount; ++corner)
    {
        m_points[corner] = Corner(corner, minimum, maximum);
    }
    for (int plane = 0; plane < c_planeCount; ++plane)
    {
        m_planes[plane].m_d = m_planes[plane].m_normal * (plane < c_oppositePlane ? maximum : minimum);
    }
}

void plCollisionModelBox::SetInverseRadii()
{
    // A half extent of zero gives an infinite inverse, which GetCacheMatrix would carry into its
    // result.
    m_ooRadii = {1.0f / m_radii.x, 1.0f / m_radii.y, 1.0f / m_radii.z};
}

void plCollisionModelBox::SetCenter(const mlVector3D& centre)
{
    m_centre = centre;
    RebuildAboutAxes();
}

void plCollisionModelBox::SetRadii(const mlVector3D& radii)
{
    m_radius = radii.Magnitude();
    m_radii = radii;
    SetInverseRadii();
    RebuildAboutAxes();
}

// The argument becomes the half extent on each axis, not the bounding radius: 2 makes a cube of
// side 4 whose m_radius is about 3.46.
void plCollisionModelBox::SetRadius(float radius)
{
    m_radii = {radius, radius, radius};
    m_radius = m_radii.Magnitude();
    SetInverseRadii();
    RebuildAboutAxes();
}

void plCollisionModelBox::TransformCoordinates(const mlTransform& transform)
{
    m_centre = transform.TransformPoint(m_centre);
    const mlVector3D axisX = transform.TransformVector({m_radii.x, 0.0f, 0.0f});
    const mlVector3D axisY = transform.TransformVector({0.0f, m_radii.y, 0.0f});
    const mlVector3D axisZ = transform.TransformVector({0.0f, 0.0f, m_radii.z});
    // Summing the absolute parts gives the half extents of the upright box that encloses the
    // transformed one. Radii (2, 1, 1) turned 45 degrees about z become about (2.12, 2.12, 1), so
    // repeated turns make the box grow.
    m_radii = {plAbsolute(axisX.x) + plAbsolute(axisY.x) + plAbsolute(axisZ.x),
               plAbsolute(axisX.y) + plAbsolute(axisY.y) + plAbsolute(axisZ.y),
               plAbsolute(axisX.z) + plAbsolute(axisY.z) + plAbsolute(axisZ.z)};
    m_radius = m_radii.Magnitude();
    SetInverseRadii();
    RebuildAboutAxes();
}

// The caller owns the new box. Its bounding radius is worked out from the corners, even when the
// source is a default box that has none.
plCollisionModel* plCollisionModelBox::CreateCopy() const
{
    auto* copy = new plCollisionModelBox();
    copy->RebuildData(m_points[c_minimumCorner], m_points[c_maximumCorner]);
    return copy;
}

void plCollisionModelBox::CopySize(const plCollisionModel* source, float scale)
{
    mlVector3D minimum;
    mlVector3D maximum;
    MinMaxCornersOf(*source, minimum, maximum);
    // Scales the corners about the origin, so the centre moves as well: a box from 1 to 3 on each
    // axis, scaled by 2, runs from 2 to 6 and its centre goes from 2 to 4.
    RebuildData(minimum * scale, maximum * scale);
}

// Finds the two faces that the line passes through, with t running from 0 at `from` to 1 at `to`.
// For a box from -1 to 1 and a line along x from -2 to 2, plane 3 is crossed at 0.25 and plane 0
// at 0.75, so the result is {3, 0, 0.25, 0.75}.
bool plCollisionModelBox::GetLineIntersection(plLineIntersectionResult& result, const mlVector3D& from,
                                              const mlVector3D& to) const
{
    for (const plCollisionPlane& plane : m_planes)
    {
        // Quick way out when both ends lie beyond one face. A start exactly on the face counts as
        // beyond it, so a line leaving from the surface is a miss.
        if (plane.m_normal * from >= plane.m_d && plane.m_normal * to > plane.m_d)
        {
            return false;
        }
    }

    const mlVector3D direction = to - from;
    int recorded = 0;
    int planeA = -1;
    int planeB = -1;
    float tA = 0.0f;
    float tB = 0.0f;
    for (int plane = 0; plane < c_planeCount; ++plane)
    {
        const float approach = direction * m_planes[plane].m_normal;
        // A line parallel to the face never crosses it, and the division below would be by zero. A
        // segment of zero length skips all six faces and so misses, even inside the box.
        if (approach == 0.0f)
        {
            continue;
        }
        const float t = (m_planes[plane].m_d - m_planes[plane].m_normal * from) / approach;
        const mlVector3D point = from + direction * t;
        bool onFace = true;
        for (int other = 0; other < c_planeCount && onFace; ++other)
        {
            // Points on the border of another face still count, which is how a line through an
            // edge comes to be recorded by more than two faces.
            onFace = other == plane || m_planes[other].m_normal * point <= m_planes[other].m_d;
        }
        if (!onFace)
        {
            continue;
        }
        if (recorded == 0)
        {
            planeA = plane;
            tA = t;
        }
        else
        {
            // A third crossing overwrites the second, which does no harm because the count then
            // rules out a hit.
            planeB = plane;
            tB = t;
        }
        ++recorded;
    }

    // Through an edge or a corner more than two faces record the crossing: that counts as a miss.
    if (recorded != 2 || (tA > 1.0f && tB > 1.0f) || (tA < 0.0f && tB < 0.0f))
    {
        return false;
    }
    // Puts the entry first. It is negative when the segment starts inside the box, and the exit is
    // above 1 when it ends inside.
    if (tA <= tB)
    {
        result = {planeA, planeB, tA, tB};
    }
    else
    {
        result = {planeB, planeA, tB, tA};
    }
    return true;
}

bool plCollisionModelBox::IsPointInModel(const mlVector3D& point) const
{
    for (const plCollisionPlane& plane : m_planes)
    {
        // Points exactly on a face are inside.
        if (plane.m_normal * point > plane.m_d)
        {
            return false;
        }
    }
    return true;
}

void plCollisionModelBox::TransformFrom(const mlMatrix3x4& matrix, const plCollisionModel& source)
{
    // The source must be a box, as the cast is not checked.
    const auto& box = static_cast<const plCollisionModelBox&>(source);
    // The sizes seldom need copying when the same source is used again, so the inverse and
    // bounding radii are taken over only when the half extents differ.
    if (m_radii != box.m_radii)
    {
        m_radii = box.m_radii;
        m_ooRadii = box.m_ooRadii;
        m_radius = box.m_radius;
    }
    m_centre = matrix.TransformPoint(box.m_centre);
    matrix.TransformPoints(m_points, box.m_points, c_pointCount);
    for (int axis = 0; axis < plAxisCount; ++axis)
    {
        // The matrix rows become the face normals directly, so the source's own faces must lie
        // along its axes, and the rows must have unit length for the distances to hold.
        const mlVector3D& normal = matrix.row[axis];
        const float d = normal * m_points[c_maximumCorner];
        m_planes[axis] = {d, normal};
        // The low face lies two half extents below the high one, and its normal is turned round.
        // With d = 5 and a half extent of 1 it sits at 3 and is stored as 2 - 5 = -3.
        m_planes[axis + c_oppositePlane] = {2.0f * plComponent(m_radii, axis) - d, -normal};
    }
}

void plCollisionModelBox::Translate(const mlVector3D& offset)
{
    for (mlVector3D& point : m_points)
    {
        point += offset;
    }
    for (plCollisionPlane& plane : m_planes)
    {
        // The faces keep their directions, so each distance changes only by the part of the offset
        // along its normal.
        plane.m_d += plane.m_normal * offset;
    }
    m_centre += offset;
}

const mlVector3D& plCollisionModelBox::GetEdgeNormal(int index) const
{
    const mlVector3D& local = c_edgeNormals[index];
    // Turns the table's normal from box axes into world axes. The result sits in one shared
    // variable, so copy it before asking for a second edge, and do not call this from two threads
    // at once.
    s_edgeNormal = m_planes[0].m_normal * local.x + m_planes[1].m_normal * local.y + m_planes[2].m_normal * local.z;
    return s_edgeNormal;
}

int plCollisionModelBox::GetStaticEdgePointIndexA(int edge)
{
    return c_edgePointA[edge];
}

int plCollisionModelBox::GetStaticEdgePointIndexB(int edge)
{
    return c_edgePointB[edge];
}

// Positive in front of the face, negative on the box's side of it.
float plCollisionModelBox::GetPlaneDistance(int plane, const mlVector3D& point) const
{
    return m_planes[plane].m_normal * point - m_planes[plane].m_d;
}

const mlVector3D* plCollisionModelBox::GetLowestFourPoints(int index) const
{
    // Subtracting from the corner with all three bits set flips every bit, giving the diagonally
    // opposite corner: 1 goes with 6. At equal heights the opposite corner is chosen.
    const int opposite = c_minimumCorner - index;
    return m_points[index].z < m_points[opposite].z ? &m_points[index] : &m_points[opposite];
}

void plCollisionModelBox::GetMinMaxCorners(mlVector3D& minimum, mlVector3D& maximum) const
{
    MinMaxCornersOf(*this, minimum, maximum);
}

void plCollisionModelBox::GetCacheMatrix(mlMatrix3x4& out, const plCollisionModelBox& other) const
{
    for (int axis = 0; axis < plAxisCount; ++axis)
    {
        // Each row is one half axis of the other box, seen along this box's axes and measured in
        // this box's half extents. A half axis of length 1 along an axis where this box reaches 2
        // gives 0.5.
        const mlVector3D otherAxis = other.m_planes[axis].m_normal * plComponent(other.m_radii, axis);
        out.row[axis] = {m_ooRadii.x * (otherAxis * m_planes[0].m_normal),
                         m_ooRadii.y * (otherAxis * m_planes[1].m_normal),
                         m_ooRadii.z * (otherAxis * m_planes[2].m_normal)};
    }
    GetCacheMatrixTonly(out, other);
}

void plCollisionModelBox::GetCacheMatrixTonly(mlMatrix3x4& out, const plCollisionModelBox& other) const
{
    // Equals the offset between the centres in half extents, since each plane lies one half extent
    // from this centre. With this centre at 0, a half extent of 2 and the other centre at x = 3,
    // it is 1 + 0.5 x (3 - 2) = 1.5.
    out.SetTranslation({1.0f + m_ooRadii.x * GetPlaneDistance(0, other.m_centre),
                        1.0f + m_ooRadii.y * GetPlaneDistance(1, other.m_centre),
                        1.0f + m_ooRadii.z * GetPlaneDistance(2, other.m_centre)});
}

bool plCollisionModelBox::CheckPlanesAgainstBoxes(const plCollisionPlane& a, const plCollisionPlane& b,
                                                  const plCollisionModelBox& boxA, const plCollisionModelBox& boxB)
{
    // True when each box lies wholly in front of its plane. Touching is enough for the first box
    // but not for the second: with a reach of 1, a centre exactly 1 in front passes only for boxA.
    return a.m_normal * boxA.m_centre - a.m_d >= ReachAlong(a.m_normal, boxA) &&
           b.m_normal * boxB.m_centre - b.m_d > ReachAlong(b.m_normal, boxB);
}

void plCollisionModelBox::SerialiseData(qlSerialiser& serialiser)
{
    plCollisionModel::SerialiseData(serialiser);
    serialiser.TextFormatting("radii: (");
    serialiser.Serialise(m_radii.x);
    serialiser.Serialise(m_radii.y);
    serialiser.Serialise(m_radii.z);
    serialiser.TextFormatting(")");
    serialiser.TextNewLine();
    // Corners, planes and inverse radii are not stored, so they are made again from the centre and
    // half extents. This also replaces the bounding radius that the base class has just read.
    RebuildData(m_centre - m_radii, m_centre + m_radii);
}
