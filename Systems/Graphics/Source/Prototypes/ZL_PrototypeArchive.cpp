#include "ZL_PrototypeArchive.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "NUX_FatalError.h"
#include "QL_FileStreams.h"
#include "QL_Serialiser.h"
#include "QL_ZipArchive.h"
#include "ZL_SceneNode.h"
#include "ZL_SceneNodeFactory.h"
#include "ZL_SceneNodePrototype.h"
#include "ZL_SceneOptimiser.h"

bool g_loadPrototypesFromAlternateDirectory = false;
bool g_allowFragmentPrototypeArchiveInstance = false;
bool g_ignorePrototypes = false;

namespace
{
/// Prototypes that instance prototypes load inside one another; a chain deeper than this is taken for a
/// damaged set of files, so that it cannot exhaust the stack.
constexpr size_t c_maxNestedLoads = 64;

/// An input stream on `name`, or null when it does not open.
template <typename Stream>
std::unique_ptr<qlStream> OpenStream(const nuxString& name)
{
    auto stream = std::make_unique<Stream>(name);
    if (!stream->Good())
    {
        return nullptr;
    }
    return stream;
}

std::unique_ptr<qlStream> OpenBinaryOrText(const nuxString& name)
{
    std::unique_ptr<qlStream> stream = OpenStream<qlBinaryFileInputStream>(name + ".zbin");
    return stream ? std::move(stream) : OpenStream<qlTextFileInputStream>(name + ".ztxt");
}

/// Marks a key as being loaded for its lifetime.
class LoadingKey
{
public:
    LoadingKey(std::set<nuxString>& loading, const nuxString& key) : m_loading(loading), m_key(key)
    {
        m_loading.insert(m_key);
    }
    LoadingKey(const LoadingKey&) = delete;
    LoadingKey& operator=(const LoadingKey&) = delete;
    ~LoadingKey() { m_loading.erase(m_key); }

private:
    std::set<nuxString>& m_loading;
    nuxString m_key;
};
}  // namespace

zlPrototypeArchive::zlPrototypeArchive()
{
    if (g_allowFragmentPrototypeArchiveInstance && InternalData::s_instance != nullptr)
    {
        m_previous = InternalData::s_instance;
    }
    InternalData::s_instance = this;
}

zlPrototypeArchive::~zlPrototypeArchive()
{
    UnloadPrototypes();
    // Prototypes that instances still use outlive the archive; they no longer belong to it.
    for (auto& [key, entry] : m_prototypes)
    {
        entry.prototype->SetArchive(nullptr);
    }
    for (const Entry& entry : m_displaced)
    {
        entry.prototype->SetArchive(nullptr);
    }
    m_prototypes.clear();
    m_displaced.clear();
    if (InternalData::s_instance == this)
    {
        InternalData::s_instance = m_previous;
    }
}

zlPrototypeArchive* zlPrototypeArchive::GetInstance()
{
    return InternalData::s_instance;
}

zlSceneNodePrototype* zlPrototypeArchive::LoadPrototype(const nuxString& key)
{
    if (IsLoading(key) || m_loading.size() >= c_maxNestedLoads)
    {
        return nullptr;  // a prototype that instances itself, directly or through others
    }
    const LoadingKey loading(m_loading, key);

    std::unique_ptr<qlZipArchive> zip;
    std::unique_ptr<qlStream> stream;
    if (g_loadPrototypesFromAlternateDirectory)
    {
        nuxString bareKey = key;
        const size_t prefix = bareKey.find(zlSceneNodePrototype::c_prototypeNamePrefix);
        if (prefix != nuxString::npos)
        {
            bareKey.erase(prefix, std::char_traits<char>::length(zlSceneNodePrototype::c_prototypeNamePrefix));
        }
        zip = std::make_unique<qlZipArchive>(m_alternateDirectory + "/" + bareKey + ".zip", nuxEmptyString);
        if (zip->IsArchiveOpen())
        {
            stream = OpenBinaryOrText(bareKey);
        }
    }
    if (!stream)
    {
        stream = OpenBinaryOrText(key);
    }
    if (!stream)
    {
        return nullptr;
    }

    std::unique_ptr<zlSceneNode> root;
    {
        qlSerialiser serialiser(stream.get());
        const nuxString type = serialiser.PeekBlockType();
        root.reset(zlSceneNodeFactory::CreateInstance(type.c_str()));
        if (root)
        {
            root->Serialise(serialiser);
        }
        if (!root || !serialiser.Good())
        {
            return nullptr;  // An unknown top class or a damaged file: nothing of it is kept.
        }
    }
    stream.reset();
    zip.reset();

    zlSceneOptimiser::Optimise(root.get(), zlSceneNodePrototype::GetDefaultOptimisations(), nullptr);
    auto* prototype = new zlSceneNodePrototype(root.release());
    RemovePrototype(prototype->GetName());
    prototype->SetName(key);
    AddPrototype(key, prototype, false);
    return prototype;
}

zlSceneNodePrototype* zlPrototypeArchive::FindPrototype(const nuxString& key) const
{
    const auto found = m_prototypes.find(key);
    return found != m_prototypes.end() ? found->second.prototype : nullptr;
}

