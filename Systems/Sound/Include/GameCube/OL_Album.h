#pragma once

#include <map>
#include <vector>

#include "NUX_String.h"

class qlFile;

/// The music of a game area: tunes, each an ordered list of parts (stream files) with a repeat count, and the
/// position of the part to be queued next.
class olAlbum
{
public:
    class Tune
    {
    public:
        class Part
        {
        public:
            nuxString m_fileName;  // without its extension
            int m_repeats = 0;
        };

        nuxString m_name;
        std::vector<Part> m_parts;
    };

    /// Reads the album; damage is reported through the fatal-error stream and reading goes on.
    explicit olAlbum(qlFile& file);

    /// Empty when there is no current part.
    nuxString GetCurrentPartFilename() const;
    bool HasCurrentPart() const { return m_currentPart != nullptr; }
    /// Plays the current part max(repeats, 1) times, then the tune's next, wrapping.
    void AdvancePart();
    /// A name the album lacks changes nothing; true when it switched.
    bool SwitchToTune(const nuxString& name);
    bool HasTune(const nuxString& name) const { return m_tunes.count(name) != 0; }

    const nuxString& GetName() const { return m_name; }
    const nuxString& GetCurrentTuneName() const { return m_currentTuneName; }
    const std::map<nuxString, Tune>& GetTunes() const { return m_tunes; }

private:
    static constexpr uint32_t c_version = 0x00010001;

    static nuxString ImportChunkName(qlFile& file);
    static nuxString ImportString(qlFile& file);
    static uint32_t ImportWord(qlFile& file, int bytes);
    void StartTune(const Tune& tune);

    nuxString m_name;
    std::map<nuxString, Tune> m_tunes;
    nuxString m_currentTuneName;
    const Tune::Part* m_currentPart = nullptr;
    int m_remaining = 0;
};
