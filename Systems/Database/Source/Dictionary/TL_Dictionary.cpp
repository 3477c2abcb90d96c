/*
 * Holds one current prototype object per type name, read from a dictionary file or written to one.
 * Read makes the file's directory current, marks its path as being read and hands a serialiser to
 * SerialiseData, which deals with version, includes and prototypes in that order. Includes are
 * loaded through tlDictionaryManager, which can start the Read of another dictionary inside this
 * one. Prototypes point to shared parents, in this dictionary or another, so they are deleted
 * through Detach.
 */
#include "TL_Dictionary.h"

#include "TL_DictionaryManager.h"
#include "TL_FileNames.h"
#include "TL_Object.h"

#include "NUX_FatalError.h"
#include "QL_Directory.h"
#include "QL_FileStreams.h"
#include "QL_Serialiser.h"

#include <algorithm>
#include <set>

namespace
{
/// The full paths of the dictionaries being read now, innermost last: an include of one of them is passed over,
/// since the dictionary is registered only once its read has ended.
std::vector<nuxString>& BeingRead()
{
    // Allocated once and not destroyed at exit, so the list is usable during static construction
    // and destruction too.
    static auto* paths = new std::vector<nuxString>;
    return *paths;
}

/// `name` relative to the current directory, as one absolute path.
nuxString FullPath(const nuxString& name)
{
    const tlPathParts parts = tlSplitPath(name);
    return qlDirectory::Simplify(qlDirectory::Combine(qlDirectory::Get(), parts.directory)) + parts.file;
}

// Case is ignored, so one file spelled in two ways counts as the same.
bool IsBeingRead(const nuxString& fullPath)
{
    const std::vector<nuxString>& paths = BeingRead();
    return std::any_of(paths.begin(), paths.end(),
                       [&fullPath](const nuxString& path) { return nuxStringCompareNoCase(path, fullPath) == 0; });
}
}  // namespace

// With the cursor at the end, GetNextObject returns null until GetFirstObject has been called.
tlDictionary::tlDictionary() : m_cursor(m_prototypes.end()) {}

tlDictionary::~tlDictionary()
{
    for (auto& [typeName, prototype] : m_prototypes)
    {
        Detach(prototype);
    }
    for (std::unique_ptr<tlObject>& prototype : m_replaced)
    {
        Detach(prototype);
    }
}

// With two prototypes under one parent, deleting both with their chains would free that parent
// twice, so the pointer is cleared first. SetParent does not follow the old pointer, so the parent
// may already be gone.
void tlDictionary::Detach(std::unique_ptr<tlObject>& prototype)
{
    // Prototypes share their parents, and deleting an object deletes its chain.
    prototype->SetParent(nullptr);
    prototype.reset();
}

// Follows the form of the file last read; include lists use it to rebuild the dictionary's file
// name.
const nuxString& tlDictionary::GetFileExtension() const
{
    return m_binary ? c_binaryFileExtension : c_textFileExtension;
}

tlObject* tlDictionary::GetObject(const nuxString& typeName) const
{
    const auto found = m_prototypes.find(typeName);
    return found != m_prototypes.end() ? found->second.get() : nullptr;
}

tlObject* tlDictionary::GetFirstObject()
{
    m_cursor = m_prototypes.begin();
    return m_cursor != m_prototypes.end() ? m_cursor->second.get() : nullptr;
}

tlObject* tlDictionary::GetNextObject()
{
    if (m_cursor == m_prototypes.end() || ++m_cursor == m_prototypes.end())
    {
        return nullptr;
    }
    return m_cursor->second.get();
}

bool tlDictionary::Read(const nuxString& name)
{
    const auto [directory, file] = tlSplitPath(name);
    const nuxString extension = tlExtension(name);
    // Taken before the push, since the name is relative to the caller's directory.
    const nuxString fullPath = FullPath(name);

    qlDirectory::Push(directory);
    std::unique_ptr<qlStream> stream;
    if (stricmp(extension.c_str(), c_textFileExtension.c_str()) == 0)
    {
        m_binary = false;
        stream = std::make_unique<qlTextFileInputStream>(tlInCurrentDirectory(file));
    }
    else if (stricmp(extension.c_str(), c_binaryFileExtension.c_str()) == 0)
    {
        m_binary = true;
        stream = std::make_unique<qlBinaryFileInputStream>(tlInCurrentDirectory(file));
    }
    else
    {
        nuxInternal::FatalErrorStream::s_instance << nuxInternal::FormatDebugString(
            "[Tapsel] tlDictionary::Read(): Unknown file extension \"%s\" for file %s\n", extension.c_str(),
            name.c_str());
        qlDirectory::Pop();
        return false;
    }

    // If A includes B and B includes A, the read of B finds A here and passes it by; without the
    // mark the two would load each other without end.
    BeingRead().push_back(fullPath);
    bool result = false;
    {
        qlSerialiser serialiser(stream.get());
        result = SerialiseData(serialiser);
    }
    BeingRead().pop_back();

    // Has to be taken before the pop, while the file's directory is still current. This and the
    // file name are set even if the read failed, and tlDictionaryManager finds the dictionary by
    // that file name.
    m_absoluteDirectoryName = qlDirectory::Get();
    m_fileName = tlWithoutExtension(file);
    qlDirectory::Pop();
    return result;
}

