/*
 * Checks how dictionaries are read, registered, looked up and written. LoadDictionary goes through
 * the shared manager, which also loads includes and then finds prototypes by type name across all
 * its dictionaries; tests that need one dictionary on its own call Read on a local tlDictionary
 * instead. Files are placed on the test disc first, mostly as text, and one is built call by call
 * in binary to hold a keyword that the reader does not know.
 */
#include "TL_Dictionary.h"
#include "QL_TestStreams.h"
#include "TL_DataFactory.h"
#include "TL_DictionaryManager.h"
#include "TL_FatalLog.h"
#include "TL_Object.h"

#include "QL_Directory.h"
#include "TestDisc.h"

#include <gtest/gtest.h>

namespace
{
class Dictionary : public DiscTest
{
protected:
    void TearDown() override
    {
        // The manager's dictionaries outlive a test body, and one left behind would be returned
        // for any later file with the same base name.
        tlDictionaryManager::Shutdown();
        DiscTest::TearDown();
    }
};

// A dictionary as a person writes it: a base type, a type that extends it, and one with every kind of hint.
const char c_monsters[] = R"tmd(3521
~IncludedFiles
{
}

~Dictionary
{
    ~Monster
    {
        Float "True" "Speed" 2.5 "Slider(0,10)"
        Enum "False" "Mood" "Calm" "[Calm,Angry]"
        Flag "False" "Senses" "Sight,Smell" "[Sight,Hearing,Smell]"
        String "False" "Name" "Monster" ""
        Link "False" "Target" ""
    }
    ~Orc
    {
        :Monster
        Integer "False" "Teeth" 12 ""
        Point "False" "Home" 1 2 3 "Radius"
    }
}
)tmd";
}  // namespace

// Loads one file and reads everything through Orc, so that inherited and own data are checked
// alike, along with how the path is split: a base name without extension, an extension with its
// dot, and an absolute folder with a closing slash.
TEST_F(Dictionary, AHandWrittenTextDictionaryLoads)
{
    m_disc.Write("Data/Monsters.tmd", c_monsters);
    tlDictionary* dictionary = tlDictionaryManager::LoadDictionary("Data/Monsters.tmd");
    ASSERT_NE(dictionary, nullptr);
    EXPECT_EQ(dictionary->GetFileName().compare("Monsters"), 0);
    EXPECT_EQ(dictionary->GetFileExtension().compare(".tmd"), 0);
    EXPECT_EQ(dictionary->GetAbsoluteDirectoryName().compare("/Data/"), 0);

    tlObject* orc = tlDictionaryManager::GetObject("Orc");
    ASSERT_NE(orc, nullptr);
    EXPECT_EQ(orc->GetParent(), dictionary->GetObject("Monster"));
    EXPECT_TRUE(orc->IsOfType("Monster"));
    EXPECT_EQ(orc->GetData("Teeth")->GetDataLong(), 12);
    EXPECT_EQ(orc->GetData("Home")->GetDataVector().z, 3.0f);
    EXPECT_TRUE(orc->GetData("Home")->GetHint().IsRadius());
    EXPECT_EQ(orc->GetData("Speed")->GetDataFloat(), 2.5f);
    // The flag is the first quoted word of the entry, "True" for Speed alone.
    EXPECT_TRUE(orc->GetData("Speed")->GetHintHolder()->GetFlag());
    EXPECT_EQ(orc->GetData("Speed")->GetHint().GetRangeMaximum(), 10.0f);
    // An enum is stored as the position of its name in the hint's list, so Calm in [Calm,Angry] is
    // 0.
    EXPECT_EQ(orc->GetData("Mood")->GetDataEnum(), 0);
    // Each name in the hint stands for one bit, in order: Sight 1, Hearing 2, Smell 4. Sight and
    // Smell together give 5.
    EXPECT_EQ(orc->GetData("Senses")->GetDataFlag(), 5u);
    EXPECT_EQ(orc->GetData("Name")->GetDataString().compare("Monster"), 0);
    EXPECT_EQ(orc->GetData("Target")->GetDataLink(), nullptr);
    EXPECT_TRUE(orc->GetData("Teeth")->IsDefault());

    EXPECT_EQ(dictionary->GetFirstObject(), dictionary->GetObject("Monster"));
    EXPECT_EQ(dictionary->GetNextObject(), orc);
    EXPECT_EQ(dictionary->GetNextObject(), nullptr);
    EXPECT_EQ(dictionary->GetNextObject(), nullptr);
}

