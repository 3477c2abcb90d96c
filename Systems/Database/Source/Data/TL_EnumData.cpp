/*
 * Serialises the dictionary value of an enumeration, as the number in the binary form and as a
 * name from the hint in the text form. Writing looks the number up among the hint's names; reading
 * takes the name and the hint text, then searches the names for the number.
 */
#include "TL_EnumData.h"

#include "NUX_FatalError.h"
#include "QL_Serialiser.h"

namespace
{
void Report(const char* text)
{
    nuxInternal::FatalErrorStream::s_instance << text;
}
}  // namespace

void tlEnumData::SerialiseDictionaryValue(qlSerialiser& serialiser)
{
    if (serialiser.IsBinary())
    {
        serialiser.Serialise(m_value);
        SerialiseHintText(serialiser);
        return;
    }

    const bool reading = serialiser.IsInput();
    nuxString name;
    // The holder has to be tested before SerialiseHintText runs, because that call creates one.
    if (!reading)
    {
        // After a failure the entry still gets its name item, empty, so that it reads back.
        if (GetHintHolder() == nullptr)
        {
            Report(nuxInternal::FormatDebugString("[Tapsel] tlEnumData::SerialiseDictionaryData(): Error: Cannot "
                                                  "serialise enumeration \"%s\" without hints\n",
                                                  GetLabel().c_str()));
        }
        else if (const auto found = GetHint().GetNames().find(static_cast<uint32_t>(m_value));
                 m_value >= 0 && found != GetHint().GetNames().end())
        {
            name = found->second;
        }
        else
        {
            Report(nuxInternal::FormatDebugString(
                "[Tapsel] tlEnumData::SerialiseDictionaryData(): Enumeration value %d has no valid matching string\n",
                m_value));
        }
    }
    serialiser.StringData(name);
    SerialiseHintText(serialiser);
    if (!reading)
    {
        return;
    }

    // The names come from the hint text just read, so the search has to follow it. With the hint
    // [Red,Green,Blue], the name Green gives 1; an unknown name leaves m_value as it was.
    int position = 0;
    for (const auto& [index, known] : GetHint().GetNames())
    {
        if (known.compare(name) == 0)
        {
            m_value = position;
            return;
        }
        ++position;
    }
    Report(nuxInternal::FormatDebugString(
        "[Tapsel] tlEnumData::SerialiseDictionaryData(): Enumeration string \"%s\" not defined in \"%s\"\n",
        name.c_str(), GetLabel().c_str()));
}
