/*
 * Finds the elements near a point or segment in x and y through two levels: a coarse grid of
 * blocks, and sub grids of cells for the blocks that have one. A coordinate passes through ToCell
 * and GetListStart to a start in the shared index list, where 0 means no list. Serialise checks
 * the sizes before it allocates and the entries once they are read, then Derive sets the cell
 * counts, shift and mask that lookups rely on. The grid does not know how many elements exist, so
 * its owner must call NamesOnly after reading.
 */
#include "PL_CollisionSceneGrid.h"

#include "ML_FloatToInteger.h"
#include "QL_Serialiser.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

constexpr int32_t c_maxSubGridSize = 1 << 15;  // its square still counts the cells of one sub grid
constexpr int c_entryBytes = 2;
constexpr int c_offsetBytes = 4;
// Must be a power of two, as Serialise masks with one less to end lines after entries 15, 31 and
// so on.
constexpr int32_t c_entriesPerListLine = 16;
constexpr double c_farCoordinate = 1e60;  // infinite cell coordinates are held here, so that the line stays a line

// 8 & 7 is 0 but 6 & 5 is 4; zero would pass that test too, hence the check for a positive value.
bool IsPowerOfTwo(int32_t value)
{
    return value > 0 && (value & (value - 1)) == 0;
}

}  // namespace

// The comparison is negated so that NaN also counts as outside, like anything at or below -1. The
// upper limit keeps huge coordinates convertible to an integer.
int32_t plCollisionSceneGrid::ToCell(float coordinate)
{
    if (!(coordinate > -1.0f))
    {
        return c_outside;
    }
    return mlFloatToInteger<int32_t>(std::min(coordinate, static_cast<float>(c_maxCells)));
}

// Returns 0 when the cell has no list. With a sub grid size of 8 (shift 3, mask 7) and 4 blocks
// per row, cell (13, 6) lies in block 1 at local (5, 6). If that block holds 2, the result is
// m_subGridOffsets[1] + m_subGrids[64 + 53].
int32_t plCollisionSceneGrid::GetListStart(int32_t x, int32_t y) const
{
    if (x < 0 || x >= m_cellCountX || y < 0 || y >= m_cellCountY)
    {
        return 0;
    }
    const int32_t block = m_indexGrid[(x >> m_subGridShift) + m_gridSizeX * (y >> m_subGridShift)];
    if (block == 0)
    {
        return 0;
    }
    // Block numbers count from 1, as 0 marks a block without a sub grid. The 16-bit entry is
    // relative to a 32-bit offset, so the index list can outgrow 16 bits.
    return m_subGridOffsets[block - 1] +
           m_subGrids[(block - 1) * m_subGridCellCount + m_subGridSize * (y & m_subGridMask) + (x & m_subGridMask)];
}

// Both ends are pulled into the grid: with 64 cells, 70 to 80 gives cell 63 alone rather than
// nothing. A count of zero leaves early, as std::clamp needs ordered bounds.
plCollisionSceneGrid::CellRange plCollisionSceneGrid::RangeOf(float low, float high, int32_t count) const
{
    if (count <= 0 || low != low || high != high)
    {
        return {};
    }
    return {std::clamp(ToCell(low), 0, count - 1), std::clamp(ToCell(high), 0, count - 1)};
}

// Cuts the segment to the grid widened by one cell on each side; on false the arguments are
// untouched. For 8 cells, a segment from x = -11 to 29 enters at 10 / 40 = 0.25 and leaves at 20 /
// 40 = 0.5, so x then runs from -1 to 9.
bool plCollisionSceneGrid::ClipToGrid(float& startX, float& startY, float& endX, float& endY) const
{
    // Slabs in double: the walk's own floats then only ever hold coordinates of about the grid's size.
    double first = 0.0;
    double last = 1.0;
    const auto clip = [&](double from, double to, int32_t count) {
        from = std::clamp(from, -c_farCoordinate, c_farCoordinate);
        to = std::clamp(to, -c_farCoordinate, c_farCoordinate);
        const double low = -1.0;
        const double high = static_cast<double>(count) + 1.0;
        const double along = to - from;
        // A line that does not move along this axis would divide by zero; it is inside the slab
        // throughout or misses it.
        if (along == 0.0)
        {
            return from >= low && from <= high;
        }
        const double enter = ((along > 0.0 ? low : high) - from) / along;
        const double leave = ((along > 0.0 ? high : low) - from) / along;
        first = std::max(first, enter);
        last = std::min(last, leave);
        return first <= last;
    };
    if (std::isnan(startX) || std::isnan(startY) || std::isnan(endX) || std::isnan(endY) ||
        !clip(startX, endX, m_cellCountX) || !clip(startY, endY, m_cellCountY))
    {
        return false;
    }
    // Start and extent are taken before the arguments are overwritten, since both new ends are
    // measured from the old start.
    const double fromX = std::clamp<double>(startX, -c_farCoordinate, c_farCoordinate);
    const double fromY = std::clamp<double>(startY, -c_farCoordinate, c_farCoordinate);
    const double alongX = std::clamp<double>(endX, -c_farCoordinate, c_farCoordinate) - fromX;
    const double alongY = std::clamp<double>(endY, -c_farCoordinate, c_farCoordinate) - fromY;
    startX = static_cast<float>(fromX + first * alongX);
    startY = static_cast<float>(fromY + first * alongY);
    endX = static_cast<float>(fromX + last * alongX);
    endY = static_cast<float>(fromY + last * alongY);
    return true;
}

