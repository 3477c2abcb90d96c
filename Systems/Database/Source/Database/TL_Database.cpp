/*
 * Holds numbered objects in id order, reads them from a text or binary file and writes them to a
 * stream. Open picks the stream by file extension, runs the dictionary part and then the data part
 * over one serialiser, and closes both; Save runs the same two steps over the caller's stream. The
 * object map owns the current holder of an id, and a second list owns those displaced from theirs.
 * One cursor serves GetFirstObject and GetNextObject, so two walks cannot be interleaved.
 */
#include "TL_Database.h"

#include "TL_FileNames.h"
#include "TL_Object.h"

#include "NUX_FatalError.h"
#include "QL_Directory.h"
#include "QL_FileStreams.h"
#include "QL_Serialiser.h"

tlDatabase::tlDatabase() : m_cursor(m_objects.end()) {}

tlDatabase::~tlDatabase()
{
    Close();
}

void tlDatabase::Close()
{
    // The serialiser was given a raw pointer to the stream, so it goes first.
    m_serialiser.reset();
    m_stream.reset();
}

// Objects already held stay, and a read instance with the id of one of them displaces it through
// Enter. An attached stream, an unknown extension, a stream that is not good and a failed read all
// give false.
bool tlDatabase::Open(const nuxString& name, bool flatten, bool readEntireFile)
{
    if (m_stream != nullptr)
    {
        return false;
    }
    m_readEntireFile = readEntireFile;

    nuxString path = qlDirectory::Simplify(name);
    if (!path.empty())
    {
        path.erase(path.length() - 1);  // the "/" that Simplify ends a path with
    }
    const auto [directory, file] = tlSplitPath(path);
    const bool pushed = !directory.empty();
    if (pushed)
    {
        // The file's directory becomes current so that relative include paths resolve from there;
        // every return below has to undo this push.
        qlDirectory::Push(directory);
    }

    const nuxString extension = tlExtension(path);
    if (stricmp(extension.c_str(), c_textFileExtension.c_str()) == 0)
    {
        m_stream = std::make_unique<qlTextFileInputStream>(tlInCurrentDirectory(file));
    }
    else if (stricmp(extension.c_str(), c_binaryFileExtension.c_str()) == 0)
    {
        m_stream = std::make_unique<qlBinaryFileInputStream>(tlInCurrentDirectory(file));
    }
    else
    {
        if (pushed)
        {
            qlDirectory::Pop();
        }
        nuxInternal::FatalErrorStream::s_instance << nuxInternal::FormatDebugString(
            "[Tapsel] tlDatabase::Open(): Unknown file extension \"%s\" for file %s\n", extension.c_str(),
            name.c_str());
        return false;
    }
    if (!m_stream->Good())
    {
        // The stream stays attached, so later opens fail until Close: callers have always seen that.
        if (pushed)
        {
            qlDirectory::Pop();
        }
        return false;
    }

    m_serialiser = std::make_unique<qlSerialiser>(m_stream.get());
    bool read = SerialiseDictionaryInformation();
    m_readEntireFile = true;
    if (read)
    {
        SerialiseData(flatten);
        read = m_stream->Good();
    }
    // SerialiseData clears the entries itself, but it is not reached when the dictionary part
    // fails.
    ClearFileDictionary();
    Close();
    if (pushed)
    {
        qlDirectory::Pop();
    }
    return read;
}

// Renumbers the objects as it writes, so an id noted before a save may name another object
// afterwards. The stream stays the caller's.
bool tlDatabase::Save(qlStream& stream)
{
    if (m_serialiser != nullptr || stream.IsInput())
    {
        return false;
    }
    m_serialiser = std::make_unique<qlSerialiser>(&stream);
    SerialiseDictionaryInformation();
    SerialiseData(false);
    m_serialiser.reset();
    return stream.Good();
}

tlObject* tlDatabase::GetObject(const unsigned int& id) const
{
    const auto found = m_objects.find(id);
    return found != m_objects.end() ? found->second.get() : nullptr;
}

tlObject* tlDatabase::GetFirstObject()
{
    if (!m_readEntireFile)
    {
        return nullptr;
    }
    m_cursor = m_objects.begin();
    return m_cursor != m_objects.end() ? m_cursor->second.get() : nullptr;
}

