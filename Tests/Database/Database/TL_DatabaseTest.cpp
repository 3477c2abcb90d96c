/*
 * Runs tlDatabase through whole round trips: files in text and binary form are put on a test disc,
 * opened flattened or not, changed, saved and read back. Instances are made from prototypes in
 * dictionaries, so a test normally writes a .tmd file before it opens or fills a database. Loaded
 * dictionaries belong to tlDictionaryManager, which all databases share, and stay loaded until it
 * is shut down. Where messages are checked, a tlFatalLog is in place before the calls that report.
 * Apart from values and links, the tests watch ids, ownership of objects, and the current
 * directory after an open.
 */
#include "TL_Database.h"
#include "TL_DataFactory.h"
#include "TL_Dictionary.h"
#include "TL_DictionaryManager.h"
#include "TL_FatalLog.h"
#include "TL_Object.h"
#include "TL_RandomTypes.h"

#include "QL_Directory.h"
#include "QL_PythonZip.h"
#include "QL_TestStreams.h"
#include "QL_ZipArchive.h"
#include "QL_ZipFileDirectory.h"
#include "TestDisc.h"

#include <gtest/gtest.h>

namespace
{
class Database : public DiscTest
{
protected:
    void TearDown() override
    {
        // A dictionary is looked up by its base name before it is read. If one stayed loaded, the
        // next test's "Types.tmd" would be answered with the old one and its own file never
        // opened.
        tlDictionaryManager::Shutdown();
        DiscTest::TearDown();
    }

    /// The database written in one form.
    static std::string Saved(tlDatabase& database, bool binary)
    {
        qlTestOutput output(binary, 1 << 22);
        // Save gives the objects new ids, so the database passed in is changed and an id noted
        // before the call may be stale after it. EXPECT is used because the ASSERT macros of gtest
        // cannot stand in a function that returns a value.
        EXPECT_TRUE(database.Save(output.Stream()));
        // The string is built from the iterator pair, so zero bytes inside the binary form are
        // kept and do not end it early.
        const std::vector<unsigned char> bytes = output.Bytes();
        return std::string(bytes.begin(), bytes.end());
    }
};

// Orc extends Monster, so it answers to Speed, Target and Name as well as its own Teeth and
// Friends. The version follows the opening delimiter directly because it has to be the first thing
// in the file.
const char c_dictionary[] = R"tmd(3521
~IncludedFiles
{
}
~Dictionary
{
    ~Monster
    {
        Float "False" "Speed" 1 ""
        Link "False" "Target" ""
        String "False" "Name" "nobody" ""
    }
    ~Orc
    {
        :Monster
        Integer "False" "Teeth" 12 ""
        LinkArray "False" "Friends" 0 ""
    }
}
)tmd";

// The label "ObjectId:" takes sixteen columns, as the text form has labels. Orc 1 hunts monster 7 and is friends with
// both; monster 7 keeps every default.
const char c_database[] = R"tdb(3505
~IncludedFiles
{
    "Types.tmd"
}
~FileDictionary
{
    ~Monster
    {
        "Speed"
        "Target"
    }
    ~Orc
    {
        ":Monster"
        "Friends"
        "Teeth"
    }
}
~Instances
{
    ~Orc
    {
        ObjectId:       1
        NotDefault 4.5
        NotDefault 7
        NotDefault 2 1 7
        NotDefault 20
    }
    ~Monster
    {
        ObjectId:       7
        Default
        Default
    }
}
)tdb";
}  // namespace

