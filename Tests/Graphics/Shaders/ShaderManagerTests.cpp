/*
 * Checks how the shader manager turns a packed block into a list of active shaders and reloads
 * only the contexts whose sources changed. The fixture registers eight shaders and adds them to a
 * group. A test loads that group, activates shaders by block or by slot, and then flushes the list
 * before the contexts. Each context load adds the shader's name to a shared log, so the log shows
 * what was reloaded and in which order.
 */
#include "ZL_Shader.h"
#include "ZL_ShaderContextSource.h"
#include "ZL_ShaderGroup.h"
#include "ZL_ShaderManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
/// A shader that writes its context loads into a shared log.
class LoggingShader : public zlShader
{
public:
    LoggingShader(std::vector<std::string>& log, const char* name) : m_log(log) { SetName(name); }
    void LoadContext() override { m_log.push_back(GetName().c_str()); }

private:
    std::vector<std::string>& m_log;
};

// Registers nothing by itself, so the only names known are those the fixture adds.
class TestShaderManager : public zlShaderManager
{
public:
    void RegisterShaders() override {}
};

/// A manager and a group of eight shaders, each registered under its name.
class ShaderFramework : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Shaders are added in order, so the one at index n fills slot n of the group, which the
        // tests rely on.
        for (int index = 0; index < 8; ++index)
        {
            auto* shader = new LoggingShader(m_log, ("shader" + std::to_string(index)).c_str());
            m_shaders.push_back(shader);
            zlShaderManager::RegisterShader(shader->GetName().c_str(), shader);
            m_group.AddShader(shader);
        }
    }

    // Declared first and so destroyed last, as the shaders hold a reference to it.
    std::vector<std::string> m_log;
    TestShaderManager m_manager;
    std::vector<zlShader*> m_shaders;
    zlShaderGroup m_group;
};
}  // namespace

TEST_F(ShaderFramework, ABlockNamesActiveShadersByTheirSlots)
{
    zlShaderManager::LoadShaderGroup(m_group);
    // The low three bits hold the count and each slot takes six bits above them: 42 is 2 in the
    // low bits, then 42 >> 3 = 5, then 0.
    constexpr unsigned block = 0x2A;  // two shaders: slots 5 and 0
    zlShaderManager::SetShaderBlock(block);
    EXPECT_EQ(zlShaderManagerState::g_activeShaderCount, 2);
    EXPECT_EQ(zlShaderManager::GetActiveShader(0), m_shaders[5]);
    EXPECT_EQ(zlShaderManager::GetActiveShader(1), m_shaders[0]);
    EXPECT_EQ(zlShaderManager::GetActiveShader(2), nullptr);
    EXPECT_EQ(zlShaderManager::GetShaderBlock(), block);

    // Seven shaders: the last two slots lie past bit 31 and read as slot 0.
    const unsigned seven = 7 | (1u << 3) | (2u << 9) | (3u << 15) | (4u << 21) | (7u << 27);
    // Slots start at bits 3, 9, 15, 21 and 27, so the fifth has only five bits left, enough for 7.
    // The sixth and seventh would start at bits 33 and 39.
    zlShaderManager::SetShaderBlock(seven);
    EXPECT_EQ(zlShaderManager::GetActiveShader(4), m_shaders[7]);
    EXPECT_EQ(zlShaderManager::GetActiveShader(5), m_shaders[0]);
    EXPECT_EQ(zlShaderManager::GetActiveShader(6), m_shaders[0]);

    zlShaderManager::SetShaderBlock(0);
    EXPECT_EQ(zlShaderManagerState::g_activeShaderCount, 0);
    EXPECT_EQ(zlShaderManager::GetActiveShader(0), nullptr);
}

