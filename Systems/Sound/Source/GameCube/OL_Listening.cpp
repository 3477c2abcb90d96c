/*
 * Gives a voice its closest listener through FindLoudestMicrophone, along with the perceived
 * position and inverse distance that the listener's CalculatePitchCoefficient then needs.
 * GetMIXVolume turns the voice's final level into mixer units. The listeners' setters only store
 * what these calculations read, so a change is heard when a voice next updates.
 */
#include <algorithm>
#include <cmath>

#include "ML_FloatToInteger.h"
#include "OL_AudioDevice_GameCube.h"
#include "OL_Microphone3D_GameCube.h"
#include "OL_Voice3D_GameCube.h"

// How a 3-D voice is heard: the nearest listener, the volume by distance, the pan by side, the Doppler pitch, and
// the mixer's level table.

namespace
{

// Floor on the distance, so the inverse stays at or below about 10000 for a source right on the
// listener.
constexpr float c_nearest = 0.0001f;
constexpr float c_maximumDistanceSlope = 0.000001f;
constexpr float c_speedOfSound = 343.0f;
// Stays 3 below the speed of sound, so the Doppler divisor is at least 343 - 340 = 3 and cannot
// reach zero or change sign.
constexpr float c_fastestClosing = 340.0f;
constexpr float c_lowestPitch = 0.25f;
constexpr float c_highestPitch = 4.0f;
constexpr int c_fullLevelIndex = 150;

/// 200 log10(i / 250) to the nearest tenth of a decibel; entries 1, 7 and 18 hold what the console's table holds.
constexpr std::array<int16_t, 251> c_volumeTable = {
    -904, -479, -419, -384, -359, -340, -324, -310, -299, -289, -280, -271, -264, -257, -250, -244, -239, -233,
    -228, -224, -219, -215, -211, -207, -204, -200, -197, -193, -190, -187, -184, -181, -179, -176, -173, -171,
    -168, -166, -164, -161, -159, -157, -155, -153, -151, -149, -147, -145, -143, -142, -140, -138, -136, -135,
    -133, -132, -130, -128, -127, -125, -124, -123, -121, -120, -118, -117, -116, -114, -113, -112, -111, -109,
    -108, -107, -106, -105, -103, -102, -101, -100, -99,  -98,  -97,  -96,  -95,  -94,  -93,  -92,  -91,  -90,
    -89,  -88,  -87,  -86,  -85,  -84,  -83,  -82,  -81,  -80,  -80,  -79,  -78,  -77,  -76,  -75,  -75,  -74,
    -73,  -72,  -71,  -71,  -70,  -69,  -68,  -67,  -67,  -66,  -65,  -64,  -64,  -63,  -62,  -62,  -61,  -60,
    -60,  -59,  -58,  -57,  -57,  -56,  -55,  -55,  -54,  -54,  -53,  -52,  -52,  -51,  -50,  -50,  -49,  -49,
    -48,  -47,  -47,  -46,  -46,  -45,  -44,  -44,  -43,  -43,  -42,  -42,  -41,  -40,  -40,  -39,  -39,  -38,
    -38,  -37,  -37,  -36,  -36,  -35,  -35,  -34,  -33,  -33,  -32,  -32,  -31,  -31,  -30,  -30,  -30,  -29,
    -29,  -28,  -28,  -27,  -27,  -26,  -26,  -25,  -25,  -24,  -24,  -23,  -23,  -22,  -22,  -22,  -21,  -21,
    -20,  -20,  -19,  -19,  -19,  -18,  -18,  -17,  -17,  -16,  -16,  -16,  -15,  -15,  -14,  -14,  -14,  -13,
    -13,  -12,  -12,  -11,  -11,  -11,  -10,  -10,  -10,  -9,   -9,   -8,   -8,   -8,   -7,   -7,   -6,   -6,
    -6,   -5,   -5,   -5,   -4,   -4,   -4,   -3,   -3,   -2,   -2,   -2,   -1,   -1,   -1,   0,    0,
};

/// The pan of a source by the cube of its side `c`, growing with distance; a zero divisor gives the side's sign.
float Pan(float c, float distance, float divisor)
{
    if (divisor == 0.0f)
    {
        return c > 0.0f ? 1.0f : (c < 0.0f ? -1.0f : 0.0f);
    }
    return std::clamp(c * distance / divisor, -1.0f, 1.0f);
}

}  // namespace

constinit bool g_olEnableDoppler = true;
constinit float g_olPanningAttenuationCoefficient = 1.0f;
const std::array<int16_t, 251> VolTab = c_volumeTable;

// Picks one of the table's first 151 entries, in tenths of a decibel: 0.498 gives 150 * 0.498 +
// 0.5 = 75.2, entry 75, which is -105. Both ends return early, which keeps the index within the
// table.
int32_t GetMIXVolume(float level)
{
    if (level >= 1.0f)
    {
        return VolTab[c_fullLevelIndex];
    }
    if (level <= 0.0f)
    {
        return VolTab[0];
    }
    return VolTab[mlFloatToInteger<size_t>(static_cast<float>(c_fullLevelIndex) * level + 0.5f)];
}

