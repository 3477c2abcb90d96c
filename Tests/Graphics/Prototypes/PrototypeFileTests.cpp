#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QL_FileStreams.h"
#include "QL_MemoryStreams.h"
#include "QL_PythonZip.h"
#include "QL_Serialiser.h"
#include "QL_TestStreams.h"
#include "SceneFileBytes.h"
#include "SceneFileText.h"
#include "SceneTestSupport.h"
#include "TestDisc.h"
#include "ZL_PrototypeArchive.h"
#include "ZL_Scene.h"
#include "ZL_SceneManager.h"
#include "ZL_SceneNodeInstance.h"
#include "ZL_SceneNodePrototype.h"
#include "ZL_SceneStreamConnection.h"

namespace
{
std::string Write(zlSceneNode& node)
{
    qlTestOutput output(true);
    qlSerialiser serialiser(&output.Stream());
    node.Serialise(serialiser);
    const std::vector<unsigned char> bytes = output.Bytes();
    return std::string(bytes.begin(), bytes.end());
}

/// A prototype file: a visible node named `name` with one child.
std::string PrototypeFile(const char* name)
{
    zlSceneNode root;
    root.SetName(name);
    root.SetAttribute(zlSceneNodeAttribute_Visible);
    (new zlSceneNode)->SetParent(&root, 0);
    return Write(root);
}

/// The node part of a record without a transform or volumes, for records written out by hand.
void PlainNodePart(SceneFileBytes& bytes)
{
    bytes.I32(3).U8(0x07).U32(0).Volume(0, 0, 0, -1.0f).Volume(0, 0, 0, 3.4028235e37f);
}

/// An instance record storing `key`, with one plain child of its own.
void InstanceRecord(SceneFileBytes& bytes, const std::string& key)
{
    const size_t instance = bytes.Begin("Instance", key);
    bytes.I32(1).String(key);
    PlainNodePart(bytes);
    const size_t child = bytes.Begin("SceneNode", "own");
    PlainNodePart(bytes);
    bytes.End(child);
    bytes.End(instance);
}

/// A scene holding an instance record for each key.
std::vector<uint8_t> SceneWithInstances(const std::vector<std::string>& keys)
{
    SceneFileBytes bytes;
    const size_t scene = bytes.Begin("Scene", "level");
    bytes.F32(0.2f).F32(0.3f).F32(0.4f).F32(1.0f);
    PlainNodePart(bytes);
    for (const std::string& key : keys)
    {
        InstanceRecord(bytes, key);
    }
    bytes.End(scene);
    return bytes.Get();
}

/// Python code for qlPythonZip that stores `bytes` under `name`.
std::string ZipEntry(const std::string& name, const std::string& bytes)
{
    static const char* const c_hexDigits = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes)
    {
        const auto byte = static_cast<unsigned char>(c);
        hex += c_hexDigits[byte >> 4];
        hex += c_hexDigits[byte & 0xF];
    }
    return "archive.writestr('" + name + "', bytes.fromhex('" + hex + "'))";
}

/// Marks when the tree it is installed on is deleted.
class DeletionWatch : public zlSceneNodeUpdateBehaviour
{
public:
    DeletionWatch(zlSceneNode* node, bool& deleted) : zlSceneNodeUpdateBehaviour(node), m_deleted(deleted) {}
    DeletionWatch(const DeletionWatch&) = delete;
    DeletionWatch& operator=(const DeletionWatch&) = delete;
    ~DeletionWatch() override { m_deleted = true; }
    void Update() override {}

private:
    bool& m_deleted;
};

std::vector<zlSceneNodeInstance*> InstancesOf(zlSceneNode& root)
{
    std::vector<zlSceneNodeInstance*> instances;
    for (zlSceneNode* child = root.GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (auto* instance = dynamic_cast<zlSceneNodeInstance*>(child))
        {
            instances.push_back(instance);
        }
    }
    return instances;
}

class PrototypeFiles : public DiscTest
{
protected:
    PrototypeFiles() { m_archive = std::make_unique<zlPrototypeArchive>(); }
    ~PrototypeFiles() override
    {
        zlSceneManager::Shutdown();
        m_archive.reset();
    }

