/*
 * Turns triangles into a BSP tree by recursive splitting. Triangles that span a plane become
 * pieces, each a loop of vertices in edge order with its element number; loops are cut and sorted
 * while building, and put into strip order only when stored in a node or leaf. Each step takes the
 * first piece's plane, shares the others out between the plane and its two sides, recurses into
 * the sides, and finally fits a sphere round everything below the node. Nodes and leaves are
 * appended to one shared tree and refer to each other by id, so growing the lists breaks no link.
 */
#include "AU_BSPTree.h"

#include <algorithm>
#include <cmath>

namespace
{
/// Points nearer a plane than this lie in it.
constexpr float c_planeTolerance = 1e-4f;
/// Spheres grow by this share of their radius, so that rounding cannot leave a vertex outside.
constexpr float c_sphereMargin = 1e-4f;

/// A convex polygon with its vertices in order round its edge.
using Loop = std::vector<auBSPVertex>;

// Carries the element number along, so that every fragment cut from a triangle still names the
// element it came from.
struct Piece
{
    Loop loop;
    int32_t element = 0;
};

// The normal has unit length, so Side gives a signed distance, positive inside, that can be
// compared with the tolerance directly.
struct Plane
{
    mlVector3D normal;
    float d = 0.0f;

    float Side(const mlVector3D& point) const { return normal * point - d; }
};

bool PlaneOf(const mlVector3D& v0, const mlVector3D& v1, const mlVector3D& v2, Plane& plane)
{
    mlVector3D normal = mlVectorCross(v1 - v2, v0 - v2);
    // The length is twice the triangle's area. The negated test also turns away NaN, and on
    // failure `plane` is left as it was.
    if (!(normal.Magnitude() > 1e-12f))
    {
        return false;
    }
    normal.Normalise();
    plane = {normal, normal * v0};
    return true;
}

/// A strip's first three vertices are the loop's 0, 1 and last, so both give the same plane.
bool PlaneOf(const Loop& loop, Plane& plane)
{
    return PlaneOf(loop[0].position, loop[1].position, loop.back().position, plane);
}

// Position and texture coordinates are interpolated, t = 0 giving a and t = 1 giving b; the colour
// is a's throughout.
auBSPVertex Between(const auBSPVertex& a, const auBSPVertex& b, float t)
{
    auBSPVertex vertex = a;
    vertex.position = a.position + (b.position - a.position) * t;
    vertex.u = a.u + (b.u - a.u) * t;
    vertex.v = a.v + (b.v - a.v) * t;
    return vertex;
}

/// The parts of `loop` on the inside and the outside of the plane.
void Split(const Loop& loop, const Plane& plane, Loop& inside, Loop& outside)
{
    const size_t count = loop.size();
    for (size_t index = 0; index < count; ++index)
    {
        const auBSPVertex& current = loop[index];
        const auBSPVertex& next = loop[(index + 1) % count];
        const float currentSide = plane.Side(current.position);
        const float nextSide = plane.Side(next.position);
        // A vertex within the tolerance passes both this test and the next, so both parts keep it
        // as a corner and meet there without a gap.
        if (currentSide >= -c_planeTolerance)
        {
            inside.push_back(current);
        }
        if (currentSide <= c_planeTolerance)
        {
            outside.push_back(current);
        }
        // Both ends must be clear of the tolerance band. An end inside it has already gone to both
        // loops, and a crossing beside it would add nearly the same corner twice.
        const bool crosses = (currentSide > c_planeTolerance && nextSide < -c_planeTolerance) ||
                             (currentSide < -c_planeTolerance && nextSide > c_planeTolerance);
        if (crosses)
        {
            // With sides 3 and -1, t is 3 / 4, three quarters of the way to `next`. The sides have
            // opposite signs here, so the divisor cannot be zero.
            const auBSPVertex crossing = Between(current, next, currentSide / (currentSide - nextSide));
            inside.push_back(crossing);
            outside.push_back(crossing);
        }
    }
}

// The centre is the middle of the bounding box and the radius reaches the farthest vertex, so the
// sphere holds them all but need not be the smallest one.
void FitSphere(const std::vector<const auBSPVertex*>& vertices, mlVector3D& centre, float& radius)
{
    if (vertices.empty())
    {
        centre = {};
        radius = -1.0f;
        return;
    }
    mlVector3D lowest = vertices.front()->position;
    mlVector3D highest = lowest;
    for (const auBSPVertex* vertex : vertices)
    {
        lowest = {std::min(lowest.x, vertex->position.x), std::min(lowest.y, vertex->position.y),
                  std::min(lowest.z, vertex->position.z)};
        highest = {std::max(highest.x, vertex->position.x), std::max(highest.y, vertex->position.y),
                   std::max(highest.z, vertex->position.z)};
    }
    centre = (lowest + highest) * 0.5f;
    radius = 0.0f;
    for (const auBSPVertex* vertex : vertices)
    {
        radius = std::max(radius, (vertex->position - centre).Magnitude());
    }
    // The constant term keeps the radius above zero even when all vertices coincide.
    radius += radius * c_sphereMargin + c_sphereMargin;
}

/// The loop started at the corner whose triangle with its neighbours is largest, so that the strip's first
/// three vertices give the plane well even for a sliver.
Loop StartAtWidestCorner(const Loop& loop)
{
    const size_t count = loop.size();
    size_t best = 0;
    float bestArea = -1.0f;
    for (size_t corner = 0; corner < count; ++corner)
    {
        const mlVector3D& previous = loop[(corner + count - 1) % count].position;
        const mlVector3D& next = loop[(corner + 1) % count].position;
        const float area = mlVectorCross(next - previous, loop[corner].position - previous).Magnitude();
        if (area > bestArea)
        {
            best = corner;
            bestArea = area;
        }
    }
    // Rotating keeps the cyclic order, so the winding and the side the normal points to stay the
    // same.
    Loop rotated(loop.begin() + static_cast<std::ptrdiff_t>(best), loop.end());
    rotated.insert(rotated.end(), loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(best));
    return rotated;
}

/// Strip order of a convex loop: 0, 1, last, 2, last - 1, 3, ...
auBSPPolygon ToPolygon(const Piece& piece)
{
    auBSPPolygon polygon;
    polygon.element = piece.element;
    const Loop loop = StartAtWidestCorner(piece.loop);
    size_t low = 1;
    size_t high = loop.size() - 1;
    polygon.vertices.push_back(loop[0]);
    // Takes from both ends in turn until they meet: five vertices come out as 0, 1, 4, 2, 3.
    for (bool takeLow = true; low <= high; takeLow = !takeLow)
    {
        polygon.vertices.push_back(takeLow ? loop[low++] : loop[high--]);
    }
    std::vector<const auBSPVertex*> corners;
    for (const auBSPVertex& vertex : polygon.vertices)
    {
        corners.push_back(&vertex);
    }
    FitSphere(corners, polygon.centre, polygon.radius);
    return polygon;
}

/// Loops of more than seven vertices become fans of loops that fit.
void AddPiece(std::vector<Piece>& pieces, const Loop& loop, int32_t element)
{
    if (loop.size() < 3)
    {
        return;
    }
    constexpr size_t limit = auBSPPolygon::c_maxVertices;
    size_t first = 1;
    while (first + 1 < loop.size())
    {
        // Nine vertices give 0 to 6 (seven), then 0, 6, 7, 8. Each loop starts again at the vertex
        // the last one ended on, so the fan leaves no gap.
        const size_t last = std::min(first + limit - 2, loop.size() - 1);
        Piece piece{{loop[0]}, element};
        piece.loop.insert(piece.loop.end(), loop.begin() + static_cast<std::ptrdiff_t>(first),
                          loop.begin() + static_cast<std::ptrdiff_t>(last) + 1);
        pieces.push_back(std::move(piece));
        first = last;
    }
}

class Builder
{
public:
    explicit Builder(auBSPTree& tree) : m_tree(tree) {}

