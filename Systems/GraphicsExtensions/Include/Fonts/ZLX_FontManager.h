#pragma once

#include "NUX_String.h"

#include <map>

class zlxFont;

/// Loads fonts by name from the font folder and caches each one under its key, counting its users. Keys are
/// the names in lower case, except that LoadFont(const nuxString&) keeps the case while
/// s_convertFontsToLowercase is off, as it is once the system has started.
///
/// A font file that is missing or cannot be read still gives a font, cached like any other, with no texture
/// and no glyphs.
class zlxFontManager
{
public:
    using FontCache = std::map<nuxString, zlxFont*>;

    /// The folder of the font files and their form: ".zbn" when `isBinary`, else ".ztx". The cache is left
    /// as it is.
    static void Startup(const char* path, bool isBinary);
    /// The font, with one more reference; the file is read only when the key is not cached yet.
    static zlxFont* LoadFont(const char* name);
    static zlxFont* LoadFont(const nuxString& name);
    /// Drops one reference, or all of them; the font is deleted with its last. A name that is not cached is
    /// reported through the fatal-error stream.
    static void ReleaseFont(const char* name, bool all);
    static void UnloadFont(const char* name) { ReleaseFont(name, false); }
    static void UnloadFont(const nuxString& name);
    /// Deletes every cached font; later loads fill the cache again.
    static void Shutdown();
    static nuxString ListGetName(FontCache::const_iterator entry) { return entry->first; }

    /// The font folder, empty until Startup; built on first use.
    static nuxString& GetPathString();
    /// The cache, in key order; built on first use.
    static FontCache& GetFonts();

    /// Null until first used, then never destroyed, so that fonts stay reachable before and after `main`.
    static nuxString* s_pathString;
    static FontCache* s_font;
    static bool s_isBinary;
    static bool s_convertFontsToLowercase;
};