TEST_F(Dictionary, IsLoadedOnceByItsBaseNameAndAgainOnceRemoved)
{
    m_disc.Write("a/Items.tmd", "3521\n~IncludedFiles\n{\n}\n~Dictionary\n{\n~Sword\n{\n}\n}\n");
    m_disc.Write("Data/Monsters.tmd", c_monsters);
    // Both ways of removing must leave the same state, so the whole sequence runs once for each.
    for (void (*remove)() : {&tlDictionaryManager::Shutdown, &tlDictionaryManager::RemoveAllDictionaries})
    {
        tlDictionary* first = tlDictionaryManager::LoadDictionary("a/Items.tmd");
        // There is no such file on the disc. Folder, extension and case are ignored in the lookup,
        // so "b/items.bmd" is answered with the Items already loaded.
        EXPECT_EQ(tlDictionaryManager::LoadDictionary("b/items.bmd"), first);
        EXPECT_EQ(tlDictionaryManager::GetDictionary("ITEMS"), first);
        EXPECT_NE(tlDictionaryManager::GetObject("Sword"), nullptr);
        ASSERT_NE(tlDictionaryManager::LoadDictionary("Data/Monsters.tmd"), nullptr);  // prototypes with parents
        EXPECT_EQ(tlDictionaryManager::GetDictionaries().size(), 2u);

        remove();
        EXPECT_TRUE(tlDictionaryManager::GetDictionaries().empty());
        EXPECT_EQ(tlDictionaryManager::GetObject("Sword"), nullptr);
        EXPECT_EQ(tlDictionaryManager::GetObject("Orc"), nullptr);
        EXPECT_EQ(tlDictionaryManager::GetDictionary("Items"), nullptr);
        // The file is read afresh after removal; a stale registration would show up here as a
        // missing Sword.
        EXPECT_NE(tlDictionaryManager::LoadDictionary("a/Items.tmd")->GetObject("Sword"), nullptr);
        // Items has just been loaded again, so it is cleared for the next pass to start empty.
        tlDictionaryManager::Shutdown();
    }
}

TEST_F(Dictionary, IncludesLoadRelativeToTheirDictionaryAndOnce)
{
    const std::string header = "3521\n~IncludedFiles\n{\n";
    const std::string footer = "}\n";
    m_disc.Write("Base/Creatures.tmd",
                 header + "}\n~Dictionary\n{\n~Creature\n{\nFloat \"False\" \"Size\" 1 \"\"\n}\n}\n");
    // The path is taken from the folder of the including file, so from Base/Sub this leads to
    // Base/Creatures.tmd.
    m_disc.Write("Base/Sub/Birds.tmd", header + "\"../Creatures.tmd\"\n}\n~Dictionary\n{\n~Bird\n{\n:Creature\n}\n}\n");
    m_disc.Write("Base/Sub/Fish.tmd",
                 header + "\"../Creatures.tmd\"\n\"Fish.tmd\"\n}\n~Dictionary\n{\n~Fish\n{\n:Creature\n}\n}\n");
    tlDictionaryManager::LoadDictionary("Base/Sub/Birds.tmd");
    tlDictionaryManager::LoadDictionary("Base/Sub/Fish.tmd");  // includes itself too

    const tlDictionaryManager::Dictionaries& loaded = tlDictionaryManager::GetDictionaries();
    // Three, although Creatures is asked for twice and Fish also by itself: a name already known
    // is not loaded again, which also ends the circle of a file that includes itself.
    ASSERT_EQ(loaded.size(), 3u);
    // An include takes its place before the dictionary that names it, so Creatures comes ahead of
    // Birds even though Birds was requested first.
    EXPECT_EQ(loaded[0]->GetFileName().compare("Creatures"), 0);
    EXPECT_EQ(loaded[1]->GetFileName().compare("Birds"), 0);
    EXPECT_EQ(loaded[2]->GetFileName().compare("Fish"), 0);
    EXPECT_EQ(tlDictionaryManager::GetObject("Fish")->GetParent(), tlDictionaryManager::GetObject("Creature"));
    EXPECT_EQ(tlDictionaryManager::GetObject("Bird")->GetData("Size")->GetDataFloat(), 1.0f);
}

// Order matters to the reader, which needs a parent before the child that names it. Being belongs
// to the included dictionary, so Game writes the include and not the type.
TEST_F(Dictionary, WritesParentsFirstAndListsEachIncludeOnce)
{
    m_disc.Write("Lib/Base.tmd", "3521\n~IncludedFiles\n{\n}\n~Dictionary\n{\n~Being\n{\n}\n}\n");
    m_disc.Write("Game.tmd", std::string("3521\n~IncludedFiles\n{\n\"Lib/Base.tmd\"\n}\n~Dictionary\n{\n") +
                                 "~Monster\n{\n:Being\n}\n~Beast\n{\n:Monster\n}\n}\n");
    tlDictionary* game = tlDictionaryManager::LoadDictionary("Game.tmd");
    ASSERT_NE(game->GetObject("Beast"), nullptr);
    ASSERT_EQ(game->GetObject("Beast")->GetParent(), game->GetObject("Monster"));

    // Names are stored as plain characters in binary too, so the same searches work on both forms.
    for (const bool binary : {false, true})
    {
        const std::string written =
            qlTestWritten(binary, [game](qlSerialiser& serialiser) { EXPECT_TRUE(game->SerialiseData(serialiser)); });
        EXPECT_LT(written.find("~Monster"), written.find("~Beast"));  // the parent first, though it sorts later
        const size_t include = written.find("Lib/Base.tmd");
        EXPECT_NE(include, std::string::npos);
        EXPECT_EQ(written.find("Lib/Base.tmd", include + 1), std::string::npos);
        EXPECT_EQ(written.find("~Being"), std::string::npos);  // the included dictionary's own
    }
}

