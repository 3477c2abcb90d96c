#pragma once

#include "ZLX_SplinePath.h"
#include "ZL_SceneNode.h"
#include "ZL_SceneNodeFactory.h"

#include <memory>

/// A scene node holding a closed spline path, which the game samples; scene files hold it as "SplineNode". It can
/// draw the path as a green debug line and fit its bounding sphere round the control points. The record has no
/// version number.
class zlxSplineNode : public zlSceneNode
{
public:
    /// Samples drawn for each segment of the path.
    static constexpr int c_samplesPerSegment = 100;
    static constexpr uint32_t c_pathColor = 0xFF00FF00;

    zlxSplineNode() = default;

    /// Switches the path to cubic for good, as it always has, then draws it as a line of c_samplesPerSegment
    /// samples for each of its point count - 3 segments; a path of fewer than 4 points draws nothing. Allocates
    /// the line's vertices on every call.
    void Render() override;
    void TransformCoordinates(const mlTransform& transform) override;
    void Optimise(zlSceneOptimiserInfo& info) override;
    void Validate(zlSceneValidationInfo& info) override;
    void SerialiseData(qlSerialiser& serialiser) override;
    void CloneData(zlSceneNode& target) const override;

    /// Null until the node is read or cloned.
    zlxSplinePath* GetSplinePath() const { return m_path.get(); }
    void SetSplinePath(std::unique_ptr<zlxSplinePath> path) { m_path = std::move(path); }

    /// Does nothing.
    static void Startup() {}

private:
    std::unique_ptr<zlxSplinePath> m_path;
};

/// The node factory's creator of "SplineNode", registered before main.
class zlxSplineNodeMaker
{
public:
    static zlSceneNode* CreateInstance() { return new zlxSplineNode; }
    static const zlSceneNodeClassRegistration s_registration;
};