bool tlDictionary::SerialiseData(qlSerialiser& serialiser)
{
    const bool reading = serialiser.IsInput();
    uint32_t version = serialiser.IsInput() ? 0 : c_version;  // a file that yields nothing does not pass
    serialiser.Serialise(version);
    serialiser.TextNewLine();
    if (reading && version != c_version)
    {
        return false;
    }

    // The includes come first so that parents from other dictionaries are registered by the time
    // the prototypes are read.
    SerialiseIncludes(serialiser);
    serialiser.TextNewLine();

    serialiser.BeginBlock(c_blockHeader, nullptr);
    if (reading)
    {
        ReadPrototypes(serialiser);
    }
    else
    {
        WritePrototypes(serialiser);
    }
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
    return serialiser.Good();
}

void tlDictionary::SerialiseIncludes(qlSerialiser& serialiser)
{
    serialiser.BeginBlock(c_includeHeader, nullptr);
    if (serialiser.IsInput())
    {
        while (!serialiser.BlockEnded())
        {
            nuxString path;
            serialiser.StringData(path);
            serialiser.TextNewLine();
            if (serialiser.Good() && !IsBeingRead(FullPath(path)))
            {
                tlDictionaryManager::LoadDictionary(path);
            }
        }
        serialiser.EndBlock(qlSerialiser::c_defaultComment);
        return;
    }

    // The dictionaries that hold parents of this one's prototypes, each once, in the order of loading.
    std::set<const tlDictionary*> used;
    for (const auto& [typeName, prototype] : m_prototypes)
    {
        if (prototype->GetParent() != nullptr)
        {
            // The search goes by type name, so the holder is the first registered dictionary that
            // has the parent's type.
            const tlDictionary* holder = tlDictionaryManager::FindDictionary(prototype->GetParent());
            if (holder != nullptr && holder != this)
            {
                used.insert(holder);
            }
        }
    }
    // The set is ordered by address, which can differ from run to run, so it only answers whether
    // a dictionary is used and the registry sets the order.
    for (const std::unique_ptr<tlDictionary>& dictionary : tlDictionaryManager::GetDictionaries())
    {
        if (!used.contains(dictionary.get()))
        {
            continue;
        }
        const nuxString& directory = dictionary->GetAbsoluteDirectoryName();
        // Without a known directory, the path is the bare file name.
        nuxString path =
            directory.empty() ? nuxString() : qlDirectory::BuildRelativePath(qlDirectory::Get(), directory);
        path += dictionary->GetFileName();
        path += dictionary->GetFileExtension();
        serialiser.StringData(path);
        serialiser.TextNewLine();
    }
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
}

void tlDictionary::ReadPrototypes(qlSerialiser& serialiser)
{
    while (!serialiser.BlockEnded())
    {
        auto prototype = std::make_unique<tlObject>();
        prototype->SerialiseDictionaryData(serialiser, this);
        if (!serialiser.Good())
        {
            // A half-read prototype may already have its parent, which must outlive it.
            Detach(prototype);
            return;
        }
        // A later block of a type replaces the earlier prototype, which may already be a parent: it stays.
        std::unique_ptr<tlObject>& slot = m_prototypes[prototype->GetTypeName()];
        if (slot != nullptr)
        {
            m_replaced.push_back(std::move(slot));
        }
        slot = std::move(prototype);
    }
}

void tlDictionary::WritePrototypes(qlSerialiser& serialiser)
{
    // Every parent that this dictionary holds goes before its children.
    std::set<nuxString> written;
    std::vector<tlObject*> pending;
    for (const auto& [typeName, prototype] : m_prototypes)
    {
        if (written.contains(typeName))
        {
            continue;
        }
        // The prototype and its ancestors form a stack. For C under P under G, all held here, the
        // pushes are C, P, G and the writes G, P, C; when the outer loop comes to P or G, it is
        // already written.
        pending.push_back(prototype.get());
        for (tlObject* ancestor = prototype->GetParent(); ancestor != nullptr; ancestor = ancestor->GetParent())
        {
            const nuxString& ancestorType = ancestor->GetTypeName();
            // An ancestor whose type this dictionary does not hold is passed over, but the climb
            // goes on above it.
            if (!written.contains(ancestorType) && GetObject(ancestorType) != nullptr &&
                std::find(pending.begin(), pending.end(), ancestor) == pending.end())
            {
                pending.push_back(ancestor);
            }
        }
        while (!pending.empty())
        {
            tlObject* next = pending.back();
            pending.pop_back();
            // Marking by type name keeps each type to one block.
            if (written.insert(next->GetTypeName()).second)
            {
                next->SerialiseDictionaryData(serialiser, nullptr);
            }
        }
    }
}
