/*
 * Checks the strip generator in two ways: small inputs against exact strip arrays, and larger or
 * random ones by taking the strips apart and comparing their triangles with the input. Strip wraps
 * the call, whose type and count arguments go in describing the input and come out describing the
 * result. Unstrip and Canonical bring triangles into one sorted form, so that two arrays compare
 * equal when they hold the same triangles in whatever order. The winding flag asks for orientation
 * to be kept, and the degenerates flag allows strips to be joined through triangles with a
 * repeated vertex.
 */
#include "ZL_GenTriStrip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <vector>

namespace
{
using Indices = std::vector<unsigned short>;

struct StripResult
{
    Indices strips;
    int count = 0;
    zlFaceSet::PrimitiveType type = zlFaceSet::PrimitiveType_TriangleList;
};

// The input is taken by value because the generator wants a pointer it may write through, and the
// callers reuse their lists for several runs.
StripResult Strip(Indices input, zlFaceSet::PrimitiveType type, bool winding, bool degenerates,
                  std::vector<int>* vertexMap = nullptr)
{
    StripResult result;
    result.type = type;
    result.count = static_cast<int>(input.size());
    // The returned array belongs to the caller and is freed with delete[]. A null return leaves
    // the strips empty.
    std::unique_ptr<unsigned short[]> strips(GenTriStrip_Optimise(
        &result.type, &result.count, input.data(), winding, degenerates, vertexMap ? vertexMap->data() : nullptr));
    if (strips)
    {
        result.strips.assign(strips.get(), strips.get() + result.count);
    }
    return result;
}

/// A triangle turned so that its smallest index comes first, which keeps its orientation.
using Triangle = std::array<unsigned short, 3>;
Triangle Canonical(unsigned short a, unsigned short b, unsigned short c, bool keepWinding)
{
    Triangle t{a, b, c};
    // Rotation moves the starting corner but not the direction: (2, 0, 1) becomes (0, 1, 2). When
    // winding is ignored, the last two corners are put in order as well, so (0, 2, 1) gives the
    // same result.
    std::rotate(t.begin(), std::min_element(t.begin(), t.end()), t.end());
    if (!keepWinding && t[2] < t[1])
    {
        std::swap(t[1], t[2]);
    }
    return t;
}

/// The non-degenerate triangles of a strip array, in the strips' own orientation.
std::vector<Triangle> Unstrip(const Indices& strips, bool keepWinding)
{
    std::vector<Triangle> triangles;
    // The entry at `position` is a strip's length, so adding it plus one lands on the next length.
    // A strip shorter than three vertices is stepped over without giving a triangle.
    for (size_t position = 0; position < strips.size(); position += strips[position] + 1u)
    {
        const unsigned short* s = &strips[position + 1];
        for (int k = 0; k + 2 < strips[position]; ++k)
        {
            // Orientation flips with each step along a strip, so odd triangles have their first
            // two corners swapped. The strip 0, 1, 2, 3 gives (0, 1, 2) and (2, 1, 3).
            const unsigned short a = (k & 1) ? s[k + 1] : s[k];
            const unsigned short b = (k & 1) ? s[k] : s[k + 1];
            // Triangles with a repeated corner draw nothing and serve as joins between strips, so
            // they are left out of the comparison.
            if (a != b && b != s[k + 2] && a != s[k + 2])
            {
                triangles.push_back(Canonical(a, b, s[k + 2], keepWinding));
            }
        }
    }
    // Sorting removes the order but keeps repeats, so a triangle lost or drawn twice still shows.
    std::sort(triangles.begin(), triangles.end());
    return triangles;
}
}  // namespace

