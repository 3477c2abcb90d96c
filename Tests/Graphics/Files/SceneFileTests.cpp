/*
 * Loads scenes from files on a test disc and checks what comes back. Records are put together by
 * hand, as bytes or as text, or written by the serialiser from random trees.
 * zlSceneManager::LoadSceneNode reads a whole file in one call, while zlSceneStreamConnection is
 * stepped with Update until its status leaves reading. Trees are compared by writing them out
 * again or by their shape. The caller owns the root it is given, and a scene stays in the
 * manager's list while it lives, so the fixture shuts the manager down after a test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QL_Serialiser.h"
#include "QL_TestStreams.h"
#include "SceneFileBytes.h"
#include "SceneFileText.h"
#include "SceneTestSupport.h"
#include "TestDisc.h"
#include "VI.h"
#include "ZL_Scene.h"
#include "ZL_SceneManager.h"
#include "ZL_SceneNode.h"
#include "ZL_SceneStreamConnection.h"
#include "ZL_SceneUtil.h"

namespace
{
const std::string c_world = "world";
const std::string c_arm = "arm";

/// A scene "world" holding one child "arm", written out by hand in the binary form.
std::vector<uint8_t> HandWrittenBinaryScene()
{
    SceneFileBytes bytes;
    // Begin gives back a value that End needs. Blocks nest, so the arm's block is opened and
    // closed inside the scene's.
    const size_t scene = bytes.Begin("Scene", c_world);
    bytes.F32(0.2f).F32(0.3f).F32(0.4f).F32(1.0f);  // the fog colour, always this constant
    bytes.I32(3).U8(0x07).U32(0x00010800);          // node part: identity transform, keep-name and bit 16
    // The node's own volume, then the volume of its whole tree. A radius of -1 is read as a zero
    // volume and 3.4028235e37 as an infinite one.
    bytes.Volume(0, 0, 0, -1.0f).Volume(0, 0, 0, 3.4028235e37f);
    const size_t arm = bytes.Begin("SceneNode", c_arm);
    // The flag byte decides what follows: with 0x07 no transform numbers are stored, with 0x06
    // three floats of translation come before the attributes.
    bytes.I32(3).U8(0x06).F32(1.5f).F32(-2.0f).F32(0.25f).U32(0);  // a translation only
    bytes.Volume(1, 0, 0, 2.0f).Volume(0, 0, 0, 3.4028235e37f);
    bytes.End(arm);
    bytes.End(scene);
    return bytes.Get();
}

/// The same scene in the text form, as the serialiser lays it out.
std::string HandWrittenTextScene()
{
    // 67584 is 0x10800, the attribute word of the binary form. Spaces, tabs and empty lines
    // matter, because the writer's output is compared with this string as a whole.
    return "~Scene \"world\" \n{\n\tfogColor        ( 0.2000 0.3000 0.4000  1.000 )\n\tVersion\t3 \n\t" +
           TextTransform("\t", "   0.00000    0.00000    0.00000 ") + "attributes      67584 \n\t" +
           TextVolume("\t", "0 0 0 ", "-1") + TextVolume("\t", "0 0 0 ", "3.40282e+37") + "\n\t" +
           "~SceneNode \"arm\" \n\t{\n\t\tVersion\t3 \n\t\t" +
           TextTransform("\t\t", "   1.50000   -2.00000   0.250000 ") + "attributes      0 \n\t\t" +
           TextVolume("\t\t", "1 0 0 ", "2") + TextVolume("\t\t", "0 0 0 ", "3.40282e+37") +
           "\n\t} // SceneNode \"arm\"\n\t" + "\n} // Scene \"world\"\n";
}

/// Writes `node`'s whole record in either form.
std::string Write(zlSceneNode& node, bool binary)
{
    qlTestOutput output(binary);
    qlSerialiser serialiser(&output.Stream());
    node.Serialise(serialiser);
    if (binary)
    {
        const std::vector<unsigned char> bytes = output.Bytes();
        return std::string(bytes.begin(), bytes.end());
    }
    return output.Text();
}

std::string AsText(const std::vector<uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

/// The shape of a tree: names, depths and translations in pre-order.
std::string Shape(zlSceneNode* root)
{
    std::string shape;
    // The root is passed along as the limit: the walk ends with null when its subtree is done.
    for (zlSceneNode* node = root; node != nullptr; node = zlSceneUtil::GetNextInTreeTraversal(root, node))
    {
        const mlVector3D& position = node->GetLocalToParentTransform().GetTranslation();
        // Depth tells a child from a sibling in the flat list. std::to_string prints six decimals,
        // so smaller differences in x or y go unseen.
        shape += std::string(node->GetName()) + "@" + std::to_string(node->GetDepth()) + ":" +
                 std::to_string(position.x) + "," + std::to_string(position.y) + ";";
    }
    return shape;
}

/// A random scene of named plain nodes.
std::unique_ptr<zlScene> RandomScene(uint32_t seed, int count)
{
    auto scene = std::make_unique<zlScene>();
    scene->SetName("random");
    TestRandom random(seed);
    const std::vector<zlSceneNode*> nodes = BuildRandomTree(random, scene.get(), count);
    for (size_t index = 1; index < nodes.size(); ++index)
    {
        nodes[index]->SetName(("n" + std::to_string(index)).c_str());
        nodes[index]->SetBoundingVolume(zlBoundingVolume(random.Vector(1.0f), 0.5f));
    }
    return scene;
}

class SceneFile : public DiscTest
{
protected:
    // The destructor body runs before m_factory and the base class are destroyed, and it runs
    // after a failed ASSERT as well.
    ~SceneFile() override { zlSceneManager::Shutdown(); }

    SceneNodeFactoryScope m_factory;
};
}  // namespace

TEST_F(SceneFile, AHandWrittenBinaryFileLoadsAndIsWrittenBackToTheSameBytes)
{
    m_disc.Write("Scenes/world.zbin", HandWrittenBinaryScene());
    std::unique_ptr<zlSceneNode> root(zlSceneManager::LoadSceneNode("Scenes/world", zlSceneFileFormat_Binary));
    ASSERT_NE(root, nullptr);
    EXPECT_NE(dynamic_cast<zlScene*>(root.get()), nullptr);
    EXPECT_STREQ(root->GetName(), "world");
    EXPECT_FALSE(root->HasAttribute(zlSceneNodeAttribute_Visible));
    EXPECT_TRUE(root->HasAttribute(zlSceneNodeAttribute_KeepName | 0x10000));
    EXPECT_TRUE(root->GetBoundingVolume().IsZero());
    EXPECT_TRUE(root->GetBoundingVolumeTree().IsInfinite());
    ASSERT_EQ(root->GetChildCount(), 1);
    EXPECT_STREQ(root->GetFirstChild()->GetName(), "arm");
    EXPECT_EQ(root->GetFirstChild()->GetLocalToParentTransform().GetTranslation(), mlVector3D(1.5f, -2.0f, 0.25f));
    EXPECT_EQ(Write(*root, true), AsText(HandWrittenBinaryScene()));
}

TEST_F(SceneFile, AHandWrittenTextFileLoadsAndIsWrittenBackToTheSameText)
{
    m_disc.Write("Scenes/world.ztxt", HandWrittenTextScene());
    std::unique_ptr<zlSceneNode> root(zlSceneManager::LoadSceneNode("Scenes/world", zlSceneFileFormat_Text));
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->GetChildCount(), 1);
    EXPECT_TRUE(root->GetBoundingVolumeTree().IsInfinite());  // printed as 3.40282e+37, read back as infinite
    EXPECT_TRUE(root->GetFirstChild()->GetBoundingVolumeTree().IsInfinite());
    EXPECT_EQ(Write(*root, false), HandWrittenTextScene());
}

TEST_F(SceneFile, TheSmallestBudgetsBuildTheSameTreeOneNodeAnUpdate)
{
    std::unique_ptr<zlScene> original = RandomScene(31, 40);
    m_disc.Write("random.zbin", Write(*original, true));
    const std::string expected = Shape(original.get());
    original.reset();

    // Each budget is spent by the first step, so every update takes exactly one.
    const std::pair<const char*, void (*)(zlSceneStreamConnection&)> budgets[] = {
        {"one node", [](zlSceneStreamConnection& connection) { connection.SetNodeBudget(1); }},
        {"one byte", [](zlSceneStreamConnection& connection) { connection.SetByteBudget(1); }},
        {"no time", [](zlSceneStreamConnection& connection) { connection.SetTimeBudget(0.0f); }},
    };
    for (const auto& [budget, set] : budgets)
    {
        SCOPED_TRACE(budget);
        zlSceneStreamConnection connection("random", zlSceneFileFormat_Binary);
        set(connection);
        int updates = 0;
        // Taken after construction, so nodes the constructor may have read don't count against the
        // first update.
        int lastCount = connection.GetCounter(zlSceneStreamConnection::Counter_NodesRead);
        while (connection.GetStatus() == zlSceneStreamConnection::Status_Reading)
        {
            connection.Update();
            const int count = connection.GetCounter(zlSceneStreamConnection::Counter_NodesRead);
            EXPECT_LE(count - lastCount, 1);
            lastCount = count;
            ++updates;
        }
        // The loop ends on any status other than reading, so success has to be checked apart.
        ASSERT_TRUE(connection.IsFinished());
        std::unique_ptr<zlSceneNode> root(connection.GetSceneNode());
        EXPECT_EQ(connection.GetCounter(zlSceneStreamConnection::Counter_NodesRead), 41);
        // 40 random nodes and the scene make 41. At one a step that takes 40 updates even if the
        // root was read before the first.
        EXPECT_GE(updates, 40);
        EXPECT_EQ(Shape(root.get()), expected);
    }
}

TEST_F(SceneFile, CutAnywhereTheLoadFailsAndKeepsNothing)
{
    for (const bool binary : {true, false})
    {
        std::unique_ptr<zlScene> original = RandomScene(32, 3);
        const std::string whole = Write(*original, binary);
        original.reset();
        const char* extension = binary ? ".zbin" : ".ztxt";
        const zlSceneFileFormat format = binary ? zlSceneFileFormat_Binary : zlSceneFileFormat_Text;
        // A text file is whole once the root's closing brace is in; what follows is only its trailing comment.
        const size_t complete = binary ? whole.size() : whole.rfind('}') + 1;
        const FatalErrorLog reports;
        for (size_t length = 0; length < complete; ++length)
        {
            m_disc.Write(std::string("cut") + extension, whole.substr(0, length));
            zlSceneNode* root = zlSceneManager::LoadSceneNode("cut", format);
            EXPECT_EQ(root, nullptr) << extension << " cut at " << length;
            // If a cut file did load, its root is freed here, so the scene count below still
            // speaks for this length alone. Deleting null does nothing.
            delete root;
            // A load that fails halfway may already have made a scene, which must be gone from the
            // manager's list too.
            EXPECT_EQ(zlSceneManager::GetSceneCount(), 0) << extension << " cut at " << length;
        }
        // The same content uncut must load, which shows that the cuts caused the failures.
        m_disc.Write(std::string("cut") + extension, whole);
        std::unique_ptr<zlSceneNode> root(zlSceneManager::LoadSceneNode("cut", format));
        EXPECT_NE(root, nullptr) << extension;
    }
}

TEST_F(SceneFile, UnknownClassesAreSkippedOrStandInAsPlaceholders)
{
    auto unknownRecord = [](SceneFileBytes& bytes) {
        // The unknown record wraps a known SceneNode, so skipping it must pass over the whole
        // block and not pick up records within.
        const size_t block = bytes.Begin("Gizmo", "thing");
        bytes.I32(42);
        const size_t inner = bytes.Begin("SceneNode", "inside");
        bytes.End(inner);
        bytes.End(block);
    };
    SceneFileBytes top;
    unknownRecord(top);
    m_disc.Write("top.zbin", top.Get());
    // An unknown class at the top leaves nothing to return, so the load gives null; below a known
    // parent it gets a placeholder instead.
    EXPECT_EQ(zlSceneManager::LoadSceneNode("top", zlSceneFileFormat_Binary), nullptr);

    SceneFileBytes nested;
    const size_t scene = nested.Begin("Scene", "");
    nested.F32(0.2f)
        .F32(0.3f)
        .F32(0.4f)
        .F32(1.0f)
        .I32(3)
        .U8(0x07)
        .U32(0)
        .Volume(0, 0, 0, -1)
        .Volume(0, 0, 0, 3.4028235e37f);
    const size_t child = nested.Begin("SceneNode", "child");
    nested.I32(3).U8(0x07).U32(0).Volume(0, 0, 0, -1).Volume(0, 0, 0, 3.4028235e37f);
    unknownRecord(nested);
    nested.End(child);
    nested.End(scene);
    m_disc.Write("nested.zbin", nested.Get());
    std::unique_ptr<zlSceneNode> root(zlSceneManager::LoadSceneNode("nested", zlSceneFileFormat_Binary));
    ASSERT_NE(root, nullptr);
    // The name is built from the class, Gizmo, not from the record's own name, thing. The
    // placeholder keeps the record's place under child but none of its content.
    const zlSceneNode* placeholder = root->FindNode("Gizmo [unsupported]");
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->GetParent(), root->FindNode("child"));
    EXPECT_EQ(placeholder->GetChildCount(), 0);
}

TEST_F(SceneFile, NamesTakeTheFormatsExtensionAndTheThirdFormatIsRefused)
{
    std::unique_ptr<zlScene> original = RandomScene(33, 2);
    // Two files share the base name, so each load must pick its own by the extension that belongs
    // to the format.
    m_disc.Write("both.zbin", Write(*original, true));
    m_disc.Write("both.ztxt", Write(*original, false));
    original.reset();
    std::unique_ptr<zlSceneNode> binary(zlSceneManager::LoadSceneNode("both", zlSceneFileFormat_Binary));
    std::unique_ptr<zlSceneNode> text(zlSceneManager::LoadSceneNode("both", zlSceneFileFormat_Text));
    EXPECT_NE(binary, nullptr);
    EXPECT_NE(text, nullptr);
    EXPECT_EQ(zlSceneManager::LoadSceneNode("missing", zlSceneFileFormat_Binary), nullptr);

    const FatalErrorLog reports;
    // The refusal is both a null result and a fatal error report, and it comes although files of
    // that base name exist.
    EXPECT_EQ(zlSceneManager::LoadSceneNode("both", zlSceneFileFormat_Norvak), nullptr);
    EXPECT_TRUE(FatalErrorLog::Holds("zlSceneFileFormat_Norvak not supported"));
}

TEST_F(SceneFile, TheSceneListFollowsTheScenesLives)
{
    // A scene enters the list on construction and leaves it on destruction. The two made without a
    // variable are left for Shutdown to remove.
    auto* first = new zlScene;
    new zlScene;
    new zlScene;
    EXPECT_EQ(zlSceneManager::GetSceneCount(), 3);
    delete first;
    EXPECT_EQ(zlSceneManager::GetSceneCount(), 2);
    zlSceneManager::Shutdown();
    EXPECT_EQ(zlSceneManager::GetSceneCount(), 0);
}

TEST_F(SceneFile, MemoryBufferingReadsTheSameSceneAndHasNoStreamSize)
{
    m_disc.Write("world.zbin", HandWrittenBinaryScene());
    // Read when a connection is constructed, so it has to be set before that and cleared
    // afterwards, or later connections would buffer too.
    g_sceneStreamConnection_useMemoryBuffering = true;
    {
        zlSceneStreamConnection connection("world", zlSceneFileFormat_Binary);
        // With buffering the size is given as -1, while the bytes read still add up to the file's
        // length.
        EXPECT_EQ(connection.GetCounter(zlSceneStreamConnection::Counter_StreamSize), -1);
        while (connection.GetStatus() == zlSceneStreamConnection::Status_Reading)
        {
            connection.Update();
        }
        std::unique_ptr<zlSceneNode> root(connection.GetSceneNode());
        ASSERT_TRUE(connection.IsFinished());
        EXPECT_EQ(Write(*root, true), AsText(HandWrittenBinaryScene()));
        EXPECT_EQ(connection.GetCounter(zlSceneStreamConnection::Counter_BytesRead),
                  static_cast<int>(HandWrittenBinaryScene().size()));
    }
    g_sceneStreamConnection_useMemoryBuffering = false;
    // This connection gets no Update: the stream size is known from construction. A root it may
    // already have made belongs to the caller and is deleted below.
    zlSceneStreamConnection unbuffered("world", zlSceneFileFormat_Binary);
    EXPECT_EQ(unbuffered.GetCounter(zlSceneStreamConnection::Counter_StreamSize),
              static_cast<int>(HandWrittenBinaryScene().size()));
    delete unbuffered.GetSceneNode();
}

TEST_F(SceneFile, BytesPerSecondReadZeroUntilTimePasses)
{
    m_disc.Write("world.zbin", HandWrittenBinaryScene());
    g_sceneStreamConnection_useMemoryBuffering = true;  // so that reading waits for no disc
    zlSceneStreamConnection connection("world", zlSceneFileFormat_Binary);
    g_sceneStreamConnection_useMemoryBuffering = false;
    std::unique_ptr<zlSceneNode> root(connection.GetSceneNode());
    const int position = connection.GetCounter(zlSceneStreamConnection::Counter_BytesRead);
    ASSERT_GT(position, 0);
    // With no time passed there is nothing to divide by, and the rate reads 0.
    EXPECT_EQ(connection.GetCounter(zlSceneStreamConnection::Counter_BytesPerSecond), 0);

    VIInit();
    VIWaitForRetrace();  // the clock moves by at most a sixtieth of a second
    constexpr int c_retracesASecond = 60;
    // Dividing by at most 1/60 second multiplies by at least 60: 100 bytes would give 6000 a
    // second or more.
    EXPECT_GE(connection.GetCounter(zlSceneStreamConnection::Counter_BytesPerSecond), position * c_retracesASecond);
}