tlObject* tlDatabase::GetNextObject()
{
    if (!m_readEntireFile || m_cursor == m_objects.end() || ++m_cursor == m_objects.end())
    {
        return nullptr;
    }
    return m_cursor->second.get();
}

uint32_t tlDatabase::HighestId() const
{
    return m_objects.empty() ? 0 : m_objects.rbegin()->first;
}

uint16_t tlDatabase::LowestFreeId() const
{
    // Ids come in ascending order, so the first that differs from the count marks a gap: 1, 2 and
    // 4 in use give 3. The 32-bit count can pass 65535 without wrapping.
    uint32_t candidate = 1;
    for (const auto& [id, object] : m_objects)
    {
        if (id != candidate)
        {
            break;
        }
        ++candidate;
    }
    return candidate <= c_highestId ? static_cast<uint16_t>(candidate) : 0;
}

void tlDatabase::AddObject(tlObject* object)
{
    // Ids go up from the highest in use; once 65535 has been given, the lowest free one is taken.
    uint16_t id = m_nextObjectId;
    if (id == 0 || m_objects.contains(id))
    {
        id = LowestFreeId();
    }
    if (id == 0)
    {
        nuxInternal::FatalErrorStream::s_instance << "[Tapsel] tlDatabase::AddObject(): No ObjectId is free\n";
        m_replaced.emplace_back(object);  // still the database's, as the caller expects
        return;
    }
    object->SetId(id);
    // After 65535 the cast gives 0, which makes the next call look for the lowest free id.
    m_nextObjectId = static_cast<uint16_t>(id + 1);
    m_objects.insert_or_assign(id, std::unique_ptr<tlObject>(object));
}

void tlDatabase::RemoveObject(tlObject* object, bool deleteIt)
{
    std::unique_ptr<tlObject> taken;
    const auto found = m_objects.find(object->GetId());
    // The id alone is not enough, as a displaced object can share it with the one now in the map.
    if (found != m_objects.end() && found->second.get() == object)
    {
        // Erasing would leave the cursor on a dead element, so a walk that stands here ends.
        if (m_cursor == found)
        {
            m_cursor = m_objects.end();
        }
        taken = std::move(found->second);
        m_objects.erase(found);
    }
    else
    {
        // An instance that a later one with its ObjectId displaced is still the database's.
        for (auto replaced = m_replaced.begin(); replaced != m_replaced.end(); ++replaced)
        {
            if (replaced->get() == object)
            {
                taken = std::move(*replaced);
                m_replaced.erase(replaced);
                break;
            }
        }
    }
    if (!deleteIt)
    {
        taken.release();  // the caller's again
    }
}

void tlDatabase::Enter(std::unique_ptr<tlObject> object)
{
    // Of two instances with id 5, the later takes the slot and the earlier moves to m_replaced, so
    // pointers to it stay good.
    std::unique_ptr<tlObject>& slot = m_objects[object->GetId()];
    if (slot != nullptr)
    {
        m_replaced.push_back(std::move(slot));
    }
    slot = std::move(object);
}

void tlDatabase::Renumber()
{
    // Map keys cannot change in place, so a second map is filled: ids 3, 7 and 9 become 1, 2 and
    // 3, and the next new id is 4.
    ObjectMap renumbered;
    uint16_t id = 0;
    for (auto& [oldId, object] : m_objects)
    {
        object->SetId(++id);
        renumbered.emplace(id, std::move(object));
    }
    m_objects = std::move(renumbered);
    m_cursor = m_objects.end();
    m_nextObjectId = static_cast<uint16_t>(id + 1);
}

void tlDatabase::ResolveAll()
{
    // Without flattening, inherited links sit in the parent copies, so the whole chain is bound.
    for (const auto& [id, object] : m_objects)
    {
        for (tlObject* level = object.get(); level != nullptr; level = level->GetParent())
        {
            level->Resolve(*this);
        }
    }
}

tlDatabase::FileDictionaryObject* tlDatabase::MakeEntry(const nuxString& typeName)
{
    // Each entry is allocated on its own, so raw pointers to it stay good as the list grows.
    m_entries.push_back(std::make_unique<FileDictionaryObject>());
    m_entries.back()->m_typeName = typeName;
    return m_entries.back().get();
}

void tlDatabase::ClearFileDictionary()
{
    m_fileDictionary.clear();
    m_entries.clear();
}
