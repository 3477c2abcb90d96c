/*
 * Maps (x, y) to an area's (u, w), where a triangle fills half the unit square and a parallelogram
 * all of it, to test points, and maps back to give three corners with heights from the area's
 * surface.
 */
#include "PL_HeightMapArea.h"

#include "PL_CollisionScene.h"

bool plHeightMapArea::Covers(float x, float y) const
{
    const float u = U(x, y);
    const float w = W(x, y);
    // Borders count as inside. At (0.7, 0.6) the sum is 1.3, so a parallelogram covers the point
    // and a triangle does not.
    const bool inside =
        u >= 0.0f && u <= 1.0f && w >= 0.0f && ((m_flags & c_parallelogramFlag) != 0 ? w <= 1.0f : u + w <= 1.0f);
    return inside && (m_flags & plCollisionScene::s_geometryIgnoreMask) == 0;
}

// The map's determinant must not be zero, or the corners have no finite position.
void plHeightMapArea::GetVertices(mlVector3D& p0, mlVector3D& p1, mlVector3D& p2,
                                  const plHeightMapSurface* surfaces) const
{
    // (u, w) back to (x, y): the inverse of the area's 2 x 2 map.
    const float inverseDeterminant = 1.0f / (m_uX * m_wY - m_uY * m_wX);
    const plHeightMapSurface& surface = surfaces[m_surfaceIndex];
    const auto point = [&](float u, float w) {
        const float du = u - m_uC;
        const float dw = w - m_wC;
        const float x = (du * m_wY - dw * m_uY) * inverseDeterminant;
        const float y = (dw * m_uX - du * m_wX) * inverseDeterminant;
        return mlVector3D(x, y, surface.Height(x, y));
    };
    p0 = point(0.0f, 0.0f);
    p1 = point(0.0f, 1.0f);
    p2 = point(1.0f, 0.0f);
}
