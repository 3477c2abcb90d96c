/*
 * Checks what validation reports for badly placed volumes and scenes. Findings go to a manager
 * shared by the whole program, so a test compares the count with one taken beforehand and reads
 * the text of the latest finding. The options given to the validation info decide which checks
 * run.
 */
#include <gtest/gtest.h>

#include <string>

#include "ZL_BoundingVolumeDescription.h"
#include "ZL_Scene.h"
#include "ZL_SceneManager.h"
#include "ZL_SceneNode.h"
#include "ZL_SceneValidationInfo.h"
#include "ZL_ValidationManager.h"

namespace
{
std::string LastFinding()
{
    return zlValidationManager::GetLastFinding().c_str();
}
}  // namespace

TEST(SceneNodeValidate, VolumesThatStickOutOfTheirTreeVolumesAreFound)
{
    zlSceneNode parent;
    parent.SetAttribute(zlSceneNodeAttribute_Visible);
    parent.SetBoundingVolumeTree(zlBoundingVolume(mlVector3D(), 5.0f));
    // Reaches from 2 to 6 along x, past the tree volume's 5.
    parent.SetBoundingVolume(zlBoundingVolume(mlVector3D(4, 0, 0), 2.0f));
    auto* child = new zlSceneNode;
    // Puts the child's unit spheres between 9 and 11 in the parent's frame, wholly outside its
    // tree volume.
    child->SetPosition(mlVector3D(10, 0, 0));
    child->SetBoundingVolume(zlBoundingVolume(mlVector3D(), 1.0f));
    child->SetBoundingVolumeTree(zlBoundingVolume(mlVector3D(), 1.0f));
    child->SetParent(&parent, 0);

    zlSceneValidationInfo volumes(zlSceneValidationOption_BoundingVolumes);
    const uint32_t before = zlValidationManager::GetFindingCount();
    parent.Validate(volumes);
    // Just one finding, though the child sticks out too: validating a node does not go down to its
    // children.
    EXPECT_EQ(zlValidationManager::GetFindingCount(), before + 1);
    EXPECT_NE(LastFinding().find("node's bounding volume exceeds node's tree volume"), std::string::npos);
    EXPECT_NE(LastFinding().find("[(4.000000,0.000000,0.000000) r=2.000000]"), std::string::npos);

    // The tree volume is reported last, with its centre moved from the child's origin to (10,0,0).
    child->Validate(volumes);
    EXPECT_EQ(zlValidationManager::GetFindingCount(), before + 3);  // its node volume and its tree volume
    EXPECT_NE(LastFinding().find("descendent's tree bounding volume exceeds ancestor's tree volume"),
              std::string::npos);
    EXPECT_NE(LastFinding().find("[(10.000000,0.000000,0.000000) r=1.000000] (in ancestor's coordinates)"),
              std::string::npos);

    // With no option chosen no check runs, so the same faulty parent adds nothing.
    zlSceneValidationInfo nothing;
    parent.Validate(nothing);
    EXPECT_EQ(zlValidationManager::GetFindingCount(), before + 3);
}

TEST(SceneNodeValidate, ASceneBelowTheRootIsFoundWithTheTransformChecks)
{
    zlSceneNode root;
    auto* scene = new zlScene;
    scene->SetParent(&root, 0);
    zlSceneValidationInfo transforms(zlSceneValidationOption_Transforms);
    scene->Validate(transforms);
    // Position 0 means that the text begins with this line; more may follow it.
    EXPECT_EQ(LastFinding().find("zlScene instance is not at root level\n"), 0u);
    EXPECT_EQ(std::string(GetBoundingVolumeDescription(zlBoundingVolume()).c_str()), "<zero>");
    EXPECT_EQ(std::string(GetBoundingVolumeDescription(zlBoundingVolume(zlBoundingVolumeType_Infinite)).c_str()),
              "<infinite>");
}