// Values in an instance carry no labels; they are matched by position with the entry in
// ~FileDictionary, the parent's labels first. For Orc 1 that gives Speed 4.5, Target 7, Friends 2
// 1 7 (a count, then the ids) and Teeth 20. Name is in neither entry, so it keeps the dictionary's
// "nobody".
TEST_F(Database, AHandWrittenTextDatabaseLoadsBothWays)
{
    m_disc.Write("Level/Types.tmd", c_dictionary);
    m_disc.Write("Level/Things.tdb", c_database);
    for (const bool flatten : {false, true})
    {
        tlDatabase database;
        ASSERT_TRUE(database.Open("Level/Things.tdb", flatten, true));
        // The include "Types.tmd" is found in Level, beside the database, yet the current
        // directory must be the root again once Open returns.
        EXPECT_EQ(qlDirectory::Get().compare("/"), 0);
        tlObject* orc = database.GetObject(1);
        tlObject* monster = database.GetObject(7);
        ASSERT_NE(orc, nullptr);
        ASSERT_NE(monster, nullptr);
        // Only an unflattened instance keeps a parent object. GetData has to find inherited labels
        // in both cases, so the checks below are the same for both passes.
        EXPECT_EQ(orc->GetParent() != nullptr, !flatten);
        EXPECT_EQ(orc->GetData("Speed")->GetDataFloat(), 4.5f);
        EXPECT_EQ(orc->GetData("Teeth")->GetDataLong(), 20);
        // Orc 1 comes before monster 7 in the file, so id 7 cannot become a pointer until the
        // later block has been read.
        EXPECT_EQ(orc->GetData("Target")->GetDataLink(), monster);  // inherited, and bound either way
        EXPECT_EQ(orc->GetData("Friends")->GetDataLinkN(0), orc);
        EXPECT_EQ(orc->GetData("Friends")->GetDataLinkN(1), monster);
        EXPECT_STREQ(orc->GetData("Name")->GetDataString().c_str(), "nobody");
        EXPECT_EQ(monster->GetData("Speed")->GetDataFloat(), 1.0f);
        EXPECT_TRUE(monster->GetData("Speed")->IsDefault());

        // The database keeps the position of the walk between calls. GetFirstObject starts it
        // over, and GetNextObject goes on returning null once the end is reached.
        EXPECT_EQ(database.GetFirstObject(), orc);
        EXPECT_EQ(database.GetNextObject(), monster);
        EXPECT_EQ(database.GetNextObject(), nullptr);
        EXPECT_EQ(database.GetNextObject(), nullptr);

        // The instances are the database's own copies.
        EXPECT_NE(orc->GetData("Speed"), tlDictionaryManager::GetObject("Orc")->GetData("Speed"));
    }
}

// Both texts are pasted into Python raw strings in triple single quotes, so neither may contain
// three single quotes in a row.
TEST_F(Database, AnArchiveHoldsADatabaseAndItsDictionaryInAFolder)
{
    // Only the archive is on the disc, and the database names its dictionary from its own folder.
    m_disc.Write("DATA.ZIP", qlPythonZip(std::string("archive.writestr('Level/Types.tmd', r'''") + c_dictionary +
                                         "''')\narchive.writestr('Level/Things.tdb', r'''" + c_database + "''')"));
    const qlZipArchive archive("DATA.ZIP", nuxEmptyString);
    ASSERT_TRUE(archive.IsArchiveOpen());
    for (const bool belowCurrent : {false, true})
    {
        qlZipFileDirectory::GetDirectory()->UseCurrentPath(belowCurrent);
        tlDatabase database;
        ASSERT_TRUE(database.Open("Level/Things.tdb", false, true)) << belowCurrent;
        ASSERT_NE(database.GetObject(1), nullptr);
        EXPECT_EQ(database.GetObject(1)->GetData("Teeth")->GetDataLong(), 20);
        EXPECT_EQ(qlDirectory::Get().compare("/"), 0);
        // Without this the second pass would find Types already loaded and would not read it from
        // the archive. The database is still alive here, so its instances are destroyed after the
        // prototypes they were copied from.
        tlDictionaryManager::Shutdown();
    }
    // The loop ends with the setting on, and it belongs to a shared object that outlives this
    // test.
    qlZipFileDirectory::GetDirectory()->UseCurrentPath(false);
}