// The inverse distance alone decides which listener is chosen, not the computed level; on a tie
// the earlier one is kept. The outputs are written only when a listener is chosen, so on a null
// result the caller's values stand.
olMicrophone3D_GameCube* olAudioDevice_GameCube::FindLoudestMicrophone(const olVoice3D_GameCube& voice,
                                                                       mlVector3D& perceivedPosition,
                                                                       float& inverseDistance, float& volume,
                                                                       float& pan) const
{
    olMicrophone3D_GameCube* chosen = nullptr;
    float minimum = 0.0f;
    float maximum = 0.0f;
    voice.GetMinMaxDistance(minimum, maximum);
    for (olMicrophone3D_GameCube* microphone : m_microphones)
    {
        if (microphone == nullptr)
        {
            continue;
        }
        mlVector3D p;
        voice.GetPerceivedPosition(microphone->GetPosition(), p);
        const float d = std::max(mlDistanceBetween(p, microphone->GetPosition()), c_nearest);
        const float inv = 1.0f / d;
        if (chosen != nullptr && !(inv > inverseDistance))
        {
            continue;
        }
        const mlVector3D direction = (p - microphone->GetPosition()) * inv;
        // With unit vectors the dot product with forward x up is the sine of the angle to the
        // side. The cube draws sources near the middle towards the centre: 0.5 becomes 0.125.
        const float s = direction * mlVectorCross(microphone->GetForward(), microphone->GetUp());
        const float c = std::clamp(s * s * s, -1.0f, 1.0f);
        const float r = minimum * microphone->GetMinDistanceCoefficient();
        float level = 0.0f;
        // A maximum of 0 means no cut-off: the level simply falls as r / d.
        if (maximum == 0.0f)
        {
            level = r * inv;
        }
        else if (d < maximum)
        {
            // Bends the r / d curve so that it is 1 at d = r and down to 0.000001 at the maximum.
            // With r = 1, maximum 10 and d = 4 it is 0.25 - 0.1 * 3 / 9, about 0.217. Closer than
            // r it exceeds 1 and is clamped below.
            level = r * inv + (c_maximumDistanceSlope - r / maximum) * (d - r) / (maximum - r);
        }
        chosen = microphone;
        perceivedPosition = p;
        inverseDistance = inv;
        volume = std::clamp(level, 0.0f, 1.0f);
        // Uses the voice's plain minimum, not r, so a listener's coefficient alters the volume but
        // not the pan.
        pan = Pan(c, d, minimum * g_olPanningAttenuationCoefficient);
    }
    return chosen;
}

// The inverse distance must belong to this source position and listener, as it normalises the dot
// product. A positive closing speed is an approach and raises the pitch: 34.3 gives 343 / 308.7,
// about 1.11.
float olMicrophone3D_GameCube::CalculatePitchCoefficient(const mlVector3D& sourcePosition,
                                                         const mlVector3D& sourceVelocity, float inverseDistance) const
{
    const mlVector3D relative = sourcePosition - m_position;
    const mlVector3D relativeVelocity = sourceVelocity - m_velocity;
    const float closing =
        std::clamp(-(relative * relativeVelocity) * inverseDistance, -c_fastestClosing, c_fastestClosing);
    return std::clamp(c_speedOfSound / (c_speedOfSound - closing), c_lowestPitch, c_highestPitch);
}

bool olMicrophone3D_GameCube::DoIsAttributeSupported(Attribute attribute) const
{
    return (m_attributes & static_cast<unsigned int>(attribute)) != 0;
}

void olMicrophone3D_GameCube::DoSetPosition(const mlVector3D& position)
{
    m_device.RequiresFraming("olMicrophone3D_GameCube::DoSetPosition");
    m_position = position;
}

void olMicrophone3D_GameCube::DoSetVelocity(const mlVector3D& velocity)
{
    m_device.RequiresFraming("olMicrophone3D_GameCube::DoSetVelocity");
    m_velocity = velocity;
}

// Both vectors should be of unit length and at right angles, because FindLoudestMicrophone uses
// their cross product as the side axis without normalising it.
void olMicrophone3D_GameCube::DoSetOrientation(const mlVector3D& forward, const mlVector3D& up)
{
    m_device.RequiresFraming("olMicrophone3D_GameCube::DoSetOrientation");
    m_forward = forward;
    m_up = up;
}

void olMicrophone3D_GameCube::DoSetMinDistanceCoefficient(float coefficient)
{
    m_device.RequiresFraming("olMicrophone3D_GameCube::DoSetMinDistanceCoefficient");
    m_minDistanceCoefficient = coefficient;
}