    // Returns the id of the sub-tree built from the pieces: 0 for none, negative for a leaf,
    // positive for a node.
    int32_t Build(std::vector<Piece> pieces)
    {
        if (pieces.empty())
        {
            return 0;
        }
        if (pieces.size() == 1)
        {
            m_tree.leaves.push_back(ToPolygon(pieces.front()));
            return ~static_cast<int32_t>(m_tree.leaves.size() - 1);
        }

        Plane plane;
        // Starts at the same corner as ToPolygon, so the node's plane is the one its stored
        // polygon's first three vertices give.
        PlaneOf(StartAtWidestCorner(pieces.front().loop), plane);
        std::vector<Piece> inside;
        std::vector<Piece> outside;
        std::vector<Piece> inPlane;
        for (const Piece& piece : pieces)
        {
            bool anyInside = false;
            bool anyOutside = false;
            for (const auBSPVertex& vertex : piece.loop)
            {
                const float side = plane.Side(vertex.position);
                anyInside = anyInside || side > c_planeTolerance;
                anyOutside = anyOutside || side < -c_planeTolerance;
            }
            // Touching the plane does not count as crossing it: a piece with vertices in the plane
            // and the rest on one side goes there whole.
            if (!anyInside && !anyOutside)
            {
                inPlane.push_back(piece);
            }
            else if (!anyOutside)
            {
                inside.push_back(piece);
            }
            else if (!anyInside)
            {
                outside.push_back(piece);
            }
            else
            {
                Loop insideLoop;
                Loop outsideLoop;
                Split(piece.loop, plane, insideLoop, outsideLoop);
                AddPiece(inside, insideLoop, piece.element);
                AddPiece(outside, outsideLoop, piece.element);
            }
        }

        // The node takes its place before its children, so the root node has index 0. It is kept
        // by index because the recursion appends to the same list and may move its nodes.
        const size_t nodeIndex = m_tree.nodes.size();
        m_tree.nodes.emplace_back();
        {
            auBSPNode& node = m_tree.nodes[nodeIndex];
            node.a = plane.normal.x;
            node.b = plane.normal.y;
            node.c = plane.normal.z;
            node.d = plane.d;
            node.polygon = ToPolygon(inPlane.front());
        }
        // The rest of the plane's polygons follow the node's own as a chain of leaves.
        for (size_t index = 1; index < inPlane.size(); ++index)
        {
            // The id is worked out before the push, when the list's size is the index the new leaf
            // will get: the first leaf is ~0 = -1. The chain has to be finished before the
            // recursion, as leaves.back() must still be its previous link.
            const auto leafId = ~static_cast<int32_t>(m_tree.leaves.size());
            if (index == 1)
            {
                m_tree.nodes[nodeIndex].polygon.chain = leafId;
            }
            else
            {
                m_tree.leaves.back().chain = leafId;
            }
            m_tree.leaves.push_back(ToPolygon(inPlane[index]));
        }
        const int32_t insideId = Build(std::move(inside));
        const int32_t outsideId = Build(std::move(outside));

        // Fetched anew only now, after both recursions have stopped adding nodes.
        auBSPNode& node = m_tree.nodes[nodeIndex];
        node.inside = insideId;
        node.outside = outsideId;
        // These pointers lead into the tree's own lists, so nothing may be appended until the
        // sphere is fitted. Using the vertices themselves gives a tighter sphere than one round
        // the children's spheres.
        std::vector<const auBSPVertex*> below;
        Collect(node.polygon, below);
        Collect(insideId, below);
        Collect(outsideId, below);
        FitSphere(below, node.centre, node.radius);
        return static_cast<int32_t>(nodeIndex + 1);
    }

private:
    void Collect(const auBSPPolygon& polygon, std::vector<const auBSPVertex*>& out) const
    {
        for (const auBSPPolygon* link = &polygon; link != nullptr;)
        {
            for (const auBSPVertex& vertex : link->vertices)
            {
                out.push_back(&vertex);
            }
            // Leaf ids are negative, so a chain of 0 ends the walk.
            link = link->chain < 0 ? &m_tree.leaves[static_cast<size_t>(~link->chain)] : nullptr;
        }
    }

