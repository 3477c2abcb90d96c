/*
 * Searches for triangles that can follow one another in a triangle strip, and writes single
 * triangles into the strip buffer. BestGetStripLen tries the edges of a start triangle, each with
 * a trial GTS_WalkFrom, which steps from neighbour to neighbour through findMeATriangle. The
 * triangle array is shared state: a walk takes back its `used` marks but not the vertex orders it
 * turned. swapTriangles keeps the neighbour lists right when triangles change place, and
 * UpdateStuff lowers the degrees of later triangles.
 */
#include "NUX_FatalError.h"
#include "ZL_GenTriStripInternal.h"

#include <utility>

using namespace zlGenTriStripInternal;

namespace
{
/// The positions a walk marked, to take the marks back.
constinit int32_t slab[c_maxWalk + 1] = {};

/// Turns a candidate that holds the edge b→a (or a→b, winding ignored) into the order (b, a, x).
void TurnToEdge(GTS_Triangle& t, unsigned short a, unsigned short b)
{
    // The third vertex is what remains of the sum, so t must hold both a and b: (7, 9, 4) with a =
    // 7 and b = 4 gives 20 - 11 = 9 and the order (4, 7, 9).
    const unsigned short x = static_cast<unsigned short>(t.i0 + t.i1 + t.i2 - a - b);
    t.i0 = b;
    t.i1 = a;
    t.i2 = x;
}

/// Whether t holds the directed edge a→b in its current order.
bool HoldsDirected(const GTS_Triangle& t, unsigned a, unsigned b)
{
    return (t.i0 == a && t.i1 == b) || (t.i1 == a && t.i2 == b) || (t.i2 == a && t.i0 == b);
}

/// A neighbour that may continue a strip over the edge (a, b).
bool IsCandidate(const GTS_Triangle& t, uint32_t key)
{
    return t.used == 0 && t.degree >= 1 && t.HoldsKey(key);
}

/// Reorders a chosen candidate, or one that could still be chosen, so that the edge leads.
void Reorder(GTS_Triangle& t, unsigned short a, unsigned short b)
{
    // Neighbours of equal winding run along their shared edge in opposite directions, so a match
    // on b→a only rotates t. A match on a→b mirrors t, which is why it needs ignoreWinding.
    if (HoldsDirected(t, b, a) || (ignoreWinding && HoldsDirected(t, a, b)))
    {
        TurnToEdge(t, a, b);
    }
}
}  // namespace

// Returns the first usable neighbour of degree 2 or more, else the first usable one, else -1. With
// degrees 1, 3, 2 in list order the second is chosen, yet the third is passed to Reorder as well,
// so a call can change triangles it does not return.
int findMeATriangle(unsigned short a, unsigned short b, int position, GTS_Triangle* triangles)
{
    const uint32_t key = LookupKey(a, b);
    int choice = -1;
    for (const int32_t neighbour : triangles[position].neighbours)
    {
        if (neighbour < 0)
        {
            break;
        }
        GTS_Triangle& candidate = triangles[neighbour];
        if (!IsCandidate(candidate, key))
        {
            continue;
        }
        const int choiceDegree = choice < 0 ? 0 : triangles[choice].degree;
        const bool eligible =
            choice < 0 || choiceDegree <= 1 || (candidate.degree >= 2 && candidate.degree <= choiceDegree);
        if (eligible)
        {
            Reorder(candidate, a, b);
        }
        if (choice < 0 || (choiceDegree <= 1 && candidate.degree > choiceDegree))
        {
            choice = neighbour;
        }
    }
    return choice;
}

int giveMeThisTriangle(unsigned short a, unsigned short b, int position, GTS_Triangle* triangles, int wanted)
{
    bool listed = false;
    for (const int32_t neighbour : triangles[position].neighbours)
    {
        if (neighbour < 0)
        {
            break;
        }
        listed = listed || neighbour == wanted;
    }
    // A negative `wanted` never counts as listed, because the loop stops at the first negative
    // entry; the array is therefore indexed only with a listed position.
    if (!listed)
    {
        return -1;
    }
    GTS_Triangle& candidate = triangles[wanted];
    if (candidate.degree <= 0 || candidate.used != 0)
    {
        nuxInternal::FatalErrorStream::s_instance << "giveMeThisTriangle: Error (not sure what though!)\n";
        return -1;
    }
    if (!candidate.HoldsKey(LookupKey(a, b)))
    {
        return -1;
    }
    Reorder(candidate, a, b);
    return wanted;
}

// The caller must mark the start as used first, or the walk could come back through it. The
// positions go into the one shared slab, so two walks must not run at once.
GTS_Walk GTS_WalkFrom(int start, unsigned short a, unsigned short b, GTS_Triangle* triangles)
{
    GTS_Walk walk;
    walk.end = start;
    int reached = 0;
    // From (0, 1, 2) over the edge (1, 2) the walk may find (2, 1, 3), leave over (3, 2), find (2,
    // 3, 4) and leave over (3, 4), which is the strip 0 1 2 3 4.
    for (int next = findMeATriangle(a, b, start, triangles); next >= 0 && reached < c_maxWalk;)
    {
        GTS_Triangle& t = triangles[next];
        t.used = 1;
        slab[reached++] = next;
        if (walk.first < 0)
        {
            walk.first = next;
        }
        walk.end = next;
        if (t.degree < 2)
        {
            break;
        }
        // Strip triangles alternate: odd ones lead on over (i2, i0), even ones over (i1, i2).
        next = (reached & 1) != 0 ? findMeATriangle(t.i2, t.i0, next, triangles)
                                  : findMeATriangle(t.i1, t.i2, next, triangles);
    }
    // The start counts too, so a walk that finds nothing has length 1.
    walk.length = reached + 1;
    for (int index = 0; index < reached; ++index)
    {
        triangles[slab[index]].used = 0;
    }
    return walk;
}