TEST_F(Dictionary, FailuresLeaveTheDictionaryRegistered)
{
    tlFatalLog log;
    tlDictionary* unknown = tlDictionaryManager::LoadDictionary("Data/Monsters.xyz");
    // The extension is refused before the name is stored, so the dictionary comes back without
    // one; it is still an object and not null.
    EXPECT_EQ(unknown->GetFileName().length(), 0u);
    EXPECT_EQ(log.Take(), std::vector<std::string>{"[Tapsel] tlDictionary::Read(): Unknown file extension \".xyz\" "
                                                   "for file Data/Monsters.xyz\n"});
    EXPECT_EQ(qlDirectory::Get().compare("/"), 0);

    m_disc.Write("Old.tmd", "3520\n~IncludedFiles\n{\n}\n~Dictionary\n{\n~Sword\n{\n}\n}\n");
    tlDictionary old;
    EXPECT_FALSE(old.Read("Old.tmd"));
    EXPECT_EQ(old.GetObject("Sword"), nullptr);
    // Here the name is already set when the version 3520 is found to be wrong, so it stays
    // although no type was read.
    EXPECT_EQ(old.GetFileName().compare("Old"), 0);

    tlDictionary missing;
    EXPECT_FALSE(missing.Read("Missing.tmd"));
    EXPECT_EQ(qlDirectory::Get().compare("/"), 0);
}

TEST_F(Dictionary, AnUnknownKeywordInBinaryGivesUpTheRestOfItsTypeOnly)
{
    // Binary entries carry no lengths, so after a keyword without a factory the rest of its block cannot be found.
    const std::string bytes = qlTestWritten(true, [](qlSerialiser& serialiser) {
        // Serialise takes its argument by reference, since the same call reads and writes, so the
        // constant is copied into a variable first.
        uint32_t version = tlDictionary::c_version;
        serialiser.Serialise(version);
        // The calls follow the layout of the text form: version, an empty block of includes, then
        // the dictionary block with one inner block for each type.
        serialiser.BeginBlock(tlDictionary::c_includeHeader, nullptr);
        serialiser.EndBlock(qlSerialiser::c_defaultComment);
        serialiser.BeginBlock(tlDictionary::c_blockHeader, nullptr);
        serialiser.BeginBlock("Tool", nullptr);
        tlFloatData weight;
        weight.SetLabel("Weight");
        weight.SerialiseDictionaryData(serialiser);
        // Gadget stands where the keyword of an entry is expected, followed by a bare number.
        // Nothing tells the reader how long that entry is.
        nuxString unknown("Gadget");
        serialiser.Word(unknown);
        int value = 7;
        serialiser.Serialise(value);
        tlFloatData later;
        later.SetLabel("Later");
        later.SerialiseDictionaryData(serialiser);
        serialiser.EndBlock(qlSerialiser::c_defaultComment);
        serialiser.BeginBlock("Box", nullptr);
        tlLongData size;
        size.SetLabel("Size");
        size.SerialiseDictionaryData(serialiser);
        serialiser.EndBlock(qlSerialiser::c_defaultComment);
        serialiser.EndBlock(qlSerialiser::c_defaultComment);
    });
    m_disc.Write("Tools.bmd", bytes);
    tlDictionary tools;
    EXPECT_TRUE(tools.Read("Tools.bmd"));
    ASSERT_NE(tools.GetObject("Tool"), nullptr);
    EXPECT_NE(tools.GetObject("Tool")->GetData("Weight"), nullptr);
    // Later is well formed but comes after Gadget in the same block, so it is lost with the rest
    // of Tool, while Weight before it is kept.
    EXPECT_EQ(tools.GetObject("Tool")->GetData("Later"), nullptr);
    ASSERT_NE(tools.GetObject("Box"), nullptr);
    // Reading goes on with the next type, so Box is complete and Read as a whole still succeeds.
    EXPECT_NE(tools.GetObject("Box")->GetData("Size"), nullptr);
}

// Base is defined twice, with Child in between. Child is tied to the object that bore the name
// when it was read, not to the name.
TEST_F(Dictionary, ALaterBlockOfATypeReplacesItButItsChildrenKeepIt)
{
    m_disc.Write("Twice.tmd",
                 "3521\n~IncludedFiles\n{\n}\n~Dictionary\n{\n~Base\n{\nInteger \"False\" \"Old\" 1 \"\"\n}\n"
                 "~Child\n{\n:Base\n}\n~Base\n{\nInteger \"False\" \"New\" 2 \"\"\n}\n}\n");
    tlDictionary twice;
    EXPECT_TRUE(twice.Read("Twice.tmd"));
    // By name only the second Base is reached, the one with New.
    EXPECT_NE(twice.GetObject("Base")->GetData("New"), nullptr);
    EXPECT_NE(twice.GetObject("Child")->GetData("Old"), nullptr);  // the first Base, deleted with the dictionary
}
