/*
 * Checks that nodes which repeat a shared prototype tree draw, bound, clone and unload correctly.
 * The tests wrap a tree in a prototype, add it to an archive and hang instances on it. Drawing is
 * observed by culling into a display list and reading back its nodes and matrices, so nothing is
 * rendered. Lifetime is observed through reference counts: an archive entry added with `true`
 * holds one reference and so does each instance. Test locals go before the fixture, so instances
 * are gone when it resets its archive.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ML_Matrix3x4.h"
#include "MathsExpectations.h"
#include "SceneTestSupport.h"
#include "ZL_Camera.h"
#include "ZL_DisplayListPerNode.h"
#include "ZL_PrototypeArchive.h"
#include "ZL_Scene.h"
#include "ZL_SceneManager.h"
#include "ZL_SceneNodeInstance.h"
#include "ZL_SceneNodePrototype.h"
#include "ZL_SceneOptimiser.h"
#include "ZL_SceneTraversalInfo.h"
#include "ZL_Viewport.h"

namespace
{
/// What a cull put into one display list, in order.
struct Drawn
{
    // Not owned: it points into the culled tree or into a prototype's tree, so the result is
    // usable only while those live.
    const zlSceneNode* node;
    mlMatrix3x4 toCamera;
};

// Culls `root` with a fresh camera and viewport, then copies the entries out, because the display
// list dies with this function.
std::vector<Drawn> CullIntoOneList(zlSceneNode& root)
{
    zlCamera camera;
    camera.SetClipRange(1.0f, 1000.0f);
    zlViewport viewport;
    viewport.SetScreenRect({0.0f, 0.0f, 640.0f, 480.0f});
    zlDisplayListPerNode list(16);
    // Slot 0 gets the list and aggregate initialisation leaves the others null, so the result
    // holds just what the cull files under slot 0.
    zlDisplayList* lists[zlSceneTraversalInfo::c_maxDisplayLists] = {&list};
    zlSceneTraversalInfo traversal(lists, zlSceneTraversalInfo::c_maxDisplayLists, viewport,
                                   zlSceneNodeAttribute_Displayable, zlSceneNodeAttribute_Displayable, camera);
    traversal.PushMatrix(mlMatrix3x4Identity);
    // Cull takes no arguments and finds its traversal state through this static call, so the
    // state, with its base matrix pushed, must be installed first.
    zlSceneTraversalInfo::SetTraversalInfo(traversal);
    root.Cull();
    std::vector<Drawn> drawn;
    for (int index = 0; index < list.GetNodeCount(); ++index)
    {
        drawn.push_back({list.GetSceneNode(index), list.GetMatrix(index)});
    }
    return drawn;
}

/// A small visible tree with transforms, the piece that a scene repeats.
zlSceneNode* Piece(TestRandom& random, const char* name)
{
    auto* root = new zlSceneNode;
    root->SetName(name);
    root->SetAttribute(zlSceneNodeAttribute_Visible);
    // The nested test gives its instances no placement, so this offset alone moves pieces away
    // from the origin, where the near distance is 1. Offsets add up there: the outer root stands
    // at z = 3, the middle one at 6 and the inner one inside it at 9.
    root->SetPosition(mlVector3D(0, 0, 3));
    for (zlSceneNode* node : BuildRandomTree(random, root, 6))
    {
        node->SetAttribute(zlSceneNodeAttribute_Visible);
        node->SetBoundingVolume(zlBoundingVolume(random.Vector(0.5f), 0.5f));
    }
    return root;
}

/// Nodes that are not the same object but stand at the same place of the same tree shape: compared by order.
void ExpectSameDrawing(const std::vector<Drawn>& a, const std::vector<Drawn>& b)
{
    // Guards the indexing of `b` below. A failed ASSERT returns from this helper only; the calling
    // test goes on.
    ASSERT_EQ(a.size(), b.size());
    for (size_t index = 0; index < a.size(); ++index)
    {
        for (int row = 0; row < 4; ++row)
        {
            // The two sides reach their matrices through different trees, so rounding may differ
            // and an exact comparison would be too strict.
            EXPECT_TRUE(ComponentsNear(a[index].toCamera.row[row], b[index].toCamera.row[row], 1e-4)) << index;
        }
        // The pointers differ by design, prototype nodes on one side and clones on the other, so
        // the child count stands in for identity.
        EXPECT_EQ(a[index].node->GetChildCount(), b[index].node->GetChildCount()) << index;
    }
}

class Instances : public testing::Test
{
protected:
    Instances() { m_archive = std::make_unique<zlPrototypeArchive>(); }
    // Resetting in the destructor body deletes the archive before any member goes, so the node
    // factory is still up while prototypes are released.
    ~Instances() override { m_archive.reset(); }

    // Cloning needs the factory: without it Clone and CloneTree return null.
    SceneNodeFactoryScope m_factory;
    std::unique_ptr<zlPrototypeArchive> m_archive;
};
}  // namespace

TEST_F(Instances, AnInstancedSceneDrawsAsTheSameSceneExpanded)
{
    TestRandom random(51);
    auto* prototype = new zlSceneNodePrototype(Piece(random, "piece"));
    // The prototype derives its name from the tree's root, so "piece" is filed as "proto_piece".
    // Passing `true` makes the archive hold a reference of its own.
    m_archive->AddPrototype(prototype->GetName(), prototype, true);

    zlSceneNode instanced;
    zlSceneNode expanded;
    for (int copy = 0; copy < 3; ++copy)
    {
        // Drawn once per copy and given to both sides. C++ leaves the evaluation order of these
        // random arguments open, so drawing them separately for each side could place the two
        // differently.
        const mlTransform place(random.Rotation(), random.Vector(4.0f) + mlVector3D(0, 0, 30), random.Uniform(0.5f, 2));
        auto* instance = new zlSceneNodeInstance(prototype, 0);
        instance->SetLocalToParentTransform(place);
        instance->SetParent(&instanced, zlSceneNode::c_lastPosition);
        auto* own = new zlSceneNode;  // an instance's own child comes after the prototype's nodes
        own->SetAttribute(zlSceneNodeAttribute_Visible);
        own->SetParent(instance, 0);

        auto* holder = new zlSceneNode;
        holder->SetLocalToParentTransform(place);
        holder->SetParent(&expanded, zlSceneNode::c_lastPosition);
        // The prototype's root has no parent, so its clone starts unattached and can be hung under
        // the holder.
        prototype->GetSceneNode()->CloneTree()->SetParent(holder, 0);
        auto* ownCopy = new zlSceneNode;
        ownCopy->SetAttribute(zlSceneNodeAttribute_Visible);
        // Last position puts this node after the cloned tree, matching the order in which an
        // instance draws. ExpectSameDrawing compares by index, so another order would fail.
        ownCopy->SetParent(holder, zlSceneNode::c_lastPosition);
    }
    EXPECT_EQ(prototype->GetReferenceCount(), 4);  // the archive and three instances

    const std::vector<Drawn> fromInstances = CullIntoOneList(instanced);
    // Keeps two empty lists from passing as equal. Six is two nodes for each of the three copies.
    EXPECT_GE(fromInstances.size(), 6u);
    for (const Drawn& drawn : fromInstances)
    {
        EXPECT_EQ(dynamic_cast<const zlSceneNodeInstance*>(drawn.node), nullptr);  // never the instance itself
    }
    ExpectSameDrawing(fromInstances, CullIntoOneList(expanded));
}

TEST_F(Instances, APrototypeWithoutATreeDrawsNothing)
{
    // A null tree is accepted, and the cull has to pass over the instance without following it.
    auto* prototype = new zlSceneNodePrototype(nullptr);
    m_archive->AddPrototype(prototype->GetName(), prototype, true);
    zlSceneNode root;
    auto* instance = new zlSceneNodeInstance(prototype, 0);
    instance->SetParent(&root, 0);
    EXPECT_TRUE(CullIntoOneList(root).empty());
}

TEST_F(Instances, AnInstanceTakesItsBoundsFromThePrototypeAndNeverItsTransform)
{
    TestRandom random(52);
    auto* prototype = new zlSceneNodePrototype(Piece(random, "piece"));
    m_archive->AddPrototype(prototype->GetName(), prototype, true);
    zlSceneNodeInstance instance(prototype, 0);
    instance.SetPosition(mlVector3D(5, 0, 0));
    // CollapseTransform is requested on purpose: the tree below belongs to the prototype and may
    // serve other instances, so this instance's translation must stay where it is.
    zlSceneOptimiser::Optimise(
        &instance, zlSceneOptimiser::UpdateBoundingVolumeTree | zlSceneOptimiser::CollapseTransform, nullptr);
    EXPECT_EQ(instance.GetLocalToParentTransform().GetTranslation(), mlVector3D(5, 0, 0));
    EXPECT_TRUE(instance.GetBoundingVolume().IsSphere());
    EXPECT_TRUE(instance.GetBoundingVolumeTree().Contains(instance.GetBoundingVolume()));

    // With no prototype there are no bounds to take over, and the update leaves a sphere of radius
    // 1.
    zlSceneNodeInstance empty;
    zlSceneOptimiser::Optimise(&empty, zlSceneOptimiser::UpdateBoundingVolumeTree, nullptr);
    EXPECT_EQ(empty.GetBoundingVolume().GetSphereRadius(), 1.0f);
}

TEST_F(Instances, CopiesShareThePrototypeOrOneCopyOfIt)
{
    TestRandom random(53);
    auto* prototype = new zlSceneNodePrototype(Piece(random, "piece"));
    m_archive->AddPrototype(prototype->GetName(), prototype, true);
    zlSceneNode parent;
    auto* instance = new zlSceneNodeInstance(prototype, 0);
    instance->SetParent(&parent, 0);

    // Clone also links the copy under `parent`. The pointer is declared after `parent`, so the
    // copy is deleted first and must unlink itself, or `parent` would delete it again.
    std::unique_ptr<zlSceneNode> plain(instance->Clone());
    EXPECT_EQ(static_cast<zlSceneNodeInstance*>(plain.get())->GetPrototype(), prototype);

    // The options are global to all nodes. They are restored right after the two clones, before
    // any ASSERT can leave the test early and pass the changed setting on to later tests.
    const uint32_t saved = zlSceneNode::GetDefaultCloneOptions();
    zlSceneNode::SetDefaultCloneOptions(saved | zlSceneNode::c_cloneCopiesPrototypes);
    std::unique_ptr<zlSceneNode> first(instance->Clone());
    std::unique_ptr<zlSceneNode> second(instance->Clone());
    zlSceneNode::SetDefaultCloneOptions(saved);
    zlSceneNodePrototype* copied = static_cast<zlSceneNodeInstance*>(first.get())->GetPrototype();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, prototype);
    // The second clone finds the copy made for the first instead of making another, so prototype
    // copies do not multiply with the instances.
    EXPECT_EQ(static_cast<zlSceneNodeInstance*>(second.get())->GetPrototype(), copied);
    EXPECT_EQ(std::string(copied->GetName().c_str()), "proto_piece_copy");
    EXPECT_EQ(m_archive->FindPrototype(copied->GetName()), copied);
    // The archive, `first` and `second` hold one each.
    EXPECT_EQ(copied->GetReferenceCount(), 3);

    zlSceneNodeInstance lonely;
    std::unique_ptr<zlSceneNode> lonelyCopy(lonely.Clone());
    EXPECT_EQ(static_cast<zlSceneNodeInstance*>(lonelyCopy.get())->GetPrototype(), nullptr);
}

TEST_F(Instances, NestedPrototypesShutDownCleanly)
{
    // Three levels: the outer prototype's tree instances the middle one, whose tree instances the inner one.
    TestRandom random(54);
    auto* inner = new zlSceneNodePrototype(Piece(random, "inner"));
    m_archive->AddPrototype(inner->GetName(), inner, true);
    auto* middleRoot = Piece(random, "middle");
    (new zlSceneNodeInstance(inner, 0))->SetParent(middleRoot, 0);
    auto* middle = new zlSceneNodePrototype(middleRoot);
    m_archive->AddPrototype(middle->GetName(), middle, true);
    auto* outerRoot = Piece(random, "outer");
    (new zlSceneNodeInstance(middle, 0))->SetParent(outerRoot, 0);
    (new zlSceneNodeInstance(inner, 0))->SetParent(outerRoot, 0);
    auto* outer = new zlSceneNodePrototype(outerRoot);
    // References now cross between trees: inner has three (archive, middle's tree, outer's tree)
    // and middle two (archive, outer's tree). Deleting one tree during the unload therefore
    // releases other prototypes, whichever order the archive takes them in.
    m_archive->AddPrototype(outer->GetName(), outer, true);

    auto scene = std::make_unique<zlSceneNode>();
    (new zlSceneNodeInstance(outer, 0))->SetParent(scene.get(), 0);
    EXPECT_GT(CullIntoOneList(*scene).size(), 3u);
    scene.reset();      // instances must not outlive the archive's unload
    m_archive.reset();  // the sanitizers see every prototype and tree go exactly once
}

TEST_F(Instances, UnloadingDropsOnlyTheArchivesOwnReferencesAndOnlyOnce)
{
    const bool saved = g_allowFragmentPrototypeArchiveInstance;
    // Permits a second archive beside the fixture's. While it lives it is the one GetInstance
    // returns, and its destruction brings the fixture's back.
    g_allowFragmentPrototypeArchiveInstance = true;
    {
        zlPrototypeArchive fragment;
        EXPECT_EQ(zlPrototypeArchive::GetInstance(), &fragment);
        TestRandom random(55);
        auto* used = new zlSceneNodePrototype(Piece(random, "used"));
        fragment.AddPrototype(used->GetName(), used, true);
        auto* unreferenced = new zlSceneNodePrototype(Piece(random, "loose"));
        fragment.AddPrototype(unreferenced->GetName(), unreferenced, false);
        // Declared after `fragment`, so it is destroyed first and gives up the last reference
        // while the archive still exists.
        zlSceneNodeInstance instance(used, 0);

        fragment.UnloadPrototypes();
        // The first call takes `used` from two references to one. If this one dropped another, the
        // count would reach zero under a living instance.
        fragment.UnloadPrototypes();
        EXPECT_EQ(used->GetReferenceCount(), 1);                               // still drawn by the instance
        EXPECT_EQ(fragment.FindPrototype(nuxString("proto_loose")), nullptr);  // nobody held it: deleted
        EXPECT_EQ(instance.GetPrototype(), used);
    }
    EXPECT_EQ(zlPrototypeArchive::GetInstance(), m_archive.get());
    g_allowFragmentPrototypeArchiveInstance = saved;
}

TEST_F(Instances, ASceneRootedPrototypeIsDeletedOnceWhenTheSceneManagerStopsFirst)
{
    auto* root = new zlScene;
    auto* prototype = new zlSceneNodePrototype(root);
    m_archive->AddPrototype(prototype->GetName(), prototype, true);
    // A scene handed to a prototype is not counted by the manager, so Shutdown must leave it
    // alone. The fixture's archive then deletes prototype and scene once.
    EXPECT_EQ(zlSceneManager::GetSceneCount(), 0);
    zlSceneManager::Shutdown();
    EXPECT_EQ(prototype->GetSceneNode(), root);
}
