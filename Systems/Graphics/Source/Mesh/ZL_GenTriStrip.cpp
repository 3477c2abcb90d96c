/*
 * Turns a triangle list or a set of length-prefixed strips into new strips. The input is unpacked
 * into single triangles, which are sorted and linked to their neighbours by array position, and
 * the strip pass then consumes that array. The winding setting shapes the edge keys, so it has to
 * be fixed before the triangles are unpacked and stay unchanged until the pass ends. The
 * generator's version number is read from its build string.
 */
#include "ZL_GenTriStrip.h"

#include "NUX_FatalError.h"
#include "NUX_PerformanceManager.h"
#include "ZL_GenTriStripInternal.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <tuple>
#include <vector>

using namespace zlGenTriStripInternal;

const char* const GenTriStrip_BuildVersion = "GenTriStrip $Revision: 22 $ $Date: 7/05/02 11:23a $ REL";

namespace zlGenTriStripInternal
{
// Keys made under one value do not match lookups made under the other, so a change calls for a new
// ResetTriBuffer.
constinit bool ignoreWinding = true;
constinit bool gAllowTriStripDegenerates = false;

// The length may grow within its band but not out of it: 36 cannot grow by 5, since 41 crosses 38,
// while 40 can, since 45 stays within 74.
bool JoinFits(int length, int growth)
{
    return length + growth <= c_firstBand || (length > c_firstBand && length + growth <= c_secondBand) ||
           (length > c_secondBand && length + growth <= c_maxStripLength);
}

// Packs both 16-bit indices into one number. Without winding the smaller goes into the high half,
// so (7, 3) and (3, 7) give the same key; with winding they differ.
uint32_t LookupKey(unsigned a, unsigned b)
{
    constexpr int highShift = 16;
    if (ignoreWinding)
    {
        return (std::min(a, b) << highShift) | std::max(a, b);
    }
    return (a << highShift) | b;
}
}  // namespace zlGenTriStripInternal

namespace
{
constinit int s_version = 0;

/// The key stored for the directed edge a→b: found by the lookup of the edge b→a.
uint32_t StoredKey(unsigned a, unsigned b)
{
    return LookupKey(b, a);
}

/// The triangle turned, keeping its winding, so that its smallest index comes first.
GTS_Triangle MakeTriangle(unsigned short a, unsigned short b, unsigned short c)
{
    GTS_Triangle triangle;
    // Turning rather than sorting the corners keeps the winding: (5, 2, 9) becomes (2, 9, 5).
    // SortsBefore relies on i0 being the smallest.
    if (b < a && b < c)
    {
        triangle.i0 = b;
        triangle.i1 = c;
        triangle.i2 = a;
    }
    else if (c < a && c < b)
    {
        triangle.i0 = c;
        triangle.i1 = a;
        triangle.i2 = b;
    }
    else
    {
        triangle.i0 = a;
        triangle.i1 = b;
        triangle.i2 = c;
    }
    return triangle;
}

// The second and third corners are compared by size, so two triangles on the same vertices with
// opposite winding count as equal.
bool SortsBefore(const GTS_Triangle& a, const GTS_Triangle& b)
{
    const auto key = [](const GTS_Triangle& t) {
        return std::make_tuple(t.i0, std::min(t.i1, t.i2), std::max(t.i1, t.i2));
    };
    return key(a) < key(b);
}

int SharedVertices(const GTS_Triangle& a, const GTS_Triangle& b)
{
    return (b.Holds(a.i0) ? 1 : 0) + (b.Holds(a.i1) ? 1 : 0) + (b.Holds(a.i2) ? 1 : 0);
}

// Takes the first free slot; once all slots are filled, further neighbours are not recorded.
void AddNeighbour(GTS_Triangle& triangle, int position)
{
    for (int32_t& slot : triangle.neighbours)
    {
        if (slot < 0)
        {
            slot = position;
            return;
        }
    }
}
}  // namespace

// The caller owns the returned array and must free it with delete[]. The count can be lower than
// the input suggests, because degenerate triangles are left out.
GTS_Triangle* UnpackTriangles(bool strips, int count, const unsigned short* indices, const int* vertexMap,
                              int* triangleCount)
{
    std::vector<GTS_Triangle> triangles;
    const auto add = [&](unsigned short a, unsigned short b, unsigned short c) {
        if (a == b || b == c || a == c)
        {
            return;
        }
        // Different indices may map to the same vertex, which makes the triangle degenerate as
        // well. The map only decides this; the triangles that stay keep their unmapped indices.
        if (vertexMap != nullptr &&
            (vertexMap[a] == vertexMap[b] || vertexMap[b] == vertexMap[c] || vertexMap[a] == vertexMap[c]))
        {
            return;
        }
        triangles.push_back(MakeTriangle(a, b, c));
    };
    if (strips)
    {
        for (int position = 0; position < count;)
        {
            const int length = std::min<int>(indices[position], count - position - 1);
            const unsigned short* strip = indices + position + 1;
            for (int k = 0; k + 2 < length; ++k)
            {
                if ((k & 1) == 0)
                {
                    add(strip[k], strip[k + 1], strip[k + 2]);
                }
                else
                {
                    add(strip[k + 1], strip[k], strip[k + 2]);
                }
            }
            position += length + 1;
        }
    }
    else
    {
        for (int position = 0; position + 2 < count; position += 3)
        {
            add(indices[position], indices[position + 1], indices[position + 2]);
        }
    }

    // An exchange sort: every later triangle with a smaller key is exchanged into each position in turn.
    const int n = static_cast<int>(triangles.size());
    // Equal triangles end up in the order this sort leaves them, and the pass takes the first of
    // equally scored ones, so another sort could change the strips.
    for (int position = 0; position < n; ++position)
    {
        for (int later = position + 1; later < n; ++later)
        {
            if (SortsBefore(triangles[static_cast<size_t>(later)], triangles[static_cast<size_t>(position)]))
            {
                std::swap(triangles[static_cast<size_t>(later)], triangles[static_cast<size_t>(position)]);
            }
        }
    }
    auto* result = new GTS_Triangle[static_cast<size_t>(n)];
    std::copy(triangles.begin(), triangles.end(), result);
    ResetTriBuffer(n, result);
    *triangleCount = n;
    return result;
}

