#pragma once

#include <cstdint>

namespace gx
{

/// Two neighbouring pixels (0x00RRGGBB) as the external frame buffer holds them: luma of the left,
/// blue chroma of both, luma of the right, red chroma of both.
void EncodeFrameBufferPair(uint32_t left, uint32_t right, uint8_t out[4]);

}  // namespace gx
