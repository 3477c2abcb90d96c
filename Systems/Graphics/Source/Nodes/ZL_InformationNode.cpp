/*
 * Stores integers, strings and booleans by name on a scene node, in one map for each type. A
 * lookup of an unknown key adds that key with a default value, so reading a value can change what
 * is later saved and cloned. One template reads and writes all three maps, choosing the value's
 * stream form by overload.
 */
#include "ZL_InformationNode.h"

#include "QL_Serialiser.h"
#include "ZL_Serialise.h"

namespace
{
constexpr int c_recordVersion = 2;
// Records of version 1 hold the integer and string maps; version 2 adds the boolean map after
// them.
constexpr int c_firstDictionaryVersion = 1;
constexpr int c_booleanDictionaryVersion = 2;

void SerialiseValue(qlSerialiser& serialiser, int32_t& value)
{
    serialiser.Serialise(value);
}

void SerialiseValue(qlSerialiser& serialiser, nuxString& value)
{
    serialiser.StringData(value);
}

void SerialiseValue(qlSerialiser& serialiser, bool& value)
{
    serialiser.Serialise(value);
}
}  // namespace

// Reading adds to what the map already holds, without clearing it. For a repeated key the last
// value wins.
template <typename T>
void zlSerialiseDictionary(qlSerialiser& serialiser, const char* name, std::map<nuxString, T>& dictionary)
{
    serialiser.BeginBlock(name, nullptr);
    if (serialiser.IsInput())
    {
        // BlockEnded also answers true once the stream fails, so a cut file ends the loop.
        while (!serialiser.BlockEnded())
        {
            nuxString key;
            T value{};
            serialiser.StringData(key);
            SerialiseValue(serialiser, value);
            serialiser.TextNewLine();
            // An entry cut off in the middle is dropped, not stored half read.
            if (serialiser.Good())
            {
                dictionary[key] = value;
            }
        }
    }
    else
    {
        for (auto& [key, value] : dictionary)
        {
            // Map keys are const, while StringData works in both directions and needs a string it
            // may change, hence the copy.
            nuxString keyText = key;
            serialiser.StringData(keyText);
            SerialiseValue(serialiser, value);
            serialiser.TextNewLine();
        }
    }
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
}

// The template's body is in this source file, so other files can link only to these types. A new
// value type needs a SerialiseValue overload and a line here.
template void zlSerialiseDictionary(qlSerialiser&, const char*, std::map<nuxString, int32_t>&);
template void zlSerialiseDictionary(qlSerialiser&, const char*, std::map<nuxString, nuxString>&);
template void zlSerialiseDictionary(qlSerialiser&, const char*, std::map<nuxString, bool>&);

int32_t zlInformationNode::GetInteger(const nuxString& key)
{
    return m_integers.try_emplace(key, 0).first->second;
}

const nuxString& zlInformationNode::GetString(const nuxString& key)
{
    // The reference points into the map and stays good when other keys are added, since map nodes
    // do not move. Replacing the map, as cloning into this node does, ends that.
    return m_strings.try_emplace(key).first->second;
}

bool zlInformationNode::GetBoolean(const nuxString& key)
{
    return m_booleans.try_emplace(key, false).first->second;
}

void zlInformationNode::SerialiseData(qlSerialiser& serialiser)
{
    const int version = zlSerialiseVersion(serialiser, c_recordVersion, zlVersionCompatibility_OlderOrEqual);
    if (version >= c_firstDictionaryVersion && version <= c_recordVersion)
    {
        zlSerialiseDictionary(serialiser, "IntegerDictionary", m_integers);
        zlSerialiseDictionary(serialiser, "StringDictionary", m_strings);
        // An older record has no boolean block, so asking for one would take the stream out of
        // step.
        if (version >= c_booleanDictionaryVersion)
        {
            zlSerialiseDictionary(serialiser, "BooleanDictionary", m_booleans);
        }
    }
    zlSceneNode::SerialiseData(serialiser);
}

void zlInformationNode::CloneData(zlSceneNode& target) const
{
    zlSceneNode::CloneData(target);
    zlInformationNode& node = static_cast<zlInformationNode&>(target);
    node.m_integers = m_integers;
    node.m_strings = m_strings;
    node.m_booleans = m_booleans;
}
