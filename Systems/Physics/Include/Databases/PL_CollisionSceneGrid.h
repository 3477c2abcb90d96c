#pragma once

#include "ML_Vector2D.h"
#include "ML_Vector3D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

class qlSerialiser;

/// The two-level index over the ground plane (x, y; z is up) that the edge, face and height-map databases put on
/// their elements. A fine cell maps to a list of element numbers through a coarse index grid, whose entries name a
/// sub grid for each block of m_subGridSize x m_subGridSize cells; the sub grid gives each of its cells an offset
/// from its base in one shared index list. Lists are runs of 1-based element numbers ended by 0; position 0 is the
/// empty list. Identical sub grids and lists are shared, so the index stays small, and a look-up is two shifts,
/// two masks and three loads.
///
/// The grid is only read from a scene file and written back; this engine never builds one. Reading checks what the
/// look-ups rely on (sizes backed by the file, a sub grid size that is a power of two, every entry and list
/// position in range) and fails the stream otherwise, leaving the grid empty.
class plCollisionSceneGrid
{
public:
    /// What ToCell gives a coordinate a whole cell or more below the grid, or NaN.
    static constexpr int32_t c_outside = -1;
    /// The most fine cells along each axis.
    static constexpr int32_t c_maxCells = 1 << 30;

    plCollisionSceneGrid() = default;
    plCollisionSceneGrid(const plCollisionSceneGrid&) = delete;
    plCollisionSceneGrid& operator=(const plCollisionSceneGrid&) = delete;
    plCollisionSceneGrid& operator=(plCollisionSceneGrid&&) = default;

    /// The grid section of the scene file; reading replaces what the grid held.
    void Serialise(qlSerialiser& serialiser);
    /// Reading only: whether every list names one of `elementCount` elements. A database checks this once it knows
    /// its count, and fails the stream when not.
    bool NamesOnly(int32_t elementCount) const;
    /// Releases the arrays and returns every field to zero.
    void Free();
    /// Bytes of the four arrays.
    int32_t GetMemorySize() const;

    bool IsEmpty() const { return m_cellCountX == 0 || m_cellCountY == 0; }
    int32_t GetCellCountX() const { return m_cellCountX; }
    int32_t GetCellCountY() const { return m_cellCountY; }
    const mlVector3D& GetMinCorner() const { return m_minCorner; }
    const mlVector2D& GetCellSize() const { return m_cellSize; }

    /// Fine-cell coordinates, before truncation, of a world position.
    float CellCoordinateX(float x) const { return (x - m_minCorner.x) * m_inverseCellSize.x; }
    float CellCoordinateY(float y) const { return (y - m_minCorner.y) * m_inverseCellSize.y; }
    /// A cell coordinate to its cell: truncated toward zero, so that positions up to one cell below the minimum
    /// corner fall into cell 0 (stored scenes rely on it); NaN and positions a cell or more below give c_outside,
    /// positions far above c_maxCells.
    static int32_t ToCell(float coordinate);

    /// The list position of fine cell (x, y): 0, the empty list, outside the grid or in an empty block.
    int32_t GetListStart(int32_t x, int32_t y) const;
    /// Calls visit(elementIndex) for the elements of the list at `start`, 0-based, in order, while it returns true.
    template <typename Visit>
    void ForEachInList(int32_t start, Visit&& visit) const;
    /// Sorts every list that a cell reaches ascending by lowestZ(elementIndex), keeping the order of equal keys.
    template <typename LowestZ>
    void SortLists(LowestZ&& lowestZ);

    /// Calls visitCell(listStart) for every non-empty cell that the segment's walk meets, from the end lower along
    /// the walk's axis: along columns when |D.y| < |D.x|, else along rows, every cell the line passes in a column
    /// (row) in turn. Only the grid's own cells are walked, so a far end costs no more than the grid is wide.
    template <typename VisitCell>
    void WalkSegment(const mlVector3D& start, const mlVector3D& end, VisitCell&& visitCell) const;
    /// Calls visitCell(column, row, listStart) for the non-empty cells from the cell of (low.x, low.y) to that of
    /// (high.x, high.y), each bound held inside the grid; columns outer, rows inner.
    template <typename VisitCell>
    void ForEachCellIn(float lowX, float lowY, float highX, float highY, VisitCell&& visitCell) const;

private:
    struct CellRange
    {
        int32_t first = 0;
        int32_t last = -1;
    };

