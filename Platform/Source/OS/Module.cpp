#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <dlfcn.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include "OS.h"
#include "PlatformControl.h"
#include "StandIn.h"

// A module file is its header followed, from the relocation offset on, by a shared object built
// against this program. Linking loads that object from memory; the start and end routines it names
// get 32-bit addresses of their own, which OSGetModuleRoutine turns back into the routines.

namespace
{

constexpr unsigned char c_sharedObjectMagic[] = {0x7F, 'E', 'L', 'F'};
constexpr const char* c_prologName = "_prolog";
constexpr const char* c_epilogName = "_epilog";
// Routine addresses start in the console's cached memory and step by one instruction.
constexpr uint32_t c_routineBase = 0x80400000;
constexpr uint32_t c_routineStep = 4;

std::vector<OSModuleRoutine>& Routines()
{
    static std::vector<OSModuleRoutine>* routines = [] {
        platform::HostCodeScope host;
        return new std::vector<OSModuleRoutine>();
    }();
    return *routines;
}

uint32_t ReadWord(const unsigned char* image, uint32_t offset)
{
    return static_cast<uint32_t>(image[offset]) << 24 | static_cast<uint32_t>(image[offset + 1]) << 16 |
           static_cast<uint32_t>(image[offset + 2]) << 8 | image[offset + 3];
}

void WriteWord(unsigned char* image, uint32_t offset, uint32_t value)
{
    image[offset] = static_cast<unsigned char>(value >> 24);
    image[offset + 1] = static_cast<unsigned char>(value >> 16);
    image[offset + 2] = static_cast<unsigned char>(value >> 8);
    image[offset + 3] = static_cast<unsigned char>(value);
}

uint32_t AddressOf(OSModuleRoutine routine)
{
    if (routine == nullptr)
    {
        return 0;
    }
    std::vector<OSModuleRoutine>& routines = Routines();
    routines.push_back(routine);
    return c_routineBase + static_cast<uint32_t>(routines.size() - 1) * c_routineStep;
}

bool Fail(const std::string& reason)
{
    std::fflush(stdout);  // the reason follows what the program said before
    std::fprintf(stderr, "The game module cannot be linked: %s\n", reason.c_str());
    platform::SetPendingExitStatus(1);
    return false;
}

// The loader's "undefined symbol: _Z..." with the name as the source spells it.
std::string Explain(const char* loaderError)
{
    std::string text = loaderError == nullptr ? "the loader gave no reason" : loaderError;
    static constexpr const char* undefined = "undefined symbol: ";
    const size_t at = text.find(undefined);
    if (at == std::string::npos)
    {
        return text;
    }
    std::string symbol = text.substr(at + std::strlen(undefined));
    symbol = symbol.substr(0, symbol.find_first_of(" \t,"));
    int status = 0;
    char* readable = abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status);
    const std::string name = status == 0 && readable != nullptr ? readable : symbol;
    std::free(readable);
    return "it needs " + name + ", which this program lacks";
}

// The image's bytes that are really there: to the end of its heap block when it has one.
uint32_t AvailableBytes(const unsigned char* image)
{
    const unsigned char* start = nullptr;
    uint32_t size = 0;
    if (!platform::FindHeapBlock(image, &start, &size))
    {
        return UINT32_MAX;
    }
    return static_cast<uint32_t>(start + size - image);
}

}  // namespace

bool OSLink(void* module, void* bss)
{
    (void)bss;  // the shared object brings its own zero-initialised data
    int file = -1;
    char path[64];
    {
        platform::HostCodeScope host;
        auto* image = static_cast<unsigned char*>(module);
        if (image == nullptr)
        {
            return Fail("there is no module image");
        }
        const uint32_t available = AvailableBytes(image);
        if (available < OSModuleHeader_Size)
        {
            return Fail("the module is cut short: " + std::to_string(available) + " bytes do not hold its header");
        }
        const uint32_t version = ReadWord(image, OSModuleHeader_Version);
        if (version != OSModuleVersion)
        {
            return Fail("the module has version " + std::to_string(version) + "; this console links version " +
                        std::to_string(OSModuleVersion));
        }
        const uint32_t offset = ReadWord(image, OSModuleHeader_RelocationOffset);
        const uint32_t size = ReadWord(image, OSModuleHeader_RelocationSize);
        if (offset < OSModuleHeader_Size || size < sizeof c_sharedObjectMagic)
        {
            return Fail("the module's header names no code");
        }
        if (offset > available || size > available - offset)
        {
            return Fail("the module is cut short: its code ends at byte " + std::to_string(uint64_t{offset} + size) +
                        ", but the image holds " + std::to_string(available));
        }
        if (std::memcmp(image + offset, c_sharedObjectMagic, sizeof c_sharedObjectMagic) != 0)
        {
            return Fail("the module's code is not a shared object");
        }
        file = memfd_create("module", MFD_CLOEXEC);
        if (file < 0)
        {
            return Fail(std::string("no memory file: ") + std::strerror(errno));
        }
        for (uint32_t written = 0; written < size;)
        {
            const ssize_t done = write(file, image + offset + written, size - written);
            if (done <= 0)
            {
                close(file);
                return Fail(std::string("the memory file cannot be written: ") + std::strerror(errno));
            }
            written += static_cast<uint32_t>(done);
        }
        std::snprintf(path, sizeof path, "/proc/self/fd/%d", file);
    }

    // The module's static initialisers run here, as the console code they are.
    void* const handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    platform::HostCodeScope host;
    if (handle == nullptr)
    {
        close(file);
        return Fail(Explain(dlerror()));
    }
    // The memory file stays open: the loader knows modules by path, and a later module must not get
    // this one's descriptor number and so its name.
    const auto prolog = reinterpret_cast<OSModuleRoutine>(dlsym(handle, c_prologName));
    if (prolog == nullptr)
    {
        return Fail(std::string("the module has no start routine ") + c_prologName);
    }
    const auto epilog = reinterpret_cast<OSModuleRoutine>(dlsym(handle, c_epilogName));
    auto* image = static_cast<unsigned char*>(module);
    WriteWord(image, OSModuleHeader_Prolog, AddressOf(prolog));
    WriteWord(image, OSModuleHeader_Epilog, AddressOf(epilog));
    return true;
}

OSModuleRoutine OSGetModuleRoutine(uint32_t address)
{
    const std::vector<OSModuleRoutine>& routines = Routines();
    if (address < c_routineBase || (address - c_routineBase) % c_routineStep != 0)
    {
        return nullptr;
    }
    const uint32_t index = (address - c_routineBase) / c_routineStep;
    return index < routines.size() ? routines[index] : nullptr;
}
