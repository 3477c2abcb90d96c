/*
 * Renders small scenes and checks which nodes reach the display list and in what order they draw.
 * Marker nodes and a marking state switcher write their calls into the recording device, whose log
 * then shows the drawing order. The fixture joins scene, camera, viewport and display, so a test
 * just adds nodes, calls Render and reads the list and the log. Static groups are expected to take
 * one list entry for all their nodes, and state switchers to bracket their subtree.
 */
#include "RecordingDevice.h"
#include "ZL_BoundingVolume.h"
#include "ZL_Camera.h"
#include "ZL_DisplayListPerNode.h"
#include "ZL_PerformanceManager.h"
#include "ZL_Scene.h"
#include "ZL_SceneDisplay.h"
#include "ZL_SceneStateSwitcher.h"
#include "ZL_SceneValidationInfo.h"
#include "ZL_StaticSceneNodeGroup.h"
#include "ZL_ValidationManager.h"
#include "ZL_Viewport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
/// A leaf that writes its drawing into the device's record.
class MarkerNode : public zlSceneNode
{
public:
    MarkerNode(RecordingDevice& device, const char* name, zlSceneNode* parent, float ahead = 10.0f) : m_device(device)
    {
        SetName(name);
        SetAttribute(zlSceneNodeAttribute_Visible);
        // The volume is centred on the x axis, so the default of 10 lies in front of the camera
        // and a negative distance lies behind it.
        SetBoundingVolume(zlBoundingVolume({ahead, 0.0f, 0.0f}, 1.0f));
        // Adding at the last position makes sibling order, and so the expected drawing order,
        // follow the order of construction.
        SetParent(parent, c_lastPosition);
    }
    void Render() override { m_device.Mark(std::string("draw ") + GetName()); }

private:
    RecordingDevice& m_device;
};

// Leaves a mark before and after its subtree is drawn, so the log shows what falls between the
// two.
class MarkingSwitcher : public zlSceneStateSwitcher
{
public:
    explicit MarkingSwitcher(RecordingDevice& device) : m_device(device) {}
    void PreRenderTree() override { m_device.Mark("pre"); }
    void PostRenderTree() override { m_device.Mark("post"); }

private:
    RecordingDevice& m_device;
};

/// A scene seen by a camera at the origin looking down +x, drawn into a 640 x 480 viewport.
class Partitions : public ::testing::Test
{
protected:
    Partitions()
    {
        // Comes first because rendering consults the performance switches, which are shared static
        // state.
        zlPerformanceManager::Startup();
        auto* camera = new zlCamera;
        camera->SetParent(&m_scene, 0);
        m_viewport.SetScreenRect({0.0f, 0.0f, 640.0f, 480.0f});
        m_display.SetCamera(camera);
        m_display.SetViewport(&m_viewport);
    }

    // Reads the shared default list, so the count describes the latest Render.
    int ListedCount() const { return zlSceneDisplay::GetDefaultDisplayList()->GetNodeCount(); }

    RecordingDevice m_device;
    zlScene m_scene;
    zlViewport m_viewport;
    zlSceneDisplay m_display;
};
}  // namespace

TEST_F(Partitions, AStaticGroupIsListedOnceAndDrawsItsNodes)
{
    auto* group = new zlStaticSceneNodeGroup(3);
    group->SetParent(&m_scene, zlSceneNode::c_lastPosition);
    new MarkerNode(m_device, "a", group);
    new MarkerNode(m_device, "b", group);
    new MarkerNode(m_device, "behind", group, -10.0f);
    new MarkerNode(m_device, "c", group);

    m_display.Render();
    // The group is the single entry in the list, while its own three entries are the visible
    // nodes; the one behind the camera is culled from both.
    EXPECT_EQ(ListedCount(), 1);
    EXPECT_EQ(group->GetEntryCount(), 3);
    EXPECT_EQ(m_device.GetCalls("draw"), (std::vector<std::string>{"draw a", "draw b", "draw c"}));

    // With groups switched off the nodes are listed one by one and the group takes no entry
    // itself, yet the drawing stays the same.
    zlPerformanceManager::SetSwitch(zlPerformanceSwitch_StaticSceneNodeGroupEnable, false);
    // Without this the log would still hold the first frame's calls and the comparison would see
    // six draws.
    m_device.ClearCalls();
    m_display.Render();
    EXPECT_EQ(ListedCount(), 3);
    EXPECT_EQ(m_device.GetCalls("draw"), (std::vector<std::string>{"draw a", "draw b", "draw c"}));
}