    bool ReadSizes(qlSerialiser& serialiser);
    bool EntriesInRange() const;
    void Derive();
    CellRange RangeOf(float low, float high, int32_t count) const;
    /// Cuts a segment in cell coordinates to the grid and the cell around it, so that the walk steps from nearby
    /// points, whose floats are fine enough to place its cells, however far the segment's ends lie. False when no
    /// part of it is near the grid, or a coordinate is NaN.
    bool ClipToGrid(float& startX, float& startY, float& endX, float& endY) const;
    void SortList(int32_t start, const float* elementKeys);
    template <typename VisitCell>
    void WalkLine(float fromMajor, float fromMinor, float toMajor, float toMinor, bool columns,
                  VisitCell& visitCell) const;

    int32_t m_indexListCount = 0;
    std::unique_ptr<uint16_t[]> m_indexList;
    int32_t m_gridSizeX = 0;
    int32_t m_gridSizeY = 0;
    std::unique_ptr<uint16_t[]> m_indexGrid;  ///< row-major in y; 0 an empty block, else a 1-based sub grid
    mlVector3D m_inverseCellSize;
    mlVector3D m_minCorner;
    mlVector2D m_cellSize;
    int32_t m_subGridSize = 0;  ///< a power of two, or 0 in an empty grid
    int32_t m_subGridCount = 0;
    std::unique_ptr<int16_t[]> m_subGrids;
    std::unique_ptr<int32_t[]> m_subGridOffsets;
    int32_t m_cellCountX = 0;
    int32_t m_cellCountY = 0;
    int32_t m_subGridShift = 0;
    int32_t m_subGridMask = 0;
    int32_t m_subGridCellCount = 0;
};

template <typename Visit>
void plCollisionSceneGrid::ForEachInList(int32_t start, Visit&& visit) const
{
    if (start <= 0)
    {
        return;
    }
    for (int32_t position = start; position < m_indexListCount && m_indexList[position] != 0; ++position)
    {
        if (!visit(static_cast<int32_t>(m_indexList[position]) - 1))
        {
            return;
        }
    }
}

template <typename LowestZ>
void plCollisionSceneGrid::SortLists(LowestZ&& lowestZ)
{
    // Sorting a list twice changes nothing, so each sub grid and each list is sorted once, however many blocks and
    // cells share it.
    std::vector<bool> subGridDone(static_cast<size_t>(m_subGridCount));
    std::vector<bool> listDone(static_cast<size_t>(m_indexListCount));
    const uint16_t highestNumber =
        m_indexListCount > 0 ? *std::max_element(&m_indexList[0], &m_indexList[0] + m_indexListCount) : 0;
    std::vector<float> keys(highestNumber);
    for (int32_t element = 0; element < highestNumber; ++element)
    {
        keys[element] = lowestZ(element);
    }
    for (int32_t block = 0; block < m_gridSizeX * m_gridSizeY; ++block)
    {
        const int32_t subGrid = static_cast<int32_t>(m_indexGrid[block]) - 1;
        if (subGrid < 0 || subGridDone[subGrid])
        {
            continue;
        }
        subGridDone[subGrid] = true;
        for (int32_t cell = 0; cell < m_subGridCellCount; ++cell)
        {
            const int32_t start = m_subGridOffsets[subGrid] + m_subGrids[subGrid * m_subGridCellCount + cell];
            if (start > 0 && !listDone[start])
            {
                listDone[start] = true;
                SortList(start, keys.data());
            }
        }
    }
}

