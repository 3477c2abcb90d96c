#pragma once

#include "ML_Quaternion.h"
#include "ML_Vector3D.h"
#include "ML_Vector4D.h"
#include "NUX_String.h"
#include "RU_AnimationController.h"
#include "RU_AnimationManager.h"
#include "RU_AnimationSource.h"
#include "RU_AnimationSplines.h"

#include <cmath>
#include <string>
#include <vector>

// Fixtures for the animation tests: a source of any length, an error handler that keeps the reports, and splines
// from plain key lists.

/// A source with a length and nothing to apply; its controllers are plain ones.
class FixedLengthSource : public ruAnimationSource
{
public:
    explicit FixedLengthSource(float length) : m_length(length) {}

    void TransformCoordinates(const mlTransform& /*transform*/) override {}
    float GetLength() const override { return m_length; }
    const nuxString& GetSourceType() const override { return TypeName(); }
    int GetMemorySize() const override { return ruAnimationSource::GetMemorySize(); }
    ruAnimationSource* Clone() const override { return new FixedLengthSource(m_length); }
    int GetAnimatedNodeNameCount() const override { return 0; }
    const nuxString& GetAnimatedNodeName(int /*index*/) const override { return nuxEmptyString; }
    ruAnimationController* GetController(ruAnimationActor* actor) override;
    void SerialiseData(qlSerialiser& /*serialiser*/) override {}

    static const nuxString& TypeName()
    {
        static const nuxString s_typeName("FixedLengthSource");
        return s_typeName;
    }

    void SetLength(float length) { m_length = length; }

private:
    float m_length;
};

/// A controller that applies nothing and counts its applications.
class CountingController : public ruAnimationController
{
public:
    using ruAnimationController::ruAnimationController;
    void Apply() override { ++m_applications; }
    int m_applications = 0;
};

inline ruAnimationController* FixedLengthSource::GetController(ruAnimationActor* actor)
{
    return new CountingController(this, actor);
}

/// Keeps the file-load reports made during its lifetime, as the game's handler would.
class LoadErrorLog : public ruAnimationManager::ErrorHandler
{
public:
    LoadErrorLog() { ruAnimationManager::SetErrorHandler(this); }
    LoadErrorLog(const LoadErrorLog&) = delete;
    LoadErrorLog& operator=(const LoadErrorLog&) = delete;
    ~LoadErrorLog() override { ruAnimationManager::SetErrorHandler(nullptr); }

    void HandleFileError(nuxString message) const override { m_messages.emplace_back(message.c_str()); }
    void DisplayWarning(nuxString /*message*/) const override {}

    const std::vector<std::string>& Messages() const { return m_messages; }
    void Clear() { m_messages.clear(); }

private:
    mutable std::vector<std::string> m_messages;
};

/// A Linear spline through (time, value) pairs.
template <typename T>
ruAnimationSplineLinear<T>* MakeLinear(const std::vector<std::pair<float, T>>& keys)
{
    std::vector<float> times;
    std::vector<T> values;
    for (const auto& [time, value] : keys)
    {
        times.push_back(time);
        values.push_back(value);
    }
    return new ruAnimationSplineLinear<T>(static_cast<int>(keys.size()), times.data(), values.data());
}

/// A rotation about `axis` by `angle` as a rotation spline value: the scalar part first.
inline mlVector4D RotationValue(const mlVector3D& axis, float angle)
{
    const mlQuaternion q(axis, angle);
    return {q.w, q.x, q.y, q.z};
}

#include "QL_Serialiser.h"
#include "QL_TestStreams.h"

#include <cstdint>
#include <functional>

/// A file of `size` bytes of 0x11 with "data" and a big-endian size word written at `tagOffset` (none below 0).
inline std::vector<uint8_t> SoundSampleFile(size_t size, int tagOffset, uint32_t dataBytes)
{
    std::vector<uint8_t> bytes(size, 0x11);
    if (tagOffset >= 0)
    {
        const uint8_t tag[] = {'d',
                               'a',
                               't',
                               'a',
                               static_cast<uint8_t>(dataBytes >> 24),
                               static_cast<uint8_t>(dataBytes >> 16),
                               static_cast<uint8_t>(dataBytes >> 8),
                               static_cast<uint8_t>(dataBytes)};
        for (size_t index = 0; index < sizeof(tag) && static_cast<size_t>(tagOffset) + index < size; ++index)
        {
            bytes[static_cast<size_t>(tagOffset) + index] = tag[index];
        }
    }
    return bytes;
}
