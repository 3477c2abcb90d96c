#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ConsoleLibrary.h"
#include "PlatformControl.h"

// The host link's files: a folder of the host (`--host-dir`) and nothing outside it.

namespace console
{

struct FILE
{
    std::FILE* host = nullptr;
};

namespace
{

bool IsWriteMode(const char* mode)
{
    return mode[0] == 'w' || mode[0] == 'a' || std::string(mode).find('+') != std::string::npos;
}

bool IsValidMode(const char* mode)
{
    if (mode == nullptr || (mode[0] != 'r' && mode[0] != 'w' && mode[0] != 'a'))
    {
        return false;
    }
    for (const char* letter = mode + 1; *letter != '\0'; ++letter)
    {
        if (*letter != 'b' && *letter != 't' && *letter != '+')
        {
            return false;
        }
    }
    return true;
}

// The host path for a console path, or empty when it would leave the folder. Both separators count;
// empty and "." parts are skipped; ".." goes up within the folder only.
std::filesystem::path Resolve(const std::filesystem::path& folder, const char* path)
{
    std::vector<std::string> parts;
    std::string part;
    for (const char* letter = path;; ++letter)
    {
        if (*letter == '/' || *letter == '\\' || *letter == '\0')
        {
            if (part == "..")
            {
                if (parts.empty())
                {
                    return {};
                }
                parts.pop_back();
            }
            else if (!part.empty() && part != ".")
            {
                parts.push_back(part);
            }
            part.clear();
            if (*letter == '\0')
            {
                break;
            }
        }
        else
        {
            part += *letter;
        }
    }
    if (parts.empty())
    {
        return {};
    }
    std::filesystem::path resolved = folder;
    for (const std::string& name : parts)
    {
        resolved /= name;
    }
    return resolved;
}

// Links inside the folder could still lead out of it.
bool StaysInside(const std::filesystem::path& folder, const std::filesystem::path& path)
{
    std::error_code error;
    // A link to nothing yet is not resolved below, but opening for writing would follow it and make its target.
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, error)) &&
        !std::filesystem::exists(path, error))
    {
        return false;
    }
    const std::filesystem::path root = std::filesystem::weakly_canonical(folder, error);
    if (error)
    {
        return false;
    }
    const std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
    if (error)
    {
        return false;
    }
    const auto [rootEnd, targetAt] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
    return rootEnd == root.end() && targetAt != target.end();
}

}  // namespace

FILE* fopen(const char* path, const char* mode)
{
    platform::HostCodeScope host;
    const std::string& folderName = platform::GetOptions().hostFolder;
    if (folderName.empty() || path == nullptr || !IsValidMode(mode))
    {
        return nullptr;
    }
    const std::filesystem::path folder(folderName);
    const std::filesystem::path resolved = Resolve(folder, path);
    if (resolved.empty() || !StaysInside(folder, resolved))
    {
        return nullptr;
    }
    if (IsWriteMode(mode))
    {
        std::error_code error;
        std::filesystem::create_directories(resolved.parent_path(), error);
    }
    if (!StaysInside(folder, resolved))
    {
        return nullptr;
    }
    std::string hostMode = mode;
    std::erase(hostMode, 't');  // text is the host's default; its C library need not know the letter
    std::FILE* file = std::fopen(resolved.c_str(), hostMode.c_str());
    return file == nullptr ? nullptr : new FILE{file};
}

int fclose(FILE* file)
{
    if (file == nullptr)
    {
        return EOF;
    }
    platform::HostCodeScope host;
    const int result = std::fclose(file->host);
    delete file;
    return result;
}

size_t fread(void* data, size_t size, size_t count, FILE* file)
{
    return file == nullptr ? 0 : std::fread(data, size, count, file->host);
}

size_t fwrite(const void* data, size_t size, size_t count, FILE* file)
{
    return file == nullptr ? 0 : std::fwrite(data, size, count, file->host);
}

int fseek(FILE* file, int32_t offset, int origin)
{
    return file == nullptr ? -1 : std::fseek(file->host, offset, origin);
}

int32_t ftell(FILE* file)
{
    return file == nullptr ? -1 : static_cast<int32_t>(std::ftell(file->host));
}

int fflush(FILE* file)
{
    return file == nullptr ? EOF : std::fflush(file->host);
}

}  // namespace console