// Follows the ids through one edit. AddObject replaces the hand-set 3, 7 and 9 with 1, 2 and 3;
// removing the first leaves 2 and 3, and the loose object gets 4. Save then closes the gap, so the
// three become 1, 2 and 3, and lookups by id must follow at once.
TEST_F(Database, TheWriterRenumbersAndRebuildsItsMap)
{
    m_disc.Write("Types.tmd", c_dictionary);
    tlDictionaryManager::LoadDictionary("Types.tmd");
    tlDatabase database;
    tlObject* objects[3] = {};
    for (tlObject*& object : objects)
    {
        // Clone makes a separate object, so the prototype in the dictionary is untouched by the
        // ids and links set below. Ownership passes to the database with AddObject.
        object = tlDictionaryManager::GetObject("Orc")->Clone(tlCloneFlag_Flatten);
    }
    objects[0]->SetId(3);
    objects[1]->SetId(7);
    objects[2]->SetId(9);
    for (tlObject* object : objects)
    {
        // Ids of hand-numbered objects are kept by entering them through a read; here the next free id is used.
        database.AddObject(object);
    }
    ASSERT_EQ(objects[2]->GetId(), 3);
    // With true the database deletes the object too, so objects[0] dangles from here on and must
    // not be used again.
    database.RemoveObject(objects[0], true);
    objects[1]->GetData("Target")->SetDataLink(objects[2]);
    tlObject* loose = new tlObject;  // a type that no dictionary defines lists no include
    loose->SetTypeName("Loose");
    database.AddObject(loose);

    const std::string text = Saved(database, false);
    EXPECT_EQ(objects[1]->GetId(), 1);
    EXPECT_EQ(objects[2]->GetId(), 2);
    EXPECT_EQ(database.GetObject(1), objects[1]);
    EXPECT_EQ(database.GetObject(2), objects[2]);
    EXPECT_EQ(database.GetObject(3), loose);
    // The loose object had number 4 until the save, so the old entry has to be gone from the map.
    EXPECT_EQ(database.GetObject(4), nullptr);
    const std::string includes = text.substr(0, text.find("FileDictionary"));
    // Two quotation marks make one file name: both Orcs come from Types.tmd, which is listed once,
    // and the loose object adds nothing.
    EXPECT_EQ(std::count(includes.begin(), includes.end(), '"'), 2) << text;
    EXPECT_NE(includes.find("\"Types.tmd\""), std::string::npos) << text;
    EXPECT_NE(text.find("NotDefault 2"), std::string::npos) << text;  // the link under the new number

    // An instance that keeps every value writes its id and a marker per stored label.
    const size_t second = text.find("ObjectId:", text.find("ObjectId:") + 1);
    const std::string block = text.substr(second, text.find('}', second) - second);
    EXPECT_EQ(std::count(block.begin(), block.end(), '\n'), 3) << block;
    EXPECT_EQ(block.find("NotDefault"), std::string::npos) << block;
}

// A new id is one above the highest, so with 1 and 5 in use the next is 6 and the gap from 2 to 4
// stays open. Only when the highest possible id is taken does the search go back to the lowest
// free one.
TEST_F(Database, NewIdsFollowTheHighestAndNeverReuseOneInUse)
{
    m_disc.Write("Types.tmd", c_dictionary);
    // The blocks are written without indentation, which the text reader accepts as long as it has
    // no block to skip.
    m_disc.Write("Gaps.tdb", std::string("3505\n~IncludedFiles\n{\n\"Types.tmd\"\n}\n~FileDictionary\n{\n~Monster\n"
                                         "{\n}\n}\n~Instances\n{\n") +
                                 "~Monster\n{\nObjectId:       1\n}\n~Monster\n{\nObjectId:       5\n}\n}\n");
    tlDatabase database;
    ASSERT_TRUE(database.Open("Gaps.tdb", true, true));
    tlObject* added = new tlObject;
    database.AddObject(added);
    EXPECT_EQ(added->GetId(), 6);
    EXPECT_NE(database.GetObject(5), nullptr);
    EXPECT_NE(database.GetObject(5), added);

    // Past 65535 the lowest free id is taken.
    m_disc.Write("Top.tdb", std::string("3505\n~IncludedFiles\n{\n}\n~FileDictionary\n{\n~Monster\n{\n}\n}\n") +
                                "~Instances\n{\n~Monster\n{\nObjectId:       65535\n}\n}\n");
    tlDatabase top;
    // Top.tdb includes no dictionary. Its Monster finds a prototype only because the Types.tmd
    // loaded for Gaps.tdb is still in the manager.
    ASSERT_TRUE(top.Open("Top.tdb", true, true));
    tlObject* wrapped = new tlObject;
    top.AddObject(wrapped);
    EXPECT_EQ(wrapped->GetId(), 1);
    tlObject* next = new tlObject;
    top.AddObject(next);
    EXPECT_EQ(next->GetId(), 2);
    top.RemoveObject(next, false);
    EXPECT_EQ(top.GetObject(2), nullptr);
    // RemoveObject with false only detaches the object, so deleting it falls to the caller.
    delete next;
}

