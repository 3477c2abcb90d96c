// Clipping, triangle set-up and the walk over a triangle's rows.

#include "GXRaster.h"

#include <algorithm>
#include <cmath>

#include "GXPipeline.h"
#include "GXPixelMath.h"

namespace gx
{
namespace
{

// Turns clip-space triangles and lines into rows of covered pixels. DrawTriangle and DrawLine feed
// ClipAndDraw, which cuts a triangle against the planes it crosses and passes the resulting fan to
// RasteriseTriangle. That snaps the corners to 1/16 pixel, culls, builds a plane for each
// attribute and walks the three edges row by row to collect spans, which the fast or the general
// shader then draws. Coverage is decided in exact integers, while floats only carry attributes.
// The span buffer and the state are shared, and DrawLine changes the cull mode for a moment, so
// only one triangle may be in progress at a time.
constexpr int c_subpixelBits = 4;
// The literals 16 and 8 (half a pixel) in EdgeWalk and RasteriseTriangle assume this scale and
// must change with it.
constexpr float c_subpixels = float(1 << c_subpixelBits);
// The limit also bounds the integer work: 32768 pixels are 2^19 sixteenths, so differences stay
// within 2^20 and their products within 2^40, which int64_t holds easily.
constexpr float c_coordinateLimit = 32768.0f;  // pixels; farther vertices are clamped before snapping
// Each plane adds at most one vertex to a convex polygon, so a triangle cut by six planes has at
// most nine.
constexpr int c_maxClippedVertices = 12;

/// The rows of the triangle being drawn; kept here so that no triangle clears a buffer of its own.
constinit Span g_spans[c_efbHeight];

// Bit i has to match case i in Inside, since Outcode and ClipAndDraw get from one to the other by
// shifting.
enum ClipPlane : uint32_t
{
    ClipPlane_Left = 1u << 0,    // x >= -w
    ClipPlane_Right = 1u << 1,   // x <= w
    ClipPlane_Bottom = 1u << 2,  // y >= -w
    ClipPlane_Top = 1u << 3,     // y <= w
    ClipPlane_Near = 1u << 4,    // z >= -w
    ClipPlane_Far = 1u << 5,     // z <= 0
};
constexpr int c_clipPlaneCount = 6;

/// Signed distance inside a plane: not negative means inside.
float Inside(const ShadedVertex& v, int plane)
{
    const float x = v.clip[0];
    const float y = v.clip[1];
    const float z = v.clip[2];
    const float w = v.clip[3];
    switch (plane)
    {
    case 0:
        return w + x;
    case 1:
        return w - x;
    case 2:
        return w + y;
    case 3:
        return w - y;
    case 4:
        return w + z;
    default:
        return -z;
    }
}

// A vertex exactly on a plane counts as inside, as it does in ClipAgainst.
uint32_t Outcode(const ShadedVertex& v)
{
    uint32_t code = 0;
    for (int plane = 0; plane < c_clipPlaneCount; ++plane)
    {
        if (Inside(v, plane) < 0.0f)
        {
            code |= 1u << plane;
        }
    }
    return code;
}

// Mixing happens before the division by w, where every attribute is linear along an edge.
// Coordinates from texGenCount upwards are left as they were in out; RasteriseTriangle does not
// read them.
void Lerp(const ShadedVertex& a, const ShadedVertex& b, float t, ShadedVertex& out)
{
    const auto mix = [t](float x, float y) { return x + (y - x) * t; };
    for (int i = 0; i < 4; ++i)
    {
        out.clip[i] = mix(a.clip[i], b.clip[i]);
    }
    out.eyeZ = mix(a.eyeZ, b.eyeZ);
    for (int c = 0; c < 2; ++c)
    {
        for (int i = 0; i < 4; ++i)
        {
            out.colors[c][i] = mix(a.colors[c][i], b.colors[c][i]);
        }
    }
    const uint32_t coordCount = GetState().texGenCount;
    for (uint32_t c = 0; c < coordCount; ++c)
    {
        for (int i = 0; i < 3; ++i)
        {
            out.coords[c][i] = mix(a.coords[c][i], b.coords[c][i]);
        }
    }
    out.dropped = false;
}

/// Clips a polygon against one plane; returns the new vertex count.
int ClipAgainst(const ShadedVertex* in, int count, int plane, ShadedVertex* out)
{
    int produced = 0;
    // One pass can store two vertices, the current one and a crossing, so the loop only goes on
    // while two places are free.
    for (int i = 0; i < count && produced < c_maxClippedVertices - 1; ++i)
    {
        const ShadedVertex& current = in[i];
        const ShadedVertex& next = in[(i + 1) % count];
        const float dCurrent = Inside(current, plane);
        const float dNext = Inside(next, plane);
        if (dCurrent >= 0.0f)
        {
            out[produced++] = current;
        }
        // The signs differ here, so the divisor below is above zero: distances 3 and -1 give t =
        // 3/4. A vertex lying on the plane beside an outside one comes out twice, and the extra
        // triangle is dropped later for having no area.
        if ((dCurrent >= 0.0f) != (dNext >= 0.0f))
        {
            // Always interpolate from the inside vertex, so that shared edges clip to the same point.
            if (dCurrent >= 0.0f)
            {
                Lerp(current, next, dCurrent / (dCurrent - dNext), out[produced++]);
            }
            else
            {
                Lerp(next, current, dNext / (dNext - dCurrent), out[produced++]);
            }
        }
    }
    return produced;
}

// The integers decide coverage and the floats feed the attribute planes. Both come from the
// snapped position, so the planes fit the triangle that is really drawn.
struct ScreenVertex
{
    int64_t x = 0;  // 1/16 pixel
    int64_t y = 0;
    float fx = 0.0f;  // the same, as pixels
    float fy = 0.0f;
    float depth = 0.0f;
    float inverseW = 0.0f;
};

// Clamping comes first because a vertex with a tiny w can land too far away for the conversion.
// 10.3 pixels become 165, which is 10.3125.
int64_t Snap(float pixels)
{
    return int64_t(std::lround(std::clamp(pixels, -c_coordinateLimit, c_coordinateLimit) * c_subpixels));
}

bool ToScreen(const State& state, const ShadedVertex& v, ScreenVertex& out)
{
    const float w = v.clip[3];
    if (!(w > 0.0f))
    {
        return false;
    }
    const Viewport& vp = state.viewport;
    out.inverseW = 1.0f / w;
    const float x = vp.left + vp.width * 0.5f * (1.0f + v.clip[0] * out.inverseW);
    // Clip y points up and rows count down, hence the minus: y = w lands on the viewport's top and
    // y = -w on its bottom.
    const float y = vp.top + vp.height * 0.5f * (1.0f - v.clip[1] * out.inverseW);
    out.x = Snap(x);
    out.y = Snap(y);
    out.fx = float(out.x) / c_subpixels;
    out.fy = float(out.y) / c_subpixels;
    // Depth after the division runs from -1 at the near plane to 0 at the far one. With nearZ 0
    // and farZ 1, -0.25 becomes 0.75 of c_maxDepth.
    const float ndc = std::clamp(v.clip[2] * out.inverseW, -1.0f, 0.0f);
    const float depth = vp.nearZ + (ndc + 1.0f) * (vp.farZ - vp.nearZ);
    out.depth = std::clamp(depth, 0.0f, 1.0f) * float(c_maxDepth);
    return true;
}

// Solves for the slopes that give the value's change along two edges. Corners (0,0), (4,0), (0,4)
// with values 0, 8, 0 and inverse area 1/16 give dx 2 and dy 0.
Plane MakePlane(const ScreenVertex (&s)[3], float v0, float v1, float v2, float inverseArea)
{
    const float dx1 = s[1].fx - s[0].fx;
    const float dy1 = s[1].fy - s[0].fy;
    const float dx2 = s[2].fx - s[0].fx;
    const float dy2 = s[2].fy - s[0].fy;
    Plane plane;
    plane.at0 = v0;
    plane.dx = ((v1 - v0) * dy2 - (v2 - v0) * dy1) * inverseArea;
    plane.dy = ((v2 - v0) * dx1 - (v1 - v0) * dx2) * inverseArea;
    return plane;
}

int64_t FloorDivide(int64_t numerator, int64_t denominator)  // denominator > 0
{
    int64_t quotient = numerator / denominator;
    // C++ division truncates towards zero, so -1 / 16 gives 0 where the floor is -1.
    if ((numerator % denominator != 0) && (numerator < 0))
    {
        --quotient;
    }
    return quotient;
}

int64_t CeilDivide(int64_t numerator, int64_t denominator)  // denominator > 0
{
    return -FloorDivide(-numerator, denominator);
}

/// An edge from a to b with the inside where a dx (py - ay) - dy (px - ax) is positive (clockwise on
/// screen), holding pixels exactly on it only for top and left edges.
struct Edge
{
    int64_t a = 0;  // coefficient of px
    int64_t b = 0;  // dx, the coefficient of py
    int64_t c = 0;  // constant, with the fill rule's bias folded in
};

Edge MakeEdge(const ScreenVertex& from, const ScreenVertex& to)
{
    const int64_t dx = to.x - from.x;
    const int64_t dy = to.y - from.y;
    // With y pointing down and the corners clockwise, left edges run upwards and top edges run to
    // the right.
    const bool topOrLeft = (dy == 0 && dx > 0) || dy < 0;
    Edge edge;
    edge.a = -dy;
    edge.b = dx;
    // Taking 1 off turns "above zero" into "not below zero" for integers. A pixel centre on an
    // edge shared by two triangles is therefore drawn by one of them only, as the edge runs in
    // opposite directions in the two.
    edge.c = -dx * from.y + dy * from.x - (topOrLeft ? 0 : 1);
    return edge;
}

/// floor(numerator / divisor) of a numerator that grows by a fixed step each row, kept exactly as a
/// quotient and a remainder so that no row divides.
class SteppedQuotient
{
public:
    SteppedQuotient() = default;
    SteppedQuotient(int64_t numerator, int64_t step, int64_t divisor)
        : m_quotient(FloorDivide(numerator, divisor)), m_remainder(numerator - m_quotient * divisor),
          m_stepQuotient(FloorDivide(step, divisor)), m_stepRemainder(step - m_stepQuotient * divisor),
          m_divisor(divisor)
    {
    }

