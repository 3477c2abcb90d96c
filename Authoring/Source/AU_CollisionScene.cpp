#include "AU_CollisionScene.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>

namespace
{

constexpr uint32_t c_faceFlag = 0x1000000;
constexpr uint32_t c_fourSidedFlag = 0x8000000;
constexpr float c_noTriangleZ = 3.4028235e37f;
constexpr int c_gridHeaderWords = 11;  // the sizes, counts, minimum corner and inverse cell size

class ByteWriter
{
public:
    void U32(uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
        {
            m_bytes.push_back(uint8_t(value >> shift));
        }
    }
    void I32(int32_t value) { U32(uint32_t(value)); }
    void U16(uint16_t value)
    {
        m_bytes.push_back(uint8_t(value));
        m_bytes.push_back(uint8_t(value >> 8));
    }
    void I16(int16_t value) { U16(uint16_t(value)); }
    void F32(float value) { U32(std::bit_cast<uint32_t>(value)); }
    void Vector(const auVector& v)
    {
        F32(v.x);
        F32(v.y);
        F32(v.z);
    }
    void Magic() { m_bytes.insert(m_bytes.end(), {'Q', 'U', 'I', 'B'}); }
    std::vector<uint8_t> Take() { return std::move(m_bytes); }

private:
    std::vector<uint8_t> m_bytes;
};

/// Orders lists element by element. The standard library's own ordering of vectors of unsigned numbers compares
/// their bytes on big-endian processors, and this one's does so wrongly, taking lists that differ for equal.
struct ElementOrder
{
    template <typename List>
    bool operator()(const List& a, const List& b) const
    {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](auto x, auto y) { return x < y; });
    }
    template <typename List>
    bool operator()(const std::pair<int32_t, List>& a, const std::pair<int32_t, List>& b) const
    {
        return a.first != b.first ? a.first < b.first : (*this)(a.second, b.second);
    }
};

struct Rectangle
{
    double minX;
    double minY;
    double maxX;
    double maxY;
};

struct Plan
{
    double x;
    double y;
};

Rectangle Bounds(std::initializer_list<auVector> points)
{
    Rectangle bounds{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                     -std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()};
    for (const auVector& point : points)
    {
        bounds.minX = std::min(bounds.minX, double(point.x));
        bounds.minY = std::min(bounds.minY, double(point.y));
        bounds.maxX = std::max(bounds.maxX, double(point.x));
        bounds.maxY = std::max(bounds.maxY, double(point.y));
    }
    return bounds;
}

