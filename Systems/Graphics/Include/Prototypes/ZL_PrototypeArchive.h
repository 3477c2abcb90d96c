#pragma once

#include <map>
#include <set>
#include <vector>

#include "NUX_String.h"

class zlSceneNodePrototype;

/// Loads prototypes on demand and keeps them by key. One archive is current at a time; with fragment archives
/// allowed, a new archive stands in for the current one until it is deleted.
class zlPrototypeArchive
{
public:
    zlPrototypeArchive();
    zlPrototypeArchive(const zlPrototypeArchive&) = delete;
    zlPrototypeArchive& operator=(const zlPrototypeArchive&) = delete;
    /// Unloads, then makes the archive it stood in for current again.
    virtual ~zlPrototypeArchive();

    virtual void LoadPrototypes() {}
    /// Drops the archive's references. Unless fragment archives are allowed, every prototype left is then
    /// deleted too: all their trees first, so that none still instances a prototype already gone.
    virtual void UnloadPrototypes();

    /// Reads `key` (".zbin", else ".ztxt") and enters it under `key` without a reference; null when it cannot
    /// be read, is damaged, has an unknown top class or is being loaded already (a prototype instancing itself).
    zlSceneNodePrototype* LoadPrototype(const nuxString& key);

    /// The prototype under `key`, or null.
    zlSceneNodePrototype* FindPrototype(const nuxString& key) const;
    /// Enters `prototype` under `key`, replacing what stood there; with `reference`, the archive holds one.
    void AddPrototype(const nuxString& key, zlSceneNodePrototype* prototype, bool reference);
    /// Takes one of the archive's references for the prototype under `key`, unless it holds one already.
    void ReferencePrototype(const nuxString& key);
    /// Removes the entry under `key`. A prototype that loses its key this way, or by being replaced, can no
    /// longer be found but stays the archive's until the unload, which treats it like the others.
    void RemovePrototype(const nuxString& key);
    /// Removes every entry that holds `prototype`, displaced ones included.
    void RemovePrototype(const zlSceneNodePrototype* prototype);
    bool IsLoading(const nuxString& key) const { return m_loading.count(key) != 0; }
    int GetPrototypeCount() const { return static_cast<int>(m_prototypes.size()); }

    /// Where per-prototype zip archives are sought first when g_loadPrototypesFromAlternateDirectory is set.
    const nuxString& GetAlternateDirectory() const { return m_alternateDirectory; }
    void SetAlternateDirectory(const nuxString& directory) { m_alternateDirectory = directory; }

    /// The archive in use, null when none.
    static zlPrototypeArchive* GetInstance();

    struct InternalData
    {
        static inline constinit zlPrototypeArchive* s_instance = nullptr;
    };

private:
    struct Entry
    {
        zlSceneNodePrototype* prototype = nullptr;
        bool referenced = false;  // the archive holds one reference, to be dropped once
    };

    /// Moves the entry under `key`, if any, to the displaced ones.
    void Displace(const nuxString& key);
    /// Drops the archive's reference to the displaced `prototype`, or deletes it when nobody holds it.
    void ReleaseDisplaced(const zlSceneNodePrototype* prototype);

    std::map<nuxString, Entry> m_prototypes;
    std::vector<Entry> m_displaced;  // prototypes whose key was removed or taken by another
    std::set<nuxString> m_loading;
    nuxString m_alternateDirectory;
    zlPrototypeArchive* m_previous = nullptr;
};

/// Seek prototypes first in per-prototype zip archives in the archive's alternate directory.
extern bool g_loadPrototypesFromAlternateDirectory;
/// A second archive may be made while one exists; unloading it then forces no prototype out.
extern bool g_allowFragmentPrototypeArchiveInstance;
/// Instances drop their prototype right after reading it.
extern bool g_ignorePrototypes;
