#include <gtest/gtest.h>

#include <vector>

#include "GXDrawing.h"

using gxTest::Rgb;

namespace
{

struct alignas(32) ListBuffer
{
    uint8_t bytes[512] = {};
};

/// Records an indexed quad over the given corner array.
uint32_t RecordQuad(ListBuffer& list, const float (*corners)[3], uint32_t capacity = sizeof(ListBuffer))
{
    GXBeginDisplayList(list.bytes, capacity);
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_INDEX8);
    GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT1, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT1, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
    GXSetArray(GX_VA_POS, corners, sizeof(float[3]));
    GXBegin(GX_QUADS, GX_VTXFMT1, 4);
    for (uint8_t index = 0; index < 4; ++index)
    {
        GXPosition1x8(index);
        GXColor4u8(255, 0, 0, 255);
    }
    return GXEndDisplayList();
}

}  // namespace

TEST(GXDisplayList, RecordsWithoutDrawingAndReadsArraysWhenCalled)
{
    gxTest::Reset();
    gxTest::Clear({0, 0, 0, 255}, 32, 8);
    float corners[4][3] = {{0, 0, 0}, {8, 0, 0}, {8, 8, 0}, {0, 8, 0}};
    ListBuffer list;
    const uint32_t size = RecordQuad(list, corners);
    EXPECT_GT(size, 0u);
    EXPECT_EQ(size % 32, 0u);
    EXPECT_EQ(gxTest::ReadPixel(4, 4), Rgb(0, 0, 0));  // recording draws nothing

    // The live descriptor is still the direct one: this draws in green.
    gxTest::Rectangle(24, 0, 32, 8, {0, 255, 0, 255});
    EXPECT_EQ(gxTest::ReadPixel(28, 4), Rgb(0, 255, 0));

    // A copy of the list, called after its array moved: the quad appears where the array says now.
    ListBuffer copy = list;
    for (auto& corner : corners)
    {
        corner[0] += 12;
    }
    GXCallDisplayList(copy.bytes, size);
    EXPECT_EQ(gxTest::ReadPixel(4, 4), Rgb(0, 0, 0));
    EXPECT_EQ(gxTest::ReadPixel(16, 4), Rgb(255, 0, 0));
}

TEST(GXDisplayList, SizesArePaddedAndOverflowGivesZero)
{
    gxTest::Reset();
    ListBuffer list;
    GXBeginDisplayList(list.bytes, sizeof list.bytes);
    EXPECT_EQ(GXEndDisplayList(), 32u);  // an empty list is one block

    const float corners[4][3] = {};
    EXPECT_EQ(RecordQuad(list, corners, 32), 0u);  // does not fit
    EXPECT_EQ(GXEndDisplayList(), 0u);             // no list is being recorded

    // A damaged list is read only as far as it makes sense.
    ListBuffer junk;
    for (size_t i = 0; i < sizeof junk.bytes; ++i)
    {
        junk.bytes[i] = uint8_t(i * 37 + 11);
    }
    GXCallDisplayList(junk.bytes, sizeof junk.bytes);
    GXCallDisplayList(nullptr, 64);
}
