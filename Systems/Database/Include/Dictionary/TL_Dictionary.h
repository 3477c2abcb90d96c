#pragma once

#include "NUX_String.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class qlSerialiser;
class tlObject;

/// A type dictionary: one prototype per type name, its fields at their defaults, with an optional parent
/// prototype from this or an included dictionary. Files are ".tmd" (text form) and ".bmd" (binary form); a file
/// lists the dictionaries it includes, which load first, relative to its own directory.
///
/// The dictionary owns its prototypes; they share their parents, so it detaches each before deleting it.
/// Dictionaries are made and kept by `tlDictionaryManager`.
class tlDictionary
{
public:
    static constexpr uint32_t c_version = 3521;

    tlDictionary();
    ~tlDictionary();
    tlDictionary(const tlDictionary&) = delete;
    tlDictionary& operator=(const tlDictionary&) = delete;

    /// Reads the file `name`, relative to the current directory; false for an unknown extension, a file that
    /// does not open, a wrong version or a damaged file. The names are set whenever the extension was known.
    bool Read(const nuxString& name);
    /// The content in the serialiser's direction; false for a wrong version or a failed read.
    bool SerialiseData(qlSerialiser& serialiser);

    tlObject* GetObject(const nuxString& typeName) const;
    /// A walk over the prototypes in type-name order; null at the end, and on every call after it.
    tlObject* GetFirstObject();
    tlObject* GetNextObject();

    /// The current directory while it was read, ending with "/".
    const nuxString& GetAbsoluteDirectoryName() const { return m_absoluteDirectoryName; }
    /// The file name without directory and extension.
    const nuxString& GetFileName() const { return m_fileName; }
    const nuxString& GetFileExtension() const;

    static const nuxString c_blockHeader;          // "Dictionary"
    static const nuxString c_includeHeader;        // "IncludedFiles"
    static const nuxString c_textFileExtension;    // ".tmd"
    static const nuxString c_binaryFileExtension;  // ".bmd"

private:
    using PrototypeMap = std::map<nuxString, std::unique_ptr<tlObject>>;

    void SerialiseIncludes(qlSerialiser& serialiser);
    void ReadPrototypes(qlSerialiser& serialiser);
    void WritePrototypes(qlSerialiser& serialiser);
    static void Detach(std::unique_ptr<tlObject>& prototype);

    nuxString m_absoluteDirectoryName;
    nuxString m_fileName;
    bool m_binary = true;
    PrototypeMap m_prototypes;
    PrototypeMap::iterator m_cursor;
    std::vector<std::unique_ptr<tlObject>> m_replaced;  // prototypes that a later block of their type displaced
};