    int64_t Floor() const { return m_quotient; }

    void Step()
    {
        m_quotient += m_stepQuotient;
        m_remainder += m_stepRemainder;
        // Both remainders are below the divisor, so one carry is enough. Numerator 5, step -3,
        // divisor 4 starts at 1 and steps to 0, -1, -1, the floors of 2/4, -1/4 and -4/4.
        if (m_remainder >= m_divisor)
        {
            ++m_quotient;
            m_remainder -= m_divisor;
        }
    }

private:
    // The constructor computes each remainder from its quotient, so the quotients must stay
    // declared before them.
    int64_t m_quotient = 0;
    int64_t m_remainder = 0;  // 0 <= remainder < divisor
    int64_t m_stepQuotient = 0;
    int64_t m_stepRemainder = 0;
    int64_t m_divisor = 1;
};

/// The columns an edge allows on successive rows: a (16 x + 8) + b (16 y + 8) + c >= 0.
class EdgeWalk
{
public:
    EdgeWalk() = default;
    EdgeWalk(const Edge& edge, int row)
        : m_a(edge.a), m_rest(edge.b * (int64_t(row) * 16 + 8) + edge.c + edge.a * 8), m_restStep(edge.b * 16)
    {
        // a > 0: x >= ceil(-rest / 16a) = -floor(rest / 16a); a < 0: x <= floor(rest / -16a).
        if (m_a > 0)
        {
            // With a = 1 and rest = -40, x must be at least 2.5; -floor(-40 / 16) gives 3.
            m_bound = SteppedQuotient(m_rest, m_restStep, m_a * 16);
        }
        else if (m_a < 0)
        {
            m_bound = SteppedQuotient(m_rest, m_restStep, -m_a * 16);
        }
    }

