/*
 * Checks how nodes that hold animation data behave under two scene operations. The first test
 * collapses transforms on a small hierarchy and looks at whether the node keeps its own transform,
 * and so whether its child's local position changes. The second clones a source set under both
 * settings of one clone option and looks at the copied source and the name. That option is static
 * state, so it is saved first and put back at the end.
 */
#include "AnimationTestSupport.h"
#include "RU_AnimationPrototype.h"
#include "RU_AnimationSourceSet.h"
#include "ZL_SceneOptimiser.h"

#include <gtest/gtest.h>

#include <functional>

TEST(AnimationNodes, SourceSetsAndPrototypesKeepTheirTransformsThroughACollapse)
{
    struct Case
    {
        const char* kind;
        std::function<zlSceneNode*()> make;
        bool keepsTransform;
    };
    const Case cases[] = {
        {"plain node", [] { return new zlSceneNode; }, false},
        {"source set", [] { return new ruAnimationSourceSet; }, true},
        {"prototype", [] { return new ruAnimationPrototype; }, true},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.kind);
        zlSceneNode root;
        zlSceneNode* node = test.make();
        node->SetParent(&root, 0);
        node->SetPosition({1.0f, 2.0f, 3.0f});
        auto* child = new zlSceneNode;
        child->SetParent(node, 0);
        child->SetPosition({0.0f, 0.0f, 1.0f});
        // Collapsing folds the node's translation into the child: for the plain node z becomes 3 +
        // 1 = 4, while a kept transform leaves the child's local z at 1.
        zlSceneOptimiser::Optimise(node, zlSceneOptimiser::CollapseTransform, nullptr);
        EXPECT_EQ(node->GetTransform() != nullptr, test.keepsTransform);
        const float childZ = child->GetLocalToParentTransform().GetTranslation().z;
        EXPECT_EQ(childZ, test.keepsTransform ? 1.0f : 4.0f) << "the child moved by its parent's collapse";
    }
}

TEST(AnimationNodes, ACopyOfASourceSetHasCopiesOfItsSourcesAndANameToTellIt)
{
    const uint32_t options = zlSceneNode::GetDefaultCloneOptions();
    for (const bool renamed : {false, true})
    {
        // Sets or clears just the one bit, so the other saved options apply in both passes.
        zlSceneNode::SetDefaultCloneOptions(renamed ? options | zlSceneNode::c_cloneCopiesPrototypes
                                                    : options & ~zlSceneNode::c_cloneCopiesPrototypes);
        ruAnimationSourceSet set;
        set.SetName("Arms");
        auto* wave = new FixedLengthSource(2.0f);
        wave->SetName("Wave");
        set.AddAnimationSource(wave);
        ruAnimationSourceSet copy;
        set.CloneData(copy);
        ASSERT_EQ(copy.GetAnimationSourceCount(), 1);
        ASSERT_NE(copy.GetAnimationSource(0), nullptr);
        EXPECT_NE(copy.GetAnimationSource(0), wave);
        EXPECT_EQ(copy.GetAnimationSource(0)->GetLength(), 2.0f);
        EXPECT_STREQ(copy.GetName(), renamed ? "Arms_copy" : "Arms");
    }
    zlSceneNode::SetDefaultCloneOptions(options);
}
