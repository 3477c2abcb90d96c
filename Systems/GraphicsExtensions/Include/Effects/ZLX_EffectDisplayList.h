#pragma once

#include "NUX_String.h"

class mlMatrix3x4;
class zlxSortableEffect;

/// A bin that culled effects are put into, with their matrices, and drawn from later in one pass.
class zlxEffectDisplayList
{
public:
    explicit zlxEffectDisplayList(const nuxString& name) : m_name(name) {}
    zlxEffectDisplayList(const zlxEffectDisplayList&) = delete;
    zlxEffectDisplayList& operator=(const zlxEffectDisplayList&) = delete;
    virtual ~zlxEffectDisplayList() = default;

    /// `cameraMatrix` is the camera in the effect's space (forward, left, up, position), `modelMatrix` the
    /// effect's space to camera space; `rootLevel` is what the effect saw as zlxEffectBase::s_isRootLevel, and
    /// `defaultState` asks for the default effect state before the effect is drawn.
    virtual void Add(zlxSortableEffect& effect, const mlMatrix3x4& cameraMatrix, const mlMatrix3x4& modelMatrix,
                     bool rootLevel, bool defaultState) = 0;
    virtual void Render() = 0;
    /// Empties the list, keeping its storage.
    virtual void Clear() = 0;
    /// Entries added since the last Clear.
    virtual int GetEffectCount() = 0;

    const nuxString& GetName() const { return m_name; }

private:
    nuxString m_name;
};
