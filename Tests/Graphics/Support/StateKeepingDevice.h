#pragma once

#include "RecordingDevice.h"

#include <map>

/// A recording device that also keeps the render states, values and options last set and answers them, as a
/// device does, for code that reads a setting and puts it back. Settings never set answer 0 or false.
class StateKeepingDevice : public RecordingDevice
{
public:
    using RecordingDevice::RecordingDevice;

    void SetRenderState(zlRenderState state, int value) override
    {
        RecordingDevice::SetRenderState(state, value);
        m_states[state] = value;
    }
    int GetRenderState(zlRenderState state) const override { return Kept(m_states, state, 0); }
    void SetRenderValue(zlRenderValue value, float amount) override
    {
        RecordingDevice::SetRenderValue(value, amount);
        m_values[value] = amount;
    }
    float GetRenderValue(zlRenderValue value) const override { return Kept(m_values, value, 0.0f); }
    void SetRenderOption(zlRenderOption option, bool on) override
    {
        RecordingDevice::SetRenderOption(option, on);
        m_options[option] = on;
    }
    bool GetRenderOption(zlRenderOption option) const override { return Kept(m_options, option, false); }

    std::map<zlRenderState, int> m_states;
    std::map<zlRenderValue, float> m_values;
    std::map<zlRenderOption, bool> m_options;

private:
    template <typename Key, typename Value>
    static Value Kept(const std::map<Key, Value>& kept, Key key, Value unset)
    {
        const auto found = kept.find(key);
        return found != kept.end() ? found->second : unset;
    }
};
