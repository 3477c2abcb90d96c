#pragma once

struct zlxGBSPElement;
struct zlxGBSPLeaf;
class zlxGBSPCurrentState;
class zlxGBSPPrimitiveStream;

/// A game's own drawing of the polygons of one element, in place of the standard strip.
class zlxGBSPRenderBehaviour
{
public:
    zlxGBSPRenderBehaviour() = default;
    zlxGBSPRenderBehaviour(const zlxGBSPRenderBehaviour&) = delete;
    zlxGBSPRenderBehaviour& operator=(const zlxGBSPRenderBehaviour&) = delete;
    /// Virtual, so that the tree deletes a game's behaviour whole.
    virtual ~zlxGBSPRenderBehaviour() = default;

    virtual void RenderLeaf(const zlxGBSPLeaf& leaf, zlxGBSPElement& element, zlxGBSPCurrentState& state,
                            zlxGBSPPrimitiveStream& stream, int pass) = 0;
};
