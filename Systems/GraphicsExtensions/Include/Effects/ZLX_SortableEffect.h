#pragma once

#include "ML_Vector3D.h"

#include <cstdint>

class mlMatrix3x4;

/// What an effect display list can hold: an effect that draws itself given the camera, and the point whose view
/// depth orders it in a sorting list.
///
/// Display-list index 0 or more names one of the effect manager's eight display-list slots; -1 leaves the choice
/// to the manager's default list for the effect's pixel blend. Nothing is deleted through this class, so its
/// destructor is protected.
class zlxSortableEffect
{
public:
    static constexpr int32_t c_defaultDisplayList = -1;

    zlxSortableEffect(const zlxSortableEffect&) = delete;
    zlxSortableEffect& operator=(const zlxSortableEffect&) = delete;

    /// Draws the effect; `cameraMatrix` holds the camera's forward, left and up axes and its position as rows, in
    /// the effect's space.
    virtual void RenderFromDisplayList(const mlMatrix3x4& cameraMatrix) = 0;

    void SetDisplayListIndex(int index) { m_displayListIndex = index; }
    int32_t GetDisplayListIndex() const { return m_displayListIndex; }
    void SetSortingParameter(const mlVector3D& point) { m_sortingPoint = point; }
    const mlVector3D& GetSortingParameter() const { return m_sortingPoint; }

protected:
    zlxSortableEffect() = default;
    ~zlxSortableEffect() = default;

private:
    int32_t m_displayListIndex = c_defaultDisplayList;
    mlVector3D m_sortingPoint;
};
