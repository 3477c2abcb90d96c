#pragma once

#include "ML_Vector3D.h"
#include "ZL_Color.h"

/// Debug lines in world space on the current device, in one colour. Every line is one line-list primitive.
/// Without a device nothing is drawn.
class zlWireframe
{
public:
    static void SetColor(const zlColor& color);
    static void MoveTo(const mlVector3D& point);
    /// A line from the pen, which then moves to the point.
    static void LineTo(const mlVector3D& point);
    /// The pen stays where it is.
    static void RenderLine(const mlVector3D& a, const mlVector3D& b);
    /// The twelve edges of the box centre +- halfSize.
    static void RenderBox(const mlVector3D& centre, const mlVector3D& halfSize);
    /// A closed polygon of `segments` lines in the plane of the two axes; the pen ends on its first point.
    static void RenderCircle(const mlVector3D& centre, const mlVector3D& axisU, const mlVector3D& axisV, float radius,
                             int segments);
    /// Three lines a segment: spoke at the top, side, spoke at the bottom, for a cylinder of length |axis|.
    static void RenderCylinder(const mlVector3D& centre, const mlVector3D& axis, float radius, int segments);
    /// Latitude rings about Z and meridians through the poles.
    static void RenderSphere(const mlVector3D& centre, float radius, int rings, int meridians, int segments);
    /// 12 rings, 8 meridians, 30 segments.
    static void RenderSphere(const mlVector3D& centre, float radius);
};

/// Single 3-D lines on the current device.
class zlImmediate3D
{
public:
    static void RenderLine(const mlVector3D& a, const mlVector3D& b, const zlColor& colorA, const zlColor& colorB);
    /// In the wireframe colour.
    static void RenderLine(const mlVector3D& a, const mlVector3D& b);
};

extern zlColor g_wireframeColor;
/// The pen of the wireframe polylines.
extern mlVector3D g_wireframePenPosition;
