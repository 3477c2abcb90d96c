/*
 * Keeps a stack of formatted context strings that scoped objects push on construction and pop on
 * destruction. The depth lives in g_validationContextLevel, apart from the array's size, so a pop
 * lowers the counter and leaves the old string in its slot.
 */
#include "ZL_ValidationContext.h"

#include <cstdarg>

namespace
{
/// Room made at once for the open contexts; deeper nesting grows the array.
constexpr size_t c_contextReserve = 40;

std::vector<nuxString>& Contexts()
{
    if (g_validationContextArray == nullptr)
    {
        g_validationContextArray = new std::vector<nuxString>;
        g_validationContextArray->reserve(c_contextReserve);
    }
    return *g_validationContextArray;
}
}  // namespace

constinit std::vector<nuxString>* g_validationContextArray = nullptr;
constinit int g_validationContextLevel = 0;

zlValidationContext::zlValidationContext(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    nuxString text = nuxFormatStringVarArg(format, arguments);
    va_end(arguments);

    std::vector<nuxString>& contexts = Contexts();
    // Slots left by closed contexts are reused: with size 2 and level 0, the next context
    // overwrites slot 0.
    if (static_cast<size_t>(g_validationContextLevel) < contexts.size())
    {
        contexts[g_validationContextLevel] = text;
    }
    else
    {
        contexts.push_back(text);
    }
    ++g_validationContextLevel;
}

zlValidationContext::~zlValidationContext()
{
    --g_validationContextLevel;
}

int zlValidationContext::GetLevel()
{
    return g_validationContextLevel;
}

// Levels outside 0 to g_validationContextLevel - 1 give the empty string. The reference lasts
// until a later context overwrites the slot or grows the array.
const nuxString& zlValidationContext::GetContext(int level)
{
    return level >= 0 && level < g_validationContextLevel ? Contexts()[level] : nuxEmptyString;
}
