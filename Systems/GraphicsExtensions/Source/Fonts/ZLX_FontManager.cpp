#include "ZLX_FontManager.h"

#include "NUX_FatalError.h"
#include "NUX_FontNameSwitch.h"
#include "QL_FileStreams.h"
#include "QL_Serialiser.h"
#include "ZLX_Font.h"

#include <cctype>
#include <cstring>
#include <memory>

constinit nuxString* zlxFontManager::s_pathString = nullptr;
constinit zlxFontManager::FontCache* zlxFontManager::s_font = nullptr;
constinit bool zlxFontManager::s_isBinary = false;
constinit bool zlxFontManager::s_convertFontsToLowercase = true;

namespace
{
/// Room reserved in the key string before the first key is built, so that short keys never allocate.
constexpr size_t c_reservedKeyLength = 71;
constexpr unsigned char c_keptByte = 0xFF;

/// The one string every look-up key is built in; never destroyed, so that fonts stay reachable after exit.
nuxString& KeyString()
{
    static nuxString* const key = [] {
        auto* text = new nuxString;
        text->reserve(c_reservedKeyLength);
        return text;
    }();
    return *key;
}

/// `name` in lower case (0xFF kept), cut at its first NUL.
const nuxString& BuildKey(const char* name, size_t length, bool lowerCase)
{
    nuxString& key = KeyString();
    key.clear();
    for (size_t index = 0; index < length && name[index] != '\0'; ++index)
    {
        const auto byte = static_cast<unsigned char>(name[index]);
        key.push_back(lowerCase && byte != c_keptByte ? static_cast<char>(std::tolower(byte)) : name[index]);
    }
    return key;
}

zlxFont* LoadFontByKey(const nuxString& key, const nuxString& name)
{
    zlxFontManager::FontCache& fonts = zlxFontManager::GetFonts();
    if (const auto cached = fonts.find(key); cached != fonts.end())
    {
        cached->second->AddReference();
        return cached->second;
    }

    const nuxString fileName =
        zlxFontManager::GetPathString() + "\\" + name + (zlxFontManager::s_isBinary ? ".zbn" : ".ztx");
    auto* font = new zlxFont;
    font->AddReference();
    std::unique_ptr<qlStream> stream;
    if (zlxFontManager::s_isBinary)
    {
        stream = std::make_unique<qlBinaryFileInputStream>(fileName);
    }
    else
    {
        stream = std::make_unique<qlTextFileInputStream>(fileName);
    }
    if (stream->Good())
    {
        qlSerialiser serialiser(stream.get());
        if (serialiser.Good())
        {
            font->Serialise(serialiser);
        }
    }
    fonts.emplace(key, font);
    return font;
}

/// Drops one reference of the cached font, or all; false when nothing is cached under `key`.
bool ReleaseByKey(const nuxString& key, bool all)
{
    zlxFontManager::FontCache& fonts = zlxFontManager::GetFonts();
    const auto cached = fonts.find(key);
    if (cached == fonts.end())
    {
        return false;
    }
    zlxFont* font = cached->second;
    while (all && font->GetReferenceCount() > 1)
    {
        font->SetReferenceCount(font->GetReferenceCount() - 1);
    }
    font->SetReferenceCount(font->GetReferenceCount() - 1);
    if (font->GetReferenceCount() <= 0)
    {
        delete font;
        fonts.erase(cached);
    }
    return true;
}

/// Start-up turns lower-casing off through the core's switch.
struct FontNameSwitch
{
    FontNameSwitch() { g_nuxConvertFontsToLowercase = &zlxFontManager::s_convertFontsToLowercase; }
};

const FontNameSwitch s_fontNameSwitch;
}  // namespace

nuxString& zlxFontManager::GetPathString()
{
    if (s_pathString == nullptr)
    {
        s_pathString = new nuxString;
    }
    return *s_pathString;
}

zlxFontManager::FontCache& zlxFontManager::GetFonts()
{
    if (s_font == nullptr)
    {
        s_font = new FontCache;
    }
    return *s_font;
}

void zlxFontManager::Startup(const char* path, bool isBinary)
{
    s_isBinary = isBinary;
    GetPathString() = path != nullptr ? path : "";
}

zlxFont* zlxFontManager::LoadFont(const char* name)
{
    const nuxString given = name != nullptr ? name : "";
    return LoadFontByKey(BuildKey(given.data(), given.size(), true), given);
}

zlxFont* zlxFontManager::LoadFont(const nuxString& name)
{
    return LoadFontByKey(BuildKey(name.data(), name.size(), s_convertFontsToLowercase), name);
}

void zlxFontManager::ReleaseFont(const char* name, bool all)
{
    const char* given = name != nullptr ? name : "";
    // A key that a mixed-case string stored while lower-casing was off is found under its own case.
    if (!ReleaseByKey(BuildKey(given, std::strlen(given), true), all) &&
        !ReleaseByKey(BuildKey(given, std::strlen(given), false), all))
    {
        nuxInternal::FatalErrorStream::s_instance << "Font not found on ReleaseFont()\n";
    }
}

void zlxFontManager::UnloadFont(const nuxString& name)
{
    ReleaseFont(name.c_str(), false);
}

void zlxFontManager::Shutdown()
{
    FontCache& fonts = GetFonts();
    while (!fonts.empty())
    {
        const auto first = fonts.begin();
        delete first->second;
        fonts.erase(first);
    }
}
