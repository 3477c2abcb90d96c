/*
 * Saves the complete option set and puts it back at the end, so other options changed during the
 * scope are undone as well. The folder and its files stay on the disk.
 */
#include "HostFolder.h"

#include <filesystem>
#include <fstream>
#include <iterator>

HostFolder::HostFolder(const std::string& folder) : m_folder(folder), m_saved(platform::GetOptions())
{
    platform::Options options = m_saved;
    options.hostFolder = folder;
    std::filesystem::create_directories(folder);
    platform::SetOptions(options);
}

HostFolder::~HostFolder()
{
    platform::SetOptions(m_saved);
}

std::string HostFolder::Read(const std::string& name) const
{
    std::ifstream stream(Path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}
