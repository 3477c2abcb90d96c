#pragma once

#include "ZL_FaceSet.h"

/// The strip generator: turns indexed triangles (a list, or length-prefixed strips) into length-prefixed triangle
/// strips in the face-set layout, greedily, with strips of at most 110 entries ordered by descending length. It is
/// an off-line tool: set-up is quadratic in the number of triangles, and every call says so through the
/// performance warning. Calls must not overlap; the generator keeps its options and work lists in statics.
///
/// `type` is 0 (list) or 1 (strips); `count` counts every entry, length entries included. `winding` keeps each
/// triangle's orientation; without it edges match either way and triangles may turn over. `degenerates` lets strips
/// and lone triangles join the previous strip through degenerate triangles. A triangle whose three `vertexMap`
/// values (when the map is given) are not all different is dropped; the output still uses the indices as given.
///
/// Returns a new[] array (the caller delete[]s it) and sets *type to 1 and *count to its entries: empty when no
/// usable triangle went in. An unknown type is reported and gives null, *type and *count untouched. Strips of
/// fewer than 3 entries hold no triangle and are passed over.
unsigned short* GenTriStrip_Optimise(zlFaceSet::PrimitiveType* type, int* count, unsigned short* indices, bool winding,
                                     bool degenerates, int* vertexMap);

/// The generator's revision, parsed once from GenTriStrip_BuildVersion.
int GenTriStripVersion();

extern const char* const GenTriStrip_BuildVersion;
