/*
 * Checks how a face set stores triangle lists and strips, converts between them, renumbers
 * vertices and survives serialisation. In a strip set the index array mixes two kinds of entry:
 * each strip starts with its length, followed by that many vertex indices. Many of the
 * expectations here turn on keeping the two apart, since a length must not count towards the
 * vertex bounds or be renumbered.
 */
#include "QL_Serialiser.h"
#include "QL_TestStreams.h"
#include "ZL_FaceSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
using Indices = std::vector<unsigned short>;

// Returns the raw array, strip lengths included, so the expected values below list them too.
Indices Entries(const zlFaceSet& faceSet)
{
    return Indices(faceSet.GetIndexArray(), faceSet.GetIndexArray() + faceSet.GetIndexCount());
}

zlFaceSet Strips(Indices indices)
{
    return zlFaceSet(zlFaceSet::PrimitiveType_TriangleStrip, indices.data(), static_cast<int>(indices.size()));
}
}  // namespace

TEST(FaceSet, BoundsCoverTheVertexReferencesOnly)
{
    // Without an index array both bounds are 0. With an array of zero entries, as for the next
    // set, the first vertex is above the last, which marks an empty range.
    const zlFaceSet bare(zlFaceSet::PrimitiveType_TriangleList);
    EXPECT_EQ(bare.GetFirstVertex(), 0);
    EXPECT_EQ(bare.GetLastVertex(), 0);
    EXPECT_EQ(bare.GetVertexReferenceCount(), 0);

    const zlFaceSet empty(zlFaceSet::PrimitiveType_TriangleList, nullptr, 0);
    EXPECT_EQ(empty.GetFirstVertex(), 0x7FFFFFFF);
    EXPECT_EQ(empty.GetLastVertex(), 0);

    // Two strips, of three and four vertices: nine entries less two lengths leave seven
    // references. The last vertex is 3, although the second length is 4. That length stands at
    // entry 4, which is where face group 1 starts.
    const zlFaceSet strips = Strips({3, 0, 1, 2, 4, 2, 1, 3, 3});
    EXPECT_EQ(strips.GetIndexCount(), 9);
    EXPECT_EQ(strips.GetVertexReferenceCount(), 7);
    EXPECT_EQ(strips.GetFirstVertex(), 0);
    EXPECT_EQ(strips.GetLastVertex(), 3);
    EXPECT_EQ(strips.GetFaceGroupCount(), 2);
    EXPECT_EQ(strips.GetFaceGroup(1).start, 4);

    int triangles = 0, indices = 0, groups = 0, version = 0, stripVertices = 0;
    strips.GenerateStats(&triangles, &indices, &groups, &version, &stripVertices);
    EXPECT_EQ(triangles, 2);  // three, of which (1, 3, 3) is degenerate
    EXPECT_EQ(indices, 7);
    EXPECT_EQ(groups, 2);
    EXPECT_EQ(stripVertices, 4);
    // The same number that GenTriStripVersion returns.
    EXPECT_EQ(version, 22);
}

TEST(FaceSet, AddConvertsBetweenListsAndStrips)
{
    const Indices six = {0, 1, 2, 3, 4, 5};
    zlFaceSet strips(zlFaceSet::PrimitiveType_TriangleStrip);
    strips.Add(zlFaceSet::PrimitiveType_TriangleList, six.data(), 6, false);
    // Each list triangle becomes a strip of its own, so six indices turn into eight entries.
    EXPECT_EQ(Entries(strips), (Indices{3, 0, 1, 2, 3, 3, 4, 5}));

    const Indices seven = {9, 8, 7, 6, 5, 4, 3};
    // Added to a strip set, these seven vertices come without a length in front. Add writes the 7
    // itself, at entry 8, and the count becomes 8 + 1 + 7 = 16.
    strips.Add(zlFaceSet::PrimitiveType_TriangleStrip, seven.data(), 7, false);
    EXPECT_EQ(strips.GetIndexCount(), 16);
    EXPECT_EQ(strips.GetIndexArray()[8], 7);
    EXPECT_EQ(strips.GetLastVertex(), 9);

    zlFaceSet list(zlFaceSet::PrimitiveType_TriangleList, six.data(), 3);
    // Added to a list, the strips do carry their lengths. The strip 5, 6, 7, 8 gives (5, 6, 7) and
    // (7, 6, 8), the second with two corners swapped to keep its orientation. The strip of two
    // vertices gives no triangle.
    const Indices strip = {4, 5, 6, 7, 8, 2, 1, 1};
    list.Add(zlFaceSet::PrimitiveType_TriangleStrip, strip.data(), static_cast<int>(strip.size()), false);
    EXPECT_EQ(Entries(list), (Indices{0, 1, 2, 5, 6, 7, 7, 6, 8}));

    list.Add(zlFaceSet::PrimitiveType_TriangleList, six.data() + 3, 3, false);
    EXPECT_EQ(list.GetIndexCount(), 12);

    // A primitive type that Add doesn't know adds nothing.
    list.Add(static_cast<zlFaceSet::PrimitiveType>(5), six.data(), 3, false);
    EXPECT_EQ(list.GetIndexCount(), 12);
}

