#include "IL_PeripheralConfig.h"

#include "QL_Serialiser.h"

#include <cstdint>

namespace
{

constexpr const char c_buttonCountComment[] = "Number of button mappings";
constexpr const char c_axisCountComment[] = "Number of axis mappings";

bool IsDigit(char character)
{
    return character >= '0' && character <= '9';
}

/// A decimal word as the C library's atoi reads one (leading spaces, a sign, digits up to the first other
/// character, 0 without digits), but over the whole 32-bit unsigned range, so that masks with the top bit
/// set come back as written. Digits beyond that range give its top.
unsigned int DecimalValue(const nuxString& word)
{
    size_t position = 0;
    while (position < word.length() && (word[position] == ' ' || (word[position] >= '\t' && word[position] <= '\r')))
    {
        ++position;
    }
    bool negative = false;
    if (position < word.length() && (word[position] == '+' || word[position] == '-'))
    {
        negative = word[position] == '-';
        ++position;
    }
    uint64_t value = 0;
    for (; position < word.length() && IsDigit(word[position]); ++position)
    {
        value = value * 10 + static_cast<uint64_t>(word[position] - '0');
        if (value > UINT32_MAX)
        {
            value = UINT32_MAX;
        }
    }
    const auto magnitude = static_cast<uint32_t>(value);
    return negative ? 0u - magnitude : magnitude;
}

/// The type a block's comment names: a peripheral name, a decimal number (empty is 0), or unknown.
ilPeripheralType TypeFromComment(const nuxString& comment)
{
    const PeripheralNameMapping& names = PeripheralNameMapping::Instance();
    const auto named = names.find(comment);
    if (named != names.end())
    {
        return static_cast<ilPeripheralType>(named->second);
    }
    for (size_t i = 0; i < comment.length(); ++i)
    {
        if (!IsDigit(comment[i]))
        {
            return ilPeripheralType_Unknown;
        }
    }
    return static_cast<ilPeripheralType>(static_cast<int32_t>(DecimalValue(comment)));
}

/// Passes over blocks up to the next configuration block; false when the enclosing block or the data ends
/// first, or the stream fails.
bool FindConfigBlock(qlSerialiser& serialiser)
{
    while (serialiser.Good())
    {
        if (serialiser.BlockEnded() || serialiser.Eof())
        {
            // Text data may just end after the last block: looking for more there is no failure.
            if (serialiser.BlockDepth() == 0 && serialiser.Eof())
            {
                serialiser.SetGood(true);
            }
            return false;
        }
        const nuxString type = serialiser.PeekOptionalBlockType();
        if (type.empty())
        {
            return false;
        }
        if (type == ilPeripheralConfig::c_blockName)
        {
            return true;
        }
        serialiser.SkipBlock();
    }
    return false;
}

void ReadEntries(qlSerialiser& serialiser, const char* countComment, const ilSymbolicMapping* symbols,
                 ilSymbolicMapping& mapping)
{
    int count = 0;
    serialiser.Serialise(count);
    serialiser.Comment(countComment);
    const bool bySymbol = symbols != nullptr && !serialiser.IsBinary();
    for (; count > 0 && serialiser.Good(); --count)
    {
        nuxString name;
        serialiser.StringData(name);
        unsigned int value = 0;
        if (bySymbol)
        {
            nuxString word;
            serialiser.Word(word);
            const auto symbol = symbols->find(word);
            value = symbol != symbols->end() ? symbol->second : DecimalValue(word);
        }
        else
        {
            serialiser.Serialise(value);
        }
        serialiser.TextNewLine();
        if (serialiser.Good())
        {
            mapping.insert(name, value);
        }
    }
}

void WriteEntries(qlSerialiser& serialiser, const char* countComment, const ilSymbolicMapping* symbols,
                  const ilSymbolicMapping& mapping)
{
    int count = static_cast<int>(mapping.size());
    serialiser.Serialise(count);
    serialiser.Comment(countComment);
    for (const auto& [entryName, entryValue] : mapping)
    {
        nuxString name = entryName;
        serialiser.StringData(name);
        const nuxString* symbol =
            symbols != nullptr && !serialiser.IsBinary() ? symbols->FirstNameOf(entryValue) : nullptr;
        if (symbol != nullptr)
        {
            nuxString word = *symbol;
            serialiser.Word(word);
        }
        else
        {
            unsigned int value = entryValue;
            serialiser.Serialise(value);
        }
        serialiser.TextNewLine();
    }
}

}  // namespace

qlSerialiser& ilPeripheralConfig::Serialise(qlSerialiser& serialiser, ilConfigSymbolicMapping* symbols)
{
    if (serialiser.IsInput())
    {
        Read(serialiser, symbols);
    }
    else
    {
        Write(serialiser, symbols);
    }
    return serialiser;
}

void ilPeripheralConfig::Read(qlSerialiser& serialiser, ilConfigSymbolicMapping* symbols)
{
    if (!FindConfigBlock(serialiser))
    {
        m_type = ilPeripheralType_Unknown;
        return;
    }
    nuxString comment;
    serialiser.BeginBlock(c_blockName, &comment);
    m_type = TypeFromComment(comment);
    ReadEntries(serialiser, c_buttonCountComment, symbols != nullptr ? &symbols->ButtonSymbols() : nullptr,
                m_buttonMapping);
    ReadEntries(serialiser, c_axisCountComment, symbols != nullptr ? &symbols->AxisSymbols() : nullptr, m_axisMapping);
    serialiser.EndBlock(qlSerialiser::c_defaultComment);

    // Blocks of other kinds that follow are passed over, up to the next configuration.
    FindConfigBlock(serialiser);
}

void ilPeripheralConfig::Write(qlSerialiser& serialiser, ilConfigSymbolicMapping* symbols)
{
    const nuxString* name = PeripheralNameMapping::Instance().FirstNameOf(static_cast<unsigned int>(m_type));
    nuxString comment = name != nullptr ? *name : nuxFormatString("%d", static_cast<int>(m_type));
    serialiser.BeginBlock(c_blockName, &comment);
    WriteEntries(serialiser, c_buttonCountComment, symbols != nullptr ? &symbols->ButtonSymbols() : nullptr,
                 m_buttonMapping);
    WriteEntries(serialiser, c_axisCountComment, symbols != nullptr ? &symbols->AxisSymbols() : nullptr, m_axisMapping);
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
}

void ilPeripheralConfig::ApplyFlags(const ilPeripheral::ButtonsByName& buttons, const ilPeripheral::AxesByName& axes,
                                    ilPeripheral::MappedAxes& mappedAxes) const
{
    for (const auto& [name, mask] : m_buttonMapping)
    {
        const auto button = buttons.find(name);
        if (button != buttons.end())
        {
            button->second->SetMask(mask);
        }
    }
    for (const auto& [name, index] : m_axisMapping)
    {
        const auto axis = axes.find(name);
        if (axis != axes.end())
        {
            mappedAxes[index] = axis->second;
        }
    }
}