    std::unique_ptr<zlSceneNode> Load(const char* name)
    {
        return std::unique_ptr<zlSceneNode>(zlSceneManager::LoadSceneNode(name, zlSceneFileFormat_Binary));
    }

    SceneNodeFactoryScope m_factory;
    std::unique_ptr<zlPrototypeArchive> m_archive;
};
}  // namespace

TEST_F(PrototypeFiles, InstancesOfOneKeyShareOnePrototypeFromTheScenesDirectory)
{
    m_disc.Write("Levels/tree.zbin", PrototypeFile("tree"));
    m_disc.Write("Levels/forest.zbin", SceneWithInstances({"tree", "tree"}));
    std::unique_ptr<zlSceneNode> root = Load("Levels/forest");
    ASSERT_NE(root, nullptr);
    const std::vector<zlSceneNodeInstance*> instances = InstancesOf(*root);
    ASSERT_EQ(instances.size(), 2u);
    zlSceneNodePrototype* prototype = instances[0]->GetPrototype();
    ASSERT_NE(prototype, nullptr);
    EXPECT_EQ(instances[1]->GetPrototype(), prototype);
    EXPECT_EQ(prototype->GetReferenceCount(), 3);                          // the archive and two instances
    EXPECT_EQ(std::string(prototype->GetName().c_str()), "Levels//tree");  // the doubled slash stays
    EXPECT_TRUE(instances[0]->HasAttribute(zlSceneNodeAttribute_Visible));
    EXPECT_EQ(instances[0]->GetChildCount(), 1);  // read whole although the incremental reader was active
    EXPECT_EQ(prototype->GetSceneNode()->GetChildCount(), 1);
}

TEST_F(PrototypeFiles, ASceneSavedBesideItsPrototypesFindsThemAgain)
{
    m_disc.Write("Levels/tree.zbin", PrototypeFile("tree"));
    m_disc.Write("Levels/forest.zbin", SceneWithInstances({"tree"}));
    std::unique_ptr<zlSceneNode> root = Load("Levels/forest");
    ASSERT_NE(root, nullptr);

    // Written under the name it will be read from, the key goes back to what the file stored.
    struct NamedOutput : qlBinaryMemoryOutputStream
    {
        NamedOutput(char* buffer, int size) : qlBinaryMemoryOutputStream(buffer, size) {}
        const nuxString& FileName() const override { return m_name; }
        nuxString m_name{"Levels/copy.zbin"};
    };
    std::vector<char> buffer(1 << 16);
    NamedOutput output(buffer.data(), static_cast<int>(buffer.size()));
    {
        qlSerialiser serialiser(&output);
        root->Serialise(serialiser);
    }
    const std::string written(buffer.data(), static_cast<size_t>(output.Tell()));
    EXPECT_NE(written.find("\x04\0\0\0tree"), std::string::npos);
    m_disc.Write("Levels/copy.zbin", written);
    std::unique_ptr<zlSceneNode> copy = Load("Levels/copy");
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(InstancesOf(*copy).size(), 1u);
    EXPECT_NE(InstancesOf(*copy)[0]->GetPrototype(), nullptr);
}

TEST_F(PrototypeFiles, MissingAndSelfInstancingPrototypesFailWithAReport)
{
    SceneFileBytes loop;
    const size_t root = loop.Begin("SceneNode", "loop");
    PlainNodePart(loop);  // its children follow the node part
    loop.End(root);
    // A prototype whose tree instances the prototype itself.
    SceneFileBytes self;
    const size_t selfRoot = self.Begin("SceneNode", "self");
    self.I32(3).U8(0x07).U32(0).Volume(0, 0, 0, -1.0f).Volume(0, 0, 0, 3.4028235e37f);
    InstanceRecord(self, "self");
    self.End(selfRoot);
    m_disc.Write("self.zbin", self.Get());
    m_disc.Write("level.zbin", SceneWithInstances({"self", "absent"}));

    const FatalErrorLog reports;
    std::unique_ptr<zlSceneNode> level = Load("level");
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(FatalErrorLog::Holds("Zelvane - FATAL ERROR -- Failed to load prototype /absent\n"));
    // Read from "/self.zbin", the instance inside completes its key to "//self", which loads once more; the
    // instance inside that one asks for "//self" again while it loads, and that is where the loop ends.
    EXPECT_TRUE(FatalErrorLog::Holds("Failed to load prototype //self\n"));
    const std::vector<zlSceneNodeInstance*> instances = InstancesOf(*level);
    ASSERT_EQ(instances.size(), 2u);
    EXPECT_NE(instances[0]->GetPrototype(), nullptr);  // the outer load works; only the inner repeat fails
    EXPECT_EQ(instances[1]->GetPrototype(), nullptr);
}

