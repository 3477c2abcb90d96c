#pragma once

#include "PL_CollisionFace.h"
#include "PL_CollisionSceneGrid.h"
#include "QL_Serialiser.h"

#include <algorithm>
#include <cstdint>

/// What the two grid-indexed face layouts (versions 107 and 110) share around their own records: the face section
/// of the scene file, a ray's walk over the cell lists, and a swept shape's walk over the cells near its path.
template <typename Face>
class plGridFaces
{
public:
    /// The section: count, face thickness, grid, records, then every list sorted by lowest z. Reading first empties
    /// the database (`release`), takes `count` records from `allocate(count)`, which gives null when it cannot, and
    /// empties it again when the stream fails or a list names a face that is not there. Records are at least
    /// `smallestRecordBytes` in the stream.
    template <typename Allocate, typename Release>
    static void Serialise(qlSerialiser& serialiser, plCollisionSceneGrid& grid, int32_t& faceCount, Face* faces,
                          int smallestRecordBytes, Allocate&& allocate, Release&& release);

    /// Calls test(face) for the faces listed in the cells along the segment from `start` to `end`, each list up to
    /// its first face above the higher end; a face in several cells is tested once per cell.
    template <typename Test>
    static void WalkRay(const plCollisionSceneGrid& grid, Face* faces, const mlVector3D& start, const mlVector3D& end,
                        Test&& test);

    /// Calls test(face) once in the query stamped `stamp` for each face listed in the cells of the rectangle that
    /// reaches `reach` beyond the segment from `start` to `end` in x and y, columns outer and rows inner, and
    /// passes over the cells for which inReach(column, row) is false; each list up to its first face above
    /// `highest`. A swept shape meets a face out to its reach from the face's plan, so it must walk every cell that
    /// near its path, not only those its centre crosses.
    template <typename InReach, typename Test>
    static void WalkSweep(const plCollisionSceneGrid& grid, Face* faces, const mlVector3D& start, const mlVector3D& end,
                          float reach, float highest, uint32_t stamp, InReach&& inReach, Test&& test);
};

template <typename Face>
template <typename Allocate, typename Release>
void plGridFaces<Face>::Serialise(qlSerialiser& serialiser, plCollisionSceneGrid& grid, int32_t& faceCount, Face* faces,
                                  int smallestRecordBytes, Allocate&& allocate, Release&& release)
{
    const bool reading = serialiser.IsInput();
    if (reading)
    {
        release();
    }
    serialiser.TextFormatting("No. Faces: ");
    int32_t count = faceCount;
    serialiser.SerialiseCount(count, smallestRecordBytes);
    serialiser.TextNewLine();
    serialiser.TextNewLine();
    serialiser.Serialise(plCollisionFace::s_faceThickness);
    grid.Serialise(serialiser);
    if (reading)
    {
        faces = serialiser.Good() ? allocate(count) : nullptr;
        if (faces == nullptr)
        {
            serialiser.SetGood(false);
            release();
            return;
        }
        faceCount = count;
    }

    serialiser.TextFormatting("Triangles: \n\n");
    for (int32_t index = 0; index < faceCount && serialiser.Good(); ++index)
    {
        faces[index].Serialise(serialiser);
    }
    if (reading && (!serialiser.Good() || !grid.NamesOnly(faceCount)))
    {
        serialiser.SetGood(false);
        release();
        return;
    }
    grid.SortLists([faces](int32_t face) { return faces[face].m_lowestZ; });
}

template <typename Face>
template <typename Test>
void plGridFaces<Face>::WalkRay(const plCollisionSceneGrid& grid, Face* faces, const mlVector3D& start,
                                const mlVector3D& end, Test&& test)
{
    const float highest = std::max(start.z, end.z);
    grid.WalkSegment(start, end, [&](int32_t listStart) {
        grid.ForEachInList(listStart, [&](int32_t face) {
            if (faces[face].m_lowestZ > highest)
            {
                return false;
            }
            test(faces[face]);
            return true;
        });
    });
}

template <typename Face>
template <typename InReach, typename Test>
void plGridFaces<Face>::WalkSweep(const plCollisionSceneGrid& grid, Face* faces, const mlVector3D& start,
                                  const mlVector3D& end, float reach, float highest, uint32_t stamp, InReach&& inReach,
                                  Test&& test)
{
    grid.ForEachCellIn(std::min(start.x, end.x) - reach, std::min(start.y, end.y) - reach,
                       std::max(start.x, end.x) + reach, std::max(start.y, end.y) + reach,
                       [&](int32_t column, int32_t row, int32_t listStart) {
                           if (!inReach(column, row))
                           {
                               return;
                           }
                           grid.ForEachInList(listStart, [&](int32_t index) {
                               Face& face = faces[index];
                               if (face.m_lowestZ > highest)
                               {
                                   return false;
                               }
                               if (face.m_testStamp != stamp)
                               {
                                   face.m_testStamp = stamp;
                                   test(face);
                               }
                               return true;
                           });
                       });
}
