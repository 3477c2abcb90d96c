/*
 * Keeps a registry of named shaders and the state of the loaded shader group in globals.
 * LoadShaderGroup gives each context source of the group a change bit and each shader a mask of
 * the bits it depends on. SetShaderBlock or SetActiveShader then picks the active shaders,
 * FlushActiveShaderList accepts that list, and FlushActiveShaderContexts reloads the contexts
 * whose sources have changed. A group has to be loaded before a block can be turned into shaders.
 */
#include "ZL_ShaderManager.h"

#include "ZL_Shader.h"
#include "ZL_ShaderContextSource.h"
#include "ZL_ShaderGroup.h"

#include <algorithm>
#include <vector>

namespace zlShaderManagerState
{
constinit zlShaderGroup* g_currentShaderGroup = nullptr;
constinit uint32_t g_currentShaderBlock = zlShaderBlock::c_none;
constinit zlShaderContextSourceBase* g_loadedSourceArray[c_maxSources] = {};
constinit int g_loadedSourceCount = 0;
constinit zlShader* g_loadedShaderArray[c_maxLoadedShaders] = {};
constinit int g_loadedShaderCount = 0;
// One entry longer than the limit, so that a full list still ends in null.
constinit zlShader* g_activeShaderArray[c_maxActiveShaders + 1] = {};
constinit int g_activeShaderCount = 0;
// Cleared whenever the active list changes and set again by FlushActiveShaderList.
constinit bool g_isShaderJumpTableValid = false;
constinit uint32_t g_activeShaderSources = 0;
}  // namespace zlShaderManagerState

using namespace zlShaderManagerState;

zlShaderManager* zlShaderManager::s_instance = nullptr;
constinit std::unique_ptr<zlShaderManager::Registry> zlShaderManager::s_data;

namespace
{
constexpr uint32_t c_allSources = 0xFFFFFFFF;

void ClearActiveShaders()
{
    std::fill(std::begin(g_activeShaderArray), std::end(g_activeShaderArray), nullptr);
    g_activeShaderCount = 0;
    g_currentShaderBlock = zlShaderBlock::c_none;
    g_isShaderJumpTableValid = false;
}

/// Shifts are done in 64 bits: the slots of shaders 5 and 6 lie past the block's 32 bits.
int SlotOfActiveShader(uint32_t block, int activeIndex)
{
    // A shift of 32 or more on a 32-bit value would be undefined. Widened, the bits past the
    // block's end simply read as 0.
    const int shift = zlShaderBlock::c_firstIndexShift + zlShaderBlock::c_indexBits * activeIndex;
    return static_cast<int>((uint64_t{block} >> shift) & zlShaderBlock::c_indexMask);
}
}  // namespace

zlShaderManager::zlShaderManager()
{
    s_instance = this;
    s_data = std::make_unique<Registry>();
    g_currentShaderBlock = zlShaderBlock::c_none;
}

zlShaderManager::~zlShaderManager()
{
    if (s_data)
    {
        // Gives back the reference RegisterShader took on each entry.
        for (auto& [name, shader] : *s_data)
        {
            shader->RemoveReference();
        }
    }
    s_data.reset();
    s_instance = nullptr;

    // The group and its sources go with the device that made them: nothing loaded may point at them now.
    std::fill(std::begin(g_loadedSourceArray), std::end(g_loadedSourceArray), nullptr);
    std::fill(std::begin(g_loadedShaderArray), std::end(g_loadedShaderArray), nullptr);
    g_loadedSourceCount = 0;
    g_loadedShaderCount = 0;
    g_currentShaderGroup = nullptr;
    ClearActiveShaders();
}

void zlShaderManager::RegisterShader(const char* name, zlShader* shader)
{
    if (!s_data || name == nullptr || shader == nullptr)
    {
        return;
    }
    // The first shader under a name stays: a duplicate is ignored and gains no reference, so its
    // caller remains responsible for it.
    const auto [entry, isNew] = s_data->try_emplace(nuxString(name), shader);
    if (isNew)
    {
        shader->AddReference();
    }
}

zlShader* zlShaderManager::GetShader(const char* name)
{
    if (!s_data || name == nullptr)
    {
        return nullptr;
    }
    const auto entry = s_data->find(nuxString(name));
    // No reference is added for the caller.
    return entry == s_data->end() ? nullptr : entry->second;
}