// Uses up every id, then adds one object more. The surplus object must not push out another,
// though it still belongs to the database, and a freed id must become usable again.
TEST_F(Database, AFullDatabaseKeepsAnObjectThatGetsNoId)
{
    tlDatabase full;
    // The counter is wider than an id, so it can go past the highest one and end the loop. A
    // 16-bit counter would wrap from 65535 to 0 and never stop.
    for (uint32_t id = 1; id <= tlDatabase::c_highestId; ++id)
    {
        full.AddObject(new tlObject);
    }
    tlObject* const last = full.GetObject(tlDatabase::c_highestId);
    ASSERT_NE(last, nullptr);

    tlFatalLog log;
    auto* extra = new tlObject;
    // Id 7 already belongs to an object from the loop. The failed add must not put extra in its
    // place in the map, which the check on GetObject(7) below confirms.
    extra->SetId(7);
    full.AddObject(extra);
    EXPECT_EQ(log.Take(), std::vector<std::string>{"[Tapsel] tlDatabase::AddObject(): No ObjectId is free\n"});
    EXPECT_EQ(full.GetObject(tlDatabase::c_highestId), last);
    EXPECT_NE(full.GetObject(7), extra);

    // It is still the database's, and can be taken back; a freed id is given again.
    full.RemoveObject(extra, false);
    delete extra;
    // Object 7 is still the one from the loop, since taking extra back left the map entry alone.
    // Deleting it makes 7 the one free id, so the next object can get no other.
    full.RemoveObject(full.GetObject(7), true);
    auto* again = new tlObject;
    full.AddObject(again);
    EXPECT_EQ(again->GetId(), 7);
    // Take empties the log as well as returning it, so this sees only what was reported after the
    // first Take.
    EXPECT_TRUE(log.Take().empty());
}

// Goes through the ways an open can fail: an unknown or empty extension, a file that is not there,
// and a wrong version. Each must return false with the current directory back at the root, and the
// database object must be usable again afterwards.
TEST_F(Database, FailedOpensReturnFalseAndLeaveTheDirectory)
{
    tlFatalLog log;
    tlDatabase database;
    EXPECT_FALSE(database.Open("Data/level1.xyz", false, true));
    EXPECT_FALSE(database.Open("", false, true));
    EXPECT_EQ(log.Take(), (std::vector<std::string>{
                              "[Tapsel] tlDatabase::Open(): Unknown file extension \".xyz\" for file Data/level1.xyz\n",
                              "[Tapsel] tlDatabase::Open(): Unknown file extension \"\" for file \n"}));
    EXPECT_EQ(qlDirectory::Get().compare("/"), 0);

    // A file that does not open stays attached until Close.
    m_disc.Write("Data/Level1.TDB", c_database);
    EXPECT_FALSE(database.Open("Data/Missing.tdb", false, false));
    EXPECT_EQ(qlDirectory::Get().compare("/"), 0);
    EXPECT_FALSE(database.Open("Data/Level1.TDB", false, true));
    EXPECT_EQ(database.GetFirstObject(), nullptr);
    // Close lets go of the missing file, so the same object can open Level1.TDB below, now with
    // Types.tmd beside it. The extension in capitals is accepted.
    database.Close();

    m_disc.Write("Data/Types.tmd", c_dictionary);
    EXPECT_TRUE(database.Open("Data/Level1.TDB", false, true));
    EXPECT_NE(database.GetFirstObject(), nullptr);

    // Adding 4 to the pointer skips the digits 3505, so this copy differs from a good file in its
    // version alone.
    m_disc.Write("Data/Old.tdb", std::string("3504") + (c_database + 4));
    tlDatabase old;
    EXPECT_FALSE(old.Open("Data/Old.tdb", false, true));
    EXPECT_EQ(old.GetFirstObject(), nullptr);
    // Unlike the missing file above, one refused for its version is let go by Open itself, so no
    // Close is needed in between.
    EXPECT_TRUE(old.Open("Data/Level1.TDB", false, true));  // nothing left attached
    EXPECT_EQ(qlDirectory::Get().compare("/"), 0);
}

