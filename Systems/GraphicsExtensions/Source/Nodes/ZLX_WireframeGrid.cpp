/*
 * Registers and implements a scene node that draws a rectangular grid of lines in its local z = 0
 * plane. SetGrid stores the extents and steps and refreshes the bounding volume from them. Render
 * then walks the x range and the y range separately through ForEachLine.
 */
#include "ZLX_WireframeGrid.h"

#include "QL_Serialiser.h"
#include "ZL_Serialise.h"
#include "ZL_Wireframe.h"

const zlSceneNodeClassRegistration zlxWireframeGridMaker::s_registration("WireframeGrid", typeid(zlxWireframeGrid),
                                                                         &zlxWireframeGridMaker::CreateInstance);

namespace
{
/// Calls `line(value)` for start, start + step, ... while the value stays at or below `end`, accumulating by
/// repeated addition; stops once a step no longer moves the value on (a step of 0 or less never starts), and after
/// the grid's most lines.
template <typename Line>
void ForEachLine(float start, float end, float step, Line line)
{
    // The negated test also turns away a NaN step, which `step <= 0.0f` would let through.
    if (!(step > 0.0f))
    {
        return;
    }
    int lines = 0;
    // From 0 to 1 by 0.25 this gives five lines, the end included. A step with no exact float form
    // can drift past `end` and lose the last one.
    for (float value = start; value <= end && lines < zlxWireframeGrid::c_maxLinesPerDirection; ++lines)
    {
        line(value);
        const float next = value + step;
        // At 16777216 a float step of 1 rounds back to the same value, which would repeat one line
        // up to the limit.
        if (!(next > value))
        {
            break;
        }
        value = next;
    }
}
}  // namespace

zlxWireframeGrid::zlxWireframeGrid()
{
    SetAttribute(zlSceneNodeAttribute_Visible);
    UpdateBoundingVolume();
}

void zlxWireframeGrid::SetGrid(float xStart, float yStart, float xEnd, float yEnd, float xStep, float yStep)
{
    m_xStart = xStart;
    m_yStart = yStart;
    m_xEnd = xEnd;
    m_yEnd = yEnd;
    m_xStep = xStep;
    m_yStep = yStep;
    UpdateBoundingVolume();
}

void zlxWireframeGrid::UpdateBoundingVolume()
{
    // The sphere sits on the middle of the rectangle and reaches its corners: 0 to 6 by 0 to 8
    // gives centre (3, 4, 0) and radius 5.
    const mlVector3D centre((m_xStart + m_xEnd) * 0.5f, (m_yStart + m_yEnd) * 0.5f, 0.0f);
    const mlVector3D diagonal(m_xEnd - m_xStart, m_yEnd - m_yStart, 0.0f);
    SetBoundingVolume(zlBoundingVolume(centre, diagonal.Magnitude() * 0.5f));
}

void zlxWireframeGrid::Render()
{
    ForEachLine(m_xStart, m_xEnd, m_xStep, [this](float x) {
        zlImmediate3D::RenderLine(mlVector3D(x, m_yStart, 0.0f), mlVector3D(x, m_yEnd, 0.0f), m_color, m_color);
    });
    ForEachLine(m_yStart, m_yEnd, m_yStep, [this](float y) {
        zlImmediate3D::RenderLine(mlVector3D(m_xStart, y, 0.0f), mlVector3D(m_xEnd, y, 0.0f), m_color, m_color);
    });
}

void zlxWireframeGrid::SerialiseData(qlSerialiser& serialiser)
{
    serialiser.Serialise(m_xStart).Serialise(m_yStart).Serialise(m_xEnd).Serialise(m_yEnd);
    serialiser.Serialise(m_xStep).Serialise(m_yStep);
    serialiser.TextNewLine();
    zlSerialise(serialiser, m_color, "color");
    zlSceneNode::SerialiseData(serialiser);
}