TEST(GenTriStrip, SmallListsGiveTheKnownStrips)
{
    struct Case
    {
        Indices input;
        bool winding;
        bool degenerates;
        Indices expected;
    };
    // The join of (0, 1, 2) and (2, 3, 4) shows what winding costs. In 0, 1, 2, 2, 3, 4 the second
    // triangle falls on an odd position and comes out reversed. One more 2 moves it to an even
    // position, so keeping the winding takes seven vertices instead of six.
    const Case cases[] = {
        {{2, 0, 1}, true, false, {3, 0, 1, 2}},
        {{0, 1, 2, 2, 1, 3}, true, false, {4, 0, 1, 2, 3}},
        {{0, 1, 2, 2, 1, 3}, false, true, {4, 0, 1, 2, 3}},
        {{0, 0, 1, 2, 3, 4}, true, false, {3, 2, 3, 4}},
        {{}, true, false, {}},
        {{0, 1, 2, 3, 4, 5}, true, false, {3, 0, 1, 2, 3, 3, 4, 5}},
        {{0, 1, 2, 2, 3, 4}, true, false, {3, 0, 1, 2, 3, 2, 3, 4}},
        {{0, 1, 2, 2, 3, 4}, true, true, {7, 0, 1, 2, 2, 2, 3, 4}},
        {{0, 1, 2, 2, 3, 4}, false, true, {6, 0, 1, 2, 2, 3, 4}},
        {{0, 1, 2, 2, 1, 3, 3, 6, 7}, true, true, {7, 0, 1, 2, 3, 3, 6, 7}},
        {{0, 1, 2, 0, 2, 3, 0, 3, 4}, true, false, {5, 1, 2, 0, 3, 4}},
    };
    for (const Case& c : cases)
    {
        const StripResult result = Strip(c.input, zlFaceSet::PrimitiveType_TriangleList, c.winding, c.degenerates);
        EXPECT_EQ(result.strips, c.expected)
            << "case of " << c.input.size() << " indices, winding " << c.winding << ", degenerates " << c.degenerates;
        EXPECT_EQ(result.count, static_cast<int>(c.expected.size()));
        EXPECT_EQ(result.type, zlFaceSet::PrimitiveType_TriangleStrip);
    }
}

TEST(GenTriStrip, StripInputAndVertexMapsAreUnpackedFirst)
{
    EXPECT_EQ(Strip({4, 0, 1, 2, 3}, zlFaceSet::PrimitiveType_TriangleStrip, true, false).strips,
              (Indices{4, 0, 1, 2, 3}));
    // The map sends vertex 3 to vertex 1, which turns (2, 1, 3) into (2, 1, 1). That triangle is
    // degenerate and drops out, leaving a single strip.
    std::vector<int> map = {0, 1, 2, 1};
    EXPECT_EQ(Strip({0, 1, 2, 2, 1, 3}, zlFaceSet::PrimitiveType_TriangleList, true, false, &map).strips,
              (Indices{3, 0, 1, 2}));
}

TEST(GenTriStrip, AnUnknownTypeIsRefusedAndLeavesTheOutputsAlone)
{
    Indices input = {0, 1, 2};
    // No array comes back for this type, and the caller's type and count must still describe the
    // input.
    auto type = static_cast<zlFaceSet::PrimitiveType>(2);
    int count = 3;
    EXPECT_EQ(GenTriStrip_Optimise(&type, &count, input.data(), true, false, nullptr), nullptr);
    EXPECT_EQ(type, 2);
    EXPECT_EQ(count, 3);
}

TEST(GenTriStrip, ARibbonSplitsAtTheLongestStrip)
{
    // One strip of 202 vertices, which is 200 triangles.
    Indices ribbon = {202};
    for (unsigned short index = 0; index < 202; ++index)
    {
        ribbon.push_back(index);
    }
    for (const bool degenerates : {false, true})
    {
        const StripResult result = Strip(ribbon, zlFaceSet::PrimitiveType_TriangleStrip, true, degenerates);
        // The longest strip has 110 vertices, or 108 triangles. The other 92 triangles take 94
        // vertices, as the two at the cut are repeated. With the two lengths that makes 1 + 110 +
        // 1 + 94 = 206 entries, the second length at entry 111. Allowing degenerates doesn't join
        // the parts again, since that would exceed the limit.
        ASSERT_EQ(result.count, 206) << degenerates;
        EXPECT_EQ(result.strips[0], 110);
        EXPECT_EQ(result.strips[111], 94);
        EXPECT_EQ(Unstrip(result.strips, true), Unstrip(ribbon, true));
    }
}