// Ghost has a schema entry but no prototype to clone; Orc has a prototype but no entry to say
// which labels its values belong to. Either lack costs that one instance and a message, and Open
// still succeeds.
TEST_F(Database, AnInstanceWithoutPrototypeOrEntryIsSkipped)
{
    m_disc.Write("Types.tmd", c_dictionary);
    // Skipping a block in the text form follows its indentation, which is in tabs.
    m_disc.Write("Odd.tdb", std::string("3505\n~IncludedFiles\n{\n\t\"Types.tmd\"\n}\n~FileDictionary\n{\n") +
                                "\t~Ghost\n\t{\n\t}\n\t~Monster\n\t{\n\t\t\"Speed\"\n\t}\n}\n~Instances\n{\n" +
                                "\t~Ghost\n\t{\n\t\tObjectId:       1\n\t}\n" +
                                "\t~Orc\n\t{\n\t\tObjectId:       2\n\t\tNotDefault 5\n\t}\n" +
                                "\t~Monster\n\t{\n\t\tObjectId:       3\n\t\tNotDefault 8\n\t}\n}\n");
    tlFatalLog log;
    tlDatabase database;
    EXPECT_TRUE(database.Open("Odd.tdb", false, true));
    EXPECT_EQ(log.Take(),
              (std::vector<std::string>{
                  "[Tapsel] tlDatabase::SerialiseData(): No prototype for type \"Ghost\", instance skipped\n",
                  "[Tapsel] tlDatabase::SerialiseData(): No schema entry for type \"Orc\", instance "
                  "skipped\n"}));
    EXPECT_EQ(database.GetObject(1), nullptr);
    EXPECT_EQ(database.GetObject(2), nullptr);
    // Monster 3 gets its own 8, which shows that the reader was in step again after two skipped
    // blocks.
    EXPECT_EQ(database.GetObject(3)->GetData("Speed")->GetDataFloat(), 8.0f);
}

// Two objects of one type share a single schema entry, so a label that only one of them has is
// listed for both. The object "plain" gets id 1 and "extended" gets id 2.
TEST_F(Database, ALabelThatTheObjectLacksIsPassedOver)
{
    m_disc.Write("Types.tmd", c_dictionary);
    tlDictionaryManager::LoadDictionary("Types.tmd");
    tlDatabase database;
    tlObject* plain = tlDictionaryManager::GetObject("Monster")->Clone(tlCloneFlag_Flatten);
    tlObject* extended = tlDictionaryManager::GetObject("Monster")->Clone(tlCloneFlag_Flatten);
    extended->AddData("Extra", 2.5f);
    plain->GetData("Speed")->SetDataFloat(3.0f);
    database.AddObject(plain);
    database.AddObject(extended);

    // The writer gives the lacking object a marker, so that the text reader, which passes over the line of a
    // label that the instance lacks, stays in step. The binary reader cannot pass over a value: it reports and
    // gives up the rest of that instance only. Read back, neither instance has "Extra".
    for (const bool binary : {false, true})
    {
        m_disc.Write(binary ? "Saved.bdb" : "Saved.tdb", Saved(database, binary));
        tlFatalLog log;
        tlDatabase read;
        EXPECT_TRUE(read.Open(binary ? "Saved.bdb" : "Saved.tdb", true, true));
        ASSERT_NE(read.GetObject(2), nullptr);
        // Extra comes before Speed in the entry. In binary, instance 1 is given up at Extra,
        // before its 3 is read, so Speed stays at the dictionary's 1; in text the line is passed
        // over and the 3 arrives.
        EXPECT_EQ(read.GetObject(1)->GetData("Speed")->GetDataFloat(), binary ? 1.0f : 3.0f);
        const std::vector<std::string> messages = log.Take();
        // Binary reports once for each of the two instances, as the first failure does not stop
        // the second from being read.
        EXPECT_EQ(messages.size(), binary ? 2u : 0u);
        if (binary && !messages.empty())
        {
            EXPECT_EQ(messages[0], "[Tapsel] tlObject::SerialiseDatabaseData: Unable to recover from data Extra not "
                                   "existing in dictionary for object Monster in binary format... Try resaving this "
                                   "database from a text version\n");
        }
    }
}

