#pragma once

#include "ZLX_GBSPCurrentState.h"

#include <memory>

class zlxGBSPTree;

/// One render pass of a BSP tree; games derive their own. The pass owns its current state.
class zlxGBSPRenderPassBehaviour
{
public:
    /// Takes `state` over; null makes a state of the pass's own.
    explicit zlxGBSPRenderPassBehaviour(zlxGBSPCurrentState* state = nullptr);
    zlxGBSPRenderPassBehaviour(const zlxGBSPRenderPassBehaviour&) = delete;
    zlxGBSPRenderPassBehaviour& operator=(const zlxGBSPRenderPassBehaviour&) = delete;
    /// Virtual, so that the tree deletes a game's pass whole.
    virtual ~zlxGBSPRenderPassBehaviour() = default;

    virtual bool IsEnabled() { return true; }
    virtual void BeginPass() {}
    virtual void EndPass() {}
    virtual void Attach(zlxGBSPTree* tree) { m_tree = tree; }

    zlxGBSPCurrentState& GetCurrentState() const { return *m_currentState; }
    zlxGBSPTree* GetTree() const { return m_tree; }

private:
    std::unique_ptr<zlxGBSPCurrentState> m_currentState;
    zlxGBSPTree* m_tree = nullptr;
};
