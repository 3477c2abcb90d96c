#include "SH_ModuleLoader.h"
#include "SH_Startup.h"

int main(int, char**)
{
    SystemsStartup();
    LoadGameModules();
    SystemsShutdown();
    return 0;
}