void plCollisionSceneGrid::Free()
{
    *this = plCollisionSceneGrid();
}

// Counts 4 bytes per sub grid offset and 2 per list entry, block and sub grid cell, summed in 64
// bits and capped instead of wrapping.
int32_t plCollisionSceneGrid::GetMemorySize() const
{
    const int64_t bytes =
        4 * int64_t(m_subGridCount) + 2 * (int64_t(m_indexListCount) + int64_t(m_gridSizeX) * m_gridSizeY +
                                           int64_t(m_subGridCount) * m_subGridSize * m_subGridSize);
    return static_cast<int32_t>(std::min<int64_t>(bytes, std::numeric_limits<int32_t>::max()));
}

void plCollisionSceneGrid::Serialise(qlSerialiser& serialiser)
{
    const bool reading = serialiser.IsInput();
    if (reading)
    {
        Free();
    }
    serialiser.TextFormatting("Index grid size: ( ");
    serialiser.Serialise(m_gridSizeX);
    serialiser.Serialise(m_gridSizeY);
    serialiser.TextFormatting(")\n");
    serialiser.TextFormatting("No. Sub Grids: ");
    serialiser.Serialise(m_subGridCount);
    serialiser.TextNewLine();
    serialiser.TextFormatting("Sub grid size: ");
    serialiser.Serialise(m_subGridSize);
    serialiser.TextNewLine();
    serialiser.TextFormatting("No. Index List Entries: ");
    serialiser.Serialise(m_indexListCount);
    serialiser.TextNewLine();
    serialiser.TextFormatting("Min corner: ");
    serialiser.Serialise(m_minCorner.x);
    serialiser.Serialise(m_minCorner.y);
    serialiser.Serialise(m_minCorner.z);
    serialiser.TextNewLine();
    serialiser.TextFormatting("Inverse grid size: ");
    serialiser.Serialise(m_inverseCellSize.x);
    serialiser.Serialise(m_inverseCellSize.y);
    serialiser.Serialise(m_inverseCellSize.z);
    serialiser.TextNewLine();
    serialiser.TextNewLine();
    m_cellSize.Set(1.0f / m_inverseCellSize.x, 1.0f / m_inverseCellSize.y);

    if (reading)
    {
        if (!serialiser.Good() || !ReadSizes(serialiser))
        {
            Free();
            return;
        }
        m_indexGrid = std::make_unique<uint16_t[]>(static_cast<size_t>(m_gridSizeX) * m_gridSizeY);
        m_indexList = std::make_unique<uint16_t[]>(m_indexListCount);
        m_subGrids = std::make_unique<int16_t[]>(static_cast<size_t>(m_subGridCellCount) * m_subGridCount);
        m_subGridOffsets = std::make_unique<int32_t[]>(m_subGridCount);
    }

    serialiser.TextFormatting("Index Grid: \n\n");
    // A grid no columns wide has no entries, however many rows it counts: it reads and writes no rows in either form,
    // so that a damaged count costs nothing. In the text form those rows would only be line ends, which no reader
    // needs.
    const int32_t rows = m_gridSizeX > 0 ? m_gridSizeY : 0;
    for (int32_t y = 0; y < rows && serialiser.Good(); ++y)
    {
        for (int32_t x = 0; x < m_gridSizeX; ++x)
        {
            serialiser.Serialise(m_indexGrid[x + m_gridSizeX * y]);
        }
        serialiser.TextNewLine();
    }
    serialiser.TextNewLine();

    serialiser.TextFormatting("Sub Grids: \n\n");
    for (int32_t subGrid = 0; subGrid < m_subGridCount && serialiser.Good(); ++subGrid)
    {
        for (int32_t row = 0; row < m_subGridSize; ++row)
        {
            for (int32_t column = 0; column < m_subGridSize; ++column)
            {
                serialiser.Serialise(m_subGrids[column + m_subGridSize * (row + subGrid * m_subGridSize)]);
            }
            serialiser.TextNewLine();
        }
        serialiser.TextNewLine();
    }

    serialiser.TextFormatting("Sub Grid Offsets: \n\n");
    for (int32_t subGrid = 0; subGrid < m_subGridCount && serialiser.Good(); ++subGrid)
    {
        serialiser.Serialise(m_subGridOffsets[subGrid]);
        serialiser.TextNewLine();
    }
    serialiser.TextNewLine();

    serialiser.TextFormatting("Index List: \n\n");
    for (int32_t entry = 0; entry < m_indexListCount && serialiser.Good(); ++entry)
    {
        serialiser.Serialise(m_indexList[entry]);
        if ((entry & (c_entriesPerListLine - 1)) == c_entriesPerListLine - 1)
        {
            serialiser.TextNewLine();
        }
    }
    serialiser.TextNewLine();
    serialiser.TextNewLine();

    if (reading)
    {
        // Lookups index with these values unchecked, so a grid with one bad entry is dropped whole
        // and the stream marked as failed.
        if (!serialiser.Good() || !EntriesInRange())
        {
            serialiser.SetGood(false);
            Free();
            return;
        }
    }
    Derive();
}

