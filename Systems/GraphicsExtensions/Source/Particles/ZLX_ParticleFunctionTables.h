#pragma once

#include "ZLX_ParticleEmitterBase.h"

#include <cstddef>
#include <cstdint>

/// The radius, colour and vertex functions that files name by their place in these tables.
namespace zlxParticleFunctionTables
{
using Emitter = zlxParticleEmitterBase;

inline constexpr Emitter::RadiusFunction c_radiusFunctions[] = {
    Emitter::RadiusFunction_Default,
    Emitter::RadiusFunction_LinearGrowth,
};
inline constexpr Emitter::ColorFunction c_colorFunctions[] = {
    Emitter::ColorFunction_Default,   Emitter::ColorFunction_FadeToBlack, Emitter::ColorFunction_Rainbow,
    Emitter::ColorFunction_BlackBody, Emitter::ColorFunction_UsePad,
};
inline constexpr Emitter::VertexFunction c_vertexFunctions[] = {
    Emitter::VertexFunction_Default,
    Emitter::VertexFunction_Spinning,
    Emitter::VertexFunction_8FramesInU,
    Emitter::VertexFunction_StripTiling,
};

inline constexpr int32_t c_noId = -1;

/// The function's place in its table, c_noId when it has none.
template <typename Function, size_t count>
int32_t IdOf(const Function (&table)[count], Function function)
{
    for (size_t index = 0; index < count; ++index)
    {
        if (table[index] == function)
        {
            return static_cast<int32_t>(index);
        }
    }
    return c_noId;
}

/// Sets `function` and `id` from the table's entry `id`; an id outside the table keeps the function as it was,
/// and gives back that function's own id.
template <typename Function, size_t count>
void Select(const Function (&table)[count], int32_t& id, Function& function)
{
    if (id >= 0 && static_cast<size_t>(id) < count)
    {
        function = table[id];
        return;
    }
    id = IdOf(table, function);
}
}  // namespace zlxParticleFunctionTables
