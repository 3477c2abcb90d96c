/*
 * Tests a grid node that draws its lines one by one on a recording device. SetGrid takes the
 * start, end and step for x and y and also sets the bounding sphere, Render turns them into
 * two-vertex calls, and the record tests write the settings and read them back. Much of the weight
 * lies on steps and ends that could make the drawing loop run very long or never stop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NodeRecord.h"
#include "RecordingDevice.h"
#include "ZLX_WireframeGrid.h"

TEST(WireframeGrid, LinesRunFromStartByStepUpToTheEnd)
{
    struct Case
    {
        float start;
        float end;
        float xStep;
        float yStep;
        size_t lines;
    };
    // Counts are lines across x plus lines across y. Near 1e8 neighbouring floats are 8 apart, so
    // adding 1 changes nothing and the loop must notice it. In the last case the steps ask for
    // about 20 and 10 million lines, and both directions stop at the limit.
    const Case cases[] = {
        {0.0f, 10.0f, 5.0f, 5.0f, 3 + 3},      // 0, 5, 10 each way
        {0.0f, 10.0f, 3.0f, 3.0f, 4 + 4},      // 0, 3, 6, 9
        {0.0f, 10.0f, 0.0f, 5.0f, 0 + 3},      // no lines across x
        {0.0f, 10.0f, -1.0f, 10.0f, 0 + 2},    // nor with a negative step
        {1e8f, 2e8f, 1.0f, 1.0f, 1 + 1},       // a step that cannot move the line on: one line, no hang
        {0.0f, 3.4e38f, 1e38f, 1e38f, 4 + 4},  // the sum overflows to infinity past the end
        // A damaged end or step: millions of lines asked for, the most drawn.
        {-1e7f, 1e7f, 1.0f, 2.0f, 2 * zlxWireframeGrid::c_maxLinesPerDirection},
    };
    RecordingDevice device;
    for (const Case& test : cases)
    {
        zlxWireframeGrid grid;
        grid.SetGrid(test.start, test.start, test.end, test.end, test.xStep, test.yStep);
        device.ClearCalls();
        grid.Render();
        EXPECT_EQ(device.GetCalls("RenderPrimitive(1, 2)").size(), test.lines) << test.xStep << " " << test.start;
    }

    zlxWireframeGrid grid;
    grid.SetGrid(0.0f, 1.0f, 10.0f, 3.0f, 5.0f, 2.0f);
    grid.SetColor(zlColor(1.0f, 1.0f, 0.0f, 0.0f));
    device.ClearCalls();
    grid.Render();
    // The order counts: first the lines at x = 0, 5 and 10, running from y = 1 to 3, then those at
    // y = 1 and 3. The colour takes alpha first, so (1, 1, 0, 0) is opaque red.
    EXPECT_EQ(device.GetCalls("RenderPrimitive"), (std::vector<std::string>{
                                                      "RenderPrimitive(1, 2)(0 1 0 #ffff0000)(0 3 0 #ffff0000)",
                                                      "RenderPrimitive(1, 2)(5 1 0 #ffff0000)(5 3 0 #ffff0000)",
                                                      "RenderPrimitive(1, 2)(10 1 0 #ffff0000)(10 3 0 #ffff0000)",
                                                      "RenderPrimitive(1, 2)(0 1 0 #ffff0000)(10 1 0 #ffff0000)",
                                                      "RenderPrimitive(1, 2)(0 3 0 #ffff0000)(10 3 0 #ffff0000)",
                                                  }));
}

TEST(WireframeGrid, NewGridIsVisibleWithAZeroSphere)
{
    zlxWireframeGrid grid;
    EXPECT_TRUE(grid.HasAttribute(zlSceneNodeAttribute_Visible));
    EXPECT_EQ(grid.GetBoundingVolume().GetSphereCentre(), mlVector3D());
    EXPECT_EQ(grid.GetBoundingVolume().GetSphereRadius(), 0.0f);
    grid.SetGrid(0.0f, 0.0f, 6.0f, 8.0f, 1.0f, 1.0f);
    // The sphere's centre is the middle of the rectangle and its radius half the diagonal: sqrt(36
    // + 64) / 2 = 5.
    EXPECT_EQ(grid.GetBoundingVolume().GetSphereCentre(), mlVector3D(3, 4, 0));
    EXPECT_EQ(grid.GetBoundingVolume().GetSphereRadius(), 5.0f);
}

TEST(WireframeGrid, RecordsReadBackAndWriteTheSameBytesInBothForms)
{
    zlxWireframeGrid grid;
    // The six values differ, so swapped fields would show, and floats hold them exactly, so the
    // checks need no tolerance.
    grid.SetGrid(-1.5f, -2.0f, 3.0f, 4.0f, 0.5f, 0.25f);
    grid.SetColor(zlColor(1.0f, 0.25f, 0.5f, 0.75f));
    for (const bool binary : {true, false})
    {
        const std::string written = nodeRecord::Write(grid, "WireframeGrid", binary);
        zlxWireframeGrid read;
        ASSERT_TRUE(nodeRecord::Read(written, read, "WireframeGrid", binary));
        EXPECT_EQ(read.GetXStart(), -1.5f);
        EXPECT_EQ(read.GetYStart(), -2.0f);
        EXPECT_EQ(read.GetXEnd(), 3.0f);
        EXPECT_EQ(read.GetYEnd(), 4.0f);
        EXPECT_EQ(read.GetXStep(), 0.5f);
        EXPECT_EQ(read.GetYStep(), 0.25f);
        EXPECT_EQ(read.GetColor().g, 0.5f);
        EXPECT_EQ(nodeRecord::Write(read, "WireframeGrid", binary), written);
    }
    const std::string text = nodeRecord::Write(grid, "WireframeGrid", false);
    EXPECT_NE(text.find("-1.5 -2 3 4 0.5 0.25"), std::string::npos) << text;
    EXPECT_NE(text.find("color"), std::string::npos) << text;
}
