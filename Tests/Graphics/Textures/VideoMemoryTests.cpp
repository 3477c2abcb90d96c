/*
 * Checks how video memory partitions place their objects, how objects join and leave a partition,
 * and how a texture render surface takes over the device's target for a frame. Ranges are half
 * open, from start up to but not including end. An object registers with its partition on
 * construction and leaves it on destruction, so the lifetimes in these tests are part of what is
 * checked. A recording device stands in for the real one and keeps a list of the calls made to it.
 */
#include "ML_Vector2D.h"
#include "RecordingDevice.h"
#include "ZL_RenderSurface.h"
#include "ZL_VideoMemory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
/// A partition over [0, 1024).
class Partition : public ::testing::Test
{
protected:
    Partition() { m_root.SetMemoryRange({0, 1024}); }

    zlVideoMemoryPartition m_root{nullptr};
};

class Listener : public zlVideoMemoryListener
{
public:
    void HandleAllocated(zlVideoMemoryObject& object) override { log.push_back("allocated " + Name(object)); }
    void HandleResized(zlVideoMemoryObject& object) override { log.push_back("resized " + Name(object)); }

    std::vector<std::string> log;

private:
    static std::string Name(const zlVideoMemoryObject& object) { return object.GetName().c_str(); }
};
}  // namespace

TEST_F(Partition, PlacementsFollowTheReferenceObject)
{
    // With no children yet, After begins at the partition's own start.
    EXPECT_EQ(m_root.AllocateRange(256, {nullptr, zlVideoMemoryPlacement_After}).end, 256);

    zlVideoMemoryObject placed(&m_root);
    placed.SetMemoryRange({0, 512});
    zlVideoMemoryObject empty(&m_root);  // the last child, but holds nothing
    struct Case
    {
        zlVideoObjectAllocationContext context;
        zlVideoMemoryRange range;
    };
    // Without a reference object the last child that holds memory is used, here placed with [0,
    // 512). After starts at its end, 512; AtEnd ends there, so 512 - 256 = 256 is the start;
    // Before ends at its start, 0 - 256 = -256. A placement that is none of the known ones gives
    // an empty range.
    const Case cases[] = {
        {{nullptr, zlVideoMemoryPlacement_After}, {512, 768}},
        {{nullptr, zlVideoMemoryPlacement_AtStart}, {0, 256}},
        {{nullptr, zlVideoMemoryPlacement_AtEnd}, {256, 512}},
        {{&placed, zlVideoMemoryPlacement_Before}, {-256, 0}},  // outside: traced and returned all the same
        {{&placed, 9}, {0, 0}},
    };
    for (const Case& test : cases)
    {
        // AllocateRange only works out a range and reserves nothing, so each case sees the same
        // children.
        const zlVideoMemoryRange range = m_root.AllocateRange(256, test.context);
        EXPECT_EQ(range.start, test.range.start) << test.context.placement;
        EXPECT_EQ(range.end, test.range.end) << test.context.placement;
    }
    // A skipped object no longer counts, and the other child is empty, so After falls back to the
    // partition's start.
    placed.SetSkipped(true);
    EXPECT_EQ(m_root.AllocateRange(256, {nullptr, zlVideoMemoryPlacement_After}).start, 0);
}

TEST_F(Partition, ChildrenJoinAndLeaveTheirPartition)
{
    Listener listener;
    m_root.SetListener(&listener);
    auto child = std::make_unique<zlVideoMemoryObject>(&m_root);
    child->SetName("child");
    EXPECT_EQ(child->GetDepth(), 1);
    EXPECT_EQ(m_root.GetDepth(), 0);
    EXPECT_STREQ(m_root.GetName().c_str(), "root");
    ASSERT_EQ(m_root.GetChildren().size(), 1u);

    child->Allocate(100, {nullptr, zlVideoMemoryPlacement_AtStart});
    EXPECT_EQ(child->GetMemoryRange().end, 100);
    // Allocate sets the range first, which reports a resize, and reports the allocation
    // afterwards.
    EXPECT_EQ(listener.log, (std::vector<std::string>{"resized child", "allocated child"}));
    child.reset();
    EXPECT_TRUE(m_root.GetChildren().empty());
}

TEST(VideoMemory, AnObjectWithoutAPartitionKeepsItsRange)
{
    zlVideoMemoryObject loose(nullptr);
    loose.SetMemoryRange({8, 16});
    // There is no partition to place it in, so the request changes nothing.
    loose.Allocate(64, {nullptr, zlVideoMemoryPlacement_AtStart});
    EXPECT_EQ(loose.GetMemoryRange().start, 8);
    EXPECT_EQ(loose.GetMemoryRange().end, 16);

    auto partition = std::make_unique<zlVideoMemoryPartition>(nullptr);
    zlVideoMemoryObject orphan(partition.get());
    // A partition that dies first clears its children's pointers to it; otherwise the orphan would
    // be left with a dangling one.
    partition.reset();
    EXPECT_EQ(orphan.GetPartition(), nullptr);
}

TEST(RenderSurface, ATextureSurfaceScalesItsPixelsAndTakesTheTarget)
{
    RecordingDevice device;
    zlTextureRenderSurface previous(8, 8, 32);
    // Gives EndFrame a target to put back.
    device.SetRenderTarget(&previous);

    zlTextureRenderSurface surface(64, 32, 16);
    EXPECT_STREQ(surface.GetTypeName(), "TextureRenderSurface");
    const mlVector2D scale = surface.GetPixelTextureScale();
    // 1/64 and 1/32 are powers of two and exact in a float, so they can be compared for equality.
    EXPECT_EQ(scale.x, 0.015625f);
    EXPECT_EQ(scale.y, 0.03125f);
    const zlDeviceRect rect = surface.GetDeviceRect();
    EXPECT_EQ(rect.x1, 64.0f);
    EXPECT_EQ(rect.y1, 32.0f);
    EXPECT_EQ(rect.x0 + rect.y0, 0.0f);

    surface.BeginFrame();
    EXPECT_TRUE(surface.IsRendering());
    EXPECT_EQ(device.GetRenderTarget(), &surface);
    EXPECT_EQ(device.GetCalls(),
              (std::vector<std::string>{"SetRenderOption(14, 1)", "SetRenderValue(13, 1)", "SetRenderValue(14, 1)"}));
    surface.EndFrame();
    EXPECT_FALSE(surface.IsRendering());
    EXPECT_EQ(device.GetRenderTarget(), &previous);
}