auVector Plus(const auVector& a, const auVector& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
auVector Minus(const auVector& a, const auVector& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
auVector Cross(const auVector& a, const auVector& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Dot(const auVector& a, const auVector& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
auVector Scaled(const auVector& v, float scale)
{
    return {v.x * scale, v.y * scale, v.z * scale};
}
auVector Unit(const auVector& v)
{
    return Scaled(v, 1.0f / std::sqrt(Dot(v, v)));
}

struct CellSpan
{
    int first;
    int last;
};

struct CellRectangle
{
    CellSpan columns;
    CellSpan rows;
};

/// One axis of the grid. Coordinates become cells as the engine makes them, in floats from the inverse size that
/// the file stores, so that both sides agree on the cell of every point.
class GridAxis
{
public:
    GridAxis(float minimum, float size, int count) : m_minimum(minimum), m_inverseSize(1.0f / size), m_count(count) {}

    /// The cell that the engine puts `value` in: truncated toward zero, so up to a cell below the grid is cell 0;
    /// -1 for no cell of the grid.
    int EngineCell(float value) const
    {
        const float coordinate = Coordinate(value);
        if (!(coordinate > -1.0f) || !(coordinate < float(m_count)))
        {
            return -1;
        }
        return std::max(int(coordinate), 0);
    }
    /// The cells of every point from `low` to `high`, held inside the grid. A point on a cell's lower edge, and a
    /// float a little below it that rounds onto it, lies in that cell.
    CellSpan Touching(float low, float high) const { return {Clamped(Floor(low)), Clamped(Floor(high))}; }
    /// The same without the cell whose lower edge `high` lies on, unless `low` lies there too.
    CellSpan Overlapping(float low, float high) const
    {
        double last = Floor(high);
        if (last == double(Coordinate(high)) && Coordinate(high) > Coordinate(low))
        {
            last -= 1.0;
        }
        return {Clamped(Floor(low)), Clamped(last)};
    }
    /// Whether the engine puts a float below `high` (and not below `low`) into the cell that `high` lies in.
    bool RoundsUpOnto(float low, float high) const
    {
        const float below = std::nextafter(high, -std::numeric_limits<float>::infinity());
        return below >= low && Floor(below) >= Floor(high);
    }
    bool Holds(const CellSpan& span, int cell) const { return cell >= span.first && cell <= span.last; }

private:
    float Coordinate(float value) const { return (value - m_minimum) * m_inverseSize; }
    double Floor(float value) const { return std::floor(Coordinate(value)); }
    int Clamped(double cell) const { return int(std::clamp(cell, 0.0, double(m_count - 1))); }

    float m_minimum;
    float m_inverseSize;
    int m_count;
};

/// The cells that an edge or a height area goes into: every one that the engine puts a point of its rectangle in
/// plan into, so that spheres and points reach it on its very borders.
std::vector<CellRectangle> TouchingCells(const auSceneGrid& grid, const std::vector<Rectangle>& bounds)
{
    const GridAxis alongX(grid.minX, grid.cellSizeX, grid.blocksX * grid.subGridSize);
    const GridAxis alongY(grid.minY, grid.cellSizeY, grid.blocksY * grid.subGridSize);
    std::vector<CellRectangle> cells;
    for (const Rectangle& box : bounds)
    {
        cells.push_back(
            {alongX.Touching(float(box.minX), float(box.maxX)), alongY.Touching(float(box.minY), float(box.maxY))});
    }
    return cells;
}

/// A face as the grid sees it: its corners, and what decides whether a ray that would hit it hits a neighbour
/// instead.
struct FaceFootprint
{
    std::vector<auVector> corners;
    auVector normal;
    uint32_t flags = 0;
    bool tested = true;  ///< false for a record that holds no face, which no query tests
};

/// The cells that each face of the current layout goes into. The engine puts the points on a cell's lower edge into
/// that cell, so a face that ends on the edge reaches the cell beyond with its last edge or corner. In a mesh whose
/// vertices lie on cell edges that would list four times the faces a cell lies over; so a face stays out of the cell
/// beyond when every point of it there belongs to a neighbour listed there, which a ray along that edge meets as well:
/// one that shares the edge or corner, faces the same side and carries the same flags. Where none does, at the mesh's
/// border or beside a wall, and where floats just short of the edge round onto it, the face goes into the cell beyond.
class FaceCells
{
public:
    FaceCells(const auSceneGrid& grid, const std::vector<FaceFootprint>& faces)
        : m_faces(faces), m_axes{GridAxis(grid.minX, grid.cellSizeX, grid.blocksX * grid.subGridSize),
                                 GridAxis(grid.minY, grid.cellSizeY, grid.blocksY * grid.subGridSize)}
    {
        for (size_t face = 0; face < faces.size(); ++face)
        {
            const auto [low, high] = Extent(face);
            m_own.push_back({m_axes[0].Overlapping(low.x, high.x), m_axes[1].Overlapping(low.y, high.y)});
            if (faces[face].tested)
            {
                for (const auVector& corner : faces[face].corners)
                {
                    m_sharing[Key(corner)].push_back(face);
                }
            }
        }
    }

    std::vector<CellRectangle> Cells() const
    {
        std::vector<CellRectangle> cells = m_own;
        for (size_t face = 0; face < m_faces.size(); ++face)
        {
            const auto [low, high] = Extent(face);
            const CellSpan columns = m_axes[0].Touching(low.x, high.x);
            const CellSpan rows = m_axes[1].Touching(low.y, high.y);
            if (columns.last != cells[face].columns.last && !NeighboursCover(face, 0))
            {
                cells[face].columns = columns;
            }
            if (rows.last != cells[face].rows.last && !NeighboursCover(face, 1))
            {
                cells[face].rows = rows;
            }
        }
        return cells;
    }

private:
    static float Along(const auVector& v, int axis) { return axis == 0 ? v.x : v.y; }
    static std::array<uint32_t, 3> Key(const auVector& v)
    {
        // Adding 0 makes -0 into +0, the same point.
        return {std::bit_cast<uint32_t>(v.x + 0.0f), std::bit_cast<uint32_t>(v.y + 0.0f),
                std::bit_cast<uint32_t>(v.z + 0.0f)};
    }

    std::pair<auVector, auVector> Extent(size_t face) const
    {
        auVector low = m_faces[face].corners.front();
        auVector high = low;
        for (const auVector& corner : m_faces[face].corners)
        {
            low = {std::min(low.x, corner.x), std::min(low.y, corner.y), 0.0f};
            high = {std::max(high.x, corner.x), std::max(high.y, corner.y), 0.0f};
        }
        return {low, high};
    }

    /// Whether the points of `face` in the cells past its own along `axis` (those on its last edge or corner there)
    /// all lie on neighbours listed in their cells.
    bool NeighboursCover(size_t face, int axis) const
    {
        const FaceFootprint& footprint = m_faces[face];
        const auto [low, high] = Extent(face);
        const int other = 1 - axis;
        if (!footprint.tested || m_axes[axis].RoundsUpOnto(Along(low, axis), Along(high, axis)))
        {
            return false;
        }
        std::vector<auVector> contact;
        for (const auVector& corner : footprint.corners)
        {
            if (Along(corner, axis) == Along(high, axis) &&
                std::none_of(contact.begin(), contact.end(), [&](const auVector& c) { return Key(c) == Key(corner); }))
            {
                contact.push_back(corner);
            }
        }
        for (const auVector& corner : contact)
        {
            const int cell[2] = {m_axes[0].EngineCell(corner.x), m_axes[1].EngineCell(corner.y)};
            if (cell[0] >= 0 && cell[1] >= 0 && !AnyNeighbour(face, axis, {corner}, [&](const CellRectangle& own) {
                    return m_axes[0].Holds(own.columns, cell[0]) && m_axes[1].Holds(own.rows, cell[1]);
                }))
            {
                return false;
            }
        }
        if (contact.size() < 2)
        {
            return true;
        }
        // An edge on the cell line: the cells of the points between its ends, in the cell past the face's own.
        std::sort(contact.begin(), contact.end(),
                  [other](const auVector& a, const auVector& b) { return Along(a, other) < Along(b, other); });
        const float from = std::nextafter(Along(contact.front(), other), std::numeric_limits<float>::infinity());
        const float to = std::nextafter(Along(contact.back(), other), -std::numeric_limits<float>::infinity());
        if (from > to)
        {
            return true;
        }
        const int past = m_axes[axis].Touching(Along(high, axis), Along(high, axis)).last;
        const CellSpan between = m_axes[other].Touching(from, to);
        return AnyNeighbour(face, axis, {contact.front(), contact.back()}, [&](const CellRectangle& own) {
            const CellSpan& across = axis == 0 ? own.columns : own.rows;
            const CellSpan& along = axis == 0 ? own.rows : own.columns;
            return m_axes[axis].Holds(across, past) && along.first <= between.first && along.last >= between.last;
        });
    }

    /// Whether a ray along the cell line across `axis` that meets both faces from the front of one meets the other
    /// from its front too: their normals, seen along that line, point the same way.
    static bool FacesTheSameWay(const auVector& a, const auVector& b, int axis)
    {
        return (axis == 0 ? a.y * b.y : a.x * b.x) + a.z * b.z > 0.0f;
    }

    /// Whether another tested face with all of `corners`, facing the same side along the cell line across `axis` and
    /// with the same flags, has its own cells pass `listed`.
    template <typename Listed>
    bool AnyNeighbour(size_t face, int axis, std::initializer_list<auVector> corners, Listed&& listed) const
    {
        const auto sharing = m_sharing.find(Key(*corners.begin()));
        if (sharing == m_sharing.end())
        {
            return false;
        }
        const FaceFootprint& footprint = m_faces[face];
        for (const size_t neighbour : sharing->second)
        {
            const FaceFootprint& candidate = m_faces[neighbour];
            const bool hasAll = std::all_of(corners.begin(), corners.end(), [&](const auVector& corner) {
                return std::any_of(candidate.corners.begin(), candidate.corners.end(),
                                   [&](const auVector& c) { return Key(c) == Key(corner); });
            });
            if (neighbour != face && hasAll && candidate.flags == footprint.flags &&
                FacesTheSameWay(candidate.normal, footprint.normal, axis) && listed(m_own[neighbour]))
            {
                return true;
            }
        }
        return false;
    }

    const std::vector<FaceFootprint>& m_faces;
    std::array<GridAxis, 2> m_axes;
    std::vector<CellRectangle> m_own;
    std::map<std::array<uint32_t, 3>, std::vector<size_t>> m_sharing;
};

/// The grid section of one database, with the element lists it indexes.
class GridWriter
{
public:
    GridWriter(const auSceneGrid& grid, const std::vector<CellRectangle>& cells, const std::vector<float>& lowestZ)
        : m_grid(grid), m_cellsX(grid.blocksX * grid.subGridSize), m_cellsY(grid.blocksY * grid.subGridSize),
          m_cells(size_t(m_cellsX) * size_t(m_cellsY))
    {
        for (size_t element = 0; element < cells.size(); ++element)
        {
            const CellRectangle& box = cells[element];
            for (int y = box.rows.first; y <= box.rows.last; ++y)
            {
                for (int x = box.columns.first; x <= box.columns.last; ++x)
                {
                    m_cells[size_t(x) + size_t(m_cellsX) * size_t(y)].push_back(uint16_t(element + 1));
                }
            }
        }
        if (!lowestZ.empty())
        {
            for (std::vector<uint16_t>& list : m_cells)
            {
                std::stable_sort(list.begin(), list.end(),
                                 [&](uint16_t a, uint16_t b) { return lowestZ[a - 1] < lowestZ[b - 1]; });
            }
        }
    }

    bool Write(ByteWriter& out, bool empty, std::string* error)
    {
        if (empty)
        {
            // The empty grid, all zeros, as the engine writes it.
            for (int word = 0; word < c_gridHeaderWords; ++word)
            {
                out.U32(0);
            }
            return true;
        }
        if (m_grid.subGridSize <= 0 || (m_grid.subGridSize & (m_grid.subGridSize - 1)) != 0)
        {
            *error = "the sub grid size is no power of two";
            return false;
        }
        std::vector<uint16_t> indexList{0};
        std::map<std::vector<uint16_t>, int32_t, ElementOrder> listPositions;
        std::map<std::pair<int32_t, std::vector<int16_t>>, uint16_t, ElementOrder> subGridNumbers;
        std::vector<std::pair<int32_t, std::vector<int16_t>>> subGrids;
        std::vector<uint16_t> indexGrid(size_t(m_grid.blocksX) * size_t(m_grid.blocksY));
        const int size = m_grid.subGridSize;
        for (int blockY = 0; blockY < m_grid.blocksY; ++blockY)
        {
            for (int blockX = 0; blockX < m_grid.blocksX; ++blockX)
            {
                std::vector<int32_t> starts(size_t(size) * size_t(size), 0);
                int32_t lowest = std::numeric_limits<int32_t>::max();
                int32_t lowestEnd = 0;
                for (int j = 0; j < size; ++j)
                {
                    for (int k = 0; k < size; ++k)
                    {
                        const std::vector<uint16_t>& list =
                            m_cells[size_t(blockX * size + k) + size_t(m_cellsX) * size_t(blockY * size + j)];
                        if (list.empty())
                        {
                            continue;
                        }
                        auto [found, added] = listPositions.try_emplace(list, int32_t(indexList.size()));
                        if (added)
                        {
                            indexList.insert(indexList.end(), list.begin(), list.end());
                            indexList.push_back(0);
                        }
                        starts[size_t(k + size * j)] = found->second;
                        if (found->second < lowest)
                        {
                            lowest = found->second;
                            lowestEnd = found->second + int32_t(list.size());  // its terminator: an empty list
                        }
                    }
                }
                if (lowest == std::numeric_limits<int32_t>::max())
                {
                    continue;  // An empty block.
                }
                std::vector<int16_t> entries(starts.size());
                for (size_t cell = 0; cell < starts.size(); ++cell)
                {
                    const int32_t entry = (starts[cell] != 0 ? starts[cell] : lowestEnd) - lowest;
                    if (entry > std::numeric_limits<int16_t>::max())
                    {
                        *error = "the lists of one block lie too far apart";
                        return false;
                    }
                    entries[cell] = int16_t(entry);
                }
                auto key = std::pair{lowest, entries};
                auto [found, added] = subGridNumbers.try_emplace(key, uint16_t(subGrids.size() + 1));
                if (added)
                {
                    subGrids.push_back(key);
                }
                indexGrid[size_t(blockX) + size_t(m_grid.blocksX) * size_t(blockY)] = found->second;
            }
        }
        if (indexList.size() > size_t(std::numeric_limits<int32_t>::max()))
        {
            *error = "too many list entries";
            return false;
        }

        out.I32(m_grid.blocksX);
        out.I32(m_grid.blocksY);
        out.I32(int32_t(subGrids.size()));
        out.I32(size);
        out.I32(int32_t(indexList.size()));
        out.Vector({m_grid.minX, m_grid.minY, 0.0f});
        out.Vector({1.0f / m_grid.cellSizeX, 1.0f / m_grid.cellSizeY, 0.0f});
        for (uint16_t block : indexGrid)
        {
            out.U16(block);
        }
        for (const auto& subGrid : subGrids)
        {
            for (int16_t entry : subGrid.second)
            {
                out.I16(entry);
            }
        }
        for (const auto& subGrid : subGrids)
        {
            out.I32(subGrid.first);
        }
        for (uint16_t entry : indexList)
        {
            out.U16(entry);
        }
        return true;
    }

private:
    auSceneGrid m_grid;
    int m_cellsX;
    int m_cellsY;
    std::vector<std::vector<uint16_t>> m_cells;
};

bool HoldsTriangle(const auSceneTriangle& triangle)
{
    return (triangle.flags & (c_faceFlag | c_fourSidedFlag)) == c_faceFlag;
}

auVector FourthCorner(const auSceneTriangle& triangle)
{
    return (triangle.flags & c_fourSidedFlag) != 0 ? Minus(Plus(triangle.v1, triangle.v2), triangle.v0) : triangle.v0;
}

auVector FaceNormal(const auSceneTriangle& triangle)
{
    return Unit(Cross(Minus(triangle.v1, triangle.v0), Minus(triangle.v2, triangle.v0)));
}

bool WriteEdges(ByteWriter& out, const auCollisionScene& scene, std::string* error)
{
    std::vector<Rectangle> bounds;
    for (const auSceneEdge& edge : scene.edges)
    {
        bounds.push_back(Bounds({edge.start, edge.end}));
    }
    out.I32(int32_t(scene.edges.size()));
    if (!GridWriter(scene.grid, TouchingCells(scene.grid, bounds), {}).Write(out, scene.edges.empty(), error))
    {
        return false;
    }
    for (const auSceneEdge& edge : scene.edges)
    {
        out.Vector(edge.start);
        out.Vector(edge.end);
        out.Vector(edge.normal);
        out.U32(edge.flags);
    }
    return true;
}

/// Version 110: records of vertices and planes.
bool WriteFaceRecords(ByteWriter& out, const auCollisionScene& scene, std::string* error)
{
    std::vector<FaceFootprint> footprints;
    std::vector<float> lowestZ;
    for (const auSceneTriangle& face : scene.triangles)
    {
        const bool holds = HoldsTriangle(face);
        footprints.push_back(holds ? FaceFootprint{{face.v0, face.v1, face.v2}, FaceNormal(face), face.flags, true}
                                   : FaceFootprint{{face.v0}, {}, face.flags, false});
        lowestZ.push_back(holds ? std::min({c_noTriangleZ, face.v0.z, face.v1.z, face.v2.z}) : c_noTriangleZ);
    }
    out.I32(int32_t(scene.triangles.size()));
    out.F32(scene.faceThickness);
    if (!GridWriter(scene.grid, FaceCells(scene.grid, footprints).Cells(), lowestZ)
             .Write(out, scene.triangles.empty(), error))
    {
        return false;
    }
    for (const auSceneTriangle& face : scene.triangles)
    {
        out.U32(face.flags);
        if (HoldsTriangle(face))
        {
            const auVector normal = FaceNormal(face);
            out.Vector(face.v0);
            out.Vector(face.v1);
            out.Vector(face.v2);
            out.Vector(normal);
            out.F32(Dot(normal, face.v0));
        }
    }
    return true;
}

/// Version 107: each face as its plane, lowered by the thickness so that the faces' corners are the vertices, and
/// the two planes of its own coordinates.
bool WriteFacePlanes(ByteWriter& out, const auCollisionScene& scene, std::string* error)
{
    // Its tests reach past a face's plan, by the thickness and, in a sphere's query, by the sphere's radius, so no
    // neighbour can stand in for a face on a cell line: a face goes into every cell that its rectangle touches.
    std::vector<Rectangle> bounds;
    std::vector<float> lowestZ;
    for (const auSceneTriangle& face : scene.triangles)
    {
        const auVector fourth = FourthCorner(face);
        bounds.push_back(Bounds({face.v0, face.v1, face.v2, fourth}));
        lowestZ.push_back(std::min({c_noTriangleZ, face.v0.z, face.v1.z, face.v2.z, fourth.z}));
    }
    out.I32(int32_t(scene.triangles.size()));
    out.F32(scene.faceThickness);
    if (!GridWriter(scene.grid, TouchingCells(scene.grid, bounds), lowestZ).Write(out, scene.triangles.empty(), error))
    {
        return false;
    }
    for (const auSceneTriangle& face : scene.triangles)
    {
        const auVector along = Minus(face.v1, face.v0);
        const auVector across = Minus(face.v2, face.v0);
        const auVector normal = FaceNormal(face);
        // u = P1.d - P1 . X is 0 at v0 and v2 and 1 at v1; w likewise with v2 and v1 exchanged.
        const auVector uDirection = Cross(across, normal);
        const auVector p1 = Scaled(uDirection, -1.0f / Dot(uDirection, along));
        const auVector wDirection = Cross(along, normal);
        const auVector p2 = Scaled(wDirection, -1.0f / Dot(wDirection, across));
        out.Vector(normal);
        out.Vector(p1);
        out.Vector(p2);
        out.F32(Dot(p1, face.v0));
        out.F32(Dot(normal, face.v0) - scene.faceThickness);
        out.F32(Dot(p2, face.v0));
        out.U32(face.flags);
    }
    return true;
}

/// Version 109: the quad tree alone; the file carries no face records.
void WriteQuadTree(ByteWriter& out, const auCollisionScene& scene)
{
    std::vector<auSceneQuadNode> nodes = scene.quadTree;
    if (nodes.empty())
    {
        std::vector<Rectangle> bounds;
        Rectangle all{0.0, 0.0, 0.0, 0.0};
        for (const auSceneTriangle& face : scene.triangles)
        {
            bounds.push_back(Bounds({face.v0, face.v1, face.v2}));
        }
        if (!bounds.empty())
        {
            all = bounds.front();
            for (const Rectangle& box : bounds)
            {
                all = {std::min(all.minX, box.minX), std::min(all.minY, box.minY), std::max(all.maxX, box.maxX),
                       std::max(all.maxY, box.maxY)};
            }
        }
        const Plan centre{(all.minX + all.maxX) / 2, (all.minY + all.maxY) / 2};
        const Plan half{(all.maxX - all.minX) / 2, (all.maxY - all.minY) / 2};
        auSceneQuadNode root;
        root.centreX = float(centre.x);
        root.centreY = float(centre.y);
        root.halfSizeX = float(half.x);
        root.halfSizeY = float(half.y);
        nodes.push_back(root);
        for (int quarter = 0; quarter < 4; ++quarter)
        {
            auSceneQuadNode child;
            child.parent = 0;
            child.halfSizeX = float(half.x / 2);
            child.halfSizeY = float(half.y / 2);
            child.centreX = float(centre.x + ((quarter & 1) != 0 ? half.x / 2 : -half.x / 2));
            child.centreY = float(centre.y + ((quarter & 2) != 0 ? half.y / 2 : -half.y / 2));
            nodes[0].children[quarter] = int32_t(nodes.size());
            nodes.push_back(child);
        }
        for (size_t face = 0; face < bounds.size(); ++face)
        {
            const double x = (bounds[face].minX + bounds[face].maxX) / 2;
            const double y = (bounds[face].minY + bounds[face].maxY) / 2;
            const int quarter = (x >= centre.x ? 1 : 0) + (y >= centre.y ? 2 : 0);
            nodes[size_t(1 + quarter)].faces.push_back(int32_t(face));
        }
    }
    out.I32(int32_t(scene.triangles.size()));
    out.F32(scene.faceThickness);
    out.I32(int32_t(nodes.size()));
    for (const auSceneQuadNode& node : nodes)
    {
        out.I32(node.parent);
        for (int32_t child : node.children)
        {
            out.I32(child);
        }
        out.I32(int32_t(node.faces.size()));
        for (int32_t face : node.faces)
        {
            out.I32(face);
        }
        out.F32(node.zMin);
        out.F32(node.zMax);
        out.F32(node.centreX);
        out.F32(node.centreY);
        out.F32(node.halfSizeX);
        out.F32(node.halfSizeY);
    }
}

bool WriteHeightMap(ByteWriter& out, const auCollisionScene& scene, std::string* error)
{
    if (scene.areas.size() > 0xFFFF)
    {
        *error = "too many areas for 16-bit surface and normal numbers";
        return false;
    }
    std::vector<Rectangle> bounds;
    for (const auSceneHeightArea& area : scene.areas)
    {
        const auVector fourth = (area.flags & c_fourSidedFlag) != 0 ? Minus(Plus(area.p1, area.p2), area.p0) : area.p0;
        bounds.push_back(Bounds({area.p0, area.p1, area.p2, fourth}));
    }
    const auto count = int32_t(scene.areas.size());
    out.I32(count);
    out.I32(count);  // one surface and one normal for each area
    out.I32(count);
    out.F32(scene.defaultHeight);
    out.F32(scene.snapUpDistance);
    if (!GridWriter(scene.grid, TouchingCells(scene.grid, bounds), {}).Write(out, scene.areas.empty(), error))
    {
        return false;
    }
    for (size_t index = 0; index < scene.areas.size(); ++index)
    {
        // (x, y) - p0 = u (p2 - p0) + w (p1 - p0), solved for u and w.
        const auSceneHeightArea& area = scene.areas[index];
        const double ax = double(area.p2.x) - area.p0.x;
        const double ay = double(area.p2.y) - area.p0.y;
        const double bx = double(area.p1.x) - area.p0.x;
        const double by = double(area.p1.y) - area.p0.y;
        const double determinant = ax * by - ay * bx;
        const double uX = by / determinant;
        const double uY = -bx / determinant;
        const double wX = -ay / determinant;
        const double wY = ax / determinant;
        out.F32(float(uX));
        out.F32(float(uY));
        out.F32(float(-(area.p0.x * uX + area.p0.y * uY)));
        out.F32(float(wX));
        out.F32(float(wY));
        out.F32(float(-(area.p0.x * wX + area.p0.y * wY)));
        out.U32(area.flags);
        out.U16(uint16_t(index));
        out.U16(uint16_t(index));
    }
    std::vector<auVector> normals;
    for (const auSceneHeightArea& area : scene.areas)
    {
        auVector normal = Unit(Cross(Minus(area.p2, area.p0), Minus(area.p1, area.p0)));
        if (normal.z < 0.0f)
        {
            normal = Scaled(normal, -1.0f);
        }
        // z = a x + b y + c on the plane through the corners.
        out.F32(-normal.x / normal.z);
        out.F32(-normal.y / normal.z);
        out.F32(Dot(normal, area.p0) / normal.z);
        normals.push_back(normal);
    }
    for (const auVector& normal : normals)
    {
        out.Vector(normal);
    }
    return true;
}

}  // namespace

std::vector<uint8_t> auCollisionScene::Write(int version, std::string* error) const
{
    if (version != 107 && version != 109 && version != 110)
    {
        *error = "only versions 107, 109 and 110 are written";
        return {};
    }
    ByteWriter out;
    out.Magic();
    out.I32(version);
    bool written = WriteEdges(out, *this, error);
    if (written && version == 110)
    {
        written = WriteFaceRecords(out, *this, error);
    }
    else if (written && version == 107)
    {
        written = WriteFacePlanes(out, *this, error);
    }
    else if (written)
    {
        WriteQuadTree(out, *this);
    }
    written = written && WriteHeightMap(out, *this, error);
    return written ? out.Take() : std::vector<uint8_t>{};
}
