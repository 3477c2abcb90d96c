#pragma once

#include "QL_Serialiser.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

/// Nested records of every kind of field, drawn at random, and the one routine that writes and reads them,
/// as a loader of this engine would: the shape travels in the data (a kind before each field, a count of
/// fields, children until the block ends), so a reader learns it as it goes.
struct RandomRecord
{
    enum Kind
    {
        Kind_Int,
        Kind_Short,
        Kind_Float,
        Kind_Bool,
        Kind_String,
        Kind_Word,
        Kind_Hex,
        Kind_Count
    };

    struct Field
    {
        int kind = Kind_Int;
        int32_t number = 0;
        float real = 0.0f;
        std::string text;
        std::vector<unsigned char> bytes;

        bool operator==(const Field&) const = default;
    };

    std::string name;
    std::optional<std::string> comment;
    bool precise = false;  ///< floats with nine digits in the text form
    std::vector<Field> fields;
    std::vector<RandomRecord> children;

    bool operator==(const RandomRecord&) const = default;

    static RandomRecord Draw(std::mt19937& random, int depth);
    void Transfer(qlSerialiser& serialiser);
};