TEST_F(Partitions, AStaticGroupMakesRoomForMoreNodesThanItWasMadeFor)
{
    // Made for one node but given five, so the group has to grow without losing an entry or a
    // draw.
    auto* group = new zlStaticSceneNodeGroup(1);
    group->SetParent(&m_scene, zlSceneNode::c_lastPosition);
    for (const char* name : {"a", "b", "c", "d", "e"})
    {
        new MarkerNode(m_device, name, group);
    }
    m_display.Render();
    EXPECT_EQ(group->GetEntryCount(), 5);
    EXPECT_EQ(m_device.GetCalls("draw").size(), 5u);
}

TEST_F(Partitions, AStaticGroupReportsWhatBreaksItsRules)
{
    auto* group = new zlStaticSceneNodeGroup(0);
    group->SetParent(&m_scene, zlSceneNode::c_lastPosition);
    auto* moved = new MarkerNode(m_device, "moved", group);
    new MarkerNode(m_device, "still", group);
    // The move breaks one rule and the group's visible attribute another, which makes the two
    // findings expected below; the node left in place adds none.
    moved->SetPosition({1.0f, 0.0f, 0.0f});
    group->SetAttribute(zlSceneNodeAttribute_Visible);

    const uint32_t before = zlValidationManager::GetFindingCount();
    zlSceneValidationInfo info;
    group->Validate(info);
    EXPECT_EQ(zlValidationManager::GetFindingCount() - before, 2u);
    // A search that may match just at position 0 tests that the message starts with this text,
    // leaving whatever follows it open. The transform finding has to be the later of the two.
    EXPECT_EQ(std::string(zlValidationManager::GetLastFinding().c_str())
                  .rfind("Static scene node group descendent has non-identity transform.\n", 0),
              0u);
}

TEST_F(Partitions, AStateSwitcherIsDrawnAroundItsSubtree)
{
    auto* switcher = new MarkingSwitcher(m_device);
    switcher->SetParent(&m_scene, zlSceneNode::c_lastPosition);
    new MarkerNode(m_device, "a", switcher);
    new MarkerNode(m_device, "b", switcher);

    m_display.Render();
    // The four entries are the switcher, its two nodes and a closing entry that triggers the post
    // call.
    EXPECT_EQ(ListedCount(), 4);
    // Counts the nodes listed beneath the switcher, without its own opening and closing entries.
    EXPECT_EQ(switcher->GetListedCount(0), 2);
    std::vector<std::string> drawing;
    for (const std::string& call : m_device.GetCalls())
    {
        // The device logs other calls too, so only the marks are kept, in their original order.
        if (call == "pre" || call == "post" || call.rfind("draw", 0) == 0)
        {
            drawing.push_back(call);
        }
    }
    EXPECT_EQ(drawing, (std::vector<std::string>{"pre", "draw a", "draw b", "post"}));
}

TEST_F(Partitions, AHiddenStateSwitcherGetsNoClosingEntry)
{
    auto* switcher = new MarkingSwitcher(m_device);
    switcher->SetParent(&m_scene, zlSceneNode::c_lastPosition);
    switcher->ClearAttribute(zlSceneNodeAttribute_Visible);
    new MarkerNode(m_device, "a", switcher);

    m_display.Render();
    // Hiding the switcher does not hide its child: the one entry is the node itself, and with no
    // opening entry there must be no closing one.
    EXPECT_EQ(ListedCount(), 1);
    EXPECT_TRUE(m_device.GetCalls("pre").empty());
    EXPECT_TRUE(m_device.GetCalls("post").empty());
    EXPECT_EQ(m_device.GetCalls("draw"), (std::vector<std::string>{"draw a"}));
}
