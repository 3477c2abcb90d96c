#include "ZL_SceneNode.h"
#include "ZL_Visitor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class NameCollector : public zlVisitor_SceneNode
{
public:
    void Visit(zlSceneNode& node) const override { names.push_back(node.GetName()); }

    mutable std::vector<std::string> names;
};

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
    zlVisitor_ForEachNodeInTree(&collector).Visit(*a);
    EXPECT_EQ(collector.names, (std::vector<std::string>{"a", "a1", "a2"}));
}
