#include "ZL_GenTriStripInternal.h"

#include <algorithm>
#include <memory>
#include <vector>

using namespace zlGenTriStripInternal;

namespace
{
// Scores of the lone-triangle choices: a triangle that holds the last entry written, or the one before it.
constexpr int c_lastEntryScore = 5;
constexpr int c_entryBeforeLastScore = 1;
// Scores of the strip start choice: ten per estimated triangle, and bonuses for touching what was written.
constexpr int c_estimateScore = 10;
constexpr int c_startLastEntryBonus = 21;
constexpr int c_startEntryBeforeLastBonus = 11;
// Growth of the joins: a lone triangle or a strip start, and the one triangle joined at a strip's end.
constexpr int c_loneJoinGrowth = 5;
constexpr int c_endJoinGrowth = 3;

/// The pass's state between steps.
struct PassState
{
    GTS_Triangle* triangles = nullptr;
    unsigned short* work = nullptr;
    int n = 0;
    int mode = 0;
    int w = 0;  ///< write position in the work buffer
    int stripCount = 0;
    int previousEntry = -1;  ///< t: the length entry of the last finished strip
    bool extending = false;
    int stripEntry = 0;  ///< e: the length entry of the strip being extended
    int stripLength = 0;
    bool joinsPrevious = false;  ///< the extended strip continues the previous one through degenerates

