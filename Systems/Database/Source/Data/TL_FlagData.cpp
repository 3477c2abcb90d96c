/*
 * Serialises a set of bits in a dictionary, as the number in the binary form and as a comma
 * separated list of names in the text form. NamesOf turns bits into names when writing, and the
 * hint's GetFlagValue turns names back into bits once the hint text has been read.
 */
#include "TL_FlagData.h"

#include "NUX_FatalError.h"
#include "QL_Serialiser.h"

namespace
{
constexpr uint32_t c_flagBits = 32;

void Report(const char* text)
{
    nuxInternal::FatalErrorStream::s_instance << text;
}

/// The names of the set bits, or false when the highest set bit has none.
bool NamesOf(unsigned int value, const tlHint::Names& names, nuxString& text)
{
    bool highestNamed = true;
    // The bound is tested first, so the shift stays below 32, where it would be undefined. With A,
    // B and C naming bits 0 to 2, the value 5 gives A,C; 0 gives empty text and true.
    for (uint32_t bit = 0; bit < c_flagBits && (value >> bit) != 0; ++bit)
    {
        if ((value >> bit & 1u) == 0)
        {
            continue;
        }
        const auto found = names.find(bit);
        highestNamed = found != names.end();
        if (highestNamed)
        {
            text.append(text.empty() ? "" : ",");
            text.append(found->second);
        }
    }
    return highestNamed;
}
}  // namespace

void tlFlagData::SerialiseDictionaryValue(qlSerialiser& serialiser)
{
    if (serialiser.IsBinary())
    {
        serialiser.Serialise(m_value);
        SerialiseHintText(serialiser);
        return;
    }

    const bool reading = serialiser.IsInput();
    nuxString names;
    if (!reading)
    {
        // After a failure the entry still gets its names item, empty, so that it reads back.
        if (GetHintHolder() == nullptr)
        {
            Report(nuxInternal::FormatDebugString(
                "[Tapsel] tlFlagData::SerialiseDictionaryData(): Cannot serialise a flag \"%s\" without hints\n",
                GetLabel().c_str()));
        }
        else if (!NamesOf(m_value, GetHint().GetNames(), names))
        {
            Report(nuxInternal::FormatDebugString(
                "[Tapsel] tlFlagData::SerialiseDictionaryData(): Enumeration value %d has no valid matching string\n",
                static_cast<int>(m_value)));
            // Drops the names already gathered for lower bits, so a failed entry does not read
            // back as a partial value.
            names.clear();
        }
    }
    serialiser.StringData(names);
    SerialiseHintText(serialiser);
    // An empty list counts as valid and gives 0, so a flag without set bits reads back unreported.
    if (reading && !GetHint().GetFlagValue(names, m_value))
    {
        Report(nuxInternal::FormatDebugString(
            "[Tapsel] tlEnumData::SerialiseDictionaryData(): No Flag string \"%s\" defined for \"%s\"\n", names.c_str(),
            GetLabel().c_str()));
    }
}
