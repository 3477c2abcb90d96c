#pragma once

#include "NUX_String.h"

#include <cstdint>
#include <map>
#include <memory>

class zlShader;
class zlShaderContextSourceBase;
class zlShaderGroup;

/// Which shaders are active is told by a 32-bit shader block: bits 0-2 the number n of active shaders, then for
/// active shader i its slot in the current group in bits 3 + 6i to 8 + 6i.
namespace zlShaderBlock
{
inline constexpr uint32_t c_countMask = 0x7;
inline constexpr int c_firstIndexShift = 3;
inline constexpr int c_indexBits = 6;
inline constexpr uint32_t c_indexMask = 0x3F;
inline constexpr uint32_t c_none = 0x80000000;  ///< no cached block
}  // namespace zlShaderBlock

namespace zlShaderManagerState
{
inline constexpr int c_maxSources = 32;  ///< one change bit each
inline constexpr int c_maxLoadedShaders = 64;
inline constexpr int c_maxActiveShaders = 8;  ///< 7 through a block, 8 through SetActiveShader

extern zlShaderGroup* g_currentShaderGroup;
extern uint32_t g_currentShaderBlock;
extern zlShaderContextSourceBase* g_loadedSourceArray[c_maxSources];
extern int g_loadedSourceCount;
extern zlShader* g_loadedShaderArray[c_maxLoadedShaders];
extern int g_loadedShaderCount;
/// The active shaders and a null after the last.
extern zlShader* g_activeShaderArray[c_maxActiveShaders + 1];
extern int g_activeShaderCount;
extern bool g_isShaderJumpTableValid;
extern uint32_t g_activeShaderSources;
}  // namespace zlShaderManagerState

/// The registry of shaders by name and the active list. The platform derives a manager that creates and
/// registers its shaders; constructing one makes it the singleton.
class zlShaderManager
{
public:
    zlShaderManager();
    zlShaderManager(const zlShaderManager&) = delete;
    zlShaderManager& operator=(const zlShaderManager&) = delete;
    /// Releases the registry's reference to every shader, and forgets the loaded group and the active list.
    virtual ~zlShaderManager();

    virtual void RegisterShaders() = 0;

    /// Names compare without regard to letter case; a name already taken keeps its shader.
    static void RegisterShader(const char* name, zlShader* shader);
    static zlShader* GetShader(const char* name);

    /// Gives each distinct source of the group a change bit and each shader the mask of its sources.
    static void LoadShaderGroup(zlShaderGroup& group);
    static void SetShaderBlock(unsigned block);
    static unsigned GetShaderBlock();
    static void SetActiveShader(int slot, zlShader* shader);
    static zlShader* GetActiveShader(int slot);
    /// Every source counts as changed afterwards.
    static void FlushActiveShaderList();
    /// Loads the contexts of the active shaders whose sources changed.
    static void FlushActiveShaderContexts();

    static zlShaderManager* s_instance;

private:
    using Registry = std::map<nuxString, zlShader*, nuxCaseInsensitiveStringPreceeds>;
    static std::unique_ptr<Registry> s_data;
};

/// The index of the first element equal to value, count when there is none.
template <typename T>
int FindIndexInArray(const T* array, int count, T value)
{
    for (int index = 0; index < count; ++index)
    {
        if (array[index] == value)
        {
            return index;
        }
    }
    return count;
}
