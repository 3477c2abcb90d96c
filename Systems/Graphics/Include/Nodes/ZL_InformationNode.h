#pragma once

#include "NUX_String.h"
#include "ZL_SceneNode.h"

#include <cstdint>
#include <map>

/// Named integers, strings and booleans that a scene carries for the game, each set kept in key order.
class zlInformationNode : public zlSceneNode
{
public:
    zlInformationNode() = default;

    /// The value under the key; an absent key is entered first with 0, "" or false.
    int32_t GetInteger(const nuxString& key);
    const nuxString& GetString(const nuxString& key);
    bool GetBoolean(const nuxString& key);
    void SetInteger(const nuxString& key, int32_t value) { m_integers[key] = value; }
    void SetString(const nuxString& key, const nuxString& value) { m_strings[key] = value; }
    void SetBoolean(const nuxString& key, bool value) { m_booleans[key] = value; }

    const std::map<nuxString, int32_t>& GetIntegers() const { return m_integers; }
    const std::map<nuxString, nuxString>& GetStrings() const { return m_strings; }
    const std::map<nuxString, bool>& GetBooleans() const { return m_booleans; }

    /// Reading merges the entries into the dictionaries: a key already there takes the value read.
    void SerialiseData(qlSerialiser& serialiser) override;
    void CloneData(zlSceneNode& target) const override;

private:
    std::map<nuxString, int32_t> m_integers;
    std::map<nuxString, nuxString> m_strings;
    std::map<nuxString, bool> m_booleans;
};

/// A dictionary as one block named `name`: a line of key and value an entry, in key order.
template <typename T>
void zlSerialiseDictionary(qlSerialiser& serialiser, const char* name, std::map<nuxString, T>& dictionary);
