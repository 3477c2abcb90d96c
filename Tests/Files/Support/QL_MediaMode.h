#pragma once

#include "QL_FileRepDisk.h"

/// Sets the disc's media switches for a scope and puts them back after it.
class qlMediaMode
{
public:
    explicit qlMediaMode(bool finalMedia, bool checkNames = false)
        : m_finalMedia(g_nuxUseFinalMedia), m_checkNames(g_nuxCheckFinalMediaFilenames)
    {
        g_nuxUseFinalMedia = finalMedia;
        g_nuxCheckFinalMediaFilenames = checkNames;
    }
    ~qlMediaMode()
    {
        g_nuxUseFinalMedia = m_finalMedia;
        g_nuxCheckFinalMediaFilenames = m_checkNames;
    }

    qlMediaMode(const qlMediaMode&) = delete;
    qlMediaMode& operator=(const qlMediaMode&) = delete;

private:
    bool m_finalMedia;
    bool m_checkNames;
};
