#pragma once

#include "ZL_MeshElementBehaviour.h"

#include <cstdint>
#include <memory>

class zlxMeshDetailController;

/// Lets a mesh draw only the elements of its controller's current level. Level k's elements are the range
/// m_ranges[k]; a level at or beyond the table, or a negative one, draws nothing. A refused element is only
/// skipped, so every level draws whatever place its elements have in the mesh.
class zlxMeshDetailElementBehaviour : public zlMeshElementBehaviour
{
public:
    struct Range
    {
        int32_t first = 0;
        int32_t last = -1;
    };

    /// `levelCount` empty ranges, to be set with SetRange.
    zlxMeshDetailElementBehaviour(zlxMeshDetailController* controller, int levelCount);

    bool Render(zlMeshSurface& mesh, zlMeshElement& element, int index) override;
    /// The same controller and a copy of the ranges.
    zlMeshElementBehaviour* Clone() const override;
    bool SkipsRefusedElement() const override { return true; }

    void SetRange(int level, int first, int last);
    const Range& GetRange(int level) const { return m_ranges[static_cast<size_t>(level)]; }
    int GetLevelCount() const { return m_levelCount; }
    zlxMeshDetailController* GetController() const { return m_controller; }

private:
    zlxMeshDetailController* m_controller = nullptr;
    std::unique_ptr<Range[]> m_ranges;
    int32_t m_levelCount = 0;
};
