#pragma once

#include "IL_NamedObject.h"

/// One analog control: a raw integer reading between RawMinValue() and RawMaxValue(), scaled linearly to
/// Value() = scale x raw + offset. The scale starts at 1 and the offset at 0, so Value() starts as the raw value.
class ilAxisInput : public ilNamedObject
{
public:
    explicit ilAxisInput(const nuxString& name) : ilNamedObject(name) {}
    virtual ~ilAxisInput() = default;
    ilAxisInput(const ilAxisInput&) = delete;
    ilAxisInput& operator=(const ilAxisInput&) = delete;

    virtual float Value();
    virtual int RawValue() = 0;
    virtual int UncalibratedRawValue() { return RawValue(); }
    virtual void Calibrate(int, int, int) {}
    virtual int RawMinValue() = 0;
    virtual int RawMaxValue() = 0;

    /// Scales so that the raw minimum gives `low` and the raw maximum `high`. A raw range whose minimum lies
    /// above its maximum inverts the axis; an empty raw range gives an infinite scale.
    void SetRange(float low, float high);

protected:
    float Scaled() { return m_scale * static_cast<float>(RawValue()) + m_offset; }

private:
    float m_offset = 0.0f;
    float m_scale = 1.0f;
};
