/*
 * Walks small scene trees with visitors and checks which nodes and mesh elements they reach, and
 * in what order. A tree visitor hands each node to an inner visitor, and further visitors can be
 * nested to go from nodes to mesh surfaces, to elements and to their surface properties. The inner
 * visitor is passed by address, so it has to outlive the walk.
 */
#include "ZL_MeshElement.h"
#include "ZL_MeshSurface.h"
#include "ZL_MeshVisitor.h"
#include "ZL_RenderStates.h"
#include "ZL_SceneNode.h"
#include "ZL_SurfaceProperties.h"
#include "ZL_Texture.h"
#include "ZL_Visitor.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace
{
class NameCollector : public zlVisitor_SceneNode
{
public:
    void Visit(zlSceneNode& node) const override { names.push_back(node.GetName()); }

    // Mutable because Visit is const, and so that a const collector can be cleared between walks.
    mutable std::vector<std::string> names;
};

// Appends the new node after its siblings, so the order of the calls fixes the order the visits
// are expected in.
zlSceneNode* Named(const char* name, zlSceneNode* parent)
{
    auto* node = new zlSceneNode;
    node->SetName(name);
    node->SetParent(parent, zlSceneNode::c_lastPosition);
    return node;
}
}  // namespace

TEST(Visitor, ATreeIsVisitedInPreOrder)
{
    zlSceneNode root;
    root.SetName("root");
    zlSceneNode* a = Named("a", &root);
    Named("a1", a);
    Named("a2", a);
    Named("b", &root);

    const NameCollector collector;
    zlVisitorAliases::ForSceneNode(root, zlVisitor_ForEachNodeInTree(&collector));
    EXPECT_EQ(collector.names, (std::vector<std::string>{"root", "a", "a1", "a2", "b"}));

    collector.names.clear();
    // Starting at a inside the tree stays within its subtree: the sibling b is not reached.
    zlVisitor_ForEachNodeInTree(&collector).Visit(*a);
    EXPECT_EQ(collector.names, (std::vector<std::string>{"a", "a1", "a2"}));
}

TEST(Visitor, NestedVisitorsReachEveryMeshOfATree)
{
    zlSceneNode root;
    auto* mesh = new zlMeshSurface;
    mesh->SetParent(&root, zlSceneNode::c_lastPosition);
    mesh->CreateElement(nullptr, zlMaterialDefault, nullptr);
    mesh->CreateElement(nullptr, zlMaterialDefault, nullptr);
    // The walk meets this node too, and the mesh visitor has to pass over it.
    Named("not a mesh", &root);
    const zlTexture brick("brick", "brick");

    const zlVisitor_ApplyTextureBlend blend(0x14);  // only the low four bits fit the field
    const zlVisitor_ApplyPixelBlend pixels(zlPixelBlend_Additive);
    const zlVisitor_ApplyTexture texture(const_cast<zlTexture*>(&brick), 1);
    for (const zlVisitor_SurfaceProperties* apply :
         std::initializer_list<const zlVisitor_SurfaceProperties*>{&texture, &blend, &pixels})
    {
        // Built from the innermost outwards, since each visitor takes the address of the one
        // before.
        const zlVisitor_ForEachSurfaceProperties properties(apply);
        const zlVisitor_ForEachElement elements(&properties);
        const zlVisitor_ForEachMeshSurface surfaces(&elements);
        zlVisitorAliases::ForSceneNode(root, zlVisitor_ForEachNodeInTree(&surfaces));
    }
    for (int index = 0; index < mesh->GetElementCount(); ++index)
    {
        const zlSurfaceProperties* properties = mesh->GetElement(index).GetSurfaceProperties();
        ASSERT_NE(properties, nullptr);
        // 0x14 is 1 0100 in binary, and its low four bits, 0100, are 4.
        EXPECT_EQ(properties->GetRenderStateGroup().GetTextureBlend(), 4) << index;
        EXPECT_EQ(properties->GetRenderStateGroup().GetPixelBlend(), zlPixelBlend_Additive) << index;
        EXPECT_EQ(properties->GetTexture(1), &brick) << index;
    }
}
