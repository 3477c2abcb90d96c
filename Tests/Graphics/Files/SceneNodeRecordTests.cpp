/*
 * Checks that scene nodes, transforms and bounding volumes survive being written and read back,
 * and what the reader does with old, newer, unknown, damaged or very deep records. Input comes
 * either from live nodes passed through Write or from bytes laid out by hand, where a test needs a
 * version, class or depth of its choosing. Read turns that data into a node, or into null when the
 * read failed. Default optimisations, protected names and the unknown-class switch are shared
 * static state: the tests change the optimisations after writing, so that they act on the read,
 * and the fixture or the test puts things back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MathsExpectations.h"
#include "QL_Serialiser.h"
#include "QL_TestStreams.h"
#include "SceneFileBytes.h"
#include "SceneTestSupport.h"
#include "ZL_NameRegistry.h"
#include "ZL_SceneManager.h"
#include "ZL_SceneNode.h"
#include "ZL_SceneNodeSerialisationState.h"
#include "ZL_SceneOptimiser.h"
#include "ZL_SceneUtil.h"
#include "ZL_Serialise.h"

namespace
{
// A tenth of the largest float, not the largest float itself.
constexpr float c_infinite = 3.4028235e37f;

std::string Bytes(const SceneFileBytes& bytes)
{
    // Built from an iterator range, not from a C string, so zero bytes inside a record do not cut
    // it short.
    return std::string(bytes.Get().begin(), bytes.Get().end());
}

std::string Written(const qlTestOutput& output, bool binary)
{
    if (!binary)
    {
        return output.Text();
    }
    const std::vector<unsigned char> bytes = output.Bytes();
    return std::string(bytes.begin(), bytes.end());
}

/// Writes `node`'s record, binary unless told otherwise.
std::string Write(zlSceneNode& node, bool binary = true)
{
    qlTestOutput output(binary);
    qlSerialiser serialiser(&output.Stream());
    node.Serialise(serialiser);
    return Written(output, binary);
}

/// Reads one node record, binary unless told otherwise.
std::unique_ptr<zlSceneNode> Read(const std::string& data, bool binary = true)
{
    const std::unique_ptr<qlStream> input = qlTestInput(binary, data);
    qlSerialiser serialiser(input.get());
    // The node is owned before the state of the serialiser is looked at, so a partly read one is
    // freed on the failure path. Null therefore means either that the read failed or that no node
    // was made; a test that must tell these apart has to use the serialiser directly.
    std::unique_ptr<zlSceneNode> node(zlInternal_CreateSceneNodeFromSerialiser(serialiser));
    if (!serialiser.Good())
    {
        return nullptr;
    }
    return node;
}

/// A plain node record "n" with the given node-part version and what that version holds.
std::string PlainRecord(int version, uint32_t attributes)
{
    // The attributes argument has an effect from version 3 on and is dropped for older ones.
    // Version 1 is flags and one volume, version 2 adds the tree volume, version 3 puts the
    // attributes ahead of both volumes.
    SceneFileBytes bytes;
    const size_t block = bytes.Begin("SceneNode", "n");
    bytes.I32(version).U8(0x07);
    if (version >= 3)
    {
        bytes.U32(attributes);
    }
    bytes.Volume(0, 0, 0, -1.0f);
    if (version >= 2)
    {
        // The radius of 2 differs from the -1 of the first volume, so a test can tell which of the
        // two ended up as the tree volume.
        bytes.Volume(0, 0, 0, 2.0f);
    }
    bytes.End(block);
    return Bytes(bytes);
}

class SceneNodeRecord : public testing::Test
{
protected:
    ~SceneNodeRecord() override
    {
        // Both calls clear static state that would otherwise leak into the next test in the
        // process.
        zlSceneManager::SetDefaultOptimisations(0);
        zlNameRegistry::Shutdown();
    }

    // Destroyed after the destructor body above has run, so the factory scope is still in place
    // while the optimisations and names are reset.
    SceneNodeFactoryScope m_factory;
};

/// A class the factory does not know, with a child of its own.
struct Unregistered : zlSceneNode
{
};
}  // namespace

TEST_F(SceneNodeRecord, TheIdentityTransformIsOneFlagByteAndTheOtherFormsCarryOnlyWhatDiffers)
{
    struct Case
    {
        mlTransform transform;
        // A set bit says that a part has its default value and is left out: bit 0 for the
        // translation, bit 1 for the rotation, bit 2 for the scale. Moving by (1, 2, 3) alone
        // clears bit 0, which gives 0x06.
        uint8_t flags;
        int floats;
    };
    const Case cases[] = {
        {mlTransform(), 0x07, 0},
        {mlTransform(mlQuaternion(), mlVector3D(1, 2, 3), 1.0f), 0x06, 3},
        {mlTransform(mlQuaternion(0.0f, 1.0f, 0.0f, 0.0f), mlVector3D(), 1.0f), 0x05, 4},
        {mlTransform(mlQuaternion(), mlVector3D(), 2.0f), 0x03, 1},
    };
    for (const Case& c : cases)
    {
        qlTestOutput output(true);
        qlSerialiser serialiser(&output.Stream());
        // The same function reads and writes, so it takes the transform by non-const reference and
        // needs a copy of the constant case.
        mlTransform transform = c.transform;
        zlSerialiseTransform(serialiser, transform);
        const std::string bytes = Written(output, true);
        // Four bytes come before the flag byte, then four for each float: 5 for the identity, 17
        // for a translation, 21 for a rotation, 9 for a scale. This has to be an ASSERT because
        // the next line indexes into the bytes.
        ASSERT_EQ(bytes.size(), 4u + 1u + 4u * static_cast<size_t>(c.floats));
        EXPECT_EQ(static_cast<uint8_t>(bytes[4]), c.flags);

        const std::unique_ptr<qlStream> input = qlTestInput(true, bytes);
        qlSerialiser reader(input.get());
        // Starts with no part at its default, so parts missing from the data must be reset by the
        // reader. One that merely left them alone would return 9, 9, 9 or 7 here.
        mlTransform read(mlQuaternion(0.5f, 0.5f, 0.5f, 0.5f), mlVector3D(9, 9, 9), 7.0f);
        zlSerialiseTransform(reader, read);
        EXPECT_EQ(read.GetTranslation(), c.transform.GetTranslation());
        EXPECT_EQ(read.GetScale(), c.transform.GetScale());
        EXPECT_EQ(read.GetRotation().x, c.transform.GetRotation().x);
    }
}

TEST_F(SceneNodeRecord, VolumesReadBackByKind)
{
    // The infinite volume is given a centre of (5, 5, 5) so that the zero centre expected after
    // reading shows the centre was really dropped.
    const std::pair<zlBoundingVolume, zlBoundingVolumeType> cases[] = {
        {zlBoundingVolume(), zlBoundingVolumeType_Zero},
        {zlBoundingVolume(mlVector3D(5, 5, 5), c_infinite), zlBoundingVolumeType_Infinite},
        {zlBoundingVolume(mlVector3D(1, 2, 3), 4.0f), zlBoundingVolumeType_Sphere},
    };
    for (const bool binary : {true, false})
    {
        for (const auto& [volume, type] : cases)
        {
            qlTestOutput output(binary);
            qlSerialiser serialiser(&output.Stream());
            zlBoundingVolume written = volume;
            zlSerialiseBoundingVolume(serialiser, written);

            const std::unique_ptr<qlStream> input = qlTestInput(binary, Written(output, binary));
            qlSerialiser reader(input.get());
            // A sphere unlike all three cases, so the reader has to replace kind, centre and
            // radius.
            zlBoundingVolume read(mlVector3D(7, 7, 7), 7.0f);
            zlSerialiseBoundingVolume(reader, read);
            EXPECT_TRUE(reader.Good());
            EXPECT_EQ(read.GetType(), type) << binary;
            if (type != zlBoundingVolumeType_Sphere)
            {
                EXPECT_EQ(read.GetSphereCentre(), mlVector3D());  // the centre is not kept for the other kinds
            }
            else
            {
                EXPECT_EQ(read.GetSphereCentre(), volume.GetSphereCentre());
            }
        }
    }
}

TEST_F(SceneNodeRecord, OlderNodePartsReadWhatTheyHoldAndNewerOnesAreReported)
{
    // The attributes expected below, 0xF2, are thus what a node has when its record says nothing
    // about them.
    std::unique_ptr<zlSceneNode> first = Read(PlainRecord(1, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->GetBoundingVolumeTree().IsInfinite());  // version 1 holds no tree volume
    EXPECT_EQ(first->GetAttributes(), 0xF2u);

    // The low byte of the result comes from the node's own 0xF2 and the rest from the file:
    // 0x00FF0801 loses its 0x01, and 0x00FF0800 joined with 0xF2 gives 0x00FF08F2.
    std::unique_ptr<zlSceneNode> third = Read(PlainRecord(3, 0x00FF0801));
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->GetAttributes(), 0x00FF08F2u);  // keep-name and the upper half, never the visible bit
    EXPECT_EQ(third->GetBoundingVolumeTree().GetSphereRadius(), 2.0f);

    // Must exist before the read so that the report is caught. A newer version is reported but not
    // refused: the fields known up to version 3 are read and a node still comes back.
    const FatalErrorLog reports;
    std::unique_ptr<zlSceneNode> fourth = Read(PlainRecord(4, 0));
    ASSERT_NE(fourth, nullptr);
    EXPECT_TRUE(FatalErrorLog::Holds("Data version (00000004) is more recent than code version (00000003)"));
}

TEST_F(SceneNodeRecord, TheFactoryMakesRegisteredClassesAndNamesRegisteredTypes)
{
    EXPECT_EQ(zlSceneNodeFactory::CreateInstance("NeverRegistered"), nullptr);
    // A type without a registration gives an empty name, not a null one, and the name is what the
    // writer has to go by for such a node.
    EXPECT_EQ(std::string(zlSceneNodeFactory::FindTypeClassName(typeid(Unregistered)).c_str()), "");
    EXPECT_EQ(std::string(zlSceneNodeFactory::FindTypeClassName(typeid(zlScene)).c_str()), "Scene");

    zlSceneNodeFactory::RegisterClass("Mesh", typeid(zlSceneNode),
                                      zlSceneNodeMakerTemplate<zlSceneNode>::CreateInstance);
    // The name is already taken by the registration above, so this shows that a second one
    // replaces the creator instead of being ignored.
    zlSceneNodeFactory::RegisterClass("Mesh", typeid(zlScene), zlSceneNodeMakerTemplate<zlScene>::CreateInstance);
    std::unique_ptr<zlSceneNode> mesh(zlSceneNodeFactory::CreateInstance("Mesh"));
    EXPECT_NE(dynamic_cast<zlScene*>(mesh.get()), nullptr);  // the later registration's creator
}

TEST_F(SceneNodeRecord, ARecordRoundTripsItsTreeInBothForms)
{
    for (const bool binary : {true, false})
    {
        // Seeded inside the loop, so the binary and the text pass get the same tree.
        TestRandom random(41);
        zlSceneNode root;
        root.SetName("root");
        const std::vector<zlSceneNode*> nodes = BuildRandomTree(random, &root, 12);
        for (size_t index = 1; index < nodes.size(); ++index)
        {
            // Distinct names let FindNode pick the copy of one particular node after reading.
            nodes[index]->SetName(("n" + std::to_string(index)).c_str());
        }
        const std::string written = Write(root, binary);
        std::unique_ptr<zlSceneNode> read = Read(written, binary);
        ASSERT_NE(read, nullptr) << binary;
        // Writing the copy again and comparing the output covers everything the record holds
        // without naming each field. Something the writer leaves out would not show up here.
        EXPECT_EQ(Write(*read, binary), written) << binary;
        EXPECT_EQ(read->FindNode("n12")->GetDepth(), nodes[12]->GetDepth());
    }
}

TEST_F(SceneNodeRecord, TextFilesReadTheirPrintedInfiniteRadiusAsInfinite)
{
    zlSceneNode node;
    node.SetBoundingVolume(zlBoundingVolume(zlBoundingVolumeType_Infinite));
    const std::string text = Write(node, false);
    // Six printed digits make the radius slightly smaller than c_infinite. A reader that compared
    // with the full value would take it for a very large sphere, which is what the checks after
    // the read rule out.
    EXPECT_NE(text.find("3.40282e+37"), std::string::npos);
    std::unique_ptr<zlSceneNode> read = Read(text, false);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->GetBoundingVolume().IsInfinite());
    EXPECT_TRUE(read->GetBoundingVolumeTree().IsInfinite());
}

// The factory has no class name for this type, so the writer must fall back to one the reader can
// create. Position and child are checked as well, because the fallback must not lose the node's
// data or the subtree below it.
TEST_F(SceneNodeRecord, AChildOfAnUnregisteredClassIsWrittenAsAPlainNodeThatReadsBack)
{
    zlSceneNode root;
    auto* odd = new Unregistered;
    odd->SetName("odd");
    odd->SetPosition(mlVector3D(1, 2, 3));
    odd->SetParent(&root, 0);
    (new zlSceneNode)->SetParent(odd, 0);
    std::unique_ptr<zlSceneNode> read = Read(Write(root));
    ASSERT_NE(read, nullptr);
    const zlSceneNode* copy = read->FindNode("odd");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetLocalToParentTransform().GetTranslation(), mlVector3D(1, 2, 3));
    EXPECT_EQ(copy->GetChildCount(), 1);
}

TEST_F(SceneNodeRecord, UnknownClassesAreSkippedOrReported)
{
    SceneFileBytes bytes;
    const size_t block = bytes.Begin("Gizmo", "g");
    // Two integers that no registered class would read. The reader has to get past them by the
    // extent of the block, not by parsing them.
    bytes.I32(1).I32(2);
    bytes.End(block);
    {
        // Calls the creating function directly, not through Read, because null alone does not tell
        // a skipped class from a failed read. Here the serialiser must still be good afterwards.
        const std::unique_ptr<qlStream> input = qlTestInput(true, Bytes(bytes));
        qlSerialiser serialiser(input.get());
        EXPECT_EQ(zlInternal_CreateSceneNodeFromSerialiser(serialiser), nullptr);
        EXPECT_TRUE(serialiser.Good());
        EXPECT_EQ(std::string(zlSceneNodeSerialisationState::classNameForLastUnsupportedNode().c_str()), "Gizmo");
    }
    const FatalErrorLog reports;
    // A static switch that the fixture does not reset. The checks up to the line that clears it
    // are EXPECTs, so a failing one cannot leave it on for later tests.
    zlSceneNodeSerialisationState::fatalErrorOnUnknownNodeTypes = true;
    {
        const std::unique_ptr<qlStream> input = qlTestInput(true, Bytes(bytes));
        qlSerialiser serialiser(input.get());
        EXPECT_EQ(zlInternal_CreateSceneNodeFromSerialiser(serialiser), nullptr);
    }
    zlSceneNodeSerialisationState::fatalErrorOnUnknownNodeTypes = false;
    EXPECT_TRUE(FatalErrorLog::Holds("unknown scene node class: \"Gizmo\" -- fatal error.\n"));
}

TEST_F(SceneNodeRecord, StrippingNamesKeepsRegisteredAndProtectedOnes)
{
    // The three names each take a different path: "keep" is protected by the registry, "marked" by
    // its own attribute, and "lose" by neither.
    zlNameRegistry::RegisterName(zlNameRegistry::Category_ProtectedNames, "keep");
    zlNameRegistry::RegisterName(zlNameRegistry::Category_ProtectedNames, "");
    EXPECT_FALSE(zlNameRegistry::IsRegisteredName(zlNameRegistry::Category_ProtectedNames, ""));
    zlSceneNode root;
    root.SetName("keep");
    for (const char* name : {"lose", "marked"})
    {
        auto* child = new zlSceneNode;
        child->SetName(name);
        child->SetParent(&root, zlSceneNode::c_lastPosition);
    }
    root.FindNode("marked")->SetAttribute(zlSceneNodeAttribute_KeepName);
    const std::string written = Write(root);
    // Set after writing, so the record still holds every name and the stripping happens on the
    // read. The attribute of "marked" has to come out of the file for its name to survive.
    zlSceneManager::SetDefaultOptimisations(zlSceneOptimiser::StripNames);
    std::unique_ptr<zlSceneNode> read = Read(written);
    ASSERT_NE(read, nullptr);
    EXPECT_STREQ(read->GetName(), "keep");
    EXPECT_NE(read->FindNode("marked"), nullptr);
    EXPECT_EQ(read->FindNode("lose"), nullptr);
}

TEST_F(SceneNodeRecord, ReadTimeCollapsingKeepsTheChildrenWhereTheFileHasThem)
{
    zlSceneNode root;
    auto* parent = new zlSceneNode;
    parent->SetName("parent");
    parent->SetLocalToParentTransform(mlTransform(mlQuaternion(mlAxis_Z, 0.5f), mlVector3D(4, 0, 0), 2.0f));
    parent->SetParent(&root, 0);
    auto* child = new zlSceneNode;
    child->SetName("child");
    child->SetPosition(mlVector3D(0, 1, 0));
    child->SetParent(parent, 0);
    auto* leaf = new zlSceneNode;
    leaf->SetName("leaf");
    leaf->SetLocalToParentTransform(mlTransform(mlQuaternion(mlAxis_X, 0.25f), mlVector3D(1, 1, 1), 1.0f));
    // The centre lies off the node's origin along z, so the leaf's turn about x moves it. With a
    // centred volume a lost rotation would go unnoticed.
    leaf->SetBoundingVolume(zlBoundingVolume(mlVector3D(0, 0, 2), 1.0f));
    leaf->SetParent(child, 0);
    // Measured on the original tree before anything is collapsed, as the reference for the
    // positions after reading.
    const mlVector3D childWorld = zlSceneUtil::GetWorldSpacePosition(child);
    mlTransform leafToRoot;
    zlSceneUtil::BuildTransform(leafToRoot, leaf, &root);
    const mlVector3D contentWorld = leafToRoot.TransformPoint(leaf->GetBoundingVolume().GetSphereCentre());
    const std::string written = Write(root);

    // Switched on once the record is written, so the file has the full transforms and the reader
    // does the collapsing.
    zlSceneManager::SetDefaultOptimisations(zlSceneOptimiser::CollapseTransform | zlSceneOptimiser::BakeRotation |
                                            zlSceneOptimiser::BakeScale);
    std::unique_ptr<zlSceneNode> read = Read(written);
    ASSERT_NE(read, nullptr);
    // Nodes with children keep their transforms; the leaf's goes into its content, which stays where it was.
    EXPECT_TRUE(ComponentsNear(zlSceneUtil::GetWorldSpacePosition(read->FindNode("child")), childWorld, 1e-5));
    zlSceneNode* readLeaf = read->FindNode("leaf");
    EXPECT_EQ(readLeaf->GetLocalToParentTransform().GetTranslation(), mlVector3D());
    mlTransform readLeafToRoot;
    zlSceneUtil::BuildTransform(readLeafToRoot, readLeaf, read.get());
    // The zero translation alone would also hold if the leaf's transform had simply been thrown
    // away. Comparing the centre in root space shows that it was moved into the volume.
    EXPECT_TRUE(ComponentsNear(readLeafToRoot.TransformPoint(readLeaf->GetBoundingVolume().GetSphereCentre()),
                               contentWorld, 1e-5));
}

TEST_F(SceneNodeRecord, DamagedRecordsEndTheReadWithoutANode)
{
    const std::string whole = Write(*std::make_unique<zlSceneNode>());
    std::string damaged = whole;
    // Offset 4 is just past the leading bytes of the stream, where the first block begins.
    damaged[4] = 'X';  // no block where the record should start
    const FatalErrorLog reports;
    EXPECT_EQ(Read(damaged), nullptr);
    // Tries every cut from the bare leading bytes up to one byte short of the whole, so the data
    // runs out once in each field and each block header.
    for (size_t length = 4; length < whole.size(); ++length)
    {
        EXPECT_EQ(Read(whole.substr(0, length)), nullptr) << length;
    }
}

TEST_F(SceneNodeRecord, DeepNestingReadsUpToTheSerialisersLimitAndFailsBeyondIt)
{
    auto nested = [](int depth) {
        SceneFileBytes bytes;
        std::vector<size_t> open;
        for (int level = 0; level < depth; ++level)
        {
            // A block stays open while the next level is written, which puts each record inside
            // the one before it.
            open.push_back(bytes.Begin("SceneNode", ""));
            bytes.I32(1).U8(0x07).Volume(0, 0, 0, -1.0f);  // a version 1 node part: no attributes, one volume
        }
        for (auto block = open.rbegin(); block != open.rend(); ++block)
        {
            // Closed innermost first, so that each block ends inside its parent.
            bytes.End(*block);
        }
        return Bytes(bytes);
    };
    // Each record opens its own block and its volume's, so the deepest volume block sits at twice the depth.
    const int deepest = qlSerialiser::c_maxBlockDepth / 2 - 1;
    std::unique_ptr<zlSceneNode> read = Read(nested(deepest));
    ASSERT_NE(read, nullptr);
    const zlSceneNode* node = read.get();
    while (node->GetFirstChild() != nullptr)
    {
        // Every level has one child, so following the first child leads to the innermost node.
        node = node->GetFirstChild();
    }
    // The root has depth 0, so three nested records would end at depth 2.
    EXPECT_EQ(node->GetDepth(), deepest - 1);
    // More records than the limit has blocks, so the limit is passed however many blocks a record
    // opens. The outer nodes already read are not handed back.
    EXPECT_EQ(Read(nested(qlSerialiser::c_maxBlockDepth + 8)), nullptr);
}
