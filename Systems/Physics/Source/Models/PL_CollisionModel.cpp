/*
 * Implements the basic collision model, a sphere given by a centre and a radius, with line and
 * point tests, movement and serialisation. It also answers the questions about points, planes and
 * edges that shapes with faces are asked: the counts are zero and the getters return shared zero
 * values. Serialise wraps SerialiseData in a versioned block, and plCollisionModelBox extends
 * SerialiseData with its own fields.
 */
#include "PL_CollisionModel.h"

#include "PL_CollisionMaths.h"
#include "QL_Serialiser.h"

namespace
{
/// Below this squared length a segment has no direction: the quadratic's leading term is held here.
constexpr float c_smallestSquaredLength = 1e-6f;
/// IsPointInModel's allowance on the squared radius.
constexpr float c_pointInsideAllowance = 1.001f;

/// The "CollModel" block keeps a rebound and a friction that no model uses: readers drop them, and these are the
/// collision materials' defaults.
constexpr float c_storedRebound = 0.5f;
constexpr float c_storedFriction = 0.5f;

// Static, so that the references returned by the getters below stay valid after the call.
const mlVector3D s_zeroPoint;
const plCollisionPlane s_zeroPlane;

// The same calls serve reading and writing, which is why the vector is passed by non-const
// reference.
void SerialiseVector(qlSerialiser& serialiser, const char* opening, mlVector3D& vector)
{
    serialiser.TextFormatting(opening);
    serialiser.Serialise(vector.x);
    serialiser.Serialise(vector.y);
    serialiser.Serialise(vector.z);
    serialiser.TextFormatting(")");
    serialiser.TextNewLine();
}

void SerialiseFloat(qlSerialiser& serialiser, const char* label, float& value)
{
    serialiser.TextFormatting(label);
    serialiser.Serialise(value);
    serialiser.TextNewLine();
}
}  // namespace

void plCollisionModel::SetRadius(float radius)
{
    m_radius = radius;
}

void plCollisionModel::SetCenter(const mlVector3D& centre)
{
    m_centre = centre;
}

// Moves the centre only; a scale in the transform leaves the radius as it was.
void plCollisionModel::TransformCoordinates(const mlTransform& transform)
{
    m_centre = transform.TransformPoint(m_centre);
}

bool plCollisionModel::GetLineIntersection(plLineIntersectionResult& result, const mlVector3D& from,
                                           const mlVector3D& to) const
{
    const mlVector3D offset = from - m_centre;
    const mlVector3D direction = to - from;
    // Coefficients of |offset + t x direction|² = radius², with t running from 0 at `from` to 1 at
    // `to`. For a unit sphere at the origin and a line from x = -2 to x = 2, a = 16, b = -16 and c
    // = 3, which gives crossings at 0.25 and 0.75.
    const float a = direction * direction;
    const float b = 2.0f * (direction * offset);
    const float c = offset * offset - m_radius * m_radius;
    // c > 0 means that `from` lies outside the sphere, so together with the test of `to` neither
    // end is inside.
    if (a < c_smallestSquaredLength && c > 0.0f && !IsInsideSphere(to))
    {
        // A segment too short to have a direction meets the sphere only where one of its ends lies inside.
        return false;
    }
    float entry = 0.0f;
    float exit = 0.0f;
    if (!plSphereCrossing(a, b, c, c_smallestSquaredLength, entry, exit))
    {
        return false;
    }
    // A sphere has no faces, so both plane indices are -1.
    result = {-1, -1, entry, exit};
    return true;
}

bool plCollisionModel::IsInsideSphere(const mlVector3D& point) const
{
    const mlVector3D offset = point - m_centre;
    return offset * offset <= m_radius * m_radius;
}

// Slightly more generous than IsInsideSphere: with a radius of 10 the squared limit is 100.1, so
// points up to about 10.005 away still count.
bool plCollisionModel::IsPointInModel(const mlVector3D& point) const
{
    const mlVector3D offset = point - m_centre;
    return offset * offset <= m_radius * m_radius * c_pointInsideAllowance;
}

void plCollisionModel::TransformFrom(const mlMatrix3x4& matrix, const plCollisionModel& source)
{
    m_radius = source.m_radius;
    m_centre = matrix.TransformPoint(source.m_centre);
}

void plCollisionModel::Translate(const mlVector3D& offset)
{
    m_centre += offset;
}

// With a count of zero, loops over the points, and likewise over planes and edges, do nothing.
int plCollisionModel::GetPointCount() const
{
    return 0;
}

const mlVector3D& plCollisionModel::GetPoint(int) const
{
    return s_zeroPoint;
}

int plCollisionModel::GetPlaneCount() const
{
    return 0;
}

const plCollisionPlane& plCollisionModel::GetPlane(int) const
{
    return s_zeroPlane;
}

int plCollisionModel::GetEdgeCount() const
{
    return 0;
}

const mlVector3D& plCollisionModel::GetEdgeNormal(int) const
{
    return s_zeroPoint;
}

int plCollisionModel::GetEdgePointIndexA(int) const
{
    return 0;
}

int plCollisionModel::GetEdgePointIndexB(int) const
{
    return 0;
}

int plCollisionModel::GetCodeVersion() const
{
    return c_codeVersion;
}

void plCollisionModel::SerialiseData(qlSerialiser& serialiser)
{
    // The order of these fields is the stored format. The box's radii follow them, so nothing can
    // be moved or left out here without breaking stored data.
    SerialiseVector(serialiser, "center: (", m_centre);
    SerialiseFloat(serialiser, "Radius: ", m_radius);
    // Locals, so whatever is read into them is dropped when the function returns.
    float rebound = c_storedRebound;
    float friction = c_storedFriction;
    SerialiseFloat(serialiser, "Rebound: ", rebound);
    SerialiseFloat(serialiser, "Friction: ", friction);
}

void plCollisionModel::Serialise(qlSerialiser& serialiser)
{
    serialiser.BeginBlock("CollModel", nullptr);
    serialiser.TextFormatting("Version\t");
    int version = GetCodeVersion();
    serialiser.Serialise(version);
    serialiser.TextNewLine();
    if (version != c_codeVersion)
    {
        // A block of another version is passed over whole, and the model keeps the values it had.
        serialiser.SeekBlockEnd();
    }
    else
    {
        SerialiseData(serialiser);
    }
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
}
