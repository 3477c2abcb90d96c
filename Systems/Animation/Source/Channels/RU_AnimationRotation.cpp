/*
 * Turns a node by a quaternion spline kept either in float form or in a packed form with its own
 * time scale. Playback prefers a usable packed spline, whose decoded value arrives in the global
 * ruGlobalQuaternion, so it has to be read before the next packed lookup. ApplyToNode multiplies
 * onto the node's present rotation, which means ResetNode must run before each new round of
 * applications. Around a lookup the instance's key index is loaded into the spline's cache and
 * stored back, so instances at different times resume from their own keys. Reduce thins the float
 * spline and may replace it with a packed one.
 */
#include "RU_AnimationRotation.h"

#include "ML_FloatToInteger.h"
#include "ML_Scalar.h"
#include "ML_Trigonometry.h"
#include "RU_AnimationActorNodeData.h"
#include "RU_AnimationSplines.h"
#include "RU_ChannelRecords.h"
#include "RU_RotationSplines.h"
#include "RU_SplineReduction.h"
#include "RU_SplineTransform.h"
#include "ZL_SceneNode.h"

#include <cmath>

namespace
{
constexpr int c_versionOf4DSpline = 1;
constexpr int c_versionOf3DSpline = 2;
constexpr int c_versionWith3DAnd4D = 3;

constexpr float c_reductionStep = 1.0f / 60.0f;
/// How densely a packed candidate is checked against the float spline.
constexpr float c_packedCheckStep = 1.0f / 300.0f;
constexpr float c_degreesToRadians = 0.017453292f;
/// The rest pose of a rotation spline: the identity with w negative.
constexpr mlVector4D c_restPose(-1.0f, 0.0f, 0.0f, 0.0f);

/// The greatest 4-D distance between `reference` and the decoded `packed` spline at the same times, sampled from
/// the reference's length down to 0.
float PackedError(ruAnimationSpline<mlVector4D>& reference, ruAnimationSpline<ruPackedQuaternion>& packed)
{
    const float length = reference.GetLength();
    // A length of 0.5 gives about 150 steps and one sample more than that, because the loop takes
    // in both ends.
    const int64_t steps = mlFloatToInteger<int64_t>(length / c_packedCheckStep);
    float greatest = 0.0f;
    ruPackedQuaternion unused(0, 0, 0, 0);
    for (int64_t step = 0; step <= steps; ++step)
    {
        // Worked out from the step number and not by repeated subtraction, so rounding errors do
        // not pile up over a long spline.
        const float time = length - static_cast<float>(step) * c_packedCheckStep;
        const mlVector4D expected = reference.GetDataSlow(time);
        packed.GetData(unused, time * ruAnimationRotation::c_packedTimeScale);
        // This is a plain distance between components: two unit quaternions of opposite sign count
        // as 2 apart although they stand for the same rotation.
        greatest = std::fmax(greatest, (expected - ruGlobalQuaternion).Magnitude());
    }
    // The sampling has moved the cached key index, so it is put back to the first key for whoever
    // uses the spline next.
    packed.SetKeyIndexCache(0);
    return greatest;
}

/// The packed form of `spline` when it stays within `tolerance` of `reference`; null otherwise.
std::unique_ptr<ruAnimationSpline<ruPackedQuaternion>> PackWithin(ruAnimationSpline<mlVector4D>& spline,
                                                                  ruAnimationSpline<mlVector4D>& reference,
                                                                  float tolerance)
{
    std::unique_ptr<ruAnimationSpline<ruPackedQuaternion>> packed(packSpline(spline));
    // An error equal to the tolerance is already too large, so a tolerance of 0 rejects any
    // candidate.
    if (packed != nullptr && !(PackedError(reference, *packed) < tolerance))
    {
        packed.reset();
    }
    return packed;
}
}  // namespace

const nuxString& ruAnimationRotation::TypeName()
{
    // The string differs from the class name, so a lookup by type name has to use this spelling.
    static const nuxString s_typeName("ruAnimationOrientation");
    return s_typeName;
}

// Takes ownership of the spline. A new packed spline has to pass through here, because
// m_packedIsScalar is worked out from its dynamic type; null gives false.
void ruAnimationRotation::SetPackedSpline(ruAnimationSpline<ruPackedQuaternion>* spline)
{
    m_packedSpline.reset(spline);
    m_packedIsScalar = dynamic_cast<ruAnimationSplineScalar<ruPackedQuaternion>*>(spline) != nullptr;
}

float ruAnimationRotation::GetLength() const
{
    if (m_spline != nullptr)
    {
        return m_spline->GetLength();
    }
    if (m_packedSpline != nullptr)
    {
        // Packed key times are stored multiplied by c_packedTimeScale; dividing brings the length
        // back to the unit the float spline uses.
        return m_packedSpline->GetLength() / c_packedTimeScale;
    }
    return 0.0f;
}

