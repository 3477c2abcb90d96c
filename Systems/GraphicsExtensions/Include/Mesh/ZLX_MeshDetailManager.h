#pragma once

class zlSceneNode;
class zlxMeshDetailController;

/// Builds levels of detail for a tree of meshes from detail trees of the same shape.
class zlxMeshDetailManager
{
public:
    /// A controller of `count` + 1 levels (the caller owns it), attached through the whole tree.
    static zlxMeshDetailController* CreateTreeDetailController(zlSceneNode* root, zlSceneNode** detailRoots, int count);
    /// For a mesh `node`: appends the elements of each detail that is a mesh (optimised into geometry sets first)
    /// and attaches a detail behaviour with one range a level, level k for detail k (empty where that detail is
    /// no mesh); then the same for the children, walked in step with the details' children. A detail tree with
    /// fewer children lends none to the rest.
    static void AttachTreeDetail(zlSceneNode* node, zlSceneNode** details, int count,
                                 zlxMeshDetailController* controller);
};