    void Limit(int64_t& first, int64_t& last) const
    {
        if (m_a > 0)
        {
            first = std::max(first, -m_bound.Floor());
        }
        else if (m_a < 0)
        {
            last = std::min(last, m_bound.Floor());
        }
        else if (m_rest < 0)
        {
            // A horizontal edge sets no column limit: it admits the whole row or none of it. Later
            // edges only raise first or lower last, so an emptied range stays empty.
            last = first - 1;
        }
    }

    void Step()
    {
        m_rest += m_restStep;
        m_bound.Step();
    }

private:
    int64_t m_a = 0;
    int64_t m_rest = 0;
    int64_t m_restStep = 0;
    SteppedQuotient m_bound;
};

void RasteriseTriangle(const State& state, const ShadedVertex& v0, const ShadedVertex& v1, const ShadedVertex& v2)
{
    ScreenVertex s[3];
    if (!ToScreen(state, v0, s[0]) || !ToScreen(state, v1, s[1]) || !ToScreen(state, v2, s[2]))
    {
        return;
    }
    // Twice the signed area in sixteenths of a pixel, positive when the corners run clockwise on
    // screen.
    const int64_t area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
    if (area == 0)
    {
        return;
    }
    const bool front = area > 0;
    if (state.cullMode == GX_CULL_ALL || (state.cullMode == GX_CULL_BACK && !front) ||
        (state.cullMode == GX_CULL_FRONT && front))
    {
        return;
    }
    const ShadedVertex* v[3] = {&v0, &v1, &v2};
    if (!front)
    {
        // Corners and attributes swap together to stay paired. From here on the order is
        // clockwise, as MakeEdge needs, which is why culling comes before this.
        std::swap(s[1], s[2]);
        std::swap(v[1], v[2]);
    }

    const Scissor& scissor = state.scissor;
    const int64_t minY = std::min({s[0].y, s[1].y, s[2].y});
    const int64_t maxY = std::max({s[0].y, s[1].y, s[2].y});
    // A row counts if its centre, 16 row + 8, lies within the triangle's height: minY 20 gives row
    // 1 (centre 24), and maxY 40 gives row 2 (centre 40).
    const int firstRow = int(std::max<int64_t>(scissor.top, CeilDivide(minY - 8, 16)));
    const int lastRow = int(std::min<int64_t>(scissor.bottom - 1, FloorDivide(maxY - 8, 16)));
    if (firstRow > lastRow)
    {
        return;
    }

    TriangleSetup setup;
    setup.x0 = s[0].fx;
    setup.y0 = s[0].fy;
    const float floatArea = (s[1].fx - s[0].fx) * (s[2].fy - s[0].fy) - (s[2].fx - s[0].fx) * (s[1].fy - s[0].fy);
    const float inverseArea = 1.0f / floatArea;
    const auto plane = [&](float a, float b, float c) { return MakePlane(s, a, b, c, inverseArea); };
    const float w0 = s[0].inverseW;
    const float w1 = s[1].inverseW;
    const float w2 = s[2].inverseW;
    // Depth was already divided by w and is linear on screen as it stands; the attributes below
    // need the factor 1/w to become so.
    setup.depth = plane(s[0].depth, s[1].depth, s[2].depth);
    setup.inverseW = plane(w0, w1, w2);
    setup.eyeZ = plane(v[0]->eyeZ * w0, v[1]->eyeZ * w1, v[2]->eyeZ * w2);
    for (uint32_t c = 0; c < std::min(state.channelCount, uint32_t(c_channelCount)); ++c)
    {
        for (int i = 0; i < 4; ++i)
        {
            setup.colors[c][i] = plane(v[0]->colors[c][i] * w0, v[1]->colors[c][i] * w1, v[2]->colors[c][i] * w2);
            // A value that all three corners share is that value everywhere, exactly.
            const bool constant = v[0]->colors[c][i] == v[1]->colors[c][i] && v[0]->colors[c][i] == v[2]->colors[c][i];
            setup.constantColors[c][i] = constant ? ToByte(v[0]->colors[c][i]) : TriangleSetup::c_varies;
        }
    }
    for (uint32_t c = 0; c < state.texGenCount; ++c)
    {
        for (int i = 0; i < 3; ++i)
        {
            setup.coords[c][i] = plane(v[0]->coords[c][i] * w0, v[1]->coords[c][i] * w1, v[2]->coords[c][i] * w2);
        }
    }

    const Edge edges[3] = {MakeEdge(s[0], s[1]), MakeEdge(s[1], s[2]), MakeEdge(s[2], s[0])};
    EdgeWalk walks[3];
    for (int i = 0; i < 3; ++i)
    {
        walks[i] = EdgeWalk(edges[i], firstRow);
    }
    const DrawContext& context = CurrentContext();
    Span* spans = g_spans;
    int count = 0;
    for (int row = firstRow; row <= lastRow; ++row)
    {
        int64_t first = scissor.left;
        int64_t last = scissor.right - 1;
        for (EdgeWalk& walk : walks)
        {
            walk.Limit(first, last);
            // Every walk steps on every row, even one already found empty, or its bound would fall
            // behind the row.
            walk.Step();
        }
        if (first <= last)
        {
            // At most one span is stored per row, so g_spans suffices as long as the scissor stays
            // within the frame buffer's height.
            spans[count++] = {row, int(first), int(last)};
        }
    }
    if (context.fast)
    {
        CountFastTriangle();
        ShadeSpansFast(context, setup, spans, count);
    }
    else
    {
        ShadeSpansGeneral(context, setup, spans, count);
    }
}

void ClipAndDraw(const ShadedVertex* const (&triangle)[3])
{
    const State& state = GetState();
    const uint32_t codes[3] = {Outcode(*triangle[0]), Outcode(*triangle[1]), Outcode(*triangle[2])};
    // All three corners lie outside the same plane, so no part can be visible.
    if ((codes[0] & codes[1] & codes[2]) != 0)
    {
        return;
    }
    const uint32_t crossed = codes[0] | codes[1] | codes[2];
    if (crossed == 0)
    {
        RasteriseTriangle(state, *triangle[0], *triangle[1], *triangle[2]);
        return;
    }
    ShadedVertex buffers[2][c_maxClippedVertices];
    int count = 3;
    for (int i = 0; i < 3; ++i)
    {
        buffers[0][i] = *triangle[i];
    }
    int current = 0;
    for (int plane = 0; plane < c_clipPlaneCount && count >= 3; ++plane)
    {
        // Planes that no corner is outside of are skipped, since cutting only makes points between
        // existing ones. The two buffers swap roles after each cut.
        if (crossed & (1u << plane))
        {
            count = ClipAgainst(buffers[current], count, plane, buffers[1 - current]);
            current = 1 - current;
        }
    }
    // The clipped polygon is convex, so a fan from vertex 0 covers it: five vertices give 0-1-2,
    // 0-2-3 and 0-3-4. Fewer than three draw nothing.
    for (int i = 1; i + 1 < count; ++i)
    {
        RasteriseTriangle(state, buffers[current][0], buffers[current][i], buffers[current][i + 1]);
    }
}

}  // namespace

void DrawTriangle(const ShadedVertex& a, const ShadedVertex& b, const ShadedVertex& c)
{
    if (a.dropped || b.dropped || c.dropped)
    {
        return;
    }
    const ShadedVertex* const triangle[3] = {&a, &b, &c};
    ClipAndDraw(triangle);
}

void DrawLine(const ShadedVertex& a, const ShadedVertex& b)
{
    if (a.dropped || b.dropped)
    {
        return;
    }
    // A line is a quad one pixel wide across its major axis, offset in clip space so that its
    // attributes interpolate along it.
    const State& state = GetState();
    const Viewport& vp = state.viewport;
    // The direction is measured after dividing by w, before any clipping, so both ends need a
    // positive w; the viewport's size is a divisor further down.
    if (!(a.clip[3] > 0.0f) || !(b.clip[3] > 0.0f) || vp.width == 0.0f || vp.height == 0.0f)
    {
        return;
    }
    const float ax = a.clip[0] / a.clip[3] * vp.width * 0.5f;
    const float ay = a.clip[1] / a.clip[3] * vp.height * 0.5f;
    const float bx = b.clip[0] / b.clip[3] * vp.width * 0.5f;
    const float by = b.clip[1] / b.clip[3] * vp.height * 0.5f;
    const bool horizontal = std::fabs(bx - ax) >= std::fabs(by - ay);
    // Together with the sides below, this order goes round the quad, so triangles 0-1-2 and 0-2-3
    // share a diagonal and leave no gap.
    ShadedVertex corners[4] = {a, b, b, a};
    const float sides[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
    for (int i = 0; i < 4; ++i)
    {
        ShadedVertex& corner = corners[i];
        // Half a pixel, in clip units at the corner's own w.
        if (horizontal)
        {
            // The range from -w to w spans the viewport's height, so one pixel is 2 / height x w.
            corner.clip[1] += sides[i] * 2.0f / vp.height * corner.clip[3];
        }
        else
        {
            corner.clip[0] += sides[i] * 2.0f / vp.width * corner.clip[3];
        }
    }
    const ShadedVertex* const first[3] = {&corners[0], &corners[1], &corners[2]};
    const ShadedVertex* const second[3] = {&corners[0], &corners[2], &corners[3]};
    const uint32_t culling = GetState().cullMode;
    // The quad's winding depends on the line's direction, and RasteriseTriangle reads the cull
    // mode from the shared state, so it is overridden for both halves and then restored.
    GetState().cullMode = GX_CULL_NONE;  // lines have no face
    ClipAndDraw(first);
    ClipAndDraw(second);
    GetState().cullMode = culling;
}

}  // namespace gx