TEST_F(Database, RandomTypeTreesComeBackFromBothForms)
{
    // The seed is fixed and the standard defines the sequence of std::mt19937, so each run draws
    // the same numbers. The checksums at the end depend on every draw and its order; one draw more
    // or less changes what follows.
    std::mt19937 random(20261229);
    std::string base, game;
    std::vector<std::string> typeNames;
    tlRandomTypes::DrawDictionaries(random, 24, base, game, typeNames);
    m_disc.Write("Types/Base.tmd", base);
    m_disc.Write("Types/Game.tmd", game);
    tlDictionaryManager::LoadDictionary("Types/Game.tmd");
    // Only Game.tmd is asked for; the second dictionary is Base.tmd, loaded as its include.
    ASSERT_EQ(tlDictionaryManager::GetDictionaries().size(), 2u);
    bool childFirst = false;  // a child whose name sorts before its parent's
    for (const std::string& name : typeNames)
    {
        const tlObject* parent = tlDictionaryManager::GetObject(name.c_str())->GetParent();
        childFirst = childFirst || (parent != nullptr && name < parent->GetTypeName().c_str());
    }
    // Guards the test itself. If no child sorted before its parent, writing parents first would
    // look the same as writing in order of name.
    EXPECT_TRUE(childFirst);

    // The dictionaries come back from both forms too, parents first whatever their names.
    std::vector<uint32_t> checksums;
    for (const bool binary : {false, true})
    {
        for (const std::unique_ptr<tlDictionary>& loaded : tlDictionaryManager::GetDictionaries())
        {
            tlDictionary& original = *loaded;
            const std::string written =
                qlTestWritten(binary, [&original](qlSerialiser& serialiser) { original.SerialiseData(serialiser); });
            const std::string name =
                std::string("Copies/") + original.GetFileName().c_str() + (binary ? ".bmd" : ".tmd");
            m_disc.Write(name, written);
            // Reads into a dictionary of its own. Asking the manager for the copy would return the
            // original, which has the same base name.
            tlDictionary copy;
            ASSERT_TRUE(copy.Read(name.c_str())) << name;
            tlRandomTypes::ExpectSame(original, copy, !binary);
            checksums.push_back(tlRandomTypes::Checksum(written));
        }
    }

    constexpr int c_objectCount = 40;
    for (const bool flatten : {false, true})
    {
        tlDatabase database;
        for (int index = 0; index < c_objectCount; ++index)
        {
            const tlObject* prototype = tlDictionaryManager::GetObject(typeNames[random() % typeNames.size()].c_str());
            ASSERT_NE(prototype, nullptr);
            database.AddObject(prototype->Clone(flatten ? tlCloneFlag_Flatten : 0u));
        }
        // Changes start only when all objects exist, so Change, which is given the database and
        // the count, finds an object under each id from 1 to 40.
        for (int id = 1; id <= c_objectCount; ++id)
        {
            tlRandomTypes::Change(random, *database.GetObject(id), database, c_objectCount);
        }

        for (const bool binary : {false, true})
        {
            const char* name = binary ? "Saves/World.bdb" : "Saves/World.tdb";
            const std::string saved = Saved(database, binary);
            m_disc.Write(name, saved);
            tlDatabase read;
            ASSERT_TRUE(read.Open(name, flatten, true)) << name;
            tlRandomTypes::ExpectSame(database, read);
            // Saving what was read must give the same bytes again, which also covers the order of
            // instances and entries.
            EXPECT_EQ(Saved(read, binary), saved) << name;
            checksums.push_back(tlRandomTypes::Checksum(saved));
        }
    }

    // Both processors write the same bytes: the dictionaries in text and binary, then each database's text and
    // binary, not flattened and flattened.
    const std::vector<uint32_t> expected = {0xb27e7ec8, 0x34260e76, 0x7a9b7c07, 0x15ff34b9,
                                            0x748cbdbc, 0xff52b600, 0xe201c6be, 0x257e6f12};
    // These numbers pin the exact bytes, so a deliberate change to either written form, or to the
    // random draws, needs new ones.
    EXPECT_EQ(checksums, expected);
}

