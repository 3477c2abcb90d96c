#pragma once

#include "NUX_String.h"

#include <cstdint>
#include <map>
#include <memory>

/// Editing information of a data field: a radius flag, a slider or range with its ends, and names for the values
/// of an enumeration or the bits of a flag set (index i names value i, or bit i).
///
/// The text form, as dictionaries carry it: "Radius Slider(-1.000000,1.000000) [Low,High]". Keywords match
/// anywhere in the text, case-sensitively, and names keep their spaces; files rely on both.
class tlHint
{
public:
    using Names = std::map<uint32_t, nuxString>;

    /// Reading, takes the fields from `text` (into an empty hint); otherwise appends the text form to `text`.
    void ParseHint(nuxString& text, bool reading);

    /// The bit set of a comma-separated list of names: bit p for the name at position p of the names in index
    /// order, summed, so a name listed twice counts twice. Answers whether any name matched; an empty list gives
    /// 0 and true. Positions past 31 match but add nothing.
    bool GetFlagValue(const nuxString& names, unsigned int& value) const;

    bool IsSlider() const { return m_slider; }
    bool IsRadius() const { return m_radius; }
    bool IsRange() const { return m_range; }
    float GetRangeMinimum() const { return m_rangeMinimum; }
    float GetRangeMaximum() const { return m_rangeMaximum; }
    const Names& GetNames() const { return m_names; }
    Names& GetNames() { return m_names; }

    /// A copy with the same flags and ends, and the names renumbered 0, 1, 2 ... in index order.
    std::unique_ptr<tlHint> CloneRenumbered() const;

    static const nuxString s_radiusName;
    static const nuxString s_sliderName;
    static const nuxString s_rangeName;

private:
    void ReadRange(const nuxString& text, size_t start);
    void ReadNames(const nuxString& text);

    bool m_slider = false;
    bool m_radius = false;
    bool m_range = false;
    float m_rangeMinimum = 0.0f;
    float m_rangeMaximum = 0.0f;
    Names m_names;
};

/// The hint of one field with its flag ("True"/"False" in a dictionary, which nothing else interprets).
class tlHintHolder
{
public:
    bool GetFlag() const { return m_flag; }
    void SetFlag(bool flag) { m_flag = flag; }

    /// The hint, made empty on first use.
    tlHint& GetHint();
    bool HasHint() const { return m_hint != nullptr; }
    void SetHint(std::unique_ptr<tlHint> hint) { m_hint = std::move(hint); }

private:
    bool m_flag = false;
    std::unique_ptr<tlHint> m_hint;
};
