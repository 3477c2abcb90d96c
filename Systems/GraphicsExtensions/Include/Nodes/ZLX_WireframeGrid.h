#pragma once

#include "ZL_Color.h"
#include "ZL_SceneNode.h"
#include "ZL_SceneNodeFactory.h"

/// A rectangle of lines in the node's z = 0 plane, drawn in one colour: a debug or editor aid. Scene files hold
/// it as "WireframeGrid"; the record has no version number, and a clone gets only the node part.
class zlxWireframeGrid : public zlSceneNode
{
public:
    /// Visible, with the bounding sphere of the (all zero) fields: a zero-radius sphere at the origin.
    zlxWireframeGrid();

    /// The most lines drawn in each direction: a debug aid never needs more, and a damaged step or end must not turn
    /// one frame into millions of lines.
    static constexpr int c_maxLinesPerDirection = 4096;

    /// Lines at x start, x start + x step, ... up to x end from y start to y end, then the same across. A step of 0
    /// or less, or one too small to move the line on, ends the lines of its direction, and so does the
    /// c_maxLinesPerDirection-th line.
    void Render() override;
    void SerialiseData(qlSerialiser& serialiser) override;

    void SetGrid(float xStart, float yStart, float xEnd, float yEnd, float xStep, float yStep);
    float GetXStart() const { return m_xStart; }
    float GetYStart() const { return m_yStart; }
    float GetXEnd() const { return m_xEnd; }
    float GetYEnd() const { return m_yEnd; }
    float GetXStep() const { return m_xStep; }
    float GetYStep() const { return m_yStep; }
    const zlColor& GetColor() const { return m_color; }
    void SetColor(const zlColor& color) { m_color = color; }

private:
    /// The sphere round the rectangle the fields span.
    void UpdateBoundingVolume();

    float m_xStart = 0.0f;
    float m_yStart = 0.0f;
    float m_xEnd = 0.0f;
    float m_yEnd = 0.0f;
    float m_xStep = 0.0f;
    float m_yStep = 0.0f;
    zlColor m_color;
};

/// The node factory's creator of "WireframeGrid", registered before main.
class zlxWireframeGridMaker
{
public:
    static zlSceneNode* CreateInstance() { return new zlxWireframeGrid; }
    static const zlSceneNodeClassRegistration s_registration;
};