    bool Written() const { return w > 0; }
    unsigned short Last() const { return work[w - 1]; }
    unsigned short BeforeLast() const { return w >= 2 ? work[w - 2] : work[w - 1]; }
    int PreviousLength() const { return previousEntry >= 0 ? work[previousEntry] : 0; }
};

/// For each of `self`'s vertices, the number of the other closed triangles from `from` on that hold it.
int SharedVertexScore(const PassState& pass, int self, int from)
{
    int score = 0;
    const GTS_Triangle& t = pass.triangles[self];
    for (int other = from; other < pass.n; ++other)
    {
        const GTS_Triangle& o = pass.triangles[other];
        if (other != self && o.degree == 0)
        {
            score += (o.Holds(t.i0) ? 1 : 0) + (o.Holds(t.i1) ? 1 : 0) + (o.Holds(t.i2) ? 1 : 0);
        }
    }
    return score;
}

/// Among the triangles from `from` on that have no open edge, the first with the best positive score moves to
/// `target` as soon as it leads. A move may bring an open triangle from `target` into the range; the closed ones
/// stay the same set, so the shared vertices are counted over the triangles closed at the time. Answers whether
/// any scored.
bool ChooseLoneTriangle(PassState& pass, int from, int target, bool countBeforeLast)
{
    const unsigned short x1 = pass.Last();
    const unsigned short x2 = pass.BeforeLast();
    int best = 0;
    for (int position = from; position < pass.n; ++position)
    {
        const GTS_Triangle& t = pass.triangles[position];
        if (t.degree != 0)
        {
            continue;
        }
        int score = t.Holds(x1) ? c_lastEntryScore : 0;
        if (countBeforeLast && t.Holds(x2))
        {
            score += c_entryBeforeLastScore;
        }
        if (score > 0)
        {
            score += SharedVertexScore(pass, position, from);
        }
        if (score > best)
        {
            best = score;
            swapTriangles(target, position, pass.triangles, pass.n);
        }
    }
    return best > 0;
}

void Consume(PassState& pass, int position)
{
    pass.triangles[position].used = 1;
    UpdateStuff(position, pass.triangles, pass.n);
}

/// A lone triangle at `position`, joined to the previous strip when allowed.
void AddLoneTriangle(PassState& pass, int position, bool joinAllowed)
{
    const int entry = pass.w;
    const int result =
        AddSingleTriangleToBuffer(&pass.triangles[position], pass.work, &pass.w, joinAllowed, pass.previousEntry);
    if (result >= 0)
    {
        pass.work[pass.previousEntry] = static_cast<unsigned short>(pass.work[pass.previousEntry] + result + 3);
    }
    else
    {
        ++pass.stripCount;
        pass.previousEntry = entry;
    }
}

bool LoneJoinAllowed(const PassState& pass)
{
    return gAllowTriStripDegenerates && pass.previousEntry >= 0 && JoinFits(pass.PreviousLength(), c_loneJoinGrowth);
}

void EndStrip(PassState& pass)
{
    pass.work[pass.stripEntry] = static_cast<unsigned short>(pass.stripLength);
    if (!pass.joinsPrevious)
    {
        ++pass.stripCount;
    }
    pass.previousEntry = pass.stripEntry;
    pass.extending = false;
}

/// Step A: the triangle at j continues the strip. Answers the position to consume at the end of the step.
int ContinueStrip(PassState& pass, int j)
{
    GTS_Triangle& t = pass.triangles[j];
    const unsigned short c = t.i2;
    const unsigned short p = pass.Last();
    const int length = pass.stripLength + 1;
    int next = -1;
    if (t.degree > 0)
    {
        next = (length & 1) != 0 ? findMeATriangle(p, c, j, pass.triangles) : findMeATriangle(c, p, j, pass.triangles);
        if (length >= c_maxStripLength)
        {
            next = -1;
        }
    }
    pass.work[pass.w++] = c;
    pass.stripLength = length;
    if (next >= 0)
    {
        swapTriangles(j + 1, next, pass.triangles, pass.n);
        return j;
    }

    int consumed = j;
    if (pass.mode == 1 && gAllowTriStripDegenerates && ignoreWinding && JoinFits(length, c_endJoinGrowth) &&
        ChooseLoneTriangle(pass, j + 1, j + 1, false))
    {
        // The joined triangle starts with the last entry, so it adds three entries to this strip.
        Consume(pass, j);
        consumed = j + 1;
        const int before = pass.w;
        AddSingleTriangleToBuffer(&pass.triangles[consumed], pass.work, &pass.w, true, pass.stripEntry);
        pass.stripLength += pass.w - before;
    }
    EndStrip(pass);
    return consumed;
}

/// Step C2: the best start among the triangles of the least open degree; it moves to j. Answers its neighbour.
int ChooseStart(PassState& pass, int j, int leastDegree)
{
    int chosen = -1;
    int chosenNeighbour = -1;
    int bestScore = 0;
    GTS_Triangle chosenOrder;
    for (int position = j; position < pass.n; ++position)
    {
        if (pass.triangles[position].degree != leastDegree)
        {
            continue;
        }
        int neighbour = -1;
        const int estimate = BestGetStripLen(position, pass.triangles, &neighbour);
        const GTS_Triangle& t = pass.triangles[position];
        int score = c_estimateScore * estimate;
        if (pass.Written())
        {
            score += (t.Holds(pass.Last()) ? c_startLastEntryBonus : 0) +
                     (t.Holds(pass.BeforeLast()) ? c_startEntryBeforeLastBonus : 0);
        }
        if (chosen < 0 || score > bestScore)
        {
            chosen = position;
            chosenNeighbour = neighbour;
            bestScore = score;
            chosenOrder = t;
        }
    }
    // Later evaluations may have turned the chosen triangle again; it keeps the order of its own.
    GTS_Triangle& start = pass.triangles[chosen];
    start.i0 = chosenOrder.i0;
    start.i1 = chosenOrder.i1;
    start.i2 = chosenOrder.i2;
    swapTriangles(j, chosen, pass.triangles, pass.n);
    return chosenNeighbour == j ? chosen : chosenNeighbour;
}

/// Step C3: the strip may do better from the far end of its greedy walk. Answers the neighbour to go on with.
int CheckFarEnd(PassState& pass, int j, int neighbour)
{
    int unused = -1;
    BestGetStripLen(j, pass.triangles, &unused);
    const GTS_Triangle kept = pass.triangles[j];
    const GTS_Walk walk = GTS_WalkFrom(j, kept.i1, kept.i2, pass.triangles);
    const int farEnd = walk.end;
    swapTriangles(j, farEnd, pass.triangles, pass.n);
    int farNeighbour = -1;
    if (BestGetStripLen(j, pass.triangles, &farNeighbour) > walk.length)
    {
        return farNeighbour;
    }
    swapTriangles(j, farEnd, pass.triangles, pass.n);
    GTS_Triangle& start = pass.triangles[j];
    start.i0 = kept.i0;
    start.i1 = kept.i1;
    start.i2 = kept.i2;
    BestGetStripLen(j, pass.triangles, &unused);
    return neighbour;
}

/// Step C7: the start triangle at j may continue the previous strip through degenerates; otherwise a new strip.
void StartStrip(PassState& pass, int j)
{
    const GTS_Triangle& t = pass.triangles[j];
    const int previousLength = pass.PreviousLength();
    const bool evenLength = (previousLength & 1) == 0;
    const bool winding = !ignoreWinding;
    const auto append = [&pass](unsigned short value) { pass.work[pass.w++] = value; };
    if (gAllowTriStripDegenerates && pass.Written() && JoinFits(previousLength + 2, c_loneJoinGrowth))
    {
        const unsigned short x1 = pass.Last();
        const unsigned short x2 = pass.BeforeLast();
        const int before = pass.w;
        bool joined = true;
        if (x1 == t.i0)
        {
            if (winding && !evenLength)
            {
                append(t.i0);
            }
            append(t.i0);
            append(t.i1);
            append(t.i2);
        }
        else if (x1 == t.i1)
        {
            if (winding && evenLength)
            {
                append(t.i1);
            }
            append(t.i1);
            append(t.i0);
            append(t.i1);
            append(t.i2);
        }
        else if (x2 == t.i0)
        {
            append(t.i0);
            append(t.i0);
            if (winding && evenLength)
            {
                append(t.i0);
            }
            append(t.i1);
            append(t.i2);
        }
        else
        {
            joined = false;
        }
        if (joined)
        {
            pass.extending = true;
            pass.joinsPrevious = true;
            pass.stripEntry = pass.previousEntry;
            pass.stripLength = previousLength + (pass.w - before);
            return;
        }
    }
    pass.extending = true;
    pass.joinsPrevious = false;
    pass.stripEntry = pass.w;
    append(0);
    append(t.i0);
    append(t.i1);
    append(t.i2);
    pass.stripLength = 3;
}

/// Step C: a new strip or a lone triangle begins at j.
void BeginAt(PassState& pass, int j)
{
    int leastDegree = 0;
    for (int position = j; position < pass.n; ++position)
    {
        const int degree = pass.triangles[position].degree;
        if (degree > 0 && (leastDegree == 0 || degree < leastDegree))
        {
            leastDegree = degree;
        }
    }
    int next = -1;
    if (leastDegree > 0)
    {
        int neighbour = ChooseStart(pass, j, leastDegree);
        neighbour = CheckFarEnd(pass, j, neighbour);
        const GTS_Triangle& start = pass.triangles[j];
        next = neighbour >= 0 ? giveMeThisTriangle(start.i1, start.i2, j, pass.triangles, neighbour)
                              : findMeATriangle(start.i1, start.i2, j, pass.triangles);
    }
    else if (pass.Written())
    {
        ChooseLoneTriangle(pass, j, j, true);
    }
    if (next < 0)
    {
        AddLoneTriangle(pass, j, LoneJoinAllowed(pass));
        return;
    }
    swapTriangles(j + 1, next, pass.triangles, pass.n);
    StartStrip(pass, j);
}

/// The strips of the work buffer by descending length; equal ones keep their order among themselves only as far
/// as the exchange sort leaves it.
unsigned short* OrderStrips(const unsigned short* work, int entryCount, int stripCount)
{
    std::vector<int> lengths;
    std::vector<int> starts;
    lengths.reserve(static_cast<size_t>(stripCount));
    starts.reserve(static_cast<size_t>(stripCount));
    for (int position = 0; position < entryCount; position += work[position] + 1)
    {
        starts.push_back(position);
        lengths.push_back(work[position]);
    }
    std::vector<int> order(starts.size());
    for (size_t index = 0; index < order.size(); ++index)
    {
        order[index] = static_cast<int>(index);
    }
    if (order.size() > 1)
    {
        for (size_t s = 0; s < order.size(); ++s)
        {
            for (size_t later = s + 1; later < order.size(); ++later)
            {
                if (lengths[static_cast<size_t>(order[later])] > lengths[static_cast<size_t>(order[s])])
                {
                    std::swap(order[s], order[later]);
                }
            }
        }
    }
    auto* result = new unsigned short[static_cast<size_t>(entryCount)];
    int write = 0;
    for (const int strip : order)
    {
        const int start = starts[static_cast<size_t>(strip)];
        const int length = lengths[static_cast<size_t>(strip)] + 1;
        std::copy_n(work + start, length, result + write);
        write += length;
    }
    return result;
}
}  // namespace

unsigned short* GenTriStrip_OptimiseAlgorithm01(GTS_Triangle* triangles, unsigned short* work, int n, int* entryCount,
                                                int* stripCount, int mode)
{
    PassState pass;
    pass.triangles = triangles;
    pass.work = work;
    pass.n = n;
    pass.mode = mode;
    for (int j = 0; j < n; ++j)
    {
        int consumed = j;
        if (pass.extending)
        {
            consumed = ContinueStrip(pass, j);
        }
        else if (j == n - 1)
        {
            AddLoneTriangle(pass, j, LoneJoinAllowed(pass));
        }
        else
        {
            BeginAt(pass, j);
        }
        Consume(pass, consumed);
        j = consumed;
    }
    if (pass.extending)
    {
        EndStrip(pass);
    }
    *entryCount = pass.w;
    *stripCount = pass.stripCount;
    return OrderStrips(work, pass.w, pass.stripCount);
}
