#pragma once

/// Two integers, the fixed-point form of a 2-D vector that vertex data is packed into (texture coordinates as int16
/// with 8 fraction bits). A plain tuple: the fraction is the user's to apply, and `Layout` only tells packed forms
/// apart at the type level.
template <typename Component, int Layout>
struct mlVector2DI
{
    Component x = 0;
    Component y = 0;
};

static_assert(sizeof(mlVector2DI<short, 6>) == 4, "packed vertex arrays step by 4 bytes");
