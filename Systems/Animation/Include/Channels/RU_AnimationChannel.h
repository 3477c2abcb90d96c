#pragma once

#include "NUX_String.h"

#include <cstdint>
#include <memory>

class mlTransform;
class qlSerialiser;
class ruAnimationActor;
class ruAnimationActorNodeData;
class zlxEffectBase;

/// The tolerances with which Reduce lowers the key counts of a stream's channels; the caller fills it.
struct ruAnimationStream_ReductionParameters
{
    float m_rotationTolerance = 0.0f;  ///< degrees
    float m_translationTolerance = 0.0f;
    float m_scaleTolerance = 0.0f;
    float m_colorTolerance = 0.0f;
    bool m_reduceToLinear = false;
};

/// One animated property of one node, bound by the node's name: its position, rotation, scale or visibility, a
/// timed event, what a mesh or an effect shows. A stream holds its channels; they are shared by every actor that
/// plays the stream and keep each actor's state in instance data that the stream's controller owns.
///
/// Records: each channel is a block named by its type, with the node name as its comment, a version and the
/// channel's data. Channels are made by type name through the channel factories (ruAnimationChannelFactory).
class ruAnimationChannel
{
public:
    /// One channel's state on one actor, made when the controller is made.
    class InstanceData
    {
    public:
        InstanceData() = default;
        InstanceData(const InstanceData&) = delete;
        InstanceData& operator=(const InstanceData&) = delete;
        virtual ~InstanceData() = default;

        /// Lets go of everything that belongs to the prototype: the prototype's effects and with them the
        /// actor's, so that effect channels do nothing more.
        void ForgetPrototype();

        ruAnimationActorNodeData* m_nodeData = nullptr;  ///< the node driven; null for a channel without one
        /// The actor's effects, m_effectCount of them, when the node is an effect group; null otherwise.
        std::unique_ptr<zlxEffectBase*[]> m_effects;
        /// The prototype's effects, one for one.
        std::unique_ptr<zlxEffectBase*[]> m_prototypeEffects;
        int32_t m_effectCount = 0;
        int32_t m_keyIndex = 0;  ///< the key index cache of the channel's spline on this actor
    };

    ruAnimationChannel() = default;
    ruAnimationChannel(const ruAnimationChannel&) = delete;
    ruAnimationChannel& operator=(const ruAnimationChannel&) = delete;

    virtual ~ruAnimationChannel() = default;
    /// Seconds.
    virtual float GetLength() const = 0;
    virtual void ApplyToNode(InstanceData* instance, float time, float weight) = 0;
    /// Puts back what ApplyToNode changed; nothing in the base.
    virtual void ResetNode(InstanceData* /*instance*/) {}
    /// Asks for the memory of the keys that the next ApplyToNode on `instance` starts from, ahead of the frame's
    /// walk over many actors. A hint only; nothing in the base.
    virtual void PrefetchKeys(const InstanceData* /*instance*/) const {}
    virtual void TransformCoordinates(const mlTransform& transform) = 0;
    /// Bytes used, for statistics; the base counts its own size and the name.
    virtual int GetMemorySize() const = 0;
    /// The type name, shared by every channel of the class.
    virtual const nuxString& GetChannelType() const = 0;
    /// Whether the channel can drive that node; in the base, whether there is one.
    virtual bool VerifyNode(ruAnimationActorNodeData* nodeData) const { return nodeData != nullptr; }
    /// Copies the name and LOD; the channels copy their data too.
    virtual void CloneData(ruAnimationChannel* target) const;
    /// Lowers the key count within the tolerances; true when the channel does nothing and can be dropped.
    virtual bool Reduce(const ruAnimationStream_ReductionParameters& /*parameters*/) { return false; }
    virtual void SerialiseData(qlSerialiser& serialiser, int dataVersion) = 0;
    virtual int GetCodeVersion() const = 0;
    virtual int GetOldestSupportedVersion() const { return GetCodeVersion(); }
    /// Fills `instance`, or a new one when it is null (owned by the caller), for `nodeData`: sets node flag 0x20
    /// and, when the node and its prototype node are effect groups, lists both groups' effects.
    virtual InstanceData* GetInstanceData(ruAnimationActorNodeData* nodeData, InstanceData* instance);

    const nuxString& GetName() const { return m_name; }
    void SetName(const nuxString& name) { m_name = name; }
    /// The channel applies only while the actor's LOD is at least this.
    float GetLOD() const { return m_lod; }
    void SetLOD(float lod) { m_lod = lod; }

    /// The instance data for the first node of `actor` with the channel's name that VerifyNode accepts, or for
    /// no node when the channel needs none; null when there is no such node.
    std::unique_ptr<InstanceData> CreateInstance(ruAnimationActor* actor);
    /// A new channel of the same type with this one's data, owned by the caller; null when no factory makes it.
    ruAnimationChannel* Clone() const;
    /// The channel's whole block, read or written.
    void Serialise(qlSerialiser& serialiser);

    /// A new default channel from the first factory serving exactly `type`, owned by the caller; null when none.
    static ruAnimationChannel* GetNewChannel(const nuxString& type);
    /// Makes and deletes one translation, material and shape channel; leaves nothing behind.
    static void Startup();
    static void Shutdown() {}

private:
    /// Lists the effects of the node's and the prototype node's groups when both are effect groups.
    static void ListEffects(const ruAnimationActorNodeData& nodeData, InstanceData& instance);

    nuxString m_name;
    float m_lod = 0.0f;
};

inline int ruAnimationChannel::GetMemorySize() const
{
    return static_cast<int>(sizeof(ruAnimationChannel) + m_name.length());
}
