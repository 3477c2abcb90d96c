#include "FuzzRecordSeeds.h"
#include "FuzzTargets.h"
#include "NUX_FatalError.h"
#include "QL_Serialiser.h"
#include "QL_TestStreams.h"
#include "WS_StringTable.h"

#include <memory>
#include <string>

namespace
{

constexpr int c_largestWritten = 1 << 20;  // bytes; a table read from a fuzz input is far smaller

}  // namespace

void FuzzStringTable(const uint8_t* data, size_t size)
{
    // The first byte chooses the form; the rest is the table.
    if (size == 0)
    {
        return;
    }
    const bool binary = (data[0] & 1) != 0;
    g_nuxDisplayFatalError = false;
    const std::unique_ptr<qlStream> stream =
        qlTestInput(binary, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    qlSerialiser serialiser(stream.get());
    wessun::stringtable::StringTable table;
    if (serialiser.Good())
    {
        table.Serialise(serialiser);
    }
    // Each key is looked up as a game looks its texts up, and the table is written in both forms.
    for (const auto& [key, entry] : table.Entries())
    {
        const wessun::stringtable::StringTable_String text(key, table);
        static_cast<void>(text);
    }
    const wessun::stringtable::StringTable_String missing("NO SUCH KEY", table);
    for (const bool written : {false, true})
    {
        qlTestOutput output(written, c_largestWritten);
        qlSerialiser writer(&output.Stream());
        table.Serialise(writer);
    }
}

std::vector<std::vector<uint8_t>> StringTableSeeds()
{
    wessun::stringtable::StringTable table;
    table.Insert("TITLE", "Main menu");
    table.Insert("QUOTE", "She said \"go\"\tand\nwent");
    table.Insert("EMPTY", "");
    table.Insert("accents", "\xC3\xA9t\xC3\xA9");
    return FuzzRecordSeeds([&table](qlSerialiser& serialiser) { table.Serialise(serialiser); });
}