void zlPrototypeArchive::AddPrototype(const nuxString& key, zlSceneNodePrototype* prototype, bool reference)
{
    const auto found = m_prototypes.find(key);
    if (found != m_prototypes.end() && found->second.prototype != prototype)
    {
        Displace(key);
    }
    Entry& entry = m_prototypes[key];
    entry.prototype = prototype;
    const auto displaced = std::find_if(m_displaced.begin(), m_displaced.end(),
                                        [prototype](const Entry& other) { return other.prototype == prototype; });
    if (displaced != m_displaced.end())
    {
        entry.referenced = entry.referenced || displaced->referenced;  // found again under a key
        m_displaced.erase(displaced);
    }
    prototype->SetArchive(this);
    if (reference)
    {
        ReferencePrototype(key);
    }
}

void zlPrototypeArchive::ReferencePrototype(const nuxString& key)
{
    const auto found = m_prototypes.find(key);
    if (found != m_prototypes.end() && !found->second.referenced)
    {
        found->second.referenced = true;
        found->second.prototype->AddReference();
    }
}

void zlPrototypeArchive::RemovePrototype(const nuxString& key)
{
    Displace(key);
}

void zlPrototypeArchive::RemovePrototype(const zlSceneNodePrototype* prototype)
{
    std::erase_if(m_prototypes, [prototype](const auto& item) { return item.second.prototype == prototype; });
    std::erase_if(m_displaced, [prototype](const Entry& entry) { return entry.prototype == prototype; });
}

void zlPrototypeArchive::Displace(const nuxString& key)
{
    const auto found = m_prototypes.find(key);
    if (found == m_prototypes.end())
    {
        return;
    }
    const Entry entry = found->second;
    m_prototypes.erase(found);
    // One record a prototype: it may stand under another key too, or have been displaced before.
    const bool listed = std::any_of(m_prototypes.begin(), m_prototypes.end(),
                                    [&entry](const auto& item) { return item.second.prototype == entry.prototype; });
    const auto displaced = std::find_if(m_displaced.begin(), m_displaced.end(),
                                        [&entry](const Entry& other) { return other.prototype == entry.prototype; });
    if (listed || displaced != m_displaced.end())
    {
        if (entry.referenced)
        {
            entry.prototype->RemoveReference();  // the archive holds one reference a prototype, not one a key
        }
        return;
    }
    m_displaced.push_back(entry);
}

void zlPrototypeArchive::ReleaseDisplaced(const zlSceneNodePrototype* prototype)
{
    const auto found = std::find_if(m_displaced.begin(), m_displaced.end(),
                                    [prototype](const Entry& entry) { return entry.prototype == prototype; });
    if (found == m_displaced.end())
    {
        return;  // gone with a tree deleted before it
    }
    zlSceneNodePrototype* const displaced = found->prototype;
    if (found->referenced)
    {
        found->referenced = false;
        displaced->RemoveReference();
    }
    else if (displaced->GetReferenceCount() == 0)
    {
        delete displaced;
    }
}

void zlPrototypeArchive::UnloadPrototypes()
{
    // Drop the archive's references, each once. A prototype that nobody else holds deletes itself, and with it
    // its tree, whose instances may release further prototypes: so every key is looked up afresh.
    std::vector<nuxString> keys;
    keys.reserve(m_prototypes.size());
    for (const auto& [key, entry] : m_prototypes)
    {
        keys.push_back(key);
    }
    for (const nuxString& key : keys)
    {
        const auto found = m_prototypes.find(key);
        if (found == m_prototypes.end())
        {
            continue;
        }
        zlSceneNodePrototype* const prototype = found->second.prototype;
        if (found->second.referenced)
        {
            found->second.referenced = false;
            prototype->RemoveReference();
        }
        else if (prototype->GetReferenceCount() == 0)
        {
            delete prototype;
        }
    }
    std::vector<const zlSceneNodePrototype*> displaced;
    displaced.reserve(m_displaced.size());
    for (const Entry& entry : m_displaced)
    {
        displaced.push_back(entry.prototype);
    }
    for (const zlSceneNodePrototype* prototype : displaced)
    {
        ReleaseDisplaced(prototype);
    }
    if (g_allowFragmentPrototypeArchiveInstance)
    {
        return;
    }

    // Force the rest out. A reference of our own keeps each one alive while the trees go, since deleting an
    // instance in one tree releases the prototype it draws.
    std::vector<zlSceneNodePrototype*> remaining;
    remaining.reserve(m_prototypes.size());
    auto keep = [&remaining](zlSceneNodePrototype* prototype) {
        if (std::find(remaining.begin(), remaining.end(), prototype) == remaining.end())
        {
            prototype->AddReference();
            remaining.push_back(prototype);  // once, though it may stand under several keys
        }
    };
    for (const auto& [key, entry] : m_prototypes)
    {
        keep(entry.prototype);
    }
    for (const Entry& entry : m_displaced)
    {
        keep(entry.prototype);
    }
    for (zlSceneNodePrototype* prototype : remaining)
    {
        prototype->DeleteSceneNode();
    }
    for (zlSceneNodePrototype* prototype : remaining)
    {
        prototype->SetArchive(nullptr);
        delete prototype;
    }
    m_prototypes.clear();
    m_displaced.clear();
}
