#pragma once

#include <cstdint>

/// Selects the level of detail drawn by every mesh of one tree: level 0 is the main tree's own elements, level k
/// those of detail tree k. Made by zlxMeshDetailManager and owned by the caller, who keeps it alive while the
/// meshes are drawn.
class zlxMeshDetailController
{
public:
    explicit zlxMeshDetailController(int levelCount) : m_levelCount(levelCount) {}

    /// No range check: a level beyond every mesh's table draws nothing.
    void SetDetailLevel(int level) { m_currentLevel = level; }
    int GetDetailLevel() const { return m_currentLevel; }
    int GetLevelCount() const { return m_levelCount; }

private:
    int32_t m_currentLevel = 0;
    int32_t m_levelCount = 0;
};
