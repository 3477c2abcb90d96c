#pragma once

#include <cstdint>

/// The trace mask set from keyword lists. The game names its sixteen channels; the libraries' channels have fixed
/// keywords (TRACE, ZELVANE, OMBREL, QUIB, MATHS, NUX_PHYSICS, OXEL, VUSKO, JENO, RUVEL, PELLAM, NUX, WESSUN,
/// PERFORM or PERFORMANCE, ALL, NONE); "qor_all" names every user channel. Keywords match without regard to case.

constexpr int c_shUserChannelCount = 16;

/// The user channels' names, from bit 16 up.
extern const char* const g_customTraceMaskNames[c_shUserChannelCount];

/// Sets the upper half of the mask from the user list and the lower half from the library list, each a comma-
/// separated list of keywords; a null list leaves its half alone, and one that is empty or unrecognised clears it.
/// Keywords of the other half, and unknown ones, are ignored.
void shSetupTraceMask(const char* userList, const char* libraryList);

/// Reads one keyword at the cursor and moves the cursor past the next comma, or to the end. A keyword that a
/// comma follows is taken as it stands, blanks included; the last one is its first blank-delimited word.
/// Returns whether the keyword is known, with its bits.
bool shGetBitmask(const char** cursor, uint32_t* bits);

/// Just after the first `character` of the text, or its end when there is none.
const char* shMovePtrToChar(const char* text, char character);

/// Tags each user channel "[ name ] ", cut or padded to 10 characters.
void shAssignTraceMaskNames();
