/*
 * Draws wireframe shapes in 3D by breaking them into single line segments, each sent to the
 * current device as its own two-vertex line list. Colour and pen position are globals shared by
 * the callers: MoveTo sets the pen, and LineTo draws from it and moves it on. Circles and spheres
 * are traced with that pen and so leave it at the end of their last curve, while boxes, cylinders
 * and plain lines do not touch it.
 */
#include "ZL_Wireframe.h"

#include "ML_Scalar.h"
#include "ML_Trigonometry.h"
#include "ZL_RenderDeviceBase.h"

constinit zlColor g_wireframeColor{1.0f, 1.0f, 1.0f, 1.0f};
constinit mlVector3D g_wireframePenPosition{0.0f, 0.0f, 0.0f};

namespace
{
constexpr int c_defaultRings = 12;
constexpr int c_defaultMeridians = 8;
constexpr int c_defaultSegments = 30;

void DrawLine(const mlVector3D& a, const mlVector3D& b, uint32_t colorA, uint32_t colorB)
{
    // The device is looked up for each line, so shapes can be requested with no device present and
    // simply draw nothing.
    zlRenderDeviceBase* device = zlGetRenderDevice();
    if (device == nullptr)
    {
        return;
    }
    const zlPrimitiveVertex line[2] = {{a.x, a.y, a.z, colorA, 0.0f, 0.0f}, {b.x, b.y, b.z, colorB, 0.0f, 0.0f}};
    device->RenderPrimitive(zlRenderPrimitive_LineList, line, 2);
}

/// The angle of step `step` of `steps` around a full turn.
float TurnAngle(int step, int steps)
{
    // Step 3 of 12 gives a quarter turn. Steps must not be 0, which would make this 0/0.
    return mlTwoPi * static_cast<float>(step) / static_cast<float>(steps);
}

/// A polyline that starts at point(0) and runs through point(1) .. point(segments).
template <typename PointOnCurve>
void DrawClosedCurve(int segments, PointOnCurve point)
{
    // The loop includes step == segments, a full turn, which brings the line back to its start: 30
    // segments take 31 points and draw 30 lines.
    for (int step = 0; step <= segments; ++step)
    {
        float sine = 0.0f;
        float cosine = 0.0f;
        mlSinCos(TurnAngle(step, segments), sine, cosine);
        const mlVector3D next = point(cosine, sine);
        if (step == 0)
        {
            zlWireframe::MoveTo(next);
        }
        else
        {
            zlWireframe::LineTo(next);
        }
    }
}
}  // namespace

void zlWireframe::SetColor(const zlColor& color)
{
    g_wireframeColor = color;
}

void zlWireframe::MoveTo(const mlVector3D& point)
{
    g_wireframePenPosition = point;
}

void zlWireframe::LineTo(const mlVector3D& point)
{
    RenderLine(g_wireframePenPosition, point);
    g_wireframePenPosition = point;
}

void zlWireframe::RenderLine(const mlVector3D& a, const mlVector3D& b)
{
    const uint32_t color = zlColorPack(g_wireframeColor);
    DrawLine(a, b, color, color);
}

void zlWireframe::RenderBox(const mlVector3D& centre, const mlVector3D& halfSize)
{
    // Bits 0, 1 and 2 of the index choose the positive side in x, y and z, so corner 5 is
    // (+x,-y,+z).
    const auto corner = [&](int index) {
        return mlVector3D(centre.x + ((index & 1) ? halfSize.x : -halfSize.x),
                          centre.y + ((index & 2) ? halfSize.y : -halfSize.y),
                          centre.z + ((index & 4) ? halfSize.z : -halfSize.z));
    };
    // Each edge joins two corners whose indices differ in one axis bit.
    for (int index = 0; index < 8; ++index)
    {
        for (int axisBit = 1; axisBit < 8; axisBit <<= 1)
        {
            // Starting from the corner with the clear bit draws an edge once, 12 in total; corner
            // 5, for example, joins only corner 7.
            if ((index & axisBit) == 0)
            {
                RenderLine(corner(index), corner(index | axisBit));
            }
        }
    }
}

