#include "SH_ModuleLoader.h"

#include "NUX_DiscWatch.h"
#include "NUX_FatalError.h"
#include "NUX_PlatformSupport_GameCube.h"
#include "QL_ByteOrder.h"

#include "DVD.h"
#include "OS.h"

#include <cstdint>
#include <cstdlib>

namespace
{
constexpr const char* c_gameModulePath = "Module1.rel";
constexpr int c_moduleAlignment = 32;
constexpr OSHeapHandle c_consoleHeap = 0;

/// In 64 bits, so that a size near 4 GB does not round to nothing.
uint64_t RoundUp32(uint32_t value)
{
    return (uint64_t{value} + c_moduleAlignment - 1) / c_moduleAlignment * c_moduleAlignment;
}

bool FitsInHeap(uint64_t size)
{
    const int32_t freeBytes = OSCheckHeap(c_consoleHeap);
    return freeBytes >= 0 && size <= static_cast<uint64_t>(freeBytes);
}

uint32_t ReadHeaderWord(const void* image, uint32_t offset)
{
    return qlLoadBig32(static_cast<const unsigned char*>(image) + offset);
}

/// The linked module's end routine. The module is unloaded only when the program exits and its blocks go.
constinit OSModuleRoutine s_moduleEpilog = nullptr;

void RunModuleEpilog()
{
    s_moduleEpilog();
}

/// Nothing of the module runs: the load ends here and the program goes on to its shutdown.
bool GiveUp(const char* reason, const char* path)
{
    nuxInternal::FatalErrorStream::s_instance << nuxInternal::FormatDebugString(reason, path);
    nux_initial_load = 0;
    return false;
}

void OpenModule(const char* path, DVDFileInfo* file)
{
    while (!DVDOpen(path, file))
    {
        GCCheckResetAndDVDError();
        OSYieldThread();  // a missing module is looked for again without limit, while time goes on
    }
    GCCheckResetAndDVDError();
}

void ReadModule(DVDFileInfo* file, void* image, uint32_t length)
{
    int32_t result = 0;
    do
    {
        result = nuxDVDRead(file, image, static_cast<int32_t>(length), 0);
        GCCheckResetAndDVDError();
        if (result <= 0)
        {
            OSYieldThread();
        }
    } while (result <= 0);
}
}  // namespace

nuxMemoryAlignedBlock module_block;
nuxMemoryAlignedBlock bss_block;

bool LoadGameModules()
{
    nux_initial_load = 1;
    return LoadModule(c_gameModulePath);
}

bool LoadModule(const char* path)
{
    OSReport("Load module %s\n", path);

    DVDFileInfo file;  // never closed: an open file costs nothing
    OpenModule(path, &file);

    const uint64_t imageSize = RoundUp32(file.length);
    if (!FitsInHeap(imageSize))
    {
        return GiveUp("Module %s is larger than memory", path);
    }
    void* image = module_block.Allocate(static_cast<int>(imageSize), c_moduleAlignment);
    if (image == nullptr)
    {
        return GiveUp("No memory for module %s", path);
    }
    if (file.length > 0)
    {
        ReadModule(&file, image, static_cast<uint32_t>(imageSize));  // an empty file would never read
    }

    // A file too short for the header still goes to the linker, which says what is wrong with it.
    const bool holdsHeader = file.length >= OSModuleHeader_Size;
    const uint64_t dataSize = holdsHeader ? RoundUp32(ReadHeaderWord(image, OSModuleHeader_BssSize)) : 0;
    if (!FitsInHeap(dataSize))
    {
        return GiveUp("Module %s asks for more data than memory holds", path);
    }
    void* data = bss_block.Allocate(static_cast<int>(dataSize), c_moduleAlignment);

    OSReport("Link module %s\n", path);
    const bool linked = data != nullptr && OSLink(image, data);
    if (!linked || !holdsHeader)
    {
        return GiveUp("Module %s cannot be linked", path);
    }
    const uint64_t keptSize = RoundUp32(ReadHeaderWord(image, OSModuleHeader_RelocationOffset));
    if (keptSize < imageSize)
    {
        module_block.ShrinkMem(static_cast<int>(keptSize));  // the relocation and import tables go back
    }
    nux_initial_load = 0;

    OSReport("Start Module %s\n", path);
    const OSModuleRoutine start = OSGetModuleRoutine(ReadHeaderWord(image, OSModuleHeader_Prolog));
    if (start == nullptr)
    {
        return GiveUp("Module %s has no start routine", path);
    }
    // Registered after the module's blocks were built, so it runs before they are destroyed.
    s_moduleEpilog = OSGetModuleRoutine(ReadHeaderWord(image, OSModuleHeader_Epilog));
    if (s_moduleEpilog != nullptr)
    {
        std::atexit(RunModuleEpilog);
    }
    start();
    return true;
}
