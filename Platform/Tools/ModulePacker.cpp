// Packs a shared object built against nuxhost into a game module: the module header, big-endian,
// then the object from the relocation offset on.
//
// usage: nuxmodule SHARED_OBJECT MODULE [ID]

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "OSModule.h"

namespace
{

constexpr uint32_t c_defaultModuleId = 1;

// Shifts rather than copying memory, so the result is big-endian whatever the host's byte order:
// 0x00000102 is stored as 00 00 01 02. It overwrites in place, so `bytes` must already reach
// `offset` + 4.
void PutWord(std::vector<unsigned char>& bytes, uint32_t offset, uint32_t value)
{
    bytes[offset] = static_cast<unsigned char>(value >> 24);
    bytes[offset + 1] = static_cast<unsigned char>(value >> 16);
    bytes[offset + 2] = static_cast<unsigned char>(value >> 8);
    bytes[offset + 3] = static_cast<unsigned char>(value);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4)
    {
        std::fprintf(stderr, "usage: nuxmodule SHARED_OBJECT MODULE [ID]\n");
        return 2;
    }
    std::ifstream input(argv[1], std::ios::binary);
    const std::vector<unsigned char> code{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
    // The buffer iterators leave the stream's state alone, so reaching the end is no failure here:
    // `!input` catches a file that did not open, the other test one that gave no bytes.
    if (!input || code.empty())
    {
        std::fprintf(stderr, "nuxmodule: %s cannot be read\n", argv[1]);
        return 1;
    }

    // Zero-filled at full size first, which gives PutWord its room and leaves each field not set
    // below at zero.
    std::vector<unsigned char> module(OSModuleHeader_Size, 0);
    // Base 0 lets the ID be written in decimal, in hex with 0x or in octal with a leading 0: 0x10
    // and 16 are the same.
    PutWord(module, OSModuleHeader_Id,
            argc == 4 ? static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 0)) : c_defaultModuleId);
    PutWord(module, OSModuleHeader_Version, OSModuleVersion);
    PutWord(module, OSModuleHeader_BssSize, 0);  // the object brings its own
    // Holds only while the object is appended directly behind the header, as the insert below
    // does.
    PutWord(module, OSModuleHeader_RelocationOffset, OSModuleHeader_Size);
    PutWord(module, OSModuleHeader_RelocationSize, static_cast<uint32_t>(code.size()));
    module.insert(module.end(), code.begin(), code.end());

    std::ofstream output(argv[2], std::ios::binary | std::ios::trunc);
    output.write(reinterpret_cast<const char*>(module.data()), static_cast<std::streamsize>(module.size()));
    if (!output)
    {
        std::fprintf(stderr, "nuxmodule: %s cannot be written\n", argv[2]);
        return 1;
    }
    return 0;
}
