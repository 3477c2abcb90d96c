/*
 * Keeps one shared performance manager between Startup and Shutdown.
 */
#include "OL_PerformanceManager.h"

namespace
{
constexpr int c_timerCount = 2;
}

constinit olPerformanceManager* olPerformanceManager::s_instance = nullptr;

void olPerformanceManager::Startup()
{
    // A repeated Startup keeps the existing instance and its counters.
    if (s_instance != nullptr)
    {
        return;
    }
    s_instance = new olPerformanceManager();
    s_instance->m_counters.assign(c_timerCount, 0);
    s_instance->m_timerNames = {nuxString("BeginFrameTime"), nuxString("EndFrameTime")};
}

void olPerformanceManager::Shutdown()
{
    delete s_instance;
    // Null lets a later Startup build anew.
    s_instance = nullptr;
}
