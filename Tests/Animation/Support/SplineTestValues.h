/*
 * Lets one test template handle float, three-component and four-component values alike, by
 * building them from doubles and reading them back one component at a time as doubles. RandomValue
 * draws the doubles and passes them to the Make of the matching specialisation, so a value type
 * without one fails to compile.
 */
#pragma once

#include "ML_Vector3D.h"
#include "ML_Vector4D.h"

#include <array>
#include <cstdint>
#include <random>

/// The spline value types seen component by component, so that one double-precision model checks them all.
template <typename T>
struct SplineTestValue;

template <>
struct SplineTestValue<float>
{
    static constexpr int c_components = 1;
    static float Make(const std::array<double, 4>& c) { return static_cast<float>(c[0]); }
    static double Get(float value, int /*component*/) { return value; }
};

template <>
struct SplineTestValue<mlVector3D>
{
    static constexpr int c_components = 3;
    static mlVector3D Make(const std::array<double, 4>& c)
    {
        return {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2])};
    }
    static double Get(const mlVector3D& value, int component)
    {
        // The caller keeps component within 0 to 2, the bound that c_components gives.
        const float components[] = {value.x, value.y, value.z};
        return components[component];
    }
};

template <>
struct SplineTestValue<mlVector4D>
{
    static constexpr int c_components = 4;
    static mlVector4D Make(const std::array<double, 4>& c)
    {
        return {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]), static_cast<float>(c[3])};
    }
    static double Get(const mlVector4D& value, int component)
    {
        const float components[] = {value.x, value.y, value.z, value.w};
        return components[component];
    }
};

/// A value of T with components drawn from [low, high).
template <typename T>
T RandomValue(std::mt19937& random, double low, double high)
{
    std::uniform_real_distribution<double> distribution(low, high);
    std::array<double, 4> components{};
    // Four numbers are drawn even for a float, which uses the first alone, so one seed gives the
    // same doubles whatever T is.
    for (double& component : components)
    {
        component = distribution(random);
    }
    return SplineTestValue<T>::Make(components);
}