TEST_F(ShaderFramework, SetActiveShaderCountsUpToTheFirstGap)
{
    zlShaderManager::LoadShaderGroup(m_group);
    zlShaderManager::SetActiveShader(0, m_shaders[3]);
    EXPECT_EQ(zlShaderManagerState::g_activeShaderCount, 1);
    // Slot 1 is still empty, so the shader in slot 2 is stored but not counted; filling slot 1
    // brings both in at once.
    zlShaderManager::SetActiveShader(2, m_shaders[4]);
    EXPECT_EQ(zlShaderManagerState::g_activeShaderCount, 1);
    zlShaderManager::SetActiveShader(1, m_shaders[4]);
    EXPECT_EQ(zlShaderManagerState::g_activeShaderCount, 3);
    // A list put together by hand matches no packed block, so the current block is none.
    EXPECT_EQ(zlShaderManagerState::g_currentShaderBlock, zlShaderBlock::c_none);
}

TEST_F(ShaderFramework, SharedSourcesShareOneBitAndOnlyChangedOnesReload)
{
    zlShaderContextSourceBase texture;
    zlShaderContextSourceBase colour;
    // Sources are attached before the group is loaded, because loading hands out the bits: 0x1 to
    // the texture, met first, and 0x2 to the colour.
    m_shaders[0]->AddContextSource(&texture);
    m_shaders[1]->AddContextSource(&texture);
    m_shaders[1]->AddContextSource(&colour);
    zlShaderManager::LoadShaderGroup(m_group);
    EXPECT_EQ(texture.GetChangeBit(), 0x1u);
    EXPECT_EQ(colour.GetChangeBit(), 0x2u);
    EXPECT_EQ(m_shaders[0]->GetSourceMask(), 0x1u);
    EXPECT_EQ(m_shaders[1]->GetSourceMask(), 0x3u);
    EXPECT_EQ(zlShaderManagerState::g_loadedSourceCount, 2);

    // Two shaders, slots 0 and 1. Their masks 0x1 and 0x3 combine to 0x3 when the list is flushed.
    zlShaderManager::SetShaderBlock(2 | (0u << 3) | (1u << 9));
    zlShaderManager::FlushActiveShaderList();
    EXPECT_EQ(zlShaderManagerState::g_activeShaderSources, 0x3u);
    zlShaderManager::FlushActiveShaderContexts();
    EXPECT_EQ(m_log, (std::vector<std::string>{"shader0", "shader1"}));

    m_log.clear();
    // The first flush used up the changes, so a second one with nothing marked loads nothing.
    zlShaderManager::FlushActiveShaderContexts();
    EXPECT_TRUE(m_log.empty());

    // Only the second shader's mask, 0x3, holds the colour's bit 0x2; the first, with 0x1, is left
    // alone.
    colour.MarkChanged();
    zlShaderManager::FlushActiveShaderContexts();
    EXPECT_EQ(m_log, (std::vector<std::string>{"shader1"}));
}

TEST_F(ShaderFramework, LoadingAGroupClearsTheActiveList)
{
    zlShaderManager::LoadShaderGroup(m_group);
    zlShaderManager::SetShaderBlock(0x2A);
    // Written straight into the state, so that the reset to none has a value to clear.
    zlShaderManagerState::g_currentShaderBlock = 0x2A;
    zlShaderManager::LoadShaderGroup(m_group);
    EXPECT_EQ(zlShaderManagerState::g_activeShaderCount, 0);
    EXPECT_EQ(zlShaderManagerState::g_currentShaderBlock, zlShaderBlock::c_none);
    zlShaderManager::FlushActiveShaderList();
    zlShaderManager::FlushActiveShaderContexts();
    EXPECT_TRUE(m_log.empty());
}

TEST_F(ShaderFramework, NamesAreTakenOnceWithoutRegardToCase)
{
    auto* late = new LoggingShader(m_log, "late");
    // The name differs from shader3 only in case, so it counts as taken. The refused shader gets
    // no reference and stays the test's to delete.
    zlShaderManager::RegisterShader("SHADER3", late);
    EXPECT_EQ(late->GetReferenceCount(), 0);
    EXPECT_EQ(zlShaderManager::GetShader("Shader3"), m_shaders[3]);
    EXPECT_EQ(zlShaderManager::GetShader("shader3"), m_shaders[3]);
    EXPECT_EQ(zlShaderManager::GetShader("missing"), nullptr);
    EXPECT_EQ(m_shaders[3]->GetReferenceCount(), 1);
    delete late;
}
