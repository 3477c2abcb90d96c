#pragma once

#include <cstdint>

class mlMatrix3x4;
class zlSceneNode;

/// Called before and after a whole display list is drawn.
class zlDisplayListRenderBehaviour
{
public:
    zlDisplayListRenderBehaviour() = default;
    zlDisplayListRenderBehaviour(const zlDisplayListRenderBehaviour&) = default;
    zlDisplayListRenderBehaviour& operator=(const zlDisplayListRenderBehaviour&) = default;
    virtual ~zlDisplayListRenderBehaviour() = default;
    virtual void PreRender() = 0;
    virtual void PostRender() = 0;
};

/// What culling fills and a scene display draws: nodes with their matrices to camera space and clip words.
class zlDisplayList
{
public:
    zlDisplayList() = default;
    zlDisplayList(const zlDisplayList&) = delete;
    zlDisplayList& operator=(const zlDisplayList&) = delete;
    virtual ~zlDisplayList() = default;

    /// Empties the list and keeps its storage.
    virtual void Clear() = 0;
    virtual void Add(zlSceneNode& node, const mlMatrix3x4& toCamera, unsigned int clip) = 0;
    virtual void Render() = 0;
    /// Makes room for `count` entries and empties the list.
    virtual void Reserve(int count) = 0;
    /// Frees the storage.
    virtual void Release() = 0;
    virtual int GetNodeCount() = 0;

    /// Not owned.
    void SetRenderBehaviour(zlDisplayListRenderBehaviour* behaviour) { m_renderBehaviour = behaviour; }
    zlDisplayListRenderBehaviour* GetRenderBehaviour() const { return m_renderBehaviour; }

private:
    zlDisplayListRenderBehaviour* m_renderBehaviour = nullptr;
};