TEST_F(PrototypeFiles, IgnoringPrototypesLeavesInstancesWithoutOne)
{
    m_disc.Write("tree.zbin", PrototypeFile("tree"));
    m_disc.Write("level.zbin", SceneWithInstances({"tree"}));
    g_ignorePrototypes = true;
    std::unique_ptr<zlSceneNode> level = Load("level");
    g_ignorePrototypes = false;
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(InstancesOf(*level).size(), 1u);
    zlSceneNodeInstance* instance = InstancesOf(*level)[0];
    EXPECT_EQ(instance->GetPrototype(), nullptr);
    // The cull behaviour forgets the released prototype too, which the archive alone still holds.
    auto* behaviour = dynamic_cast<zlSceneNodeInstanceCullBehaviour*>(instance->GetCullBehaviour());
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(behaviour->GetPrototype(), nullptr);
    EXPECT_EQ(behaviour->PostCull(zlSceneNodeCullBehaviour::CullResult_Visible),
              zlSceneNodeCullBehaviour::CullResult_Culled);
}

TEST_F(PrototypeFiles, WithoutAnArchiveAnInstanceReportsAndGoesOn)
{
    m_disc.Write("tree.zbin", PrototypeFile("tree"));
    m_disc.Write("level.zbin", SceneWithInstances({"tree"}));
    m_archive.reset();
    const FatalErrorLog reports;
    std::unique_ptr<zlSceneNode> level = Load("level");
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(FatalErrorLog::Holds("Failed to load prototype /tree"));
}

TEST_F(PrototypeFiles, ADirectlyLoadedPrototypeGoesWithTheArchive)
{
    m_disc.Write("tree.zbin", PrototypeFile("tree"));
    zlSceneNodePrototype* prototype = m_archive->LoadPrototype(nuxString("tree"));
    ASSERT_NE(prototype, nullptr);
    EXPECT_EQ(prototype->GetReferenceCount(), 0);
    EXPECT_EQ(m_archive->LoadPrototype(nuxString("missing")), nullptr);
    m_archive.reset();  // deletes it although nobody took a reference: the sanitizers would see a leak
}

TEST_F(PrototypeFiles, TheAlternateDirectoryIsSoughtFirstAndItsZipClosedAfterTheLoad)
{
    m_disc.Write("Alt/tree.zip", qlPythonZip(ZipEntry("tree.zbin", PrototypeFile("zipped"))));
    m_disc.Write("proto_tree.zbin", PrototypeFile("disc"));
    m_disc.Write("proto_bush.zbin", PrototypeFile("disc"));
    m_disc.Write("Alt/bush.zip", qlPythonZip(ZipEntry("other.zbin", PrototypeFile("zipped"))));
    m_archive->SetAlternateDirectory(nuxString("Alt"));

    struct Case
    {
        const char* key;
        bool alternate;
        const char* root;  // the name of the tree that was read
    };
    const Case cases[] = {
        {"proto_tree", true, "zipped"},  // "proto_" leaves the key before the zip and its entry are named
        {"proto_tree", false, "disc"},   // the zip is not looked at without the switch
        {"proto_bush", true, "disc"},    // a zip without the entry falls back to the key itself
    };
    for (const Case& test : cases)
    {
        g_loadPrototypesFromAlternateDirectory = test.alternate;
        zlSceneNodePrototype* prototype = m_archive->LoadPrototype(nuxString(test.key));
        g_loadPrototypesFromAlternateDirectory = false;
        ASSERT_NE(prototype, nullptr) << test.key;
        EXPECT_STREQ(prototype->GetSceneNode()->GetName(), test.root) << test.key;
        EXPECT_EQ(std::string(prototype->GetName().c_str()), test.key);
        // The zip was closed with the load, so its files are no longer visible.
        EXPECT_FALSE(qlBinaryFileInputStream(nuxString("tree.zbin")).Good()) << test.key;
    }
}

