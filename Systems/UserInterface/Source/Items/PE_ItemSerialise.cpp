#include "PE_DatabaseFields.h"
#include "PE_Item.h"
#include "PE_Screen.h"
#include "PE_System.h"
#include "QL_Serialiser.h"

#include <cstring>

namespace
{
bool IsSpace(char byte)
{
    return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n';
}

/// The flag names of the text form, each with its bit, in the order they are written.
struct FlagName
{
    const char* name;
    int32_t bit;
};
constexpr FlagName c_flagNames[] = {
    {"active", peItemFlag_Active},
    {"visible", peItemFlag_Visible},
    {"disabled", peItemFlag_Disabled},
};

/// The bits that `word` names; a word counts as a name when it contains one.
int32_t FlagBits(const nuxString& word)
{
    int32_t bits = 0;
    for (const FlagName& flag : c_flagNames)
    {
        if (word.find(flag.name) != nuxString::npos)
        {
            bits |= flag.bit;
        }
    }
    return bits;
}

/// The bit of the flag that `word` is, or 0. The words after the first, and a word after a blank flag line, must be
/// whole names, so that a later field whose text holds one, such as a game item's quoted "visible", is left to
/// that field.
int32_t FlagBit(const nuxString& word)
{
    for (const FlagName& flag : c_flagNames)
    {
        if (word == flag.name)
        {
            return flag.bit;
        }
    }
    return 0;
}

/// Whether the stream stands on a blank line: between the word before and the word after lies more than one
/// line end. Read without moving on, and without regard to how much indentation the serialiser has passed over.
bool OnBlankLine(qlSerialiser& serialiser)
{
    const int position = serialiser.Tell();
    const bool wasGood = serialiser.Good();
    int lineEnds = 0;
    char byte = '\0';
    for (int before = position - 1; before >= 0; --before)
    {
        serialiser.Seek(before);
        serialiser.SerialiseData(&byte, 1);
        if (!serialiser.Good() || !IsSpace(byte))
        {
            break;
        }
        lineEnds += byte == '\n' ? 1 : 0;
    }
    serialiser.SetGood(wasGood);
    serialiser.Seek(position);
    for (;;)
    {
        serialiser.SerialiseData(&byte, 1);
        if (!serialiser.Good() || !IsSpace(byte))
        {
            break;
        }
        lineEnds += byte == '\n' ? 1 : 0;
    }
    serialiser.SetGood(wasGood);
    serialiser.Seek(position);
    return lineEnds > 1;
}
}  // namespace

void peItem::GetVersion(nuxString& version) const
{
    addVersionNumberToString(version, c_version);
}

bool peItem::serialiseCheck(nuxString& version)
{
    return serialiseCheckTest(version, c_version);
}

void peItem::serialiseData(qlSerialiser& serialiser)
{
    if (serialiser.IsBinary())
    {
        serialiser.Serialise(m_flags);
    }
    else
    {
        SerialiseTextFlags(serialiser);
    }
    if (!serialiser.IsInput())
    {
        serialiser.TextNewLine();
    }
}

void peItem::SerialiseTextFlags(qlSerialiser& serialiser)
{
    if (!serialiser.IsInput())
    {
        nuxString words;
        for (const FlagName& flag : c_flagNames)
        {
            if ((m_flags & flag.bit) != 0)
            {
                words += flag.name;
                words += ' ';
            }
        }
        serialiser.Word(words);
        return;
    }

    // The flags are written as one word for each bit, none for 0, so they are read word by word for as long as
    // the words name flags. A blank flag line is 0: the word after it belongs to the next field.
    m_flags = 0;
    const bool blankLine = OnBlankLine(serialiser);
    int position = serialiser.Tell();
    nuxString word;
    serialiser.Word(word);
    if (blankLine && FlagBit(word) == 0)
    {
        serialiser.Seek(position);
        return;
    }
    m_flags = FlagBits(word);
    while (m_flags != 0 && serialiser.Good())
    {
        position = serialiser.Tell();
        serialiser.Word(word);
        const int32_t bits = FlagBit(word);
        if (!serialiser.Good() || bits == 0)
        {
            serialiser.SetGood(true);
            serialiser.Seek(position);
            break;
        }
        m_flags |= bits;
    }
}

void peItem::serialisePoint(qlSerialiser& serialiser, float& x, float& y)
{
    const peSystem* system = m_screen != nullptr ? m_screen->GetSystem() : nullptr;
    const float offsetX = system != nullptr ? system->GetOffsetX() : 0.0f;
    const float offsetY = system != nullptr ? system->GetOffsetY() : 0.0f;
    x += offsetX;
    y += offsetY;
    serialiser.Serialise(x);
    serialiser.Serialise(y);
    x -= offsetX;
    y -= offsetY;
}

void peItem::TapselToPellam()
{
    if (tlData* flag = peFindField(m_tlObject, "m_Flag"))
    {
        m_flags = 0;
        switch (flag->GetDataEnum())
        {
        case 0:
            SetFlags(peItemFlag_Visible | peItemFlag_Active);
            break;
        case 1:
            SetFlags(peItemFlag_Disabled);
            break;
        default:
            SetFlags(peItemFlag_Visible);
            break;
        }
    }
}
