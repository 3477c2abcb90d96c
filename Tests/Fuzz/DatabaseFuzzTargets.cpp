#include "FuzzFiles.h"
#include "FuzzTargets.h"
#include "NUX_FatalError.h"
#include "PE_MenuDatabase.h"
#include "QL_Directory.h"
#include "QL_Serialiser.h"
#include "QL_TestStreams.h"
#include "TL_Database.h"
#include "TL_Dictionary.h"
#include "TL_DictionaryManager.h"
#include "TL_Object.h"
#include "TestDisc.h"

#include <string>
#include <vector>

namespace
{

/// The files of an input: the dictionary, then the database, which names the dictionary among its includes.
constexpr size_t c_files = 2;
constexpr int c_largestWritten = 1 << 18;  // bytes of each written form; what was read is far smaller

/// The names that the first byte's lowest two bits choose: the database's form, then the dictionary's.
const char* DatabaseName(uint8_t forms)
{
    return (forms & 1) != 0 ? "Menu/Fuzz.bdb" : "Menu/Fuzz.tdb";
}

const char* DictionaryName(uint8_t forms)
{
    return (forms & 2) != 0 ? "Menu/Menu.bmd" : "Menu/Menu.tmd";
}

}  // namespace

void FuzzDatabase(const uint8_t* data, size_t size)
{
    // The first byte chooses both files' forms; the rest is the dictionary and the database (FuzzFiles.h). The
    // database is read both ways, its objects and fields walked, and it is written in both forms.
    if (size == 0)
    {
        return;
    }
    g_nuxDisplayFatalError = false;
    const std::vector<std::vector<uint8_t>> files = FuzzSplitFiles(data + 1, size - 1, c_files);
    FuzzDisc().Write(DictionaryName(data[0]), files[0]);
    FuzzDisc().Write(DatabaseName(data[0]), files[1]);
    for (const bool flatten : {false, true})
    {
        tlDatabase database;
        database.Open(DatabaseName(data[0]), flatten, true);
        for (tlObject* object = database.GetFirstObject(); object != nullptr; object = database.GetNextObject())
        {
            for (tlData* field = object->GetFirstData(); field != nullptr; field = object->GetNextData())
            {
                field->IsDefault();
            }
            object->GetData("m_Name");
        }
        for (const bool binary : {false, true})
        {
            qlTestOutput output(binary, c_largestWritten);
            database.Save(output.Stream());
        }
        tlDictionaryManager::Shutdown();
    }
}

std::vector<std::vector<uint8_t>> DatabaseSeeds()
{
    // The menu's dictionary and a database of a screen and items of every type in the text forms; the same database
    // written in the binary form beside the text dictionary; the text database beside the dictionary written in the
    // binary form.
    constexpr uint8_t c_binaryDatabase = 1;
    constexpr uint8_t c_binaryDictionary = 2;
    std::string database = peMenuDatabase::Database(
        peMenuDatabase::Instance("UIScreen", 1, "NotDefault \"Main\"|NotDefault \"Title\"|NotDefault 2|Default") +
        peMenuDatabase::Instance("UIText", 2,
                                 "NotDefault \"Main.Title\"|NotDefault 1|NotDefault 12|NotDefault 100|"
                                 "NotDefault 0|NotDefault 2130706432|NotDefault \"PLAY\"") +
        peMenuDatabase::Instance("UIImage", 4,
                                 "NotDefault \"Main.Logo\"|NotDefault 2|NotDefault 5|NotDefault 6|NotDefault 7|"
                                 "NotDefault 8|NotDefault \"logo\""));
    const std::vector<uint8_t> textDictionary(std::begin(peMenuDatabase::c_dictionary),
                                              std::end(peMenuDatabase::c_dictionary) - 1);
    const auto seed = [](uint8_t forms, const std::vector<uint8_t>& dictionary, const std::vector<uint8_t>& base) {
        std::vector<uint8_t> input{forms};
        const std::vector<uint8_t> files = FuzzJoinFiles({dictionary, base});
        input.insert(input.end(), files.begin(), files.end());
        return input;
    };
    std::vector<std::vector<uint8_t>> seeds;
    seeds.push_back(seed(0, textDictionary, std::vector<uint8_t>(database.begin(), database.end())));

    FuzzDisc().Write(DictionaryName(0), textDictionary);
    FuzzDisc().Write(DatabaseName(0), database);
    {
        tlDatabase read;
        read.Open(DatabaseName(0), false, true);
        qlDirectory::Push("Menu/");  // so that the database names its dictionary from its own folder
        qlTestOutput output(true, c_largestWritten);
        read.Save(output.Stream());
        qlDirectory::Pop();
        const std::vector<unsigned char> bytes = output.Bytes();
        seeds.push_back(seed(c_binaryDatabase, textDictionary, std::vector<uint8_t>(bytes.begin(), bytes.end())));
    }
    {
        qlTestOutput output(true, c_largestWritten);
        qlSerialiser writer(&output.Stream());
        tlDictionaryManager::GetDictionaries().front()->SerialiseData(writer);
        const std::vector<unsigned char> bytes = output.Bytes();
        const size_t include = database.find("Menu.tmd");
        database.replace(include, std::string("Menu.bmd").size(), "Menu.bmd");
        seeds.push_back(seed(c_binaryDictionary, std::vector<uint8_t>(bytes.begin(), bytes.end()),
                             std::vector<uint8_t>(database.begin(), database.end())));
    }
    tlDictionaryManager::Shutdown();
    return seeds;
}