TEST_F(PrototypeFiles, AnInstanceWhosePrototypeFailsKeepsItsKeyForWritingBack)
{
    m_disc.Write("level.zbin", SceneWithInstances({"absent"}));
    const FatalErrorLog reports;
    std::unique_ptr<zlSceneNode> level = Load("level");
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(InstancesOf(*level).size(), 1u);
    EXPECT_EQ(std::string(InstancesOf(*level)[0]->GetPrototypeKey().c_str()), "/absent");
    const std::vector<uint8_t> file = SceneWithInstances({"absent"});
    EXPECT_EQ(Write(*level), std::string(file.begin(), file.end()));
}

TEST_F(PrototypeFiles, HandWrittenTextRecordsOfAnInstanceAndItsPrototypeLoadAndWriteBack)
{
    const std::string prototype =
        "~SceneNode \"tree\" \n{\n\t" + TextPlainNodePart("\t") + "\n} // SceneNode \"tree\"\n";
    const std::string level = "~Scene \"level\" \n{\n\tfogColor        ( 0.2000 0.3000 0.4000  1.000 )\n\t" +
                              TextPlainNodePart("\t") + "\n\t~Instance \"oak\" \n\t{\n\t\tVersion\t1 \n\t\t" +
                              "Prototype\t\"tree\" \n\t\t\n\t\t" + TextPlainNodePart("\t\t") +
                              "\n\t} // Instance \"oak\"\n\t\n} // Scene \"level\"\n";
    m_disc.Write("tree.ztxt", prototype);  // found after "tree.zbin" is not
    m_disc.Write("level.ztxt", level);
    std::unique_ptr<zlSceneNode> root(zlSceneManager::LoadSceneNode("level", zlSceneFileFormat_Text));
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(InstancesOf(*root).size(), 1u);
    const zlSceneNodeInstance& oak = *InstancesOf(*root)[0];
    EXPECT_STREQ(oak.GetName(), "oak");
    ASSERT_NE(oak.GetPrototype(), nullptr);
    EXPECT_EQ(std::string(oak.GetPrototypeKey().c_str()), "/tree");
    EXPECT_STREQ(oak.GetPrototype()->GetSceneNode()->GetName(), "tree");
    EXPECT_EQ(oak.GetPrototype()->GetReferenceCount(), 2);  // the archive and the instance

    qlTestOutput output(false);
    {
        qlSerialiser serialiser(&output.Stream());
        root->Serialise(serialiser);
    }
    EXPECT_EQ(output.Text(), level);
}

TEST_F(PrototypeFiles, APrototypeWhoseKeyIsTakenStaysUntilTheUnloadAndGoesWithIt)
{
    m_disc.Write("tree.zbin", PrototypeFile("tree"));
    m_disc.Write("proto_oak.zbin", PrototypeFile("old"));
    m_disc.Write("acorn.zbin", PrototypeFile("oak"));  // its "proto_oak" name takes the entry of the one above

    zlSceneNodePrototype* tree = m_archive->LoadPrototype(nuxString("tree"));
    zlSceneNodePrototype* oak = m_archive->LoadPrototype(nuxString("proto_oak"));
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(oak, nullptr);
    bool treeDeleted = false;
    bool oakDeleted = false;
    new DeletionWatch(tree->GetSceneNode(), treeDeleted);
    new DeletionWatch(oak->GetSceneNode(), oakDeleted);

    zlSceneNodePrototype* again = m_archive->LoadPrototype(nuxString("tree"));  // a second load of one key
    ASSERT_NE(m_archive->LoadPrototype(nuxString("acorn")), nullptr);
    EXPECT_EQ(m_archive->FindPrototype(nuxString("tree")), again);
    EXPECT_EQ(m_archive->FindPrototype(nuxString("proto_oak")), nullptr);
    EXPECT_FALSE(treeDeleted);  // whoever kept the first answer may still use it
    EXPECT_FALSE(oakDeleted);

    m_archive.reset();
    EXPECT_TRUE(treeDeleted);
    EXPECT_TRUE(oakDeleted);
}
