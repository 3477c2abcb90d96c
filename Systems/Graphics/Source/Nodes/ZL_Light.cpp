/*
 * Saves, copies and transforms the plain light and the Soft Image light built on it. Both share
 * intensity and colour, but their records differ: the Soft Image one starts with a version and
 * places those two after its own values. Cloning, in contrast, goes up through the light to the
 * scene node.
 */
#include "ZL_Light.h"

#include "ZL_LightSoftImage.h"
#include "ZL_Serialise.h"

#include "QL_Serialiser.h"

namespace
{
constexpr int32_t c_softImageRecordVersion = 1;
}

void zlLight::SerialiseData(qlSerialiser& serialiser)
{
    zlSerialise(serialiser, m_intensity, "intensity");
    zlSerialise(serialiser, m_color, "color");
    zlSceneNode::SerialiseData(serialiser);
}

void zlLight::CloneData(zlSceneNode& target) const
{
    zlSceneNode::CloneData(target);
    zlLight& light = static_cast<zlLight&>(target);
    light.m_intensity = m_intensity;
    light.m_color = m_color;
}

void zlLightSoftImage::SerialiseData(qlSerialiser& serialiser)
{
    serialiser.TextFormatting("Version\t");
    int32_t version = c_softImageRecordVersion;
    serialiser.Serialise(version);
    serialiser.TextNewLine();
    // When writing, the version is the constant and this never holds. A record of another version
    // is skipped to the block's end, leaving every member as it was, the scene node's part
    // included.
    if (version != c_softImageRecordVersion)
    {
        serialiser.SeekBlockEnd();
        return;
    }

    int softImageType = m_softImageType;
    zlSerialise(serialiser, softImageType, "softImageType");
    m_softImageType = softImageType;
    zlSerialise(serialiser, m_isActive, "active");
    zlSerialise(serialiser, m_interestPosition, "interestPosition");
    zlSerialise(serialiser, m_cone, "cone");
    zlSerialise(serialiser, m_spread, "spread");
    zlSerialise(serialiser, m_startFalloff, "startFalloff");
    zlSerialise(serialiser, m_endFalloff, "endFalloff");
    // Read, serialise and set back serves both directions: when writing, the light gets its own
    // value again.
    float intensity = GetIntensity();
    zlSerialise(serialiser, intensity, "intensity");
    SetIntensity(intensity);
    zlColor color = GetColor();
    zlSerialise(serialiser, color, "color");
    SetColor(color);
    // Goes past zlLight::SerialiseData on purpose of the format: intensity and colour are already
    // done above, and calling it would put them in the record twice.
    zlSceneNode::SerialiseData(serialiser);
}

void zlLightSoftImage::CloneData(zlSceneNode& target) const
{
    // Copies intensity and colour as well as the scene node's data.
    zlLight::CloneData(target);
    zlLightSoftImage& light = static_cast<zlLightSoftImage&>(target);
    light.m_softImageType = m_softImageType;
    light.m_isActive = m_isActive;
    light.m_interestPosition = m_interestPosition;
    light.m_cone = m_cone;
    light.m_spread = m_spread;
    light.m_startFalloff = m_startFalloff;
    light.m_endFalloff = m_endFalloff;
}

void zlLightSoftImage::TransformCoordinates(const mlTransform& transform)
{
    // The interest point is a position, so it takes the translation too.
    m_interestPosition = transform.TransformPoint(m_interestPosition);
    zlSceneNode::TransformCoordinates(transform);
}
