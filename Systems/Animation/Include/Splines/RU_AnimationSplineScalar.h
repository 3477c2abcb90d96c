#pragma once

#include "RU_AnimationSplineKeys.h"

#include <memory>

/// A float spline times a constant value: one curve along one direction. Its keys are the float spline's.
/// Without a float spline (a record that could not be read) it has no keys and yields the zero value.
template <typename T>
class ruAnimationSplineScalar final : public ruAnimationSpline<T>
{
public:
    ruAnimationSplineScalar() = default;
    /// Takes ownership of `floatSpline`.
    ruAnimationSplineScalar(ruAnimationSpline<float>* floatSpline, const T& value)
        : ruAnimationSpline<T>(floatSpline != nullptr ? floatSpline->GetKeyCount() : 0), m_floatSpline(floatSpline),
          m_value(value)
    {
    }
    ruAnimationSplineScalar(const ruAnimationSplineScalar& other)
        : ruAnimationSpline<T>(other), m_floatSpline(other.m_floatSpline ? other.m_floatSpline->Clone() : nullptr),
          m_value(other.m_value)
    {
    }

    ruAnimationSplineScalar* Clone() const override { return new ruAnimationSplineScalar(*this); }

    void GetData(T& out, float time) override { out = m_value * Evaluate(time); }
    void GetData(T& out, float time, float weight) override { out = (m_value * Evaluate(time)) * weight; }

    void GetVelocity(T& out, float time) override
    {
        float velocity = 0.0f;
        if (m_floatSpline)
        {
            m_floatSpline->GetVelocity(velocity, time);
        }
        out = m_value * velocity;
    }

    float GetLength() const override { return m_floatSpline ? m_floatSpline->GetLength() : 0.0f; }
    float GetKeyTime(int index) const override { return m_floatSpline ? m_floatSpline->GetKeyTime(index) : 0.0f; }
    int GetMemorySize() const override
    {
        return ruSplineValue<T>::c_scalarBytes + ruSplineBaseKeyBytes * this->GetKeyCount() +
               (m_floatSpline ? m_floatSpline->GetMemorySize() : 0);
    }
    const char* GetSplineType() const override { return ruAnimationSplineScalar_TypeName; }
    void SerialiseData(qlSerialiser& serialiser) override;

    /// Replaces the float spline by a cheaper one that keeps this spline within `tolerance` of `reference`;
    /// returns the key count.
    int Reduce(float tolerance, ruAnimationSpline<T>& reference);

    ruAnimationSpline<float>* GetFloatSpline() const { return m_floatSpline.get(); }
    /// Takes ownership of `floatSpline` and its key count.
    void SetFloatSpline(ruAnimationSpline<float>* floatSpline)
    {
        m_floatSpline.reset(floatSpline);
        this->SetKeyCount(floatSpline != nullptr ? floatSpline->GetKeyCount() : 0);
        this->SetKeyIndexCache(0);
    }
    const T& GetValue() const { return m_value; }
    void SetValue(const T& value) { m_value = value; }

private:
    /// The float spline's value at `time`, searched from this spline's cache.
    float Evaluate(float time)
    {
        if (!m_floatSpline)
        {
            return 0.0f;
        }
        float value = 0.0f;
        m_floatSpline->SetKeyIndexCache(this->GetKeyIndexCache());
        m_floatSpline->GetData(value, time);
        this->SetKeyIndexCache(m_floatSpline->GetKeyIndexCache());
        return value;
    }

    std::unique_ptr<ruAnimationSpline<float>> m_floatSpline;
    T m_value = ruSplineValue<T>::Zero();
};
