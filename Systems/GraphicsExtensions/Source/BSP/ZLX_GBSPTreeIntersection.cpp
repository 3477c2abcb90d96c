#include "ZLX_GBSPTree.h"

namespace
{
mlVector3D Position(const zlPrimitiveVertex& vertex)
{
    return {vertex.x, vertex.y, vertex.z};
}

mlVector3D Normalised(mlVector3D vector)
{
    vector.Normalise();
    return vector;
}

/// Distance of `point` from the plane through the edge from `from` to `to` that stands perpendicular to the
/// polygon of normal `normal`; its sign tells the side.
float EdgeDistance(const mlVector3D& from, const mlVector3D& to, const mlVector3D& normal, const mlVector3D& point)
{
    const mlVector3D tip = from + normal;
    const mlVector3D edgeNormal = Normalised(mlVectorCross(to - tip, from - tip));
    return edgeNormal * point - edgeNormal * from;
}

/// The point of the segment's line in the plane, where its plane values go from `startSide` to `endSide`.
mlVector3D Crossing(const mlVector3D& start, const mlVector3D& end, float startSide, float endSide)
{
    return mlInterpolate(startSide / (startSide - endSide), start, end);
}
}  // namespace

zlxGBSPIntersection zlxGBSPTree::FindIntersection(const mlVector3D& start, const mlVector3D& end, float radius) const
{
    return FindIntersection(m_rootIndex, start, end, radius);
}

zlxGBSPIntersection zlxGBSPTree::FindIntersection(int id, const mlVector3D& start, const mlVector3D& end,
                                                  float radius) const
{
    if (const zlxGBSPNode* node = GetNode(id))
    {
        return FindIntersection(*node, start, end, radius);
    }
    if (const zlxGBSPLeaf* leaf = GetLeaf(id))
    {
        return FindIntersection(*leaf, start, end, radius);
    }
    return {};
}

zlxGBSPIntersection zlxGBSPTree::FindIntersection(const zlxGBSPNode& node, const mlVector3D& start,
                                                  const mlVector3D& end, float radius) const
{
    const float startSide = node.Side(start);
    const float endSide = node.Side(end);
    if (startSide < -radius && endSide < -radius)
    {
        return FindIntersection(node.m_outside, start, end, radius);
    }
    if (startSide > radius && endSide > radius)
    {
        return FindIntersection(node.m_inside, start, end, radius);
    }

    // The segment reaches into the slab around the plane: the start's side, the node's polygon, the other side.
    const bool startOutside = startSide < radius;
    const int32_t nearChild = startOutside ? node.m_outside : node.m_inside;
    const int32_t farChild = startOutside ? node.m_inside : node.m_outside;
    if (zlxGBSPIntersection nearHit = FindIntersection(nearChild, start, end, radius); nearHit.m_hit)
    {
        return nearHit;
    }
    // A sphere at rest, or moving along the plane, has no crossing point: only the children can answer.
    if (startSide != endSide)
    {
        const mlVector3D point = Crossing(start, end, startSide, endSide);
        zlxGBSPIntersection hit = FindIntersectionWithIntersectionPoint(node.m_polygon, point, node.Normal(), radius);
        if (hit.m_hit)
        {
            if (GetLeaf(hit.m_id) == nullptr)
            {
                hit.m_id = zlxGBSPNodeID(static_cast<int>(&node - m_nodes.get()));
            }
            return hit;
        }
    }
    return FindIntersection(farChild, start, end, radius);
}

zlxGBSPIntersection zlxGBSPTree::FindIntersection(const zlxGBSPLeaf& leaf, const mlVector3D& start,
                                                  const mlVector3D& end, float radius) const
{
    if (leaf.m_vertexCount < 3)
    {
        return {};  // no plane to cross
    }
    const mlVector3D v0 = Position(leaf.m_vertices[0]);
    const mlVector3D v1 = Position(leaf.m_vertices[1]);
    const mlVector3D v2 = Position(leaf.m_vertices[2]);
    const mlVector3D normal = Normalised(mlVectorCross(v1 - v2, v0 - v2));
    const float height = v0 * normal;
    const float startSide = normal * start - height;
    const float endSide = normal * end - height;
    if ((startSide > radius && endSide > radius) || (startSide < -radius && endSide < -radius) || startSide == endSide)
    {
        return {};
    }
    return FindIntersectionWithIntersectionPoint(leaf, Crossing(start, end, startSide, endSide), normal, radius);
}

zlxGBSPIntersection zlxGBSPTree::FindIntersectionWithIntersectionPoint(const zlxGBSPLeaf& first,
                                                                       const mlVector3D& point,
                                                                       const mlVector3D& normal, float radius) const
{
    // The polygons of a chain share one plane, so each is tested at the same point. Chains reachable from the
    // root cannot loop (reading checks), and a walk is cut off after as many steps as there are leaves.
    int steps = 0;
    for (const zlxGBSPLeaf* leaf = &first; leaf != nullptr && steps <= m_leafCount; leaf = ChainNext(*leaf), ++steps)
    {
        const int count = leaf->m_vertexCount;
        if (count < 3)
        {
            continue;  // nothing to hit; polygons of one or two vertices and empty ones pass the test on
        }
        const zlBoundingVolume& sphere = leaf->m_boundingVolume;
        const float reach = radius + sphere.GetSphereRadius();
        if (!((point - sphere.GetSphereCentre()).MagnitudeSquared() < reach * reach))
        {
            continue;
        }
        mlVector3D a = Position(leaf->m_vertices[0]);
        mlVector3D b = Position(leaf->m_vertices[1]);
        mlVector3D c = Position(leaf->m_vertices[2]);
        float w = EdgeDistance(a, b, normal, point);
        float u = EdgeDistance(b, c, normal, point);
        float v = EdgeDistance(c, a, normal, point);
        for (int triangle = 0;; ++triangle)
        {
            // The edge a triangle shares with the one before was tested there already; a point exactly on it
            // belongs to both, so that a ray through a diagonal does not slip between them.
            const bool onSharedEdge = triangle > 0 && w == 0.0f;
            const bool inside = ((w < radius || onSharedEdge) && u < radius && v < radius) ||
                                ((w > -radius || onSharedEdge) && u > -radius && v > -radius);
            if (inside)
            {
                zlxGBSPIntersection hit;
                hit.m_a = a;
                hit.m_b = b;
                hit.m_c = c;
                hit.m_contactPoint = point;
                hit.m_surfaceNormal = normal;
                const int index = LeafIndex(*leaf);
                hit.m_id = index >= 0 ? zlxGBSPLeafID(index) : 0;
                hit.m_hit = true;
                return hit;
            }
            if (triangle + 3 >= count)
            {
                break;
            }
            const mlVector3D next = Position(leaf->m_vertices[triangle + 3]);
            if (triangle % 2 == 0)
            {
                a = c;
                w = -u;
            }
            else
            {
                b = c;
                w = -v;
            }
            c = next;
            u = EdgeDistance(b, c, normal, point);
            v = EdgeDistance(c, a, normal, point);
        }
    }
    return {};
}