// Gives the weighted rotation at `time`, or returns false and leaves `rotation` untouched when
// there is neither a usable packed spline nor a float spline with keys.
bool ruAnimationRotation::GetRotation(InstanceData* instance, float time, float weight, mlQuaternion& rotation)
{
    mlVector4D value;
    if (ruAnimationSpline<ruPackedQuaternion>* packed = UsablePackedSpline())
    {
        ruPackedQuaternion unused(0, 0, 0, 0);
        packed->SetKeyIndexCache(instance->m_keyIndex);
        packed->GetData(unused, time * c_packedTimeScale);
        instance->m_keyIndex = packed->GetKeyIndexCache();
        value = ruGlobalQuaternion;
    }
    else if (ruHasKeys(m_spline))
    {
        m_spline->SetKeyIndexCache(instance->m_keyIndex);
        m_spline->GetData(value, time);
        instance->m_keyIndex = m_spline->GetKeyIndexCache();
    }
    else
    {
        return false;
    }
    rotation = mlQuaternion(value.x, value.y, value.z, value.w);
    // Interpolated components need not have unit length, so they are normalised before the weight
    // is applied.
    rotation.Normalise();
    if (weight != 1.0f)
    {
        rotation = mlQuaternionInterpolateFromIdentity(weight, rotation);
    }
    return true;
}

void ruAnimationRotation::ApplyToNode(InstanceData* instance, float time, float weight)
{
    mlQuaternion rotation;
    if (GetRotation(instance, time, weight, rotation))
    {
        zlSceneNode* node = instance->m_nodeData->GetNode();
        // The present rotation is a factor of the result, so applying twice without a reset turns
        // the node twice.
        node->SetOrientation(rotation * node->GetLocalToParentTransform().GetRotation());
    }
}

void ruAnimationRotation::ResetNode(InstanceData* instance)
{
    // The same condition as in GetRotation: a channel that would not turn the node does not reset
    // it either.
    if (UsablePackedSpline() != nullptr || ruHasKeys(m_spline))
    {
        instance->m_nodeData->ResetRotation();
    }
}

void ruAnimationRotation::PrefetchKeys(const InstanceData* instance) const
{
    // Chooses the spline in the same order as GetRotation, so the key fetched is the one the next
    // application starts from.
    if (const ruAnimationSpline<ruPackedQuaternion>* packed = UsablePackedSpline())
    {
        packed->PrefetchKey(instance->m_keyIndex);
    }
    else if (m_spline != nullptr)
    {
        m_spline->PrefetchKey(instance->m_keyIndex);
    }
}

void ruAnimationRotation::TransformCoordinates(const mlTransform& transform)
{
    if (m_spline != nullptr)
    {
        TransformRotationSpline(m_spline.get(), transform);
    }
    if (m_packedSpline != nullptr)
    {
        TransformRotationSpline(m_packedSpline.get(), transform);
    }
}

int ruAnimationRotation::GetMemorySize() const
{
    return static_cast<int>(sizeof(*this) + GetName().length()) + (m_spline ? m_spline->GetMemorySize() : 0) +
           (m_packedSpline ? m_packedSpline->GetMemorySize() : 0);
}

void ruAnimationRotation::CloneData(ruAnimationChannel* target) const
{
    ruAnimationChannel::CloneData(target);
    auto* copy = static_cast<ruAnimationRotation*>(target);
    copy->m_spline.reset(m_spline ? m_spline->Clone() : nullptr);
    copy->SetPackedSpline(m_packedSpline ? m_packedSpline->Clone() : nullptr);
}

