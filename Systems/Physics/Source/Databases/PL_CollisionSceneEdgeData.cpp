/*
 * Stores collision edges with a grid that lists them by cell, and tests a model against the edges
 * near it. A query turns the square around the model's bounding sphere into a range of cells,
 * walks each cell's list and lets the edges update the result. Loading must succeed first, because
 * queries index the edge array with the grid's numbers unchecked.
 */
#include "PL_CollisionSceneEdgeData.h"

#include "PL_CollisionModel.h"
#include "QL_Serialiser.h"
#include "ZL_Serialise.h"

#include <algorithm>

// Scratch shared by every instance, so queries must not overlap in time. Only the entries the
// current call has written count; older ones are left in place.
int32_t plCollisionSceneEdgeData::s_visitedLists[c_maxVisitedLists] = {};

namespace
{

constexpr int c_edgeBytes = 40;  // three vectors and the flags

}  // namespace

void plCollisionSceneEdgeData::Free()
{
    m_grid.Free();
    m_edges.reset();
    m_edgeCount = 0;
}

void plCollisionSceneEdgeData::Serialise(qlSerialiser& serialiser)
{
    const bool reading = serialiser.IsInput();
    if (reading)
    {
        Free();
    }
    serialiser.TextFormatting("No. Edges: ");
    // Read into a local so that the member stays 0 until the array is about to exist.
    int32_t edgeCount = m_edgeCount;
    serialiser.SerialiseCount(edgeCount, c_edgeBytes);
    serialiser.TextNewLine();
    serialiser.TextNewLine();
    m_grid.Serialise(serialiser);
    if (reading)
    {
        if (!serialiser.Good())
        {
            Free();
            return;
        }
        m_edgeCount = edgeCount;
        m_edges = std::make_unique<plEdge[]>(m_edgeCount);
    }

    serialiser.TextFormatting("Edges: \n\n");
    for (int32_t index = 0; index < m_edgeCount && serialiser.Good(); ++index)
    {
        plEdge& edge = m_edges[index];
        zlSerialise(serialiser, edge.m_start);
        zlSerialise(serialiser, edge.m_end);
        zlSerialise(serialiser, edge.m_normal);
        serialiser.Serialise(edge.m_flags);
        serialiser.TextNewLine();
        serialiser.TextNewLine();
    }
    // A grid that names an edge beyond the array fails the whole load, leaving the object empty
    // and the serialiser marked bad.
    if (reading && (!serialiser.Good() || !m_grid.NamesOnly(m_edgeCount)))
    {
        serialiser.SetGood(false);
        Free();
    }
}

void plCollisionSceneEdgeData::GetIntersection(plSceneIntersectionResult& result, const plCollisionModel& model,
                                               plCollisionSceneCache* /*cache*/)
{
    const mlVector3D& centre = model.GetCenter();
    const float radius = model.GetRadius();
    // Only the grid's own cells: those outside have the empty list, which is walked never and remembered nowhere.
    const auto range = [](float low, float high, int32_t count) {
        // A square wholly off the grid gives a first cell above the last, so the loops do not run:
        // cells 12 to 14 of 10 become 12 to 9.
        return std::pair{std::max(plCollisionSceneGrid::ToCell(low), 0),
                         std::min(plCollisionSceneGrid::ToCell(high), count - 1)};
    };
    const auto [firstColumn, lastColumn] = range(m_grid.CellCoordinateX(centre.x - radius),
                                                 m_grid.CellCoordinateX(centre.x + radius), m_grid.GetCellCountX());
    const auto [firstRow, lastRow] = range(m_grid.CellCoordinateY(centre.y - radius),
                                           m_grid.CellCoordinateY(centre.y + radius), m_grid.GetCellCountY());

    int visitedCount = 0;
    for (int32_t column = firstColumn; column <= lastColumn; ++column)
    {
        for (int32_t row = firstRow; row <= lastRow; ++row)
        {
            const int32_t listStart = m_grid.GetListStart(column, row);
            if (std::find(s_visitedLists, s_visitedLists + visitedCount, listStart) != s_visitedLists + visitedCount)
            {
                continue;
            }
            m_grid.ForEachInList(listStart,
                                 [&](int32_t edge) { return !m_edges[edge].GetIntersection(result, model); });
            // Once the table is full, further lists are still walked but not remembered, so a
            // repeat costs time and loses no edge.
            if (visitedCount < c_maxVisitedLists)
            {
                s_visitedLists[visitedCount++] = listStart;
            }
        }
    }
}