TEST_F(Database, ACutFileFailsWhereverItIsCut)
{
    m_disc.Write("Types.tmd", c_dictionary);
    m_disc.Write("Full.tdb", c_database);
    tlDatabase whole;
    ASSERT_TRUE(whole.Open("Full.tdb", false, true));
    const std::string binary = Saved(whole, true);
    std::string text = c_database;
    // Trailing newlines are dropped because a file cut just after the last brace is still
    // complete, and the loop below expects every cut to fail.
    while (text.back() == '\n')
    {
        text.pop_back();
    }

    tlFatalLog log;
    // The pairs hold references, so the contents are not copied. Naming the pair type in the first
    // element settles the type of the whole list.
    for (const auto& [name, content] :
         {std::pair<const char*, const std::string&>{"Cut.tdb", text}, {"Cut.bdb", binary}})
    {
        // The length stops one short of the full size, since the whole file would load. Even
        // lengths open flattened and odd ones not, so both ways of loading meet cuts throughout
        // the file.
        for (size_t length = 0; length < content.size(); ++length)
        {
            m_disc.Write(name, content.substr(0, length));
            // A new database for each cut, since a failed file may stay attached to the old one.
            tlDatabase cut;
            EXPECT_FALSE(cut.Open(name, length % 2 == 0, true)) << name << " cut at " << length;
            EXPECT_EQ(qlDirectory::Get().compare("/"), 0);
            // What did load is whole enough to use.
            for (tlObject* object = cut.GetFirstObject(); object != nullptr; object = cut.GetNextObject())
            {
                // Both types have Speed, Orc by inheritance, so any instance that was kept must be
                // able to return it.
                EXPECT_NE(object->GetData("Speed"), nullptr);
            }
        }
    }
    log.Take();
}

TEST_F(Database, ACutDictionaryFailsWhereverItIsCut)
{
    m_disc.Write("Types.tmd", c_dictionary);
    tlDictionary* loaded = tlDictionaryManager::LoadDictionary("Types.tmd");
    const std::string binary =
        qlTestWritten(true, [loaded](qlSerialiser& serialiser) { loaded->SerialiseData(serialiser); });
    std::string text = c_dictionary;
    while (text.back() == '\n')
    {
        text.pop_back();
    }

    tlFatalLog log;
    for (const auto& [name, content] :
         {std::pair<const char*, const std::string&>{"Cut.tmd", text}, {"Cut.bmd", binary}})
    {
        for (size_t length = 0; length < content.size(); ++length)
        {
            m_disc.Write(name, content.substr(0, length));
            // Read directly, not through the manager, which would answer the second request for
            // "Cut" with the dictionary from the first.
            tlDictionary cut;
            EXPECT_FALSE(cut.Read(name)) << name << " cut at " << length;
            for (tlObject* prototype = cut.GetFirstObject(); prototype != nullptr; prototype = cut.GetNextObject())
            {
                EXPECT_NE(prototype->GetTypeName().length(), 0u);
            }
        }
    }
    log.Take();
}

TEST_F(Database, ReplacedInstancesStayTheDatabasesUntilRemoved)
{
    m_disc.Write("Types.tmd", c_dictionary);
    m_disc.Write("Twice.tdb",
                 std::string("3505\n~IncludedFiles\n{\n\"Types.tmd\"\n}\n~FileDictionary\n{\n~Monster\n") +
                     "{\n\"Speed\"\n}\n}\n~Instances\n{\n~Monster\n{\nObjectId:       1\nNotDefault 2\n}\n" +
                     "~Monster\n{\nObjectId:       1\nNotDefault 3\n}\n}\n");
    tlDatabase database;
    ASSERT_TRUE(database.Open("Twice.tdb", true, true));
    tlObject* kept = database.GetObject(1);
    // Both blocks claim id 1; the later one takes the place in the map, hence 3 and not 2.
    EXPECT_EQ(kept->GetData("Speed")->GetDataFloat(), 3.0f);
    database.RemoveObject(kept, true);
    // Removing the later instance must not bring the earlier one back under id 1.
    EXPECT_EQ(database.GetObject(1), nullptr);
}

// An entry that is its own parent would send a walk up the parents round for ever. Here the name
// counts as no parent, so Speed is the only label and takes the 6.
TEST_F(Database, ASchemaEntryThatNamesItselfHasNoParentWhenFlattened)
{
    m_disc.Write("Types.tmd", c_dictionary);
    m_disc.Write("Self.tdb", std::string("3505\n~IncludedFiles\n{\n\"Types.tmd\"\n}\n~FileDictionary\n{\n~Monster\n") +
                                 "{\n\":Monster\"\n\"Speed\"\n}\n}\n~Instances\n{\n~Monster\n{\nObjectId:       1\n" +
                                 "NotDefault 6\n}\n}\n");
    tlDatabase database;
    ASSERT_TRUE(database.Open("Self.tdb", true, true));
    EXPECT_EQ(database.GetObject(1)->GetData("Speed")->GetDataFloat(), 6.0f);
}