// Returns true only when the spline stays at the rest pose within the tolerance, and then leaves
// it as it is. False covers the other outcomes, including a successful reduction or packing.
bool ruAnimationRotation::Reduce(const ruAnimationStream_ReductionParameters& parameters)
{
    if (m_packedSpline != nullptr || m_spline == nullptr)
    {
        return false;
    }
    const float halfAngle = parameters.m_rotationTolerance * 0.5f * c_degreesToRadians;
    float sine = 0.0f;
    float cosine = 0.0f;
    mlSinCos(halfAngle, sine, cosine);
    // The 4-D distance between the identity and a turn by the tolerance angle. For 2 degrees the
    // half angle is 1 degree, the sine 0.01745 and one minus the cosine 0.00015, which gives about
    // 0.01745.
    const float tolerance = mlSquareRoot(sine * sine + (1.0f - cosine) * (1.0f - cosine));

    if (m_spline->IsIdentity(c_restPose, tolerance))
    {
        return true;
    }
    // Comes after the rest-pose test, so a tolerance of 0 still gets that test but no lossy
    // reduction.
    if (parameters.m_rotationTolerance <= 0.0f)
    {
        return false;
    }

    // The untouched copy is the reference for the packed candidates; measuring against the reduced
    // spline would hide the error the reduction has already added.
    const std::unique_ptr<ruAnimationSpline<mlVector4D>> original(m_spline->Clone());
    if (parameters.m_reduceToLinear)
    {
        ReduceToLinear(m_spline, tolerance, c_reductionStep);
    }
    else
    {
        ReduceSpline(m_spline, tolerance, c_reductionStep);
    }

    std::unique_ptr<ruAnimationSpline<ruPackedQuaternion>> packed = PackWithin(*m_spline, *original, tolerance);
    if (packed == nullptr)
    {
        // The reduced spline could not be packed closely enough, so the original is tried, which
        // has no reduction error to add to that of packing.
        packed.reset(packSpline(*original));
        // Packing the original pays only if it takes no more memory than the reduced float spline.
        // This cheap test comes before the dense sampling.
        if (packed != nullptr && packed->GetMemorySize() > m_spline->GetMemorySize())
        {
            packed.reset();
        }
        if (packed != nullptr && !(PackedError(*original, *packed) < tolerance))
        {
            packed.reset();
        }
    }
    if (packed != nullptr)
    {
        // From here on only the packed form exists, and a further call to Reduce returns at once.
        SetPackedSpline(packed.release());
        m_spline.reset();
    }
    return false;
}

void ruAnimationRotation::SerialiseData(qlSerialiser& serialiser, int dataVersion)
{
    const bool reading = serialiser.IsInput();
    if (reading)
    {
        // Both forms are dropped before reading, since a record may hold just one of them or none
        // and an old spline would otherwise survive beside it.
        m_spline.reset();
        SetPackedSpline(nullptr);
    }

    if (dataVersion == c_versionOf4DSpline)
    {
        ruSerialiseSpline(serialiser, m_spline);
        return;
    }
    if (dataVersion == c_versionOf3DSpline || dataVersion == c_versionWith3DAnd4D)
    {
        // Old records, only ever read: a rotation-vector spline, converted, and in the later one perhaps a 4-D
        // spline that replaces it.
        bool has3D = dataVersion == c_versionOf3DSpline;
        bool has4D = false;
        if (dataVersion == c_versionWith3DAnd4D)
        {
            serialiser.TextFormatting("Has 3D spline:\t");
            serialiser.Serialise(has3D);
            serialiser.TextNewLine();
            serialiser.TextFormatting("Has 4D spline:\t");
            serialiser.Serialise(has4D);
            serialiser.TextNewLine();
        }
        if (has3D && serialiser.Good())
        {
            const std::unique_ptr<ruAnimationSpline<mlVector3D>> vectors(
                ruAnimationSpline<mlVector3D>::LoadSpline(serialiser));
            m_spline.reset(ruConvert3DTo4DSpline(*vectors));
        }
        if (has4D && serialiser.Good())
        {
            ruSerialiseSpline(serialiser, m_spline);
        }
        return;
    }

    // Both flags come first, then the blocks of the splines present.
    bool has4D = m_spline != nullptr;
    // When reading, both flags start false because the splines were cleared above, and then take
    // the record's values.
    bool hasPacked = m_packedSpline != nullptr;
    serialiser.TextFormatting("Has 4D spline:\t");
    serialiser.Serialise(has4D);
    serialiser.TextNewLine();
    serialiser.TextFormatting("Has Packed spline:\t");
    serialiser.Serialise(hasPacked);
    serialiser.TextNewLine();
    if (has4D && serialiser.Good())
    {
        ruSerialiseSpline(serialiser, m_spline);
    }
    if (hasPacked && serialiser.Good())
    {
        ruSerialiseSpline(serialiser, m_packedSpline);
        // Reading filled the pointer directly, so the spline is passed through SetPackedSpline to
        // bring the scalar flag up to date. It is released first, as resetting the pointer to the
        // object it still owns would delete that object.
        SetPackedSpline(m_packedSpline.release());
    }
}

ruAnimationChannel::InstanceData* ruAnimationRotation::GetInstanceData(ruAnimationActorNodeData* nodeData,
                                                                       InstanceData* instance)
{
    if (nodeData != nullptr)
    {
        // The bit is added to those already set, so the marks of other channels on the node
        // survive.
        nodeData->SetFlags(nodeData->GetFlags() | ruAnimationActorNodeData::Flag_Rotation);
    }
    return ruAnimationChannel::GetInstanceData(nodeData, instance);
}