template <typename VisitCell>
void plCollisionSceneGrid::WalkSegment(const mlVector3D& start, const mlVector3D& end, VisitCell&& visitCell) const
{
    float startX = CellCoordinateX(start.x);
    float startY = CellCoordinateY(start.y);
    float endX = CellCoordinateX(end.x);
    float endY = CellCoordinateY(end.y);
    if (!ClipToGrid(startX, startY, endX, endY))
    {
        return;
    }
    const int32_t startColumn = ToCell(startX);
    const int32_t startRow = ToCell(startY);
    if (startColumn == ToCell(endX) && startRow == ToCell(endY))
    {
        if (const int32_t listStart = GetListStart(startColumn, startRow); listStart != 0)
        {
            visitCell(listStart);
        }
        return;
    }
    const mlVector3D direction = end - start;
    if (std::fabs(direction.y) < std::fabs(direction.x))
    {
        if (direction.x >= 0.0f)
        {
            WalkLine(startX, startY, endX, endY, true, visitCell);
        }
        else
        {
            WalkLine(endX, endY, startX, startY, true, visitCell);
        }
    }
    else if (direction.y >= 0.0f)
    {
        WalkLine(startY, startX, endY, endX, false, visitCell);
    }
    else
    {
        WalkLine(endY, endX, startY, startX, false, visitCell);
    }
}

template <typename VisitCell>
void plCollisionSceneGrid::WalkLine(float fromMajor, float fromMinor, float toMajor, float toMinor, bool columns,
                                    VisitCell& visitCell) const
{
    const int32_t majorCount = columns ? m_cellCountX : m_cellCountY;
    const int32_t minorCount = columns ? m_cellCountY : m_cellCountX;
    const float slope = (toMinor - fromMinor) / (toMajor - fromMajor);
    const auto visit = [&](int32_t major, int32_t minor) {
        if (minor < 0 || minor >= minorCount)
        {
            return;
        }
        const int32_t listStart = columns ? GetListStart(major, minor) : GetListStart(minor, major);
        if (listStart != 0)
        {
            visitCell(listStart);
        }
    };

    int32_t major = ToCell(fromMajor);
    const int32_t lastMajor = std::min(ToCell(toMajor), majorCount - 1);
    float minorAtEdge = (static_cast<float>(major) - fromMajor) * slope + fromMinor;
    int32_t minor = ToCell(fromMinor);
    if (major < 0)
    {
        // The columns below the grid hold nothing: the walk starts where the line enters the grid's first.
        major = 0;
        minorAtEdge = (0.0f - fromMajor) * slope + fromMinor;
        minor = ToCell(minorAtEdge);
    }
    for (; major <= lastMajor; ++major)
    {
        visit(major, minor);
        minorAtEdge += slope;
        const int32_t nextMinor = ToCell(minorAtEdge);
        // Every cell that the line crosses in this column, not only the one it leaves by, as cells need not be
        // square; held to the grid's own rows.
        if (nextMinor > minor)
        {
            for (int32_t between = std::max(minor + 1, 0); between <= std::min(nextMinor, minorCount - 1); ++between)
            {
                visit(major, between);
            }
        }
        else if (nextMinor < minor)
        {
            for (int32_t between = std::min(minor - 1, minorCount - 1); between >= std::max(nextMinor, 0); --between)
            {
                visit(major, between);
            }
        }
        minor = nextMinor;
    }
}

template <typename VisitCell>
void plCollisionSceneGrid::ForEachCellIn(float lowX, float lowY, float highX, float highY, VisitCell&& visitCell) const
{
    const CellRange columns = RangeOf(CellCoordinateX(lowX), CellCoordinateX(highX), m_cellCountX);
    const CellRange rows = RangeOf(CellCoordinateY(lowY), CellCoordinateY(highY), m_cellCountY);
    for (int32_t column = columns.first; column <= columns.last; ++column)
    {
        for (int32_t row = rows.first; row <= rows.last; ++row)
        {
            if (const int32_t listStart = GetListStart(column, row); listStart != 0)
            {
                visitCell(column, row, listStart);
            }
        }
    }
}
