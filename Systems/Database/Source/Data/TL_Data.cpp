/*
 * Holds what the data kinds share: label, default and accessed flags, an optional hint holder made
 * on first use, and the opening items of both serialised forms. In a dictionary a derived kind
 * calls SerialiseDictionaryHead before its own items. In a database it calls SerialiseDatabaseData
 * first, since the default flag read there tells it whether a value follows.
 */
#include "TL_Data.h"

#include "QL_Serialiser.h"

namespace
{
// The hint flag item of a dictionary entry; any other text reads as set.
const char c_hintFlagSet[] = "True";
const char c_hintFlagClear[] = "False";
}  // namespace

tlData::~tlData() = default;

tlHintHolder& tlData::HintHolder()
{
    if (!m_hintHolder)
    {
        m_hintHolder = std::make_unique<tlHintHolder>();
    }
    return *m_hintHolder;
}

tlHint& tlData::GetHint()
{
    return HintHolder().GetHint();
}

void tlData::Resolve(const tlDatabase&) {}

void tlData::CloneData(tlData& target, bool cloneHint)
{
    target.m_label = m_label;
    target.m_default = m_default;
    target.m_accessed = m_accessed;
    if (!cloneHint)
    {
        return;
    }

    // Made even when the source has no holder, so a copy with hints ends up with one. The hint
    // itself is cloned, so the two items do not share it.
    tlHintHolder& targetHolder = target.HintHolder();
    targetHolder.SetFlag(m_hintHolder && m_hintHolder->GetFlag());
    if (m_hintHolder)
    {
        targetHolder.SetHint(m_hintHolder->GetHint().CloneRenumbered());
    }
}

void tlData::SerialiseDictionaryData(qlSerialiser& serialiser)
{
    const bool reading = serialiser.IsInput();
    nuxString hintFlag(m_hintHolder && m_hintHolder->GetFlag() ? c_hintFlagSet : c_hintFlagClear);
    serialiser.StringData(hintFlag);
    if (reading)
    {
        HintHolder().SetFlag(hintFlag.compare(c_hintFlagClear) != 0);
    }
    serialiser.StringData(m_label);
}

void tlData::SerialiseDatabaseData(qlSerialiser& serialiser)
{
    if (serialiser.IsBinary())
    {
        serialiser.Serialise(m_default);
        return;
    }
    nuxString marker = m_default ? c_defaultTrueString : c_defaultFalseString;
    serialiser.Word(marker);
    if (serialiser.IsInput())
    {
        m_default = marker.compare(c_defaultTrueString) == 0;
    }
}

void tlData::SerialiseDictionaryHead(qlSerialiser& serialiser, const nuxString& keyword)
{
    // On input the keyword must already have been consumed, as reading starts at the hint flag.
    if (!serialiser.IsInput())
    {
        nuxString word = keyword;
        serialiser.Word(word);
    }
    tlData::SerialiseDictionaryData(serialiser);
}

void tlData::SerialiseHintText(qlSerialiser& serialiser)
{
    // Fetched before the binary check, so even a binary pass, which stores no hint text, leaves a
    // hint in place.
    tlHint& hint = GetHint();
    if (serialiser.IsBinary())
    {
        return;
    }
    nuxString text;
    if (!serialiser.IsInput())
    {
        hint.ParseHint(text, false);
    }
    serialiser.StringData(text);
    if (serialiser.IsInput())
    {
        hint.ParseHint(text, true);
    }
}
