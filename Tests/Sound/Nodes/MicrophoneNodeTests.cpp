/*
 * Moves a microphone node through a scene and checks the position, axes and velocity it hands to
 * its listener. Each update derives the velocity from the distance moved since the last one and
 * the frame rate, unless the move is a jump or a teleport. The second test runs nodes whose device
 * is gone or was never there.
 */
#include <gtest/gtest.h>

#include "ML_Transform.h"
#include "OLX_MicrophoneNode.h"
#include "OL_AudioDevice_GameCube.h"
#include "OL_Microphone3D_GameCube.h"
#include "SoundTestSupport.h"

namespace
{

class MicrophoneNodeTest : public SoundTest
{
protected:
    void TearDown() override
    {
        // The frame rate is shared by all nodes, and a test may leave it at zero, so it is set
        // back for the next one.
        olxUtility::SetFrameRate(60.0f);
        SoundTest::TearDown();
    }

    static void MoveTo(olxMicrophoneNode& node, const mlVector3D& position)
    {
        node.SetLocalToParentTransform(mlTransform(mlQuaternion(), position, 2.0f));
        node.Update();
    }
    static const olMicrophone3D_GameCube& Listener(const olxMicrophoneNode& node)
    {
        return *static_cast<const olMicrophone3D_GameCube*>(node.GetMicrophone());
    }
};

TEST_F(MicrophoneNodeTest, MovementBecomesVelocityExceptForJumpsAndTeleports)
{
    zlSceneNode root;  // the world: its own transform is the scene's, not the node's
    auto& node = *new olxMicrophoneNode();
    node.SetParent(&root, zlSceneNode::c_lastPosition);
    EXPECT_EQ(node.GetGlobalPosition(), mlVector3D(0.0f, 0.0f, 0.0f));
    MoveTo(node, {10.0f, 0.0f, 0.0f});  // constructed teleported: no velocity
    EXPECT_EQ(Listener(node).GetVelocity(), mlVector3D(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(Listener(node).GetPosition(), mlVector3D(10.0f, 0.0f, 0.0f));
    // The axes carry the node's scale.
    EXPECT_EQ(Listener(node).GetForward(), mlVector3D(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(Listener(node).GetUp(), mlVector3D(0.0f, 0.0f, 2.0f));

    // One unit in a sixtieth of a second is 60 units a second.
    MoveTo(node, {10.0f, 1.0f, 0.0f});
    EXPECT_EQ(Listener(node).GetVelocity(), mlVector3D(0.0f, 60.0f, 0.0f));
    MoveTo(node, {10.0f, 5.0f, 0.0f});  // 240 units a second: a jump, the velocity stays
    EXPECT_EQ(Listener(node).GetVelocity(), mlVector3D(0.0f, 60.0f, 0.0f));
    EXPECT_EQ(node.GetGlobalPosition(), mlVector3D(10.0f, 5.0f, 0.0f));

    node.SetTeleported();
    // A teleport of 1,000 units keeps the earlier velocity and uses up the flag, so the next move
    // is measured normally: 0.5 units give 30 a second.
    MoveTo(node, {1010.0f, 5.0f, 0.0f});
    EXPECT_FALSE(node.IsTeleported());
    EXPECT_EQ(Listener(node).GetVelocity(), mlVector3D(0.0f, 60.0f, 0.0f));
    MoveTo(node, {1010.0f, 5.0f, 0.5f});
    EXPECT_EQ(Listener(node).GetVelocity(), mlVector3D(0.0f, 0.0f, 30.0f));

    olxUtility::SetFrameRate(0.0f);
    node.SetTeleported();
    MoveTo(node, {0.0f, 0.0f, 0.0f});
    // With a frame rate of zero, the update leaves the teleport flag set.
    EXPECT_TRUE(node.IsTeleported());
}

TEST_F(MicrophoneNodeTest, ANodeWithoutItsDeviceMakesNoListenerCallAndFreesItsListener)
{
    auto root = std::make_unique<zlSceneNode>();
    auto* outliving = new olxMicrophoneNode();
    outliving->SetParent(root.get(), zlSceneNode::c_lastPosition);
    ASSERT_NE(outliving->GetMicrophone(), nullptr);
    // The device goes while the node still exists; the node must go on tracking its position, and
    // be destroyed, without it.
    olAudioDeviceManager::DeleteDevice(m_device);
    MoveTo(*outliving, {1.0f, 2.0f, 3.0f});
    EXPECT_EQ(outliving->GetGlobalPosition(), mlVector3D(1.0f, 2.0f, 3.0f));
    root.reset();

    olxMicrophoneNode early;
    EXPECT_EQ(early.GetMicrophone(), nullptr);
    MoveTo(early, {1.0f, 0.0f, 0.0f});
    // The fixture's teardown needs a started device, so a new one takes the place of the one
    // deleted above.
    m_device = static_cast<olAudioDevice_GameCube*>(olAudioDeviceManager::CreateDevice());
    m_device->Startup();
}

}  // namespace
