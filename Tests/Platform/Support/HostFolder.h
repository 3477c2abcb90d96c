#pragma once

// A host folder for one scope: the host link writes its files there, and the option is put back afterwards.

#include "PlatformControl.h"

#include <string>

class HostFolder
{
public:
    /// Makes `folder` (and the folders above it) and names it as the host folder.
    explicit HostFolder(const std::string& folder);
    ~HostFolder();
    HostFolder(const HostFolder&) = delete;
    HostFolder& operator=(const HostFolder&) = delete;

    /// The host path of `name`, a name inside the folder.
    std::string Path(const std::string& name) const { return m_folder + "/" + name; }
    /// The bytes of the file `name` in the folder; empty when there is none.
    std::string Read(const std::string& name) const;

private:
    std::string m_folder;
    platform::Options m_saved;
};
