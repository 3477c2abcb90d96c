/*
 * Classifies points and whole boxes against a box in its normalised frame, where its faces lie at
 * -1 and 1 on each axis. An outcode holds one bit for each face that something lies beyond.
 * BuildOutcode needs only the matrix, while BuildPointCache also derives the other box's eight
 * corners from it, each with its own outcode.
 */
#include "PL_CollisionBoxCache.h"

#include "PL_CollisionMaths.h"
#include "PL_CollisionTestCase.h"

uint32_t plCollisionGetOutcode(const mlVector3D& point)
{
    uint32_t outcode = 0;
    // The comparisons are strict, so a point exactly on a face counts as inside.
    outcode |= point.x > 1.0f ? plCollisionOutcode_PositiveX : 0u;
    outcode |= point.x < -1.0f ? plCollisionOutcode_NegativeX : 0u;
    outcode |= point.y > 1.0f ? plCollisionOutcode_PositiveY : 0u;
    outcode |= point.y < -1.0f ? plCollisionOutcode_NegativeY : 0u;
    outcode |= point.z > 1.0f ? plCollisionOutcode_PositiveZ : 0u;
    outcode |= point.z < -1.0f ? plCollisionOutcode_NegativeZ : 0u;
    return outcode;
}

void plCollisionBoxCache::BuildOutcode()
{
    const mlVector3D& centre = m_matrix.GetTranslation();
    // The other box's half extent along each axis of this box's frame, plus this box's own 1.
    const mlVector3D reach{
        plAbsolute(m_matrix.row[0].x) + plAbsolute(m_matrix.row[1].x) + plAbsolute(m_matrix.row[2].x) + 1.0f,
        plAbsolute(m_matrix.row[0].y) + plAbsolute(m_matrix.row[1].y) + plAbsolute(m_matrix.row[2].y) + 1.0f,
        plAbsolute(m_matrix.row[0].z) + plAbsolute(m_matrix.row[1].z) + plAbsolute(m_matrix.row[2].z) + 1.0f};
    // A bit is set only when a gap remains: with both half extents 1 and no rotation the reach is
    // 2, so a centre at x = 2.5 sets +x, while touching boxes at x = 2 set nothing.
    m_outcode = 0;
    m_outcode |= centre.x - reach.x > 0.0f ? plCollisionOutcode_PositiveX : 0u;
    m_outcode |= centre.x + reach.x < 0.0f ? plCollisionOutcode_NegativeX : 0u;
    m_outcode |= centre.y - reach.y > 0.0f ? plCollisionOutcode_PositiveY : 0u;
    m_outcode |= centre.y + reach.y < 0.0f ? plCollisionOutcode_NegativeY : 0u;
    m_outcode |= centre.z - reach.z > 0.0f ? plCollisionOutcode_PositiveZ : 0u;
    m_outcode |= centre.z + reach.z < 0.0f ? plCollisionOutcode_NegativeZ : 0u;
}

void plCollisionTestCase::BuildPointCache(plCollisionBoxCache& cache)
{
    const mlVector3D& x = cache.m_matrix.row[0];
    const mlVector3D& y = cache.m_matrix.row[1];
    const mlVector3D& z = cache.m_matrix.row[2];
    plCollisionBoxPointCache* points = cache.m_points;
    // Each corner from a neighbour, one axis flipped at a time, in the box's corner numbering.
    points[0].m_point = cache.m_matrix.GetTranslation() + x + y + z;
    // Each line reads a corner written before it, so the order matters. Index bits 0, 1 and 2
    // stand for the negative x, y and z side: corner 5 is (-, +, -).
    points[1].m_point = points[0].m_point - x * 2.0f;
    points[3].m_point = points[1].m_point - y * 2.0f;
    points[2].m_point = points[3].m_point + x * 2.0f;
    points[6].m_point = points[2].m_point - z * 2.0f;
    points[4].m_point = points[6].m_point + y * 2.0f;
    points[5].m_point = points[4].m_point - x * 2.0f;
    points[7].m_point = points[5].m_point - y * 2.0f;
    for (plCollisionBoxPointCache& point : cache.m_points)
    {
        point.m_outcode = plCollisionGetOutcode(point.m_point);
    }
}