// Runs before any allocation. The products are formed in 64 bits, as two large counts from the
// stream could overflow 32 bits before they are compared.
bool plCollisionSceneGrid::ReadSizes(qlSerialiser& serialiser)
{
    // An empty grid is all zeros, sub grid size included.
    const bool emptyGrid = m_subGridSize == 0 && m_subGridCount == 0;
    if (m_gridSizeX < 0 || m_gridSizeY < 0 || m_subGridCount < 0 ||
        (!emptyGrid && (!IsPowerOfTwo(m_subGridSize) || m_subGridSize > c_maxSubGridSize)) ||
        static_cast<int64_t>(m_gridSizeX) * m_subGridSize > c_maxCells ||
        static_cast<int64_t>(m_gridSizeY) * m_subGridSize > c_maxCells)
    {
        serialiser.SetGood(false);
        return false;
    }
    m_subGridCellCount = m_subGridSize * m_subGridSize;
    return serialiser.CountFits(static_cast<int64_t>(m_gridSizeX) * m_gridSizeY, c_entryBytes) &&
           serialiser.CountFits(static_cast<int64_t>(m_subGridCellCount) * m_subGridCount, c_entryBytes) &&
           serialiser.CountFits(m_subGridCount, c_offsetBytes) && serialiser.CountFits(m_indexListCount, c_entryBytes);
}

// A block may equal the sub grid count, because blocks count from 1. A cell's start is its offset
// plus its signed entry, so an offset of 40000 and an entry of -100 give 39900, which must lie
// inside the index list unless the sum is 0.
bool plCollisionSceneGrid::EntriesInRange() const
{
    const int32_t blockCount = m_gridSizeX * m_gridSizeY;
    if (std::any_of(&m_indexGrid[0], &m_indexGrid[0] + blockCount,
                    [this](uint16_t block) { return block > m_subGridCount; }))
    {
        return false;
    }
    for (int32_t subGrid = 0; subGrid < m_subGridCount; ++subGrid)
    {
        for (int32_t cell = 0; cell < m_subGridCellCount; ++cell)
        {
            const int64_t start = static_cast<int64_t>(m_subGridOffsets[subGrid]) +
                                  m_subGrids[static_cast<int64_t>(subGrid) * m_subGridCellCount + cell];
            if (start != 0 && (start < 0 || start >= m_indexListCount))
            {
                return false;
            }
        }
    }
    return true;
}

// Entries count from 1 and 0 ends a list, so the terminators pass and an entry equal to
// elementCount names the last element.
bool plCollisionSceneGrid::NamesOnly(int32_t elementCount) const
{
    return std::all_of(&m_indexList[0], &m_indexList[0] + m_indexListCount,
                       [elementCount](uint16_t entry) { return entry <= elementCount; });
}

void plCollisionSceneGrid::Derive()
{
    // Without sub grids every block is empty (reading sees to it), and without blocks along one side there are none
    // at all: no cell has a list, so such a grid counts no cells and a query over it walks none, however large its
    // sizes.
    const bool noLists = m_subGridCount == 0 || m_gridSizeX == 0 || m_gridSizeY == 0;
    m_cellCountX = noLists ? 0 : m_gridSizeX * m_subGridSize;
    m_cellCountY = noLists ? 0 : m_gridSizeY * m_subGridSize;
    m_subGridCellCount = m_subGridSize * m_subGridSize;
    // A size of 1 has shift 0 and mask 0, so that every cell is its own block.
    m_subGridShift = 0;
    m_subGridMask = 0;
    // A size of 8 passes through 2, 4 and 8, giving shift 3 and mask 7; a size of 0 gives 0 for
    // both.
    for (int32_t size = 2; size <= m_subGridSize; size *= 2)
    {
        ++m_subGridShift;
        m_subGridMask = 2 * m_subGridMask + 1;
    }
}

// Sorts one list in place by ascending key. The range stops before the terminating 0, which must
// stay last and would otherwise read a key at index -1.
void plCollisionSceneGrid::SortList(int32_t start, const float* elementKeys)
{
    int32_t end = start;
    while (end < m_indexListCount && m_indexList[end] != 0)
    {
        ++end;
    }
    // Stable, as faces of equal lowest z keep their order; the keys are never NaN.
    std::stable_sort(&m_indexList[start], &m_indexList[end],
                     [elementKeys](uint16_t a, uint16_t b) { return elementKeys[a - 1] < elementKeys[b - 1]; });
}
