#pragma once

#include <cstdint>

/// One triangle of the strip generator's working array. Triangles are named by their position in the array,
/// and move between positions as the pass goes (swapTriangles).
struct GTS_Triangle
{
    static constexpr int c_maxNeighbours = 5;

    uint16_t i0 = 0;
    uint16_t i1 = 0;
    uint16_t i2 = 0;
    /// One key a directed edge, from the vertex order at set-up: a set, in no particular order.
    uint32_t edgeKeys[3] = {};
    /// Positions of triangles sharing two vertices, filled from the front, -1 for an empty slot.
    int32_t neighbours[c_maxNeighbours] = {-1, -1, -1, -1, -1};
    /// Open edge adjacencies, lowered as neighbours are consumed.
    int32_t degree = 0;
    /// Consumed by the pass, or marked for the time of a walk or an estimate.
    int32_t used = 0;

    bool Holds(unsigned vertex) const { return i0 == vertex || i1 == vertex || i2 == vertex; }
    bool HoldsKey(uint32_t key) const { return edgeKeys[0] == key || edgeKeys[1] == key || edgeKeys[2] == key; }
};

namespace zlGenTriStripInternal
{
/// A strip never grows past this many entries, its length entry not counted.
constexpr int c_maxStripLength = 110;
/// Joins through degenerate triangles never carry a strip across these lengths.
constexpr int c_firstBand = 38;
constexpr int c_secondBand = 74;
/// The most triangles one greedy walk reaches.
constexpr int c_maxWalk = 255;
/// Entries of the work buffer a triangle: enough for any output.
constexpr int c_workEntriesPerTriangle = 6;

extern bool ignoreWinding;
extern bool gAllowTriStripDegenerates;

/// Whether a join adding at most `growth` entries may extend a strip of `length`.
bool JoinFits(int length, int growth);
/// The key that finds triangles across the edge a→b: those running b→a, or either way without winding.
uint32_t LookupKey(unsigned a, unsigned b);
}  // namespace zlGenTriStripInternal

GTS_Triangle* UnpackTriangles(bool strips, int count, const unsigned short* indices, const int* vertexMap,
                              int* triangleCount);
void ResetTriBuffer(int n, GTS_Triangle* triangles);
unsigned short* GenTriStrip_OptimiseAlgorithm01(GTS_Triangle* triangles, unsigned short* work, int n, int* entryCount,
                                                int* stripCount, int mode);
int BestGetStripLen(int position, GTS_Triangle* triangles, int* firstNeighbour);
int findMeATriangle(unsigned short a, unsigned short b, int position, GTS_Triangle* triangles);
int giveMeThisTriangle(unsigned short a, unsigned short b, int position, GTS_Triangle* triangles, int wanted);
void UpdateStuff(int position, GTS_Triangle* triangles, int n);
int AddSingleTriangleToBuffer(GTS_Triangle* triangle, unsigned short* work, int* writePosition, bool joinAllowed,
                              int previousStripEntry);
void swapTriangles(int p, int q, GTS_Triangle* triangles, int n);

/// The greedy walk of the estimate and the far-end check: from `start` over the edge (a, b), always to the
/// neighbour that keeps the most edges open, at most c_maxWalk triangles. Marks are taken back at the end; the
/// lookups' reorderings stay.
struct GTS_Walk
{
    int length = 1;  ///< triangles reached plus one
    int first = -1;  ///< the first triangle reached, -1 for none
    int end = -1;    ///< the last triangle reached, or the start
};
GTS_Walk GTS_WalkFrom(int start, unsigned short a, unsigned short b, GTS_Triangle* triangles);