void zlWireframe::RenderCircle(const mlVector3D& centre, const mlVector3D& axisU, const mlVector3D& axisV, float radius,
                               int segments)
{
    // The axes are used as given, so they should be perpendicular unit vectors; otherwise the
    // curve comes out as an ellipse.
    DrawClosedCurve(segments,
                    [&](float cosine, float sine) { return centre + axisU * cosine * radius + axisV * sine * radius; });
}

void zlWireframe::RenderCylinder(const mlVector3D& centre, const mlVector3D& axis, float radius, int segments)
{
    mlVector3D sideA = mlVectorCross(axis, mlVectorX);
    // An axis along x has a zero cross product with x, so y is used instead: axis (2,0,0) gives
    // (0,0,2).
    if (!sideA.NormaliseSafe())
    {
        sideA = mlVectorCross(axis, mlVectorY);
    }
    mlVector3D sideB = mlVectorCross(sideA, axis);
    sideB.NormaliseSafe();
    // The fallback side has not been normalised yet. Both sides need unit length before the radius
    // is applied, or the axis length would distort the width.
    sideA.NormaliseSafe();
    sideA *= radius;
    sideB *= radius;

    // The axis vector carries the full height, so half of it goes to either side of the centre.
    const mlVector3D top = centre + axis * 0.5f;
    const mlVector3D bottom = centre - axis * 0.5f;
    for (int step = 0; step < segments; ++step)
    {
        float sine = 0.0f;
        float cosine = 0.0f;
        mlSinCos(TurnAngle(step, segments), sine, cosine);
        const mlVector3D offset = sideB * cosine + sideA * sine;
        // Each step draws a spoke on both caps and the side line joining them. The rim points are
        // not linked, so no closing step is needed.
        RenderLine(top, top + offset);
        RenderLine(top + offset, bottom + offset);
        RenderLine(bottom, bottom + offset);
    }
}

void zlWireframe::RenderSphere(const mlVector3D& centre, float radius, int rings, int meridians, int segments)
{
    for (int ring = 0; ring < rings; ++ring)
    {
        // Latitude starts at -90 degrees and stops one step short of +90: 12 rings run from -90 to
        // 75 in steps of 15. Ring 0 shrinks to a point at the lower pole.
        const float latitude = mlPi * static_cast<float>(ring) / static_cast<float>(rings) - mlHalfPi;
        float sine = 0.0f;
        float cosine = 0.0f;
        mlSinCos(latitude, sine, cosine);
        const mlVector3D ringCentre = centre + mlVectorZ * sine * radius;
        const float ringRadius = radius * cosine;
        DrawClosedCurve(segments, [&](float cosTheta, float sinTheta) {
            return ringCentre + mlVectorX * cosTheta * ringRadius + mlVectorY * sinTheta * ringRadius;
        });
    }
    for (int meridian = 0; meridian < meridians; ++meridian)
    {
        // Half a turn of longitude is enough because each meridian is a full circle: 8 of them run
        // from -180 to -22.5 degrees in steps of 22.5.
        const float longitude = mlPi * static_cast<float>(meridian) / static_cast<float>(meridians) - mlPi;
        float sine = 0.0f;
        float cosine = 0.0f;
        mlSinCos(longitude, sine, cosine);
        const mlVector3D across = mlVectorX * cosine + mlVectorY * sine;
        DrawClosedCurve(segments, [&](float cosTheta, float sinTheta) {
            return centre + across * cosTheta * radius + mlVectorZ * sinTheta * radius;
        });
    }
}

void zlWireframe::RenderSphere(const mlVector3D& centre, float radius)
{
    // With the defaults a sphere costs (12 + 8) * 30 = 600 separate line calls.
    RenderSphere(centre, radius, c_defaultRings, c_defaultMeridians, c_defaultSegments);
}

void zlImmediate3D::RenderLine(const mlVector3D& a, const mlVector3D& b, const zlColor& colorA, const zlColor& colorB)
{
    DrawLine(a, b, zlColorPack(colorA), zlColorPack(colorB));
}

void zlImmediate3D::RenderLine(const mlVector3D& a, const mlVector3D& b)
{
    // Without colours of its own the line takes the current wireframe colour.
    zlWireframe::RenderLine(a, b);
}
