#pragma once

#include "FontTestSupport.h"
#include "PE_Descriptions.h"
#include "PE_Screen.h"
#include "PE_System.h"
#include "PE_TestItems.h"
#include "QL_Serialiser.h"
#include "QL_TestStreams.h"
#include "TestDisc.h"
#include "ZLX_FontManager.h"

#include <memory>
#include <string>

/// A disc, the font manager reading its "fonts" folder, a texture archive of sized textures, and a system with
/// the library's screens and items and the game's menu entry. The font cache is emptied afterwards.
class peSystemTest : public DiscTest
{
protected:
    void SetUp() override { zlxFontManager::Startup("fonts", false); }

    void TearDown() override
    {
        m_system.reset();
        zlxFontManager::Shutdown();
        zlxFontManager::Startup("", false);
        DiscTest::TearDown();
    }

    /// A new system read from `description`; false when the stream did not stay good.
    bool Load(const std::string& description, bool binary = false)
    {
        m_system = std::make_unique<peSystem>(&m_itemFactory, &m_screenFactory);
        const std::unique_ptr<qlStream> stream = qlTestInput(binary, description);
        qlSerialiser serialiser(stream.get());
        return m_system->LoadFromSerialiser(serialiser);
    }

    /// The system written in one form.
    std::string Written(bool binary)
    {
        return qlTestWritten(binary, [this](qlSerialiser& serialiser) { m_system->WriteToSerialiser(serialiser); });
    }

    peScreen& Screen(const char* name)
    {
        static peScreen missing;  // stands in for a screen that failed to load, so that the test goes on
        peScreen* screen = m_system->GetScreen(name);
        EXPECT_NE(screen, nullptr) << name;
        return screen != nullptr ? *screen : missing;
    }

    template <class Item = peItemText>
    Item& ItemOf(const char* screen, const char* name)
    {
        auto* item = dynamic_cast<Item*>(Screen(screen).GetItem(name));
        EXPECT_NE(item, nullptr) << screen << "." << name;
        static Item missing;
        return item != nullptr ? *item : missing;
    }

    SizedTextureArchive m_archive;
    peTestItemFactory m_itemFactory;
    peScreenFactory m_screenFactory;
    std::unique_ptr<peSystem> m_system;
};