    // Gathers a whole sub-tree, chains included; id 0 adds nothing.
    void Collect(int32_t id, std::vector<const auBSPVertex*>& out) const
    {
        if (id < 0)
        {
            Collect(m_tree.leaves[static_cast<size_t>(~id)], out);
        }
        else if (id > 0)
        {
            const auBSPNode& node = m_tree.nodes[static_cast<size_t>(id - 1)];
            Collect(node.polygon, out);
            Collect(node.inside, out);
            Collect(node.outside, out);
        }
    }

    auBSPTree& m_tree;
};
}  // namespace

auBSPTree auBuildBSPTree(const std::vector<auBSPTriangle>& triangles)
{
    std::vector<Piece> pieces;
    for (const auBSPTriangle& triangle : triangles)
    {
        Plane plane;
        // A triangle without a plane could neither split space nor be given a normal, so it is
        // dropped before building.
        if (PlaneOf(triangle.corners[0].position, triangle.corners[1].position, triangle.corners[2].position, plane))
        {
            pieces.push_back({{triangle.corners[0], triangle.corners[1], triangle.corners[2]}, triangle.element});
        }
    }
    auBSPTree tree;
    Builder builder(tree);
    // A single remaining triangle gives no nodes, one leaf and root -1.
    tree.root = builder.Build(std::move(pieces));
    return tree;
}
