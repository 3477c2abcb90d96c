#include "SH_ModuleLoader.h"
#include "SH_Startup.h"

namespace
{
/// The program's status when the game module could not be started, as for one that does not link.
constexpr int c_moduleNotStarted = 1;
}  // namespace

int main(int, char**)
{
    SystemsStartup();
    const bool started = LoadGameModules();
    SystemsShutdown();
    return started ? 0 : c_moduleNotStarted;
}
