#pragma once

/// The font manager's switch for lower-casing font names given as `nuxString` (true at load). The graphics
/// extensions point this at it at static initialisation; the start-up turns the switch off before the game runs,
/// so that fonts loaded by `nuxString` name are cached under their names as given. Null while no font manager is
/// linked in.
extern constinit bool* g_nuxConvertFontsToLowercase;
