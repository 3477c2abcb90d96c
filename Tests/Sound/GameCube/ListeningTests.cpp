/*
 * Compares the volume, pan and pitch the device works out for a voice and its nearest listener
 * with values found separately: by hand for a few chosen places, or by Model in doubles for random
 * scenes. The fixture's listeners face +X with +Z up, and Hear asks FindLoudestMicrophone for
 * volume and pan as fractions. Listeners stay with the device until they are deleted, so a test
 * that makes one per round must remove it, or an older one could be nearer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "ML_Quaternion.h"
#include "ML_Transform.h"
#include "OL_AudioDevice_GameCube.h"
#include "OL_Microphone3D_GameCube.h"
#include "OL_Voice3D_GameCube.h"
#include "SoundTestSupport.h"

// How a 3-D voice is heard, against the described rules worked out in double precision.

namespace
{

struct Heard
{
    double volume = 0.0;
    double pan = 0.0;
};

/// The nearest listener's volume and pan for a point source, by the rules written out again in doubles.
Heard Model(const mlVector3D& source, const mlVector3D& listener, const mlVector3D& forward, const mlVector3D& up,
            double minimum, double maximum, double coefficient)
{
    const double dx = source.x - listener.x;
    const double dy = source.y - listener.y;
    const double dz = source.z - listener.z;
    // The floor keeps the divisions by d defined when source and listener are in the same place.
    const double d = std::max(std::sqrt(dx * dx + dy * dy + dz * dz), 0.0001);
    // Forward x up gives the listener's right: +X and +Z make (0, -1, 0). One factor is widened
    // first, so the products are formed in double.
    const double rx = double{forward.y} * up.z - double{forward.z} * up.y;
    const double ry = double{forward.z} * up.x - double{forward.x} * up.z;
    const double rz = double{forward.x} * up.y - double{forward.y} * up.x;
    // The cosine of the angle between the source and the listener's right: 1 is fully right, -1
    // fully left. The cube keeps the sign but draws slanted directions to the middle, so 0.5
    // becomes 0.125.
    const double s = (dx * rx + dy * ry + dz * rz) / d;
    const double c = std::clamp(s * s * s, -1.0, 1.0);
    const double r = minimum * coefficient;
    double volume = r / d;
    // A maximum of 0 means no cut-off. Otherwise the added term is 0 at d = r and brings the
    // volume down to 0.000001 at the maximum, so there is hardly a step to the silence beyond.
    if (maximum != 0.0)
    {
        volume = d >= maximum ? 0.0 : r / d + (0.000001 - r / maximum) * (d - r) / (maximum - r);
    }
    return {std::clamp(volume, 0.0, 1.0), std::clamp(c * d / minimum, -1.0, 1.0)};
}

class ListeningTest : public SoundTest
{
protected:
    olMicrophone3D_GameCube* Listener(const mlVector3D& position)
    {
        auto* listener = static_cast<olMicrophone3D_GameCube*>(m_device->CreateMicrophone3D(0));
        listener->SetPosition(position);
        listener->SetOrientation({1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
        return listener;
    }
    olVoice3D_GameCube* Voice(const mlVector3D& position)
    {
        auto* voice = static_cast<olVoice3D_GameCube*>(m_device->CreateVoice3D(0));
        voice->SetPosition(position);
        return voice;
    }
    // With no listener to be found the check fails and the result is silence in the middle.
    Heard Hear(const olVoice3D_GameCube& voice)
    {
        mlVector3D perceived;
        float inverse = 0.0f;
        float volume = 0.0f;
        float pan = 0.0f;
        EXPECT_NE(m_device->FindLoudestMicrophone(voice, perceived, inverse, volume, pan), nullptr);
        return {volume, pan};
    }
};

TEST_F(ListeningTest, DistanceAndSideGiveTheDescribedVolumeAndPan)
{
    Listener({0.0f, 0.0f, 0.0f});
    // The expected values fit a minimum distance of 4: at 8 the volume is 4 / 8 = 0.5, at 40 it is
    // 0.1, and nearer than 4 it is held at 1.
    struct Case
    {
        mlVector3D position;
        float volume;
        int panValue;
    };
    // -Y is the listener's right (forward x up).
    for (const Case& c :
         {Case{{8.0f, 0.0f, 0.0f}, 0.5f, 64}, Case{{0.0f, -2.0f, 0.0f}, 1.0f, 95}, Case{{0.0f, -4.0f, 0.0f}, 1.0f, 127},
          Case{{0.0f, 40.0f, 0.0f}, 0.1f, 0}, Case{{0.00001f, 0.0f, 0.0f}, 1.0f, 64}})
    {
        SCOPED_TRACE(c.position.y);
        olVoice3D_GameCube* voice = Voice(c.position);
        const Heard heard = Hear(*voice);
        EXPECT_FLOAT_EQ(static_cast<float>(heard.volume), c.volume);
        // Maps the pan from -1..1 to 0..127. Two units to the right, the pan is 2 / 4 = 0.5, and
        // 63.5 * 1.5 + 0.5 = 95.75 is cut to 95.
        EXPECT_EQ(static_cast<int>(63.5 * (1.0 + heard.pan) + 0.5), c.panValue);
        m_device->DeleteVoice3D(voice);
    }
    EXPECT_EQ(GetMIXVolume(0.5f), -105);
    EXPECT_EQ(GetMIXVolume(1.0f), -44);
    EXPECT_EQ(GetMIXVolume(0.0f), -904);
}

TEST_F(ListeningTest, RandomVoicesBoxesAndListenersMatchTheModelWithinOneLevelStep)
{
    // The fixed seed repeats the same scenes, so the round printed with a failure can be run
    // again.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-30.0f, 30.0f);
    std::uniform_real_distribution<float> unit(0.5f, 6.0f);
    for (int round = 0; round < 200; ++round)
    {
        const mlVector3D listenerAt{place(random), place(random), place(random)};
        olMicrophone3D_GameCube* listener = Listener(listenerAt);
        const float coefficient = unit(random) / 3.0f;
        listener->DoSetMinDistanceCoefficient(coefficient);
        olVoice3D_GameCube* voice = Voice({place(random), place(random), place(random)});
        const float minimum = unit(random);
        voice->SetMinDistance(minimum);
        mlVector3D source;
        // Odd rounds test a box, even rounds a point.
        if (round % 2 == 1)
        {
            // A box turned about Z: the listener hears its nearest point, found here in the box's own frame.
            const float angle = place(random) / 10.0f;
            const mlTransform box(mlQuaternion(mlVector3D(0.0f, 0.0f, 1.0f), angle),
                                  {place(random), place(random), place(random)}, 1.0f);
            const mlVector3D half{unit(random), unit(random), unit(random)};
            voice->SetBoxPosition(box, half);
            // Clamping each axis in the box's frame gives its nearest point: 9 along an axis with
            // a half size of 2 becomes 2. A listener inside the box is its own nearest point.
            mlVector3D local = box.TransformPointInverse(listenerAt);
            local = {std::clamp(local.x, -half.x, half.x), std::clamp(local.y, -half.y, half.y),
                     std::clamp(local.z, -half.z, half.z)};
            source = box.TransformPoint(local);
        }
        else
        {
            // The point comes from the voice itself, so even rounds check only the volume and pan
            // that follow from it.
            voice->GetPerceivedPosition(listenerAt, source);
        }
        const Heard heard = Hear(*voice);
        const Heard model =
            Model(source, listenerAt, listener->GetForward(), listener->GetUp(), minimum, 0.0, coefficient);
        // Volume is compared in steps of 1/150 and pan in steps of 1/63.5; a difference of one
        // step is allowed.
        EXPECT_LE(std::abs(heard.volume * 150.0 - model.volume * 150.0), 1.0) << round;
        EXPECT_LE(std::abs(heard.pan * 63.5 - model.pan * 63.5), 1.0) << round;
        m_device->DeleteVoice3D(voice);
        m_device->DeleteMicrophone3D(listener);
    }
}

TEST_F(ListeningTest, TheNearestListenerIsChosenAndTheEarlierOfTwoAsNear)
{
    olMicrophone3D_GameCube* first = Listener({10.0f, 0.0f, 0.0f});
    olMicrophone3D_GameCube* second = Listener({-10.0f, 0.0f, 0.0f});
    olVoice3D_GameCube* voice = Voice({0.0f, 0.0f, 0.0f});
    mlVector3D perceived;
    float inverse = 0.0f;
    float volume = 0.0f;
    float pan = 0.0f;
    // Both listeners are 10 away, and the one made first wins.
    EXPECT_EQ(m_device->FindLoudestMicrophone(*voice, perceived, inverse, volume, pan), first);
    // Now the distances are 11 and 9, so the second is nearer.
    voice->SetPosition({-1.0f, 0.0f, 0.0f});
    EXPECT_EQ(m_device->FindLoudestMicrophone(*voice, perceived, inverse, volume, pan), second);
}

TEST_F(ListeningTest, TheDopplerFactorFollowsTheClosingSpeedWithinItsLimits)
{
    olMicrophone3D_GameCube* listener = Listener({0.0f, 0.0f, 0.0f});
    const mlVector3D source{10.0f, 0.0f, 0.0f};
    // The factor is 343 / (343 - speed), with positive speed towards the source: 34.3 gives 343 /
    // 308.7, about 1.11. At 500 the divisor would be negative, and the result is held at 4.
    for (const auto& [speed, factor] :
         {std::pair{34.3f, 343.0f / 308.7f}, {500.0f, 4.0f}, {-340.0f, 343.0f / 683.0f}, {0.0f, 1.0f}})
    {
        listener->SetVelocity({speed, 0.0f, 0.0f});
        EXPECT_NEAR(listener->CalculatePitchCoefficient(source, {}, 0.1f), factor, 1e-5f) << speed;
    }
}

TEST_F(ListeningTest, AZeroMinimumDistanceGivesThePanOfTheSideAlone)
{
    Listener({0.0f, 0.0f, 0.0f});
    // The pan is normally divided by the minimum distance, which is 0 here. What remains is the
    // side: 1 for right, -1 for left, and exactly 0 straight ahead, where the plain formula would
    // be 0 / 0.
    for (const auto& [y, pan] : {std::pair{-3.0f, 1.0}, {3.0f, -1.0}, {0.0f, 0.0}})
    {
        olVoice3D_GameCube* voice = Voice({5.0f, y, 0.0f});
        voice->SetMinDistance(0.0f);
        EXPECT_EQ(Hear(*voice).pan, pan) << y;
        m_device->DeleteVoice3D(voice);
    }
}

}  // namespace