TEST(GenTriStrip, RandomMeshesKeepExactlyTheirTriangles)
{
    // A fixed seed makes the generator give the same meshes on each run, so a failing round can be
    // repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 12; ++round)
    {
        // A patch of a grid with triangles left out at random, some indices above 255.
        const int width = 6 + round % 4;
        const unsigned short base = round % 2 ? 300 : 0;
        Indices list;
        for (int row = 0; row < 6; ++row)
        {
            for (int column = 0; column + 1 < width; ++column)
            {
                const auto at = [&](int r, int c) { return static_cast<unsigned short>(base + r * width + c); };
                // Leaves out about one triangle in five, which makes holes and uneven borders
                // where strips have to end.
                if (random() % 5 != 0)
                {
                    list.insert(list.end(), {at(row, column), at(row + 1, column), at(row, column + 1)});
                }
                if (random() % 5 != 0)
                {
                    // Runs along the shared diagonal in the opposite direction to the triangle
                    // above, so both halves of a cell face the same way and can follow each other
                    // in a strip.
                    list.insert(list.end(), {at(row, column + 1), at(row + 1, column), at(row + 1, column + 1)});
                }
            }
        }
        for (const bool winding : {true, false})
        {
            for (const bool degenerates : {false, true})
            {
                const StripResult result = Strip(list, zlFaceSet::PrimitiveType_TriangleList, winding, degenerates);
                Indices asStrips;
                for (size_t position = 0; position < list.size(); position += 3)
                {
                    // Each input triangle is wrapped as a strip of three, so that both sides of
                    // the comparison go through Unstrip.
                    asStrips.insert(asStrips.end(), {3, list[position], list[position + 1], list[position + 2]});
                }
                EXPECT_EQ(Unstrip(result.strips, winding), Unstrip(asStrips, winding))
                    << round << " " << winding << " " << degenerates;
                // Joined strips must respect the limit of 110 vertices too, degenerate corners
                // included.
                for (size_t position = 0; position < result.strips.size(); position += result.strips[position] + 1u)
                {
                    EXPECT_LE(result.strips[position], 110);
                }
            }
        }
    }
}

TEST(GenTriStrip, RandomSoupsKeepExactlyTheirTriangles)
{
    // Few vertices and many triangles: repeated triangles, edges shared by three or more, and fans that overflow
    // the neighbour lists.
    std::mt19937 random(11);
    for (int round = 0; round < 40; ++round)
    {
        const unsigned vertices = 5 + round % 6;
        const int triangles = 4 + static_cast<int>(random() % 30);
        Indices list;
        for (int triangle = 0; triangle < triangles; ++triangle)
        {
            for (int corner = 0; corner < 3; ++corner)
            {
                // Corners are drawn independently, so some triangles repeat a vertex. Unstrip
                // drops those from the expected and the actual side alike.
                list.push_back(static_cast<unsigned short>(random() % vertices));
            }
        }
        Indices asStrips;
        for (size_t position = 0; position < list.size(); position += 3)
        {
            asStrips.insert(asStrips.end(), {3, list[position], list[position + 1], list[position + 2]});
        }
        for (const bool winding : {true, false})
        {
            for (const bool degenerates : {false, true})
            {
                const StripResult result = Strip(list, zlFaceSet::PrimitiveType_TriangleList, winding, degenerates);
                EXPECT_EQ(Unstrip(result.strips, winding), Unstrip(asStrips, winding))
                    << round << " " << winding << " " << degenerates;
            }
        }
    }
}

TEST(GenTriStrip, AnEndJoinCountsTheTrianglesClosedAtTheTime)
{
    // A strip ends with an open triangle right after it: the first candidate for the end join moves into that
    // triangle's place, and the later candidates count their shared vertices over the triangles closed at the
    // time, not over the positions the closed ones held before the move.
    const StripResult result = Strip({0, 10, 3, 10, 8, 2, 3, 0, 5, 11, 4, 2, 11, 1, 4, 6, 8, 11, 9, 11, 11, 10, 7, 1},
                                     zlFaceSet::PrimitiveType_TriangleList, false, true);
    // The input has eight triangles, of which (9, 11, 11) is degenerate. The strip of 14 holds six
    // of the others, joined by repeating 10, 2 and 1, and (6, 8, 11) stays on its own.
    EXPECT_EQ(result.strips, (Indices{14, 5, 3, 0, 10, 10, 8, 2, 2, 4, 11, 1, 1, 10, 7, 3, 6, 8, 11}));
}

TEST(GenTriStrip, TheRevisionIsTwentyTwo)
{
    EXPECT_EQ(GenTriStripVersion(), 22);
}