// Must run after sorting, since neighbours are stored as array positions. It rebuilds keys,
// degrees, marks and neighbour slots from the corners alone.
void ResetTriBuffer(int n, GTS_Triangle* triangles)
{
    for (int position = 0; position < n; ++position)
    {
        GTS_Triangle& t = triangles[position];
        // The stored key belongs to the reversed edge: a triangle with the edge 2→1 is found by
        // the lookup of 1→2 from the triangle across it.
        t.edgeKeys[0] = StoredKey(t.i0, t.i1);
        t.edgeKeys[1] = StoredKey(t.i2, t.i0);
        t.edgeKeys[2] = StoredKey(t.i1, t.i2);
    }
    // A triangle with a single neighbour across one edge thus has degree 2 without winding and
    // degree 1 with it.
    const int adjacency = ignoreWinding ? 2 : 1;
    for (int position = 0; position < n; ++position)
    {
        GTS_Triangle& t = triangles[position];
        const uint32_t lookups[3] = {LookupKey(t.i0, t.i1), LookupKey(t.i1, t.i2), LookupKey(t.i2, t.i0)};
        t.degree = 0;
        for (const uint32_t lookup : lookups)
        {
            for (int other = 0; other < n; ++other)
            {
                if (other != position && triangles[other].HoldsKey(lookup))
                {
                    t.degree += adjacency;
                }
            }
        }
    }
    // All slots are cleared before any pair is linked, because linking also writes into triangles
    // further on.
    for (int position = 0; position < n; ++position)
    {
        triangles[position].used = 0;
        std::fill(std::begin(triangles[position].neighbours), std::end(triangles[position].neighbours), -1);
    }
    for (int p = 0; p < n; ++p)
    {
        for (int q = p + 1; q < n; ++q)
        {
            // Two common vertices make a shared edge. Each pair is met once, so both sides are
            // linked here.
            if (SharedVertices(triangles[p], triangles[q]) >= 2)
            {
                AddNeighbour(triangles[p], q);
                AddNeighbour(triangles[q], p);
            }
        }
    }
}

// Type and count are overwritten with those of the result, whose array the caller owns. For an
// unknown type the answer is null and both keep their values.
unsigned short* GenTriStrip_Optimise(zlFaceSet::PrimitiveType* type, int* count, unsigned short* indices, bool winding,
                                     bool degenerates, int* vertexMap)
{
    // Both flags are set ahead of the unpacking, which already builds edge keys.
    gAllowTriStripDegenerates = degenerates;
    ignoreWinding = !winding;
    nuxPerformanceManagerWarning("GenTriStrip_Optimise() shouldn't be called realtime (and doesn't exist in RETAIL!)");
    if (*type != zlFaceSet::PrimitiveType_TriangleList && *type != zlFaceSet::PrimitiveType_TriangleStrip)
    {
        nuxInternal::FatalErrorStream::s_instance
            << nuxInternal::FormatDebugString("GenTriStrip_Optimise() -- unknown primitive type");
        return nullptr;
    }
    int n = 0;
    std::unique_ptr<GTS_Triangle[]> triangles(
        UnpackTriangles(*type == zlFaceSet::PrimitiveType_TriangleStrip, *count, indices, vertexMap, &n));
    auto work = std::make_unique<unsigned short[]>(static_cast<size_t>(n) * c_workEntriesPerTriangle);
    ResetTriBuffer(n, triangles.get());
    int entryCount = 0;
    int stripCount = 0;
    unsigned short* strips =
        GenTriStrip_OptimiseAlgorithm01(triangles.get(), work.get(), n, &entryCount, &stripCount, degenerates ? 1 : 0);
    *type = zlFaceSet::PrimitiveType_TriangleStrip;
    *count = entryCount;
    return strips;
}

// The parsed number is kept for later calls, with 0 meaning not parsed yet.
int GenTriStripVersion()
{
    if (s_version != 0)
    {
        return s_version;
    }
    int version = 0;
    if (const char* colon = std::strchr(GenTriStrip_BuildVersion, ':'); colon != nullptr && colon[1] != '\0')
    {
        // Starts behind the first colon and the space after it and stops at the first non-digit:
        // "22" gives 0 * 10 + 2 = 2, then 2 * 10 + 2 = 22.
        for (const char* digit = colon + 2; *digit >= '0' && *digit <= '9'; ++digit)
        {
            constexpr int decimal = 10;
            version = version * decimal + (*digit - '0');
        }
    }
    s_version = version;
    return version;
}
