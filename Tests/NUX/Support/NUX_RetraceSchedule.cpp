/*
 * Holds one list of actions, shared by all schedules, and runs those that are due from a retrace
 * hook installed by the first constructor. Destroying a schedule empties the whole list.
 */
#include "NUX_RetraceSchedule.h"

#include "PlatformControl.h"
#include "VI.h"

#include <utility>
#include <vector>

namespace
{
struct Scheduled
{
    uint32_t m_retrace;
    void (*m_action)();
};

std::vector<Scheduled>& Actions()
{
    static std::vector<Scheduled> s_actions;
    return s_actions;
}

void RunDueActions(uint32_t retraceCount)
{
    auto& actions = Actions();
    for (size_t index = 0; index < actions.size();)
    {
        if (actions[index].m_retrace <= retraceCount)
        {
            // Copied and erased before the call, so the action may itself schedule another and
            // grow the vector. The index stays put because the next entry has moved into its
            // place.
            void (*action)() = actions[index].m_action;
            actions.erase(actions.begin() + static_cast<std::ptrdiff_t>(index));
            action();
        }
        else
        {
            ++index;
        }
    }
}
}  // namespace

nuxRetraceSchedule::nuxRetraceSchedule()
{
    static const bool s_hooked = [] {
        platform::AddRetraceHook(RunDueActions);
        return true;
    }();
    static_cast<void>(s_hooked);
}

nuxRetraceSchedule::~nuxRetraceSchedule()
{
    Actions().clear();
}

void nuxRetraceSchedule::At(uint32_t retraces, void (*action)())
{
    Actions().push_back({VIGetRetraceCount() + retraces, action});
}