void zlShaderManager::LoadShaderGroup(zlShaderGroup& group)
{
    if (g_currentShaderGroup != nullptr)
    {
        // The outgoing sources lose their bits before new ones are handed out, so they must still
        // be alive when the next group is loaded.
        for (int index = 0; index < g_loadedSourceCount; ++index)
        {
            g_loadedSourceArray[index]->SetChangeBit(0);
        }
    }
    std::fill(std::begin(g_loadedSourceArray), std::end(g_loadedSourceArray), nullptr);
    std::fill(std::begin(g_loadedShaderArray), std::end(g_loadedShaderArray), nullptr);
    ClearActiveShaders();
    g_currentShaderGroup = &group;

    // Sources are numbered in the order the group first names them, so that runs repeat.
    std::vector<zlShaderContextSourceBase*> sources;
    for (int slot = 0; slot < group.GetShaderCount(); ++slot)
    {
        zlShader* shader = group.GetShader(slot);
        g_loadedShaderArray[slot] = shader;
        for (zlShaderContextSourceBase* source : shader->GetContextSources())
        {
            if (std::find(sources.begin(), sources.end(), source) == sources.end())
            {
                sources.push_back(source);
            }
        }
    }
    g_loadedShaderCount = group.GetShaderCount();
    g_loadedSourceCount = std::min(static_cast<int>(sources.size()), c_maxSources);

    // Sources beyond the limit get 0 and so add nothing to a mask. If shader 0 uses sources A and
    // B and shader 1 uses B and C, the bits are 1, 2 and 4 and the masks become 3 and 6.
    for (size_t index = 0; index < sources.size(); ++index)
    {
        const bool hasBit = index < static_cast<size_t>(c_maxSources);
        sources[index]->SetChangeBit(hasBit ? uint32_t{1} << index : 0);
        if (hasBit)
        {
            g_loadedSourceArray[index] = sources[index];
        }
    }
    // Needs the finished bits, so it can't be merged into the collecting loop above. The mask is
    // stored in the shader itself; one that belongs to several groups carries the mask of the
    // group loaded last.
    for (int slot = 0; slot < group.GetShaderCount(); ++slot)
    {
        zlShader* shader = group.GetShader(slot);
        uint32_t mask = 0;
        for (const zlShaderContextSourceBase* source : shader->GetContextSources())
        {
            mask |= source->GetChangeBit();
        }
        shader->SetSourceMask(mask);
    }
    g_shaderSourceChanges = c_allSources;
    g_isShaderJumpTableValid = false;
}

// Unpacks a block, with the count in its low bits and a group slot for each active shader above
// them. Without a loaded group the entries are null, though the count is still taken from the
// block.
void zlShaderManager::SetShaderBlock(unsigned block)
{
    const int count = static_cast<int>(block & zlShaderBlock::c_countMask);
    g_activeShaderCount = count;
    g_currentShaderBlock = zlShaderBlock::c_none;
    for (int index = 0; index < count; ++index)
    {
        const int slot = SlotOfActiveShader(block, index);
        g_activeShaderArray[index] = g_currentShaderGroup ? g_currentShaderGroup->GetShader(slot) : nullptr;
    }
    g_activeShaderArray[count] = nullptr;
    g_isShaderJumpTableValid = false;
}

// Rebuilds the block from the active list, the reverse of SetShaderBlock, instead of reading
// g_currentShaderBlock. The result is narrowed to 32 bits on return.
unsigned zlShaderManager::GetShaderBlock()
{
    uint64_t block = static_cast<uint64_t>(g_activeShaderCount);
    for (int index = 0; index < g_activeShaderCount; ++index)
    {
        const int slot =
            g_currentShaderGroup == nullptr
                ? 0
                : FindIndexInArray<zlShader*>(g_currentShaderGroup->GetShaders(),
                                              g_currentShaderGroup->GetShaderCount(), g_activeShaderArray[index]);
        const int shift = zlShaderBlock::c_firstIndexShift + zlShaderBlock::c_indexBits * index;
        block |= static_cast<uint64_t>(slot) << shift;
    }
    return static_cast<unsigned>(block);
}

void zlShaderManager::SetActiveShader(int slot, zlShader* shader)
{
    if (slot < 0 || slot >= c_maxActiveShaders)
    {
        return;
    }
    g_activeShaderArray[slot] = shader;
    g_currentShaderBlock = zlShaderBlock::c_none;
    g_activeShaderCount = c_maxActiveShaders;
    // The count runs to the first gap. With shaders in slots 0 to 2, clearing slot 1 leaves a
    // count of 1 while slot 2 keeps its shader; filling slot 1 again brings it back to 3.
    for (int index = 0; index < c_maxActiveShaders; ++index)
    {
        if (g_activeShaderArray[index] == nullptr)
        {
            g_activeShaderCount = index;
            break;
        }
    }
    g_isShaderJumpTableValid = false;
}

zlShader* zlShaderManager::GetActiveShader(int slot)
{
    // The upper bound takes in the closing entry, so a caller can read on until it meets null.
    return slot >= 0 && slot <= c_maxActiveShaders ? g_activeShaderArray[slot] : nullptr;
}

void zlShaderManager::FlushActiveShaderList()
{
    g_activeShaderSources = 0;
    for (int index = 0; index < g_activeShaderCount; ++index)
    {
        if (const zlShader* shader = g_activeShaderArray[index])
        {
            g_activeShaderSources |= shader->GetSourceMask();
        }
    }
    g_isShaderJumpTableValid = true;
    // A newly active shader may depend on sources that haven't changed lately, so everything is
    // marked as changed. Call this before FlushActiveShaderContexts once the list has been
    // altered.
    g_shaderSourceChanges = c_allSources;
}

void zlShaderManager::FlushActiveShaderContexts()
{
    for (int index = 0; index < g_activeShaderCount; ++index)
    {
        zlShader* shader = g_activeShaderArray[index];
        // A mask of 6 meets a change of 4 and reloads; a mask of 3 doesn't.
        if (shader != nullptr && (shader->GetSourceMask() & g_shaderSourceChanges) != 0)
        {
            shader->LoadContext();
        }
    }
    // This also drops changes that only inactive shaders care about; the full mark set by
    // FlushActiveShaderList makes up for it when they become active.
    g_shaderSourceChanges = 0;
}