TEST(FaceSet, RemapAndTranslateLeaveStripLengthsAlone)
{
    zlFaceSet strips = Strips({3, 0, 1, 2, 3, 2, 1, 3});
    // The map turns vertex v into 3 - v. A length of 3 run through it would become 0 and break the
    // walk from strip to strip.
    const int map[] = {3, 2, 1, 0};
    strips.RemapIndexArray(map);
    EXPECT_EQ(Entries(strips), (Indices{3, 3, 2, 1, 3, 1, 2, 0}));
    strips.TranslateIndexArray(300);
    EXPECT_EQ(Entries(strips), (Indices{3, 303, 302, 301, 3, 301, 302, 300}));
    EXPECT_EQ(strips.GetFirstVertex(), 300);
    EXPECT_EQ(strips.GetLastVertex(), 303);
}

TEST(FaceSet, RecordsRoundTripInBothForms)
{
    for (const bool binary : {true, false})
    {
        // Index 300 does not fit in one byte, so it shows that both bytes of an entry survive.
        zlFaceSet written = Strips({4, 0, 1, 2, 300, 3, 7, 8, 9});
        qlTestOutput output(binary);
        {
            qlSerialiser serialiser(&output.Stream());
            written.Serialise(serialiser);
            ASSERT_TRUE(serialiser.Good());
        }
        const std::vector<unsigned char> bytes = output.Bytes();
        auto input = qlTestInput(binary, std::string(bytes.begin(), bytes.end()));
        qlSerialiser serialiser(input.get());
        // Starts out as a list, so the strip type found afterwards can only have come from the
        // record.
        zlFaceSet read(zlFaceSet::PrimitiveType_TriangleList);
        read.Serialise(serialiser);
        EXPECT_TRUE(serialiser.Good()) << binary;
        EXPECT_EQ(read.GetPrimitiveType(), zlFaceSet::PrimitiveType_TriangleStrip);
        EXPECT_EQ(Entries(read), Entries(written));
        EXPECT_EQ(read.GetLastVertex(), 300);
    }
}

TEST(FaceSet, ADamagedRecordLeavesASafeSet)
{
    zlFaceSet written = Strips({4, 0, 1, 2, 3});
    qlTestOutput output(true);
    {
        qlSerialiser serialiser(&output.Stream());
        written.Serialise(serialiser);
    }
    std::vector<unsigned char> bytes = output.Bytes();
    // The first index entry is the strip's length: claim more entries than follow.
    const unsigned char entries[] = {4, 0, 0, 0, 1, 0, 2, 0, 3, 0};
    const auto found = std::search(bytes.begin(), bytes.end(), std::begin(entries), std::end(entries));
    ASSERT_NE(found, bytes.end());
    *found = 200;
    auto input = qlTestInput(true, std::string(bytes.begin(), bytes.end()));
    qlSerialiser serialiser(input.get());
    zlFaceSet read(zlFaceSet::PrimitiveType_TriangleList);
    read.Serialise(serialiser);
    // Reading cuts the length back to the four entries that follow it.
    EXPECT_EQ(read.GetIndexArray()[0], 4);
    EXPECT_EQ(read.GetVertexReferenceCount(), 4);
}
