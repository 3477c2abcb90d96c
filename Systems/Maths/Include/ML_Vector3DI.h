#pragma once

/// Three integers, the fixed-point form of a 3-D vector that vertex data is packed into (normals as int16 with 14
/// fraction bits). A plain tuple: the fraction is the user's to apply, and `Layout` only tells packed forms apart at
/// the type level.
template <typename Component, int Layout>
struct mlVector3DI
{
    Component x = 0;
    Component y = 0;
    Component z = 0;
};

static_assert(sizeof(mlVector3DI<short, 6>) == 6, "packed vertex arrays step by 6 bytes");
