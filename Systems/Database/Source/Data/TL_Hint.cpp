/*
 * Keeps the hints of a data item and converts them to and from one line of text: a radius mark, a
 * slider or range with two numbers, and a bracketed list of names. ParseHint goes both ways and
 * uses ReadRange and ReadNames for input. A name's place in the list is its number, which
 * enumerations use as the value and GetFlagValue as the bit, so reordering names changes what
 * stored numbers mean.
 */
#include "TL_Hint.h"

#include "NUX_FatalError.h"

#include <cstdlib>

namespace
{
constexpr size_t c_notFound = nuxString::npos;
constexpr uint32_t c_flagBits = 32;

nuxString Between(const nuxString& text, size_t begin, size_t end)
{
    return begin < end ? text.substr(begin, end - begin) : nuxString();
}

// atof gives 0 for text without a number and ignores what follows one, so "5)" reads as 5.
float NumberOf(const nuxString& text)
{
    return static_cast<float>(std::atof(text.c_str()));
}
}  // namespace

tlHint& tlHintHolder::GetHint()
{
    if (!m_hint)
    {
        m_hint = std::make_unique<tlHint>();
    }
    return *m_hint;
}

std::unique_ptr<tlHint> tlHint::CloneRenumbered() const
{
    auto copy = std::make_unique<tlHint>();
    copy->m_slider = m_slider;
    copy->m_radius = m_radius;
    copy->m_range = m_range;
    copy->m_rangeMinimum = m_rangeMinimum;
    copy->m_rangeMaximum = m_rangeMaximum;
    // Numbers the names afresh from 0 in the order they are held: keys 2 and 5 become 0 and 1.
    uint32_t index = 0;
    for (const auto& [sourceIndex, name] : m_names)
    {
        copy->m_names.emplace(index++, name);
    }
    return copy;
}

void tlHint::ParseHint(nuxString& text, bool reading)
{
    if (reading)
    {
        // Reading only switches marks on, so a hint that was already filled keeps its radius,
        // slider and range marks.
        m_radius = m_radius || text.find(s_radiusName) != c_notFound;
        const size_t slider = text.find(s_sliderName);
        const size_t range = text.find(s_rangeName);
        if (slider != c_notFound)
        {
            // A slider sets m_range too, because writing stores the numbers only under m_range and
            // then picks the keyword by m_slider.
            m_slider = true;
            m_range = true;
            ReadRange(text, slider + s_sliderName.length() + 1);  // past the opening parenthesis
        }
        else if (range != c_notFound)
        {
            m_range = true;
            ReadRange(text, range + s_rangeName.length() + 1);
        }
        ReadNames(text);
        return;
    }

    if (m_radius)
    {
        text.append(s_radiusName);
    }
    if (m_range)
    {
        if (!text.empty())
        {
            text.append(" ");
        }
        text.append(m_slider ? s_sliderName : s_rangeName);
        // %f writes six decimals, so the limits 0 and 2.5 come out as (0.000000,2.500000) and
        // finer digits are lost.
        text.append(
            nuxFormatString("(%f,%f)", static_cast<double>(m_rangeMinimum), static_cast<double>(m_rangeMaximum)));
    }
    if (!m_names.empty())
    {
        if (!text.empty())
        {
            text.append(" ");
        }
        text.append("[");
        bool first = true;
        for (const auto& [index, name] : m_names)
        {
            text.append(first ? "" : ",");
            text.append(name);
            first = false;
        }
        text.append("]");
    }
}

void tlHint::ReadRange(const nuxString& text, size_t start)
{
    // A keyword at the very end leaves no room for the numbers: the range is 0 to 0.
    size_t end = start <= text.length() ? text.find(')', start) : c_notFound;
    if (end == c_notFound)
    {
        nuxInternal::FatalErrorStream::s_instance
            << "[Tapsel] tlHint::ParseHint(): \")\" not found at end of range hint\n";
        end = text.length();
    }
    if (start > text.length())
    {
        m_rangeMinimum = 0.0f;
        m_rangeMaximum = 0.0f;
        return;
    }
    const size_t separator = text.find(',', start);
    // With "1,4)" the two parts give 1 and 4. Without a comma the one number is the minimum and
    // the maximum is 0, so "3)" gives 3 and 0.
    m_rangeMinimum = NumberOf(Between(text, start, separator == c_notFound ? text.length() : separator));
    m_rangeMaximum = separator == c_notFound ? 0.0f : NumberOf(Between(text, separator + 1, end));
}

void tlHint::ReadNames(const nuxString& text)
{
    const size_t open = text.find('[');
    if (open == c_notFound)
    {
        return;
    }
    size_t end = text.find(']', open + 1);
    if (end == c_notFound)
    {
        nuxInternal::FatalErrorStream::s_instance
            << "[Tapsel] tlHint::ParseHint(): \"]\" not found at end of enum\\flag hint\n";
        end = text.length();
    }

    // Empty places count: [A,,C] gives A, an empty name and C as 0, 1 and 2, and [] gives one
    // empty name.
    uint32_t index = 0;
    size_t position = open + 1;
    for (;;)
    {
        const size_t comma = text.find(',', position);
        if (comma == c_notFound || comma >= end)
        {
            m_names[index] = Between(text, position, end);
            return;
        }
        m_names[index++] = Between(text, position, comma);
        position = comma + 1;
    }
}

bool tlHint::GetFlagValue(const nuxString& names, unsigned int& value) const
{
    value = 0;
    if (names.empty())
    {
        return true;
    }

    // One known name is enough for success; unknown names beside it add nothing to the value.
    bool matched = false;
    size_t tokenStart = 0;
    for (;;)
    {
        const size_t comma = names.find(',', tokenStart);
        const nuxString token = Between(names, tokenStart, comma == c_notFound ? names.length() : comma);
        uint32_t position = 0;
        for (const auto& [index, name] : m_names)
        {
            if (name.compare(token) == 0)
            {
                // The bit is the place in the list: with [A,B,C], the names A,C give 1 + 4 = 5.
                // Places from 32 up add 0, as shifting that far is undefined.
                value += position < c_flagBits ? 1u << position : 0u;
                matched = true;
                break;
            }
            ++position;
        }
        if (comma == c_notFound)
        {
            break;
        }
        tokenStart = comma + 1;
    }
    return matched;
}
