#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

class tlDatabase;
class tlDictionary;
class tlObject;

/// Random type dictionaries and instances for round trips: fields of all fourteen kinds, hints, empty types,
/// an included dictionary that holds some parents, and children whose names sort before their parents'.
/// Floats are quarters, so that the text form carries them exactly.
struct tlRandomTypes
{
    /// Two text dictionaries: "Base.tmd" and "Game.tmd", which includes it; `typeNames` gets every type.
    static void DrawDictionaries(std::mt19937& random, int typeCount, std::string& base, std::string& game,
                                 std::vector<std::string>& typeNames);

    /// Changes some of the fields that `instance` reaches, its inherited ones too, and links some to objects of
    /// `database` (by the ObjectIds 1 to `objectCount`).
    static void Change(std::mt19937& random, tlObject& instance, const tlDatabase& database, int objectCount);

    /// Whether two databases hold the same objects: type names, ObjectIds, parent chains, fields with their
    /// default flags, values and links (compared by ObjectId).
    static void ExpectSame(const tlDatabase& expected, const tlDatabase& actual);
    /// The same for the prototypes of two dictionaries, with their parents' type names and, when `withHints`, the
    /// text of their hints.
    static void ExpectSame(tlDictionary& expected, tlDictionary& actual, bool withHints);

    /// A checksum of bytes (FNV-1a), to compare what both processors write.
    static uint32_t Checksum(const std::string& bytes);
};
