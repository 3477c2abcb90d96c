#pragma once

#include <cstdint>

/// Statistics that mesh optimisation gathers about the device geometry it builds.
struct zlGeometryDescription
{
    int32_t counter = 0;
};

inline void zlGeometryDescriptionReset(zlGeometryDescription& description)
{
    description.counter = 0;
}

inline void zlGeometryDescriptionAccumulate(zlGeometryDescription& total, const zlGeometryDescription& part)
{
    total.counter += part.counter;
}
