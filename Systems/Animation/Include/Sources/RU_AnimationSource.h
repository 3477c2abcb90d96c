#pragma once

#include "NUX_String.h"

#include <cstdint>

class mlTransform;
class qlSerialiser;
class ruAnimationActor;
class ruAnimationController;

/// Shared, read-only animation data with a name: a keyframe stream, an inverse-kinematics set-up, a script, a
/// sound. Any number of actors play one source, each through a controller of its own that the source makes.
/// Sources are made by type name through the source factories (ruAnimationSourceFactory) and kept in source sets.
class ruAnimationSource
{
public:
    ruAnimationSource() = default;
    /// Copies the name only; the copy's LOD is 0.
    ruAnimationSource(const ruAnimationSource& other) : m_name(other.m_name) {}
    ruAnimationSource& operator=(const ruAnimationSource&) = delete;

    virtual ~ruAnimationSource() = default;
    /// Moves the source's data into the frame of `transform`.
    virtual void TransformCoordinates(const mlTransform& transform) = 0;
    /// Seconds.
    virtual float GetLength() const = 0;
    /// The type name under which the source's factory is registered, shared by every source of the class.
    virtual const nuxString& GetSourceType() const = 0;
    /// Bytes used, for statistics. The base counts its own size and the name.
    virtual int GetMemorySize() const = 0;
    /// A new source with the same data, owned by the caller.
    virtual ruAnimationSource* Clone() const = 0;
    virtual int GetAnimatedNodeNameCount() const = 0;
    virtual const nuxString& GetAnimatedNodeName(int index) const = 0;
    /// A new controller of this source for `actor`, owned by the caller.
    virtual ruAnimationController* GetController(ruAnimationActor* actor) = 0;
    /// The source's data inside its block in a source set, read or written.
    virtual void SerialiseData(qlSerialiser& serialiser) = 0;
    virtual int GetCodeVersion() const { return c_baseCodeVersion; }
    virtual int GetOldestSupportedVersion() const { return GetCodeVersion(); }

    const nuxString& GetName() const { return m_name; }
    void SetName(const nuxString& name) { m_name = name; }
    /// A stream controller applies only while its actor's LOD is at least this; the library never changes it.
    float GetLOD() const { return m_lod; }
    void SetLOD(float lod) { m_lod = lod; }

    /// Makes and deletes one source of each of the library's procedural kinds; leaves nothing behind.
    static void Startup();
    /// A new default source from the first factory, from the head of the list, serving exactly `type`; null
    /// when none does.
    static ruAnimationSource* CreateSource(const nuxString& type);

private:
    static constexpr int c_baseCodeVersion = 1;

    nuxString m_name;
    float m_lod = 0.0f;
};

inline int ruAnimationSource::GetMemorySize() const
{
    return static_cast<int>(sizeof(ruAnimationSource) + m_name.length());
}

/// The data version of the source being read or written: a source set sets it just before it hands a source
/// its record.
extern constinit int32_t g_animationSourceBaseDataVersion;
