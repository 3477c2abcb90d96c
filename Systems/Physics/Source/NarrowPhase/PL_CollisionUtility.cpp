/*
 * Tests a 2D segment against an axis-aligned rectangle by giving each end one bit per side it lies
 * beyond.
 */
#include "PL_CollisionUtility.h"

namespace
{
enum QuadOutcode : unsigned
{
    QuadOutcode_AboveMaxX = 0x1,
    QuadOutcode_BelowMinX = 0x2,
    QuadOutcode_AboveMaxY = 0x4,
    QuadOutcode_BelowMinY = 0x8,
};

// The comparisons are strict, so a point exactly on a limit sets no bit and counts as inside.
unsigned Outcode(const mlVector2D& point, const mlVector2D& max, const mlVector2D& min)
{
    unsigned outcode = 0;
    outcode |= point.x > max.x ? QuadOutcode_AboveMaxX : 0u;
    outcode |= point.x < min.x ? QuadOutcode_BelowMinX : 0u;
    outcode |= point.y > max.y ? QuadOutcode_AboveMaxY : 0u;
    outcode |= point.y < min.y ? QuadOutcode_BelowMinY : 0u;
    return outcode;
}
}  // namespace

bool plCollisionUtility::LineSegmentInsideQuad(const mlVector2D& p0, const mlVector2D& p1, const mlVector2D& max,
                                               const mlVector2D& min)
{
    const unsigned start = Outcode(p0, max, min);
    if (start == 0)
    {
        return true;
    }
    const unsigned end = Outcode(p1, max, min);
    // Ends that share a bit lie beyond the same side: with limits 0 and 1, (2, 0.5) gives 0x1 and
    // (3, 2) gives 0x5, which share 0x1.
    return end == 0 || (start & end) == 0;
}
