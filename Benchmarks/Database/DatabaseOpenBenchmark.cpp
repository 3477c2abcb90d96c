// Opening a binary database of 5,000 and 50,000 instances of six types (three levels of parents, eight fields
// each of six kinds), a third of their values changed and a link to another instance in each, not flattened.
// Each open reads the schema, copies each instance's prototype chain, reads its values and binds its links; the
// dictionary is loaded once, before. The opens run as console code, so their objects are charged to the console's
// heap: 50,000 instances with their parent copies need more of it than the console has, hence nuxbench's budget.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "PlatformControl.h"
#include "QL_MemoryStreams.h"
#include "TL_Database.h"
#include "TL_DictionaryManager.h"
#include "TL_Object.h"

namespace
{

constexpr int c_typeCount = 6;

/// Types A to F: B and C extend A, D extends B, E extends D, F stands alone.
std::string Dictionary()
{
    const char* const parents[c_typeCount] = {"", "A", "A", "B", "D", ""};
    std::string text = "3521\n~IncludedFiles\n{\n}\n~Dictionary\n{\n";
    for (int type = 0; type < c_typeCount; ++type)
    {
        const std::string name(1, static_cast<char>('A' + type));
        text += "~" + name + "\n{\n";
        if (parents[type][0] != '\0')
        {
            text += std::string(":") + parents[type] + "\n";
        }
        for (const char* field : {"Float \"False\" \"%sSpeed\" 1 \"\"\n", "Integer \"False\" \"%sCount\" 2 \"\"\n",
                                  "String \"False\" \"%sName\" \"x\" \"\"\n", "Point \"False\" \"%sAt\" 1 2 3 \"\"\n",
                                  "Bool \"False\" \"%sOn\" true \"\"\n", "Link \"False\" \"%sNext\" \"\"\n",
                                  "Float \"False\" \"%sSize\" 4 \"\"\n", "Integer \"False\" \"%sKind\" 5 \"\"\n"})
        {
            char line[128];
            std::snprintf(line, sizeof line, field, name.c_str());
            text += line;
        }
        text += "}\n";
    }
    return text + "}\n";
}

/// A database of `count` instances, written in the binary form.
std::vector<char> Database(int count)
{
    std::mt19937 random(static_cast<uint32_t>(count));
    tlDatabase database;
    for (int index = 0; index < count; ++index)
    {
        const nuxString type(1, static_cast<char>('A' + random() % c_typeCount));
        database.AddObject(tlDictionaryManager::GetObject(type)->Clone(0));
    }
    for (tlObject* object = database.GetFirstObject(); object != nullptr; object = database.GetNextObject())
    {
        for (tlObject* level = object; level != nullptr; level = level->GetParent())
        {
            for (tlData* field = level->GetFirstData(); field != nullptr; field = level->GetNextData())
            {
                if (field->GetType() == tlDataType_Float && random() % 3 == 0)
                {
                    field->SetDataFloat(static_cast<float>(random() % 100));
                }
                else if (field->GetType() == tlDataType_Link && level == object)
                {
                    field->SetDataLink(database.GetObject(1 + random() % static_cast<uint32_t>(count)));
                }
            }
        }
    }
    std::vector<char> bytes(static_cast<size_t>(count) * 256 + 4096);
    qlBinaryMemoryOutputStream stream(bytes.data(), static_cast<int>(bytes.size()));
    if (!database.Save(stream))
    {
        std::abort();
    }
    bytes.resize(static_cast<size_t>(stream.Tell()));
    return bytes;
}

void DatabaseOpen(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const std::filesystem::path disc = std::filesystem::temp_directory_path() / "nuxbench-database";
    std::filesystem::create_directories(disc);
    std::ofstream(disc / "Types.tmd") << Dictionary();
    std::string error;
    if (!platform::InsertDisc(disc.string(), &error))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    tlDictionaryManager::Shutdown();
    tlDictionaryManager::LoadDictionary("Types.tmd");

    const std::vector<char> bytes = Database(count);
    std::ofstream(disc / "World.bdb", std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    platform::InsertDisc(disc.string(), &error);

    for (auto _ : state)
    {
        const platform::ConsoleCodeScope console;
        tlDatabase database;
        if (!database.Open("World.bdb", false, true) || database.GetObject(static_cast<uint32_t>(count)) == nullptr)
        {
            state.SkipWithError("the database did not open");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
    tlDictionaryManager::Shutdown();
}
// Both sizes are timed warm and over several opens: a single cold open of the larger one also pays for the host
// handing the heap its first pages, which is not the growth being measured.
BENCHMARK(DatabaseOpen)
    ->Name("Database/Open")
    ->Arg(5000)
    ->Arg(50000)
    ->MinWarmUpTime(1.0)
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond);

}  // namespace