int BestGetStripLen(int position, GTS_Triangle* triangles, int* firstNeighbour)
{
    GTS_Triangle& s = triangles[position];
    // This path leaves *firstNeighbour unwritten, so the caller cannot rely on it for a triangle
    // of degree 0.
    if (s.degree == 0)
    {
        return 1;
    }
    s.used = 1;
    const unsigned short v0 = s.i0;
    const unsigned short v1 = s.i1;
    const unsigned short v2 = s.i2;
    // The edges in the order tried, and the vertex order that puts each one at (i1, i2).
    const unsigned short edges[6][2] = {{v1, v2}, {v0, v1}, {v2, v0}, {v2, v1}, {v1, v0}, {v0, v2}};
    const unsigned short orders[6][3] = {{v0, v1, v2}, {v2, v0, v1}, {v1, v2, v0},
                                         {v0, v2, v1}, {v2, v1, v0}, {v1, v0, v2}};
    const int edgeCount = ignoreWinding ? 6 : 3;
    int chosen = 0;
    GTS_Walk best;
    for (int edge = 0; edge < edgeCount; ++edge)
    {
        const GTS_Walk walk = GTS_WalkFrom(position, edges[edge][0], edges[edge][1], triangles);
        // A tie keeps the edge tried earlier.
        if (edge == 0 || walk.length > best.length)
        {
            best = walk;
            chosen = edge;
        }
    }
    *firstNeighbour = best.first;
    s.used = 0;
    // The winning edge ends up as the last two vertices, where the strip goes on. Orders 0 to 2
    // are rotations; 3 to 5 reverse the winding and are reached only with ignoreWinding.
    s.i0 = orders[chosen][0];
    s.i1 = orders[chosen][1];
    s.i2 = orders[chosen][2];
    return best.length;
}

void UpdateStuff(int position, GTS_Triangle* triangles, int n)
{
    const GTS_Triangle& t = triangles[position];
    if (t.degree <= 0)
    {
        return;
    }
    const unsigned short edges[3][2] = {{t.i0, t.i1}, {t.i1, t.i2}, {t.i2, t.i0}};
    for (const auto& edge : edges)
    {
        const uint32_t key = LookupKey(edge[0], edge[1]);
        // Only positions after this one lose degree; earlier ones are left as they are.
        for (int later = position + 1; later < n; ++later)
        {
            GTS_Triangle& other = triangles[later];
            if (other.degree <= 0 || !other.HoldsKey(key))
            {
                continue;
            }
            if (ignoreWinding)
            {
                other.degree -= 2;
            }
            else if (HoldsDirected(other, edge[1], edge[0]))
            {
                other.degree -= 1;
            }
        }
    }
}

void swapTriangles(int p, int q, GTS_Triangle* triangles, int n)
{
    if (p == q)
    {
        return;
    }
    std::swap(triangles[p], triangles[q]);
    for (int position = 0; position < n; ++position)
    {
        for (int32_t& neighbour : triangles[position].neighbours)
        {
            if (neighbour < 0)
            {
                break;
            }
            // Both renames happen in one expression, so an entry just changed from p to q is not
            // changed back. Positions a caller noted before the swap are stale if they were p or
            // q.
            neighbour = neighbour == p ? q : neighbour == q ? p : neighbour;
        }
    }
}

// A strip is stored as its vertex count followed by its vertices. The result is -1 for a new
// strip; after a join it is the number of vertices written beyond the triangle's own three. A join
// does not touch the earlier count, which must be up to date on entry because its parity is used.
int AddSingleTriangleToBuffer(GTS_Triangle* triangle, unsigned short* work, int* writePosition, bool joinAllowed,
                              int previousStripEntry)
{
    int& w = *writePosition;
    GTS_Triangle& t = *triangle;
    const auto newStrip = [&] {
        work[w++] = 3;
        work[w++] = t.i0;
        work[w++] = t.i1;
        work[w++] = t.i2;
        return -1;
    };
    if (w == 0 || !joinAllowed)
    {
        return newStrip();
    }
    const unsigned short x1 = work[w - 1];
    const unsigned short x2 = w >= 2 ? work[w - 2] : x1;
    const bool evenLength = (work[previousStripEntry] & 1) == 0;
    // Turns t, keeping its winding, so that `vertex` comes first.
    const auto lead = [&t](unsigned short vertex) {
        while (t.i0 != vertex)
        {
            const unsigned short first = t.i0;
            t.i0 = t.i1;
            t.i1 = t.i2;
            t.i2 = first;
        }
    };
    if (t.Holds(x1))
    {
        lead(x1);
        // The joined triangle must start at an even index of the strip to keep its winding. After
        // 5 vertices ending in 8, (8, 9, 3) is written as 8 8 9 3 and starts at index 6.
        const bool extra = !ignoreWinding && !evenLength;
        if (extra)
        {
            work[w++] = x1;
        }
        work[w++] = t.i0;
        work[w++] = t.i1;
        work[w++] = t.i2;
        return extra ? 1 : 0;
    }
    if (t.Holds(x2))
    {
        lead(x2);
        work[w++] = x2;
        // The repeated x2 already shifts the start by one, so here it is an even length that needs
        // the extra vertex: after 4 vertices the triangle starts at 6.
        const bool extra = !ignoreWinding && evenLength;
        if (extra)
        {
            work[w++] = x2;
        }
        work[w++] = t.i0;
        work[w++] = t.i1;
        work[w++] = t.i2;
        return extra ? 2 : 1;
    }
    return newStrip();
}
